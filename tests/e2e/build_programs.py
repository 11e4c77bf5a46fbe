"""The build's programs as the runner starts them: directly for the Linux
build, under Wine for the Windows build, in a Wine prefix of the run's own
whose registry holds the program's settings. What Wine says on its own goes
to a log that a failing scenario prints."""

import os
import subprocess
from pathlib import Path

from x_driver import StepFailed

WINE_FOLDER = Path(__file__).resolve().parent.parent / "wine"


class LinuxBuild:
    windows = False
    settle_seconds = 0  # X delivers input in order, and Qt handles it in order

    def start(self, launch, arguments, cwd, environment, log):
        return subprocess.Popen([*launch, *map(str, arguments)], cwd=cwd,
                                env=dict(os.environ, QT_QPA_PLATFORM="xcb", **environment),
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def run(self, program, *arguments):
        """Runs one of the build's helper programs: its exit status and output."""
        done = subprocess.run([str(program), *map(str, arguments)], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    def threads_of(self, _program_name):
        return None


class WindowsBuild:
    """The Windows build under Wine. Wine's drives are the links in
    dosdevices; X: is a card reader, a link to the folder "card" that
    scenarios put in and take out, and Wine takes it for a DVD drive."""

    windows = True
    # Wine takes X input in a process of its own and hands it on to the
    # program's queue later, keeping its own keyboard state (a Shift held
    # across a change of focus is lost) and closing menus in its own time;
    # none of that shows on the X display, so input gets a moment to arrive.
    settle_seconds = 0.1

    def __init__(self, work):
        self.log_path = work / "wine.log"
        self.card = work / "card"
        self.prefix = work / "wineprefix"
        os.environ.update(WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=")
        # The prefix is set up once, with the fonts that set-up-fonts gives it.
        # Wine's drive types are read from the registry as its server starts.
        dvd_drive = ["wine", "reg", "add", r"HKLM\Software\Wine\Drives", "/v", "x:", "/d",
                     "cdrom", "/f"]
        for command in (["wineboot", "--init"], [WINE_FOLDER / "set-up-fonts"], dvd_drive,
                        ["wineserver", "--wait"]):
            with self.log() as log:
                status = subprocess.call(command, stdin=subprocess.DEVNULL, stdout=log,
                                         stderr=subprocess.STDOUT)
            if status != 0:
                raise StepFailed(f"Wine did not set up its prefix:\n{self.log_path.read_text()}")
        # Wine reads the drive links as its server starts: this one is made
        # once the set-up's server has ended.
        (self.prefix / "dosdevices" / "x:").symlink_to(self.card)

    def log(self):
        return open(self.log_path, "a")

    def windows_paths(self, arguments):
        """Files given to a program (as Path) in Windows form; other arguments as they are."""
        return [self.output_of(["winepath", "-w", path]).strip() if isinstance(path, Path)
                else path for path in arguments]

    def output_of(self, command):
        with self.log() as log:
            return subprocess.run(list(map(str, command)), stdout=subprocess.PIPE, stderr=log,
                                  text=True).stdout.replace("\r\n", "\n")

    def start(self, launch, arguments, cwd, environment, log):
        # Wine hands QT_* variables to Windows programs only as WINEQT_*. The
        # rest is the Linux program's home: the Windows one keeps its settings
        # in the prefix's registry.
        wine_environment = {"WINE" + name: value for name, value in environment.items()
                            if name.startswith("QT_")}
        return subprocess.Popen(["wine", *launch, *self.windows_paths(arguments)], cwd=cwd,
                                env=dict(os.environ, **wine_environment),
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def run(self, program, *arguments):
        """Wine's console ends lines with CR LF; Wine's own messages go to the log."""
        with self.log() as log:
            done = subprocess.run(["wine", str(program), *self.windows_paths(arguments)],
                                  stdout=subprocess.PIPE, stderr=log, text=True)
        return done.returncode, done.stdout.replace("\r\n", "\n")

    def threads_of(self, program_name):
        """Where each thread of a program that still runs is, as Wine's
        debugger sees it: what a program that does not end waits for."""
        try:
            done = subprocess.run(["winedbg", "--command", "bt all"], stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  timeout=60)
        except subprocess.TimeoutExpired:
            return "(Wine's debugger did not answer within 60 s)"
        heading = "Backtracing for thread "
        threads = [heading + block for block in done.stdout.split(heading)[1:]
                   if f"\\{program_name}):" in block.split("\n", 1)[0]]
        return "".join(threads).rstrip("\n") or done.stdout

    def registry_value(self, key, name):
        for line in self.output_of(["wine", "reg", "query", key, "/v", name]).splitlines():
            fields = line.split(None, 2)
            if fields[:2] == [name, "REG_SZ"]:
                return fields[2] if len(fields) > 2 else ""
        return None

    def stop(self):
        subprocess.call(["wineserver", "-k"], stderr=subprocess.DEVNULL)
