"""Listens to the program through a real screen reader: Orca, speaking
through speech-dispatcher and espeak-ng, whose speech goes into a log instead
of a sound device.

Drives the program with keys and checks what was spoken: the first name box
and how to reach the formation (F6), a class list with its class and its new
class after Down, a typed name whole, the formation's centre cell with who
stands there, who stands on a cell after an exchange, a save's
confirmation, and a menu item with its key.

    orca-check.py PROGRAM

Runs in the session at-spi-check sets up (a display, a session bus and a
home of its own). Every wait is a bounded poll for speech that names what it
waited for.
"""

import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from party_bytes import CELLS, Party  # noqa: E402  (beside this file)

HOME = Path(os.environ["HOME"])
WORK = HOME.parent
SPOKEN = WORK / "spoken.log"
# How long speech may take to come, on a machine busy with other tests;
# Orca itself, a large Python program, takes the longest to start.
WAIT_SECONDS = 60
ORCA_START_SECONDS = 120

# speech-dispatcher with one output module: Debian's generic module, which
# notes each text in the log and has espeak-ng speak it into no device. Its
# audio goes to libao's null driver.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{work}/speechd"
AudioOutputMethod "libao"
AddModule "logged" "sd_generic" "logged.conf"
DefaultModule logged
DefaultLanguage "en"
"""
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}; \
printf %s \\'$DATA\\' | espeak-ng -v $VOICE -q --stdin -w /dev/null"
GenericCmdDependency "espeak-ng"
GenericLanguage "en" "en-us" "utf-8"
AddVoice "en" "MALE1" "en-us"
"""


def spoken_lines():
    return SPOKEN.read_text(errors="replace").splitlines() if SPOKEN.exists() else []


class Listener:
    """What was spoken since the last action."""

    def __init__(self):
        self.mark = 0

    def act(self, *xdotool):
        self.mark = len(spoken_lines())
        subprocess.run(["xdotool", *xdotool], check=True)

    def hear(self, what, phrase, seconds=WAIT_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            heard = [line for line in spoken_lines()[self.mark:] if phrase in line]
            if heard:
                print(f'ok:   {what}: "{heard[0]}"')
                return
            time.sleep(0.05)
        print(f'FAIL: gave up after {seconds} s waiting to hear {what}: "{phrase}"')
        print("      spoken since the last key:")
        for line in spoken_lines()[self.mark:]:
            print(f"        {line}")
        sys.exit(1)


def write_speech_settings():
    conf = HOME / ".config" / "speech-dispatcher"
    (conf / "modules").mkdir(parents=True, exist_ok=True)
    (conf / "speechd.conf").write_text(SPEECHD_CONF.format(work=WORK))
    (conf / "modules" / "logged.conf").write_text(MODULE_CONF.format(spoken=SPOKEN))
    (HOME / ".libao").write_text("default_driver=null\n")
    return conf


def start(command, log, **environment):
    return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                            env=dict(os.environ, **environment))


def main():
    conf = write_speech_settings()
    party = HOME / "heroes.pty"
    # Any party will do: characters 1 to 8 on the eight cells up to the
    # centre, where character 8 stands.
    centre = CELLS.index((0, 0))
    labels = tuple(str(cell - centre + 8) if centre - 8 < cell <= centre else ""
                   for cell in range(len(CELLS)))
    party.write_bytes(Party(labels).file_bytes())
    processes = []
    with open(WORK / "processes.log", "w") as log:
        try:
            processes.append(start(["speech-dispatcher", "-s", "-t", "0", "-C", str(conf)], log))
            listener = Listener()
            processes.append(start(["orca", "--user-prefs", str(WORK / "orca"),
                                    "--debug-file", str(WORK / "orca-debug.out")], log))
            listener.hear("Orca starting", "Screen reader on", ORCA_START_SECONDS)
            processes.append(start([sys.argv[1], str(party)], log, QT_QPA_PLATFORM="xcb",
                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                     "^Keldrath Party Generator$"], capture_output=True,
                                    text=True, check=True).stdout.split()[-1]
            listener.act("windowfocus", "--sync", window)
            listen(listener)
        finally:
            for process in reversed(processes):
                process.terminate()
                process.wait()


def listen(listener):
    listener.hear("the first name box", "Character 1 name")
    listener.hear("the way to the formation", "F6")
    listener.act("key", "Tab")
    listener.hear("the first class list with its class", "Character 1 class, fighter")
    listener.act("key", "Down")
    listener.hear("the new class", "mage")
    listener.act("key", "shift+Tab")
    listener.hear("the first name box again", "Character 1 name")
    listener.act("type", "--delay", "30", "Anna")
    listener.act("key", "Tab")
    listener.hear("the first class list", "Character 1 class")
    listener.act("key", "shift+Tab")
    listener.hear("the name, whole", "Anna")
    listener.act("key", "F6")
    listener.hear("the centre cell", "Cell at column 0, row 0")
    listener.hear("who stands there", "Character 8, fighter")
    listener.act("key", "space")
    listener.hear("the selection", "selected")
    listener.act("key", "Up")
    listener.hear("the cell above with who stands there", "Character 7, fighter")
    listener.act("key", "Return")
    listener.hear("who stands there after the exchange", "notification Character 8, fighter")
    listener.act("key", "F6")
    listener.hear("the first name box", "Character 1 name")
    listener.act("key", "ctrl+s")
    listener.hear("the save's confirmation", "Saved to heroes.pty")
    listener.act("key", "shift+F10")
    listener.act("key", "Down")
    listener.hear("the menu's first item with its key", "Ctrl+O")
    listener.act("key", "Escape")
    listener.hear("the first name box after the menu", "Character 1 name")


if __name__ == "__main__":
    main()
