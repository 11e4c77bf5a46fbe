"""The steps a scenario may use, each a method step_<verb> (dashes as
underscores) given the rest of the step's line, and the directives that set a
scenario's program up before its steps."""

import os
import shutil
import subprocess

from party_bytes import (CENTRE_CELL, SLOT_COUNT, CLASSES, ExpectedParty, Party, cursor_after,
                         name_bytes)
from x_driver import Pointer, StepFailed, Windows, screenshot, visible_windows, wait_until

MAIN_WINDOW = "Keldrath Party Generator"
SAVE_DIALOG = "Save File"
OPEN_DIALOG = "Open File"
ANSWER_KEY = r"HKCU\Software\Keldrath\COMMONDIALOGS\VALUES"
EXIT_SECONDS = 30

# The main window's Tab order, which the keyboard steps follow: the program
# starts with the first name box focused.
TAB_ORDER = [(kind, k) for k in range(SLOT_COUNT) for kind in ("charname", "class")]
TAB_ORDER.append(("save", None))

# In the save dialog, the file name box (the fifth control in its Tab order)
# and the Save button, as laid out.
DIALOG_NAME_BOX = (132, 169)
DIALOG_SAVE = (236, 172)


class Directives:
    """How a scenario's program is set up, from the lines before its steps."""

    WORDS = {"no-saves-folder", "installed", "installed-as-root", "config-folder-is-a-file",
             "linux-only", "windows-only", "card-in-reader"}
    WITH_ARGUMENT = {"with-file", "with-text-file", "scaled"}

    def __init__(self, lines):
        self.words = {line for line in lines if line in self.WORDS}
        arguments = dict(line.split(" ", 1) for line in lines
                         if line.split(" ", 1)[0] in self.WITH_ARGUMENT)
        self.text_file = arguments.get("with-text-file")
        self.start_file = arguments.get("with-file") or self.text_file
        self.scale = arguments.get("scaled", "1")

    @classmethod
    def is_directive(cls, line):
        return line in cls.WORDS or line.split(" ", 1)[0] in cls.WITH_ARGUMENT

    def for_system(self, windows):
        return ("linux-only" if windows else "windows-only") not in self.words


class ScenarioRun:
    """One scenario: a fresh game folder (bin/ with a copy of the program,
    Saves/ beside it) and a fresh home folder, so nothing touches the real
    user's files; the program running in it; the party it should show."""

    def __init__(self, runner, folder, directives):
        self.runner = runner
        self.build = runner.build
        self.points = runner.points
        self.folder = folder
        self.home = folder / "home"
        self.game = folder / "game"
        self.log_path = folder / "program.log"
        self.windows = Windows()
        self.pointer = Pointer(float(directives.scale), self.build.settle_seconds)
        self.scale = directives.scale
        self.process = None
        self.message_box = None
        self.expected = None
        self.focus = 0
        self.cursor = CENTRE_CELL
        self.start_file = directives.start_file
        self.home.mkdir(parents=True)
        self.set_up(directives)

    def begin(self):
        if not self.start_file:
            self.start_program()
            return
        start_file = self.game / self.start_file
        # A missing file is refused too: it would pass for the wrong reason.
        if not start_file.exists():
            raise StepFailed(f"the scenario starts on {self.start_file}, which does not exist")
        self.start_program(start_file)

    def set_up(self, directives):
        if "card-in-reader" in directives.words:
            self.build.card.mkdir(exist_ok=True)
        if "config-folder-is-a-file" in directives.words:
            # The settings cannot be written where a file stands in for their folder.
            (self.home / ".config").touch()
        program = self.runner.program
        if directives.words & {"installed", "installed-as-root"}:
            # Started where it is, by name as its menu entry does, by a user
            # who may not write there (nobody, when the tests run as root)
            # unless the scenario says root, who may write there and must not
            # save there; what it writes is looked for from the home folder.
            self.game = self.home
            for folder in (self.runner.work, self.folder):
                folder.chmod(0o755)
            self.home.chmod(0o777)
            as_user = [] if "installed-as-root" in directives.words else [
                self.runner.as_ordinary_user]
            self.launch = ["env", f"PATH={program.parent}:{os.environ['PATH']}", *as_user,
                           program.name]
        else:
            (self.game / "bin").mkdir(parents=True)
            if "no-saves-folder" not in directives.words:
                (self.game / "Saves").mkdir()
            shutil.copy2(program, self.game / "bin")
            self.launch = [self.game / "bin" / program.name]
        if directives.text_file:
            (self.game / directives.text_file).write_text("A shopping list, no party.\n")

    # --- the program ---------------------------------------------------------

    def start_program(self, *arguments):
        """The program on a file (as Path) or on none; it then shows that
        file's party, else the start-up one."""
        runtime = self.folder / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        environment = {"HOME": self.home, "XDG_CONFIG_HOME": self.home / ".config",
                       "XDG_DATA_HOME": self.home / ".local/share",
                       "XDG_STATE_HOME": self.home / ".local/state",
                       "XDG_CACHE_HOME": self.home / ".cache", "XDG_RUNTIME_DIR": runtime,
                       "QT_SCALE_FACTOR": self.scale}
        with open(self.log_path, "a") as log:
            self.process = self.build.start(self.launch, arguments, self.home,
                                            {k: str(v) for k, v in environment.items()}, log)
        self.focus = 0
        self.cursor = CENTRE_CELL
        if arguments:
            self.show_opened(arguments[0])
        else:
            self.expected = ExpectedParty(Party(self.points.start_labels))

    def show_opened(self, path):
        """An opened party starts a history of its own; a file that is no
        party, or cannot be read, leaves the one on screen."""
        try:
            self.expected = ExpectedParty(Party.from_file_bytes(path.read_bytes()))
        except (OSError, ValueError):
            self.expected = ExpectedParty(Party(self.points.start_labels))

    def end(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def main_window(self):
        return self.windows.wait_for(MAIN_WINDOW)

    def save_dialog(self):
        return self.windows.wait_for(SAVE_DIALOG)

    def file(self, relative):
        return self.game / relative

    # --- the main window -----------------------------------------------------

    def click_in_main_window(self, place):
        self.pointer.click(self.main_window(), *place)

    def step_type_name(self, arguments):
        k, text = arguments.split(" ", 1)
        self.click_in_main_window(self.points.charnames[int(k)])
        self.pointer.type(self.main_window(), text, replacing=True)
        self.expected.change(self.expected.party.with_name(int(k), text))

    def step_choose_class_by_keyboard(self, k):
        self.click_in_main_window(self.points.charnames[int(k)])
        self.pointer.keys(self.main_window(), "Tab", "Down")
        self.expected.change(self.expected.party.with_class(int(k), "mage"))

    def step_press_cell(self, cell):
        self.click_in_main_window(self.points.cells[int(cell)])
        self.expected.press(int(cell))

    def step_drag_cell(self, arguments):
        """Presses a cell, moves with the button held and lets go over
        another: the press, then a press of the other cell when the first
        selected a character."""
        first, second = map(int, arguments.split())
        self.pointer.drag(self.main_window(), self.points.cells[first], self.points.cells[second])
        self.expected.press(first)
        if self.expected.selected == first and self.expected.party.labels[first]:
            self.expected.press(second)

    def step_click_save(self, _):
        self.click_in_main_window(self.points.save)

    def step_double_click_save(self, _):
        """Two presses 20 ms apart, quicker than any hand."""
        self.pointer.click(self.main_window(), *self.points.save, repeat=2, delay_ms=20)

    def step_main_keys(self, keys):
        self.pointer.keys(self.main_window(), *keys.split())

    def step_undo(self, _):
        """Wherever the focus is in the main window."""
        self.pointer.keys(self.main_window(), "ctrl+z")
        self.expected.take_back()

    def step_redo(self, keys):
        self.pointer.keys(self.main_window(), *(keys.split() or ["ctrl+shift+z"]))
        self.expected.do_again()

    def step_menu_by_mouse(self, keys):
        """A right click on the window's background, left of the formation,
        opens its menu; the keys given then choose in it."""
        window = self.main_window()
        before = visible_windows("")
        self.pointer.click(window, 8, 8, button=3)
        self.windows.wait_new(before, "the window's menu")
        self.pointer.keys(window, *keys.split())

    # --- the keyboard alone ----------------------------------------------------

    def focused(self):
        return TAB_ORDER[self.focus]

    def step_key_type(self, text):
        self.pointer.type(self.main_window(), text, replacing=True)
        kind, k = self.focused()
        if kind == "charname":
            self.expected.change(self.expected.party.with_name(k, text))

    def step_key_tab(self, times):
        times = int(times or 1)
        self.pointer.keys(self.main_window(), *["Tab"] * times)
        self.focus = (self.focus + times) % len(TAB_ORDER)

    def step_key_next_class(self, _):
        """Down on a class list shows the next class."""
        kind, k = self.focused()
        if kind != "class":
            raise StepFailed("key-next-class outside a class list")
        self.pointer.keys(self.main_window(), "Down")
        following = CLASSES[min(CLASSES.index(self.expected.party.classes[k]) + 1,
                                len(CLASSES) - 1)]
        self.expected.change(self.expected.party.with_class(k, following))

    def step_key_formation(self, keys):
        """F6 into the formation, the keys given (arrows, Home, Prior, End,
        Next; space or Return presses the cell), Escape back out."""
        keys = keys.split()
        self.pointer.keys(self.main_window(), "F6", *keys, "Escape")
        for key in keys:
            if key in ("space", "Return"):
                self.expected.press(self.cursor)
            else:
                self.cursor = cursor_after(self.cursor, key)

    # --- the save dialog and the open dialog -------------------------------------

    def step_dialog_type_name(self, text):
        dialog = self.save_dialog()
        self.pointer.click(dialog, *DIALOG_NAME_BOX)
        self.pointer.type(dialog, text, replacing=True)

    def step_dialog_key_name(self, text):
        """The dialog opens with the folder list focused."""
        dialog = self.save_dialog()
        self.pointer.keys(dialog, "Tab", "Tab", "Tab", "Tab")
        self.pointer.type(dialog, text, replacing=True)

    def close_by_keys(self, dialog, *keys):
        """Keys that close the dialog: the next step waits until it has gone
        (under Wine a key pressed before then finds the main window still
        disabled)."""
        self.pointer.keys(dialog, *keys)
        self.windows.wait_gone(dialog)

    def step_dialog_close_by_keys(self, keys):
        self.close_by_keys(self.save_dialog(), *keys.split())

    def step_dialog_press_enter(self, _):
        self.close_by_keys(self.save_dialog(), "Return")

    def step_dialog_press_escape(self, _):
        self.close_by_keys(self.save_dialog(), "Escape")

    def step_dialog_press_enter_for_message(self, _):
        """Enter when a message is to come first: the dialog stays."""
        self.pointer.keys(self.save_dialog(), "Return")

    def step_dialog_click_save(self, _):
        dialog = self.save_dialog()
        self.pointer.click(dialog, *DIALOG_SAVE)
        self.windows.wait_gone(dialog)

    def step_open_dialog_keys(self, keys):
        self.pointer.keys(self.windows.wait_for(OPEN_DIALOG), *keys.split())

    def step_open_dialog_type(self, text):
        self.pointer.type(self.windows.wait_for(OPEN_DIALOG), text)

    def step_open_dialog_press_enter(self, _):
        self.close_by_keys(self.windows.wait_for(OPEN_DIALOG), "Return")

    def step_now_showing(self, relative):
        """The program now shows the party of this file of the game folder."""
        self.show_opened(self.file(relative))

    def step_dialog_open_drive_list(self, _):
        """Opens the drive list from the keyboard (it comes before the file
        name in the focus order) and waits until it shows."""
        dialog = self.save_dialog()
        self.pointer.click(dialog, *DIALOG_NAME_BOX)
        before = visible_windows("")
        self.pointer.keys(dialog, "shift+Tab", "alt+Down")
        self.windows.wait_new(before, "the drive list to drop down")

    def step_drive_list_pick(self, text):
        """Picks, in the open drive list, the drive whose entry starts with the text."""
        Pointer.pick_in_open_list(text)

    def step_take_out_card(self, _):
        """The card goes out of the reader (drive X:)."""
        shutil.rmtree(self.build.card)

    # --- message boxes -----------------------------------------------------------

    def step_expect_message(self, title):
        self.message_box = self.windows.wait_for(title)

    def step_message_press_enter(self, _):
        self.close_by_keys(self.message_box, "Return")

    def step_message_press_escape(self, _):
        self.close_by_keys(self.message_box, "Escape")

    def step_message_keys(self, keys):
        """Keys that answer the message, such as a button's alt+letter."""
        self.close_by_keys(self.message_box, *keys.split())

    # --- the process and its files -------------------------------------------------

    def step_expect_running(self, _):
        if self.process.poll() is not None:
            raise StepFailed(f"the program has ended with exit code {self.process.returncode}")
        self.main_window()

    def step_expect_exit(self, expected):
        wait_until(lambda: self.process.poll() is not None, "the program to end", EXIT_SECONDS)
        if self.process.returncode != int(expected):
            raise StepFailed(f"exit code {self.process.returncode}, expected {expected}")

    def step_restart(self, relative):
        """Starts the program again once it has ended, on a file of the game
        folder when one is given."""
        if self.process.poll() is None:
            raise StepFailed("the program is still running")
        self.start_program(*([self.file(relative)] if relative else []))

    def read_party_file(self, relative):
        path = self.file(relative)
        if not path.is_file():
            raise StepFailed(f"no file {relative}")
        return path.read_bytes()

    def step_expect_party_saved(self, relative):
        """The running program has saved the party on screen into the file
        and runs on: waits until the file holds the party, as nothing shows
        when the write is over. A save dialog left open keeps it waiting."""
        path = self.file(relative)
        expected = self.expected.party.file_bytes()
        try:
            wait_until(lambda: path.is_file() and path.read_bytes() == expected,
                       f"{relative} to hold the party on screen", EXIT_SECONDS)
        except StepFailed:
            self.step_expect_party(relative)  # says how the file differs
            raise
        self.step_expect_running(None)

    def step_expect_party(self, relative):
        actual = self.read_party_file(relative)
        expected = self.expected.party.file_bytes()
        if actual != expected:
            raise StepFailed(f"{relative} differs from the expected party:\n"
                             f"  actual:   {actual.hex()}\n  expected: {expected.hex()}")

    def step_expect_random_party(self, relative):
        """A random party cannot be foreseen here, so the file is checked for
        what any party the window shows must be: eight characters on cells of
        their own, names of three to eight letters, a class each, the rest of
        the bytes as the writer puts them, and not the party on screen
        before. From then on it is the party expected on screen, one step on."""
        actual = self.read_party_file(relative)
        try:
            party = Party.from_file_bytes(actual)
        except ValueError as error:
            raise StepFailed(f"{relative} is no party the writer writes: {error}") from None
        for k, (name, class_) in enumerate(zip(party.names, party.classes)):
            text = name.decode("cp1252")
            if not (text.isalpha() and 3 <= len(text) <= 8 and name_bytes(text) == name):
                raise StepFailed(f'character {k + 1} of {relative} is named "{text}"')
            if class_ not in CLASSES:
                raise StepFailed(f'character {k + 1} of {relative} is a "{class_}"')
        if party.file_bytes() != actual:
            raise StepFailed(f"{relative} is no party the writer writes")
        if party == self.expected.party:
            raise StepFailed(f"{relative} is the party on screen before")
        self.expected.change(party)

    def step_expect_no_file(self, relative):
        if self.file(relative).exists():
            raise StepFailed(f"{relative} should not be there")

    def step_expect_answer_keys(self, arguments):
        """The three answer keys in the registry, read as any other program
        reads them: the folder in Windows form with one backslash at its end,
        the name, and both joined."""
        folder, name = arguments.split()
        windows_folder = self.build.windows_paths([self.game / folder])[0] + "\\"
        for key, expected in (("FILENAMEPATH", windows_folder + name), ("FILENAME", name),
                              ("FILEPATH", windows_folder)):
            value = self.build.registry_value(ANSWER_KEY, key)
            if value != expected:
                raise StepFailed(f'{key} is "{value}", expected "{expected}"')

    # --- the window as the desktop sees it -----------------------------------------

    def step_expect_window_icon(self, _):
        """The main window shows an icon of its own in the title bar and the
        task switcher (the X property they read it from)."""
        window = self.main_window()
        done = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], capture_output=True,
                              text=True)
        if "Icon (" not in done.stdout:
            raise StepFailed(f"the main window has no icon: {done.stdout.strip()}"
                             f"{done.stderr.strip()}")

    # --- screenshots ---------------------------------------------------------------

    def step_screenshot(self, name):
        if not self.runner.screenshots:
            raise StepFailed("run-scenarios was given no folder for screenshots")
        self.runner.screenshots.mkdir(parents=True, exist_ok=True)
        screenshot(self.main_window(), self.runner.screenshots / f"{name}.png")

    def step_expect_scaled_whole(self, names):
        """Compares two screenshots taken before: at 100 % and at 200 %."""
        at_100, at_200 = (self.runner.screenshots / f"{name}.png" for name in names.split())
        status, output = self.build.run(self.runner.screenshot_check, at_100, at_200)
        print("".join(f"  {line}\n" for line in output.splitlines()), end="")
        if status != 0:
            raise StepFailed("the screenshots differ more than scaling explains")


def steps_known():
    return {name[len("step_"):].replace("_", "-") for name in dir(ScenarioRun)
            if name.startswith("step_")}

