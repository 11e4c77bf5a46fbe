"""The X display as a user meets it: windows found by title, mouse and keys
sent with xdotool, and waiting for what can be seen rather than for a time."""

import subprocess
import time


class StepFailed(Exception):
    pass


POLL_SECONDS = 0.05
WINDOW_SECONDS = 30  # a loaded machine, or Wine, may take that long to show one


def wait_until(condition, what, timeout, poll=POLL_SECONDS):
    """Returns condition()'s first true answer; fails naming what it waited for."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() >= deadline:
            raise StepFailed(f"gave up after {timeout:g} s waiting for {what}")
        time.sleep(poll)


def xdotool(*arguments):
    done = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True)
    if done.returncode != 0:
        raise StepFailed(f"xdotool {' '.join(map(str, arguments))}: {done.stderr.strip()}")
    return done.stdout


def visible_windows(title_pattern="."):
    """Visible windows whose title matches, bottom to top; "" matches any, named or not."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern],
                          capture_output=True, text=True)
    return done.stdout.split()


def focused_window():
    """The window that has the keyboard, or None (xdotool fails when the
    keyboard goes to whatever is under the pointer)."""
    done = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


def window_title(window):
    done = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True)
    return done.stdout.strip()


class Windows:
    """Finds windows by title. A window counts once two looks 0.1 s apart
    find the same one: a program may show a window and make it anew at once
    (under Wine, a dialog whose frame changes is a new X window). A window
    found before is taken again at once while it stays the top one of its
    title."""

    def __init__(self):
        self.known = {}

    def wait_for(self, title):
        pattern = f"^{title}$"  # the titles asked for hold no regular expression
        known = self.known.get(title)
        if known and visible_windows(pattern)[-1:] == [known]:
            return known
        last_look = [None]

        def same_window_twice():
            found = (visible_windows(pattern) or [None])[-1]
            steady = found if found and found == last_look[0] else None
            last_look[0] = found
            return steady

        window = wait_until(same_window_twice, f'a window titled "{title}"', WINDOW_SECONDS,
                            poll=0.1)
        self.known[title] = window
        return window

    @staticmethod
    def wait_gone(window):
        wait_until(lambda: window not in visible_windows(), f"window {window} to close",
                   WINDOW_SECONDS)

    @staticmethod
    def wait_new(before, what):
        """A window that was not on the screen before, named or not (a list
        that drops down has no name)."""
        return wait_until(lambda: [w for w in visible_windows("") if w not in before],
                          what, WINDOW_SECONDS)[-1]


class Pointer:
    """Mouse and keys sent to a window; places are given as laid out, and on
    a scaled screen the window has that many times as many pixels."""

    KEY_DELAY_MS = 30  # between keys, as a quick hand types

    def __init__(self, scale=1.0, settle_seconds=0):
        self.scale = scale
        self.settle_seconds = settle_seconds

    def settle(self):
        time.sleep(self.settle_seconds)

    def on_screen(self, at):
        return int(at * self.scale + 0.5)

    def click(self, window, x, y, button=1, repeat=1, delay_ms=0):
        xdotool("mousemove", "--window", window, self.on_screen(x), self.on_screen(y),
                "click", "--repeat", repeat, "--delay", delay_ms, button)
        self.settle()

    def drag(self, window, start, end, button=1):
        """Presses at `start`, moves half way and on to `end` with the button
        held (each move a motion the program sees), and lets go there."""
        middle = [(a + b) / 2 for a, b in zip(start, end)]
        places = [[self.on_screen(at) for at in place] for place in (start, middle, end)]
        xdotool("mousemove", "--window", window, *places[0], "mousedown", button,
                "mousemove", "--window", window, *places[1],
                "mousemove", "--window", window, *places[2], "mouseup", button)
        self.settle()

    def focus(self, window):
        """Gives the window the keyboard. Under Wine a window that has just
        got the focus takes its keyboard state in its own time: a Shift
        pressed before then is lost, so input waits the settling moment."""
        if focused_window() != window:
            xdotool("windowfocus", "--sync", window)
            self.settle()

    def keys(self, window, *keys):
        self.focus(window)
        xdotool("key", "--delay", self.KEY_DELAY_MS, *keys)
        self.settle()

    def type(self, window, text, replacing=False):
        """Types the text into the focused control; replacing what it held."""
        self.focus(window)
        clear = ["key", "ctrl+a", "BackSpace"] if replacing else []
        xdotool(*clear, "type", "--delay", self.KEY_DELAY_MS, "--", text)
        self.settle()

    @staticmethod
    def pick_in_open_list(text):
        """Types into whatever has the keyboard, a list that dropped down, and
        picks the entry found."""
        xdotool("type", "--delay", Pointer.KEY_DELAY_MS, "--", text)
        xdotool("key", "Return")


def screenshot(window, path):
    """Taken again until two in a row agree: the window has drawn what the
    last step changed."""
    previous = path.with_suffix(".last.png")
    subprocess.run(["import", "-window", window, "-strip", previous], check=True)

    def steady():
        subprocess.run(["import", "-window", window, "-strip", path], check=True)
        if path.read_bytes() == previous.read_bytes():
            previous.unlink()
            return True
        path.replace(previous)
        return False

    wait_until(steady, "the window to stop changing, for a steady screenshot", 10)


def bind_typed_characters(texts):
    """xdotool types a character that no key carries by binding it to a spare
    key for that one press and undoing the binding right after; a program
    that reads the keyboard map again only after the undo loses the
    character. Binding the characters to spare keys once, before any program
    starts, leaves xdotool nothing to rebind."""
    keymap = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True)
    spare = [fields[1] for fields in map(str.split, keymap.stdout.splitlines())
             if len(fields) == 3 and int(fields[1]) > 8]
    characters = sorted({c for text in texts for c in text if ord(c) > 0x7F})
    if len(characters) > len(spare):
        raise StepFailed(f"no spare keys left for {characters[len(spare):]}")
    for character, keycode in zip(characters, spare):
        subprocess.run(["xmodmap", "-e", f"keycode {keycode} = U{ord(character):04X}"],
                       check=True)
