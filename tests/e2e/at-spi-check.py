"""Starts the program and reads it as a screen reader does, over AT-SPI.

Checks the names and roles of the main window's controls, a formation cell's
value, selection and description (who stands there) before and after presses
made with the mouse and a name typed (and that the program announced each
change), then the save dialog's names.

    at-spi-check.py PROGRAM

Every wait is a bounded poll that names what it waited for.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
announced = []


def check(condition, what):
    print(("ok:   " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)
    return condition


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, find, seconds=20):
    """Polls find() until it gives something; fails naming what is missing."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    print(f"FAIL: gave up after {seconds} s waiting for {what}")
    print(f"      announced so far: {announced}")
    sys.exit(1)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def window_named(program, title):
    def find():
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.get_process_id() != program.pid:
                continue
            for window in application:
                if window is not None and window.name == title:
                    return window
        return None
    return find


def control(window, role, name):
    for node in descendants(window):
        if node.getRoleName() == role and node.name == name:
            return node
    print(f'FAIL: no {role} named "{name}" in "{window.name}"')
    sys.exit(1)


def click(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", "1"], check=True)


def cell_state(cell):
    return (cell.queryValue().currentValue, cell.getState().contains(pyatspi.STATE_SELECTED))


def who(cell):
    """Who stands on the cell, as its description's first line tells."""
    return cell.description.split("\n")[0]


def listen(event):
    announced.append((event.type, event.source.name if event.source else "", event.detail1))


def main():
    # Listening before the program starts: it asks which events are wanted
    # when it joins the bus.
    pyatspi.Registry.registerEventListener(
        listen, "object:state-changed:selected", "object:property-change:accessible-value",
        "object:property-change:accessible-description")
    program = subprocess.Popen([sys.argv[1]], cwd=os.environ["HOME"],
                               env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        run(program)
    finally:
        program.kill()
        program.wait()
    if failures:
        print(f"{len(failures)} checks failed")
        sys.exit(1)


def run(program):
    main_window = wait_for("the main window on the accessibility bus",
                           window_named(program, "Keldrath Party Generator"))

    for k in range(1, 9):
        check(control(main_window, "text", f"Character {k} name") is not None,
              f'a text named "Character {k} name"')
        check(control(main_window, "combo box", f"Character {k} class, fighter") is not None,
              f'a combo box named "Character {k} class, fighter"')
    check(control(main_window, "push button", "save & exit") is not None,
          'a push button named "save & exit"')

    centre = control(main_window, "push button", "Cell at column 0, row 0")
    bottom = control(main_window, "push button", "Cell at column 0, row 2")
    check(who(centre) == "Character 6, fighter",
          f'the centre cell is described as "Character 6, fighter": "{who(centre)}"')
    check(who(bottom) == "empty", f'the bottom cell is described as "empty": "{who(bottom)}"')
    check(cell_state(centre) == (6, False), "the centre cell holds character 6, not selected")
    check(cell_state(bottom) == (0, False), "the bottom cell is empty, not selected")

    click(centre)
    wait_for("the centre cell to be selected", lambda: cell_state(centre) == (6, True))
    click(bottom)
    wait_for("character 6 to move to the bottom cell",
             lambda: cell_state(centre) == (0, False) and cell_state(bottom) == (6, False))
    check(True, "a press selects, a second press exchanges")
    wait_for("the announcements of the two presses",
             lambda: len([a for a in announced if a[1].startswith("Cell")]) >= 4, seconds=5)
    centre_name = "Cell at column 0, row 0"
    check(("object:state-changed:selected", centre_name, 1) in announced,
          "the selection was announced")
    check(("object:state-changed:selected", centre_name, 0) in announced,
          "the end of the selection was announced")
    check(any(a[0].startswith("object:property-change:accessible-value") and
              a[1] == "Cell at column 0, row 2" for a in announced),
          "the new value of the bottom cell was announced")
    check(who(bottom) == "Character 6, fighter" and who(centre) == "empty",
          "the descriptions tell who stands where after the move")

    click(control(main_window, "text", "Character 6 name"))
    subprocess.run(["xdotool", "type", "--delay", "20", "Brakka"], check=True)
    wait_for("the bottom cell's description to name Brakka",
             lambda: who(bottom) == "Character 6, Brakka, fighter")
    check(True, "a typed name reaches the description of the cell the character stands on")
    check(any(a[0].startswith("object:property-change:accessible-description") and
              a[1] == "Cell at column 0, row 2" for a in announced),
          "the new description of the bottom cell was announced")

    click(control(main_window, "push button", "save & exit"))
    dialog = wait_for("the save dialog", window_named(program, "Save File"))
    for role, name in [("tree", "Folders"), ("list", "Files"), ("push button", "New folder"),
                       ("text", "File Name"), ("push button", "Save"),
                       ("push button", "Cancel")]:
        check(control(dialog, role, name) is not None, f'the dialog has a {role} "{name}"')
    click(control(dialog, "push button", "Cancel"))
    wait_for("the save dialog to close",
             lambda: window_named(program, "Save File")() is None, seconds=10)


if __name__ == "__main__":
    main()
