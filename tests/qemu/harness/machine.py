"""One machine in QEMU, worked as a person would and observed from outside.

Nothing here waits for a fixed time: keys and pointer reports are acknowledged by the board in the
debug log, and every wait ends at once when the guest crashes.
"""

import os
import re
import socket
import subprocess
import time

from PIL import Image, ImageChops

from harness.crash import describe_crash
from harness.keys import key_codes
from harness.nvram import BOARD, BOOT_TIME, Nvram
from harness.qmp import Qmp
from qemu.command import machine_command
from qemu.disks import Disk
from qemu.state import BUILD, State

TIMEOUT = float(os.environ.get("HALOX_TIMEOUT", 120))
_QUIT_TIMEOUT = 10


def end_process(process):
    """Asks QEMU (or ./run) to end, and makes it: its emulator can deadlock in its own exit."""
    process.terminate()
    try:
        process.wait(_QUIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


BOARD_STARTED = "board: started"
POST_STARTED = "board: starting POST"
SETUP_ENTERED = "progress code 03050007"
READY_TO_BOOT = "progress code 03051001"

_KEY_TAKEN, _POINTER_TAKEN = "input: key taken", "input: pointer taken"
_DRAINED, _IDLE = "input: drained", "input: idle"
_POLL_INTERVAL = 0.02
_TABLET_MAXIMUM = 0x7FFF
_TERMINAL_CONTROL = re.compile(r"\x1b\[[=?\d;]*[A-Za-z]")


class MachineError(AssertionError):
    """The guest crashed, QEMU ended, or something awaited did not come."""


class _Log:
    """A growing text file with a reading position."""

    def __init__(self, path):
        self._path = path
        self.position = 0

    def text(self):
        raw = self._path.read_text("latin-1") if self._path.exists() else ""
        return _TERMINAL_CONTROL.sub("", raw)

    def take(self, pattern):
        match = re.compile(pattern, re.MULTILINE).search(self.text(), self.position)
        if match:
            self.position = match.end()
        return match


class Machine:
    """Starts switched off, with factory-new NVRAM and no drives."""

    def __init__(self, folder):
        self.state = State(folder)
        self.state.prepare()
        self.nvram = Nvram(self.state.variables)
        self.disks = []
        self.usb_drives = []
        self.switches = []  # See board/switches.h.
        self.qemu_arguments = []
        self.resolution = None  # See use_monitor.
        self.launcher = []  # A command that runs QEMU, for instance in a namespace.
        self.failed = False
        self._process = None
        self._debug = _Log(self.state.debug_log)
        self._console = _Log(self.state.console_log)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.power_off()

    # While the machine is off.

    def add_disk(self, label, files=None, megabytes=64, gpt=False):
        """A SATA disk with these files; the label is also its model name."""
        self.disks.append(Disk.create(self._image(label), label, files, megabytes, gpt))
        return self.disks[-1]

    def add_boot_disk(self, label):
        """A SATA disk whose loader logs "booted from <label>"."""
        self.disks.append(Disk.create_bootable(self._image(label), label))
        return self.disks[-1]

    def add_usb_drive(self, label="USB", files=None, megabytes=64):
        self.usb_drives.append(Disk.create(self._image(label), label, files, megabytes))
        return self.usb_drives[-1]

    def add_run_s_usb_drive(self):
        """The empty drive that ./run attaches when it is given none."""
        self.usb_drives.append(Disk.create_empty_usb_drive(self._image("USB DRIVE")))
        return self.usb_drives[-1]

    def add_program(self, name, with_driver=True):
        """Has the board start the image `name` (see add_efi_image) just before POST."""
        self.add_disk("PROGRAM", {f"{name}.efi": (BUILD / f"{name}.efi").read_bytes()})
        self.switches += [f"program={name}"] + ([] if with_driver else ["no_driver"])

    def use_monitor(self, width, height):
        """A display whose firmware offers no mode but this native one, so the setup runs scaled."""
        self.resolution = (width, height)
        self.switches.append("native_display")
        return self

    # Power.

    def power_on(self):
        switches = " ".join(["trace_input", *self.switches])
        self.nvram.set("BoardSwitches", switches.encode(), BOARD, BOOT_TIME)
        self._debug.position = self._console.position = 0
        ours, theirs = socket.socketpair()
        command = self.launcher + machine_command(
            self.state, [disk.path for disk in self.disks], [usb.path for usb in self.usb_drives],
            further=["-display", "none", "-chardev", f"socket,id=qmp,fd={theirs.fileno()}",
                     "-mon", "qmp,mode=control", *self.qemu_arguments],
            resolution=self.resolution)
        with ours, theirs, open(self.state.folder / "qemu.log", "w") as output:
            self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output,
                                             stderr=output, pass_fds=[theirs.fileno()])
            theirs.close()
            try:
                self.qmp = Qmp(ours)
            except ConnectionError:
                self._fail("QEMU did not start")
        self.wait_for_log(BOARD_STARTED)
        return self

    def power_off(self):
        if self._process:
            end_process(self._process)
            self._process = None

    def reset(self):
        """Presses the reset button."""
        self._debug.position = len(self.log())
        self.qmp.execute("system_reset")
        return self.wait_for_reset()

    def wait_for_reset(self):
        self.wait_for_log(BOARD_STARTED)
        return self

    # Keyboard. Keys are characters, names ("enter", "esc", "f10", "up") or chords ("ctrl-f2").

    def press(self, *keys):
        """Presses each key once the driver has taken the one before."""
        for key in keys:
            self.wait_until(lambda: self._latest(_DRAINED, _KEY_TAKEN) != _KEY_TAKEN,
                            "the guest to look for another key")
            self._acknowledged(_KEY_TAKEN, f"the key {key!r} to be read", self.send_key, key)
        return self

    def type(self, text):
        return self.press(*text)

    def press_for_program(self, key):
        """Presses a key for a program with a key loop of its own, which keeps the guest busy, and
        waits until it has been read."""
        self._acknowledged(_KEY_TAKEN, f"the key {key!r} to be read", self.send_key, key)
        return self

    def send_key(self, key):
        """Presses a key without waiting, for programs that do not use the key-code protocol."""
        codes = key_codes(key)
        strokes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
        self._send(*(("key", {"down": down, "key": {"type": "qcode", "data": code}})
                     for code, down in strokes))

    def press_during_post(self, key):
        """For a machine that has just been powered on or reset."""
        self.wait_for_log(POST_STARTED)
        return self.press(key)

    def enter_setup(self):
        """Powers on when the machine is off, and enters the setup with Delete."""
        if not self._process:
            self.power_on()
        self.press_during_post("delete").wait_for_log(SETUP_ENTERED)
        return self.settle()

    # Pointer, in screen pixels.

    def move(self, x, y):
        position = zip("xy", (x, y), self.screenshot().size)
        return self._point(*(("abs", {"axis": axis,
                                      "value": (2 * value + 1) * _TABLET_MAXIMUM // (2 * size)})
                             for axis, value, size in position))

    def button(self, down, button="left"):
        return self._point(("btn", {"button": button, "down": down}))

    def click(self, x, y, button="left"):
        return self.move(x, y).button(True, button).button(False, button)

    def drag(self, from_x, from_y, to_x, to_y, steps=8):
        self.move(from_x, from_y).button(True)
        for step in range(1, steps + 1):
            self.move(from_x + (to_x - from_x) * step // steps,
                      from_y + (to_y - from_y) * step // steps)
        return self.button(False)

    def wheel(self, notches):
        """Positive is up."""
        button = "wheel-up" if notches > 0 else "wheel-down"
        for _ in range(abs(notches)):
            self._point(*(("btn", {"button": button, "down": down}) for down in (True, False)))
        return self

    # Observing.

    def screenshot(self, path=None):
        """The screen as a PIL image in RGB, also saved when a path is given."""
        dump = self.state.folder / "screen.ppm"
        self.qmp.execute("screendump", filename=str(dump))
        with Image.open(dump) as opened:
            picture = opened.convert("RGB")
        if path:
            picture.save(path)
        return picture

    def log(self):
        """The whole debug log since power-on."""
        return self._debug.text()

    def wait_until(self, condition, what, timeout=TIMEOUT):
        """Returns the first true result of `condition`."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            self.check_alive()
            if time.monotonic() > deadline:
                self._fail(f"Waited in vain for {what}")
            time.sleep(_POLL_INTERVAL)
        return result

    def wait_for_log(self, pattern, timeout=TIMEOUT):
        """The next match of a regular expression in the debug log, after the last one awaited."""
        return self.wait_until(lambda: self._debug.take(pattern), f"{pattern!r} in the log",
                               timeout)

    def wait_for_console(self, pattern, timeout=TIMEOUT):
        """Likewise for what is written to the text console, without its cursor movements."""
        return self.wait_until(lambda: self._console.take(pattern), f"{pattern!r} on the console",
                               timeout)

    def wait_for_boot(self):
        """The label of the boot disk whose loader starts next."""
        return self.wait_for_log(r"booted from (.+)\n")[1]

    def wait_for_picture(self, accept, what="the picture", timeout=TIMEOUT):
        """The first screenshot for which `accept(picture)` is true."""
        def accepted():
            picture = self.screenshot()
            return accept(picture) and picture
        return self.wait_until(accepted, what, timeout)

    def wait_for_pixel(self, x, y, colour):
        """`colour` is (red, green, blue)."""
        return self.wait_for_picture(
            lambda picture: x < picture.width and y < picture.height
            and picture.getpixel((x, y)) == colour, f"{colour} at {x}, {y}")

    def wait_for_change(self, before, box=None):
        """Waits until the screen, or its (left, top, right, bottom), differs from `before`."""
        return self.wait_for_picture(
            lambda now: now.size != before.size
            or ImageChops.difference(now.crop(box), before.crop(box)).getbbox(),
            "the picture to change")

    def settle(self):
        """Waits until the last input has been handled and the guest is looking for more."""
        self.wait_until(lambda: self._latest(_DRAINED, _KEY_TAKEN, _POINTER_TAKEN, SETUP_ENTERED,
                                             _IDLE) == _IDLE, "the guest to become idle")
        return self

    def check_alive(self):
        if not self._process:
            return
        if crash := describe_crash(self.log()):
            self._fail(f"The guest crashed: {crash}")
        if self._process.poll() is not None:
            self._fail("QEMU has ended")

    def _image(self, label):
        return self.state.folder / f"{label}.img"

    def _latest(self, *marks):
        """The mark that was logged last; the first one when none was."""
        return max(marks, key=self.log().rfind)

    def _send(self, *events):
        self.qmp.execute("input-send-event",
                         events=[{"type": kind, "data": data} for kind, data in events])

    def _point(self, *events):
        self._acknowledged(_POINTER_TAKEN, "the pointer to be read", self._send, *events)
        return self

    def _acknowledged(self, mark, what, action, *arguments):
        before = self.log().count(mark)
        action(*arguments)
        self.wait_until(lambda: self.log().count(mark) > before, what)

    def _fail(self, problem):
        self.failed = True
        log = [line for line in self.log().splitlines() if not line.startswith("input: ")]
        # What the setup did, from further back than the tail shows.
        steps = [line for line in log[:-60] if line.startswith("Setup: ")][-20:]
        report = [problem, f"--- {self.state.debug_log}", *steps, "...", *log[-60:],
                  (self.state.folder / "qemu.log").read_text()]
        if self._process and self._process.poll() is None and hasattr(self, "qmp"):
            self.screenshot(self.state.folder / "failure.png")
            report.append(f"The screen: {self.state.folder / 'failure.png'}")
        raise MachineError("\n".join(report))
