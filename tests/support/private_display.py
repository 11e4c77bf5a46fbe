#!/usr/bin/env python3
"""A private X server (Xvfb) for tests and benchmarks: the one way they start it.

Xvfb picks a free display itself and tells its number through -displayfd, so
runs side by side never share a display or race for one.

    private_display.py run [--screen WxHxD] -- COMMAND [ARG...]
        runs COMMAND with DISPLAY set to a display of its own, ended after it;
        exits with COMMAND's status
    private_display.py start DIR [--screen WxHxD]
        starts a display that outlives this call (a session shared by several
        commands): its number goes to DIR/display, its process id to
        DIR/xvfb.pid, what Xvfb says to DIR/xvfb.log
    private_display.py stop DIR
        ends the display that "start" left in DIR

From Python: `with PrivateDisplay() as display:` sets nothing; use display.name.
"""

import argparse
import os
import select
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

DEFAULT_SCREEN = "1280x800x24"
START_TIMEOUT_SECONDS = 30


class DisplayError(RuntimeError):
    pass


class PrivateDisplay:
    """Xvfb on a free display, ended when the object is closed."""

    def __init__(self, screen=DEFAULT_SCREEN, log=None, detached=False):
        reader, writer = os.pipe()
        # -noreset: without it the server starts over whenever its last
        # client leaves, dropping a client that connects meanwhile ("could not
        # connect to display" for the next program of a run), and forgets
        # the keyboard map bound for a run.
        command = ["Xvfb", "-displayfd", str(writer), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"]
        # What Xvfb says is read only when it fails to start.
        output = open(log, "w+b") if log else tempfile.TemporaryFile()
        try:
            # Detached, it keeps none of its caller's pipes open (ctest would
            # wait on them) and leaves with no signal meant for the caller.
            self.process = subprocess.Popen(command, pass_fds=(writer,), stdin=subprocess.DEVNULL,
                                            stdout=output, stderr=output,
                                            start_new_session=detached)
            os.close(writer)
            try:
                self.number = _read_display_number(reader, self.process)
            except DisplayError as error:
                self.close()
                output.seek(0)
                raise DisplayError(f"{error}:\n{output.read().decode(errors='replace')}") from None
        finally:
            os.close(reader)
            output.close()
        self.name = f":{self.number}"

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def _read_display_number(reader, process):
    """Xvfb writes the number once it takes clients; it ends the line with a newline."""
    text = b""
    while not text.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], START_TIMEOUT_SECONDS)
        chunk = os.read(reader, 64) if ready else b""
        if not chunk:
            process.poll()
            raise DisplayError(f"Xvfb did not start (exit status {process.returncode})")
        text += chunk
    return int(text)


def run(screen, command):
    with PrivateDisplay(screen) as display:
        return subprocess.call(command, env=dict(os.environ, DISPLAY=display.name))


def start(folder, screen):
    folder.mkdir(parents=True, exist_ok=True)
    display = PrivateDisplay(screen, log=folder / "xvfb.log", detached=True)
    (folder / "xvfb.pid").write_text(f"{display.process.pid}\n")
    (folder / "display").write_text(f"{display.number}\n")


def stop(folder):
    pid_file = folder / "xvfb.pid"
    if pid_file.exists():
        pid = int(pid_file.read_text())
        # Only the Xvfb that "start" left here, should its process id be reused.
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip() == "Xvfb":
                os.kill(pid, signal.SIGTERM)
        except (FileNotFoundError, ProcessLookupError):
            pass
        pid_file.unlink()
    (folder / "display").unlink(missing_ok=True)


def main():
    parser = argparse.ArgumentParser(description="A private X server (Xvfb).")
    actions = parser.add_subparsers(dest="action", required=True)
    run_parser = actions.add_parser("run")
    run_parser.add_argument("--screen", default=DEFAULT_SCREEN)
    run_parser.add_argument("command", nargs=argparse.REMAINDER)
    start_parser = actions.add_parser("start")
    start_parser.add_argument("folder", type=Path)
    start_parser.add_argument("--screen", default=DEFAULT_SCREEN)
    stop_parser = actions.add_parser("stop")
    stop_parser.add_argument("folder", type=Path)
    arguments = parser.parse_args()
    try:
        if arguments.action == "run":
            command = arguments.command
            if command[:1] == ["--"]:
                command = command[1:]
            if not command:
                parser.error("run needs a command")
            return run(arguments.screen, command)
        if arguments.action == "start":
            start(arguments.folder, arguments.screen)
        else:
            stop(arguments.folder)
        return 0
    except DisplayError as error:
        print(error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
