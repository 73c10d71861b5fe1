"""A disk as a Debian installation lays it out, in small: GPT, an EFI system partition with Debian's
systemd-boot as the default loader, Debian's kernel and an initramfs whose init says that it runs.

The kernel writes to the serial console, which the machine keeps in console.log.

    linux_guest.py FOLDER     writes FOLDER/initramfs, to look at
"""

import dataclasses
import enum
import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from harness.crash import crash_site
from harness.initramfs import Archive, kernel_release, libraries
from harness.machine import READY_TO_BOOT, TIMEOUT, Machine, MachineError, end_process
from harness.setup import open_menu, open_start_page_boot_menu, wait_for_dialog, wait_for_page
from qemu.command import machine_command
from qemu.disks import DEFAULT_LOADER

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
INIT_STARTED = "init: started"

_INIT = f"""#!/usr/bin/sh
export PATH=/usr/bin
mount -t proc proc /proc
echo "{INIT_STARTED}"
while true; do sleep 3600; done
"""

_ENTRY = """title Debian
linux /vmlinuz
initrd /initrd
options {}
"""
_KERNEL_OPTIONS = "console=ttyS0 panic=-1"


def build_initramfs(path):
    with Archive(path) as archive:
        for folder in ["proc", "dev"]:
            archive.folder(folder)
        for folder in ["/bin", "/sbin", "/lib", "/lib64"]:
            if Path(folder).is_symlink():
                archive.host_link(Path(folder))
        for file in ["/usr/bin/busybox", *libraries("/usr/bin/busybox")]:
            archive.copy(file)
        for applet in ["sh", "mount", "echo", "sleep"]:
            archive.link(f"usr/bin/{applet}", "busybox")
        archive.file("init", _INIT.encode(), 0o755)


def add_linux_disk(machine, label="DEBIAN", kernel_options=""):
    """The machine's next disk; its loader is found the way the firmware finds a new disk's. A
    machine that has no USB drive yet gets the empty one that ./run attaches, which costs the
    firmware memory that the kernel's loader then lacks."""
    if not machine.usb_drives:
        machine.add_run_s_usb_drive()
    initramfs = machine.state.folder / "initramfs.cpio"
    build_initramfs(initramfs)
    options = f"{_KERNEL_OPTIONS} {kernel_options}".strip()
    return machine.add_disk(label, {
        DEFAULT_LOADER: SYSTEMD_BOOT.read_bytes(),
        "loader/loader.conf": b"default debian.conf\ntimeout 0\n",
        "loader/entries/debian.conf": _ENTRY.format(options).encode(),
        "vmlinuz": Path(f"/boot/vmlinuz-{kernel_release()}").read_bytes(),
        "initrd": initramfs.read_bytes()}, gpt=True)


def start_linux(machine, megabytes, with_board=True):
    """Powers the machine on with this much memory, with or without the board, and no display."""
    command = machine_command(machine.state, [disk.path for disk in machine.disks],
                              [drive.path for drive in machine.usb_drives],
                              further=["-display", "none", "-m", str(megabytes)],
                              with_board=with_board)
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


class Ending(enum.Enum):
    INIT = "the kernel started its init"
    PLATFORM = "the kernel's loader stopped in the platform's code: it crashed there or hung"
    FRONT_END = "a crash in the board or the driver, or no boot option started"


def linux_ending(machine, megabytes, with_board=True):
    """How the kernel on the machine's disk ends. A crash or QEMU's end decides at once; a machine
    that has started the boot option and shows nothing more is taken as hung after a while. Without
    the board, all code that runs is the platform's."""
    with start_linux(machine, megabytes, with_board) as qemu:
        try:
            deadline = time.monotonic() + TIMEOUT
            started = False
            while time.monotonic() < deadline and qemu.poll() is None:
                log, console = _text(machine.state.debug_log), _text(machine.state.console_log)
                if not started and (READY_TO_BOOT in log if with_board else _STOCK_BOOT in console):
                    started = True
                    deadline = min(deadline, time.monotonic() + _LOADER_WINDOW)
                if INIT_STARTED in console:
                    return Ending.INIT
                # A crash halts the machine: one in the same text as the boot's start came after it.
                if site := crash_site(log, console):
                    return _blame(site == "platform" and (started or not with_board))
                time.sleep(0.5)
            return _blame(started or not with_board)
        finally:
            end_process(qemu)


def _blame(on_the_platform):
    return Ending.PLATFORM if on_the_platform else Ending.FRONT_END


def linux_endings(folder, megabytes, ours, stock=0):
    """Boots `ours` machines with the board and `stock` without, each with a disk from
    add_linux_disk, four at a time; their endings, ours and the stock firmware's."""
    def boot(with_board, index):
        machine = Machine(folder / f"{'ours' if with_board else 'stock'}_{megabytes}_{index}")
        add_linux_disk(machine)
        return linux_ending(machine, megabytes, with_board)

    runs = [(True, index) for index in range(ours)] + [(False, index) for index in range(stock)]
    with ThreadPoolExecutor(_AT_ONCE) as pool:
        endings = list(pool.map(lambda run: boot(*run), runs))
    return endings[:ours], endings[ours:]


def linux_boots_from_setup(folder, count, megabytes):
    """How many of `count` machines, booted at once, start the init when the disk is chosen in the
    boot menu of the setup's start page."""
    def boot(index):
        with Machine(folder / f"setup_{megabytes}_{index}") as machine:
            add_linux_disk(machine)
            machine.qemu_arguments += ["-m", str(megabytes)]
            try:
                open_start_page_boot_menu(machine).press("enter")
                machine.wait_for_console(INIT_STARTED)
            except MachineError:
                return False
            return True

    with ThreadPoolExecutor(_AT_ONCE) as pool:
        return sum(pool.map(boot, range(count)))


_MEMORY_LINE = r"Memory: (\d+)K/\d+K available"
_FREE_RUNS_LINE = re.compile(
    r"board: free memory (\d+) KiB, in runs of at most (\d+) and (\d+) KiB")
# With efi=debug the kernel lists the firmware's map of memory, a run to a line.
_BOOT_SERVICES_RUN = re.compile(
    r"efi: mem\d+: \[Boot (?:Code|Data) *\|.*?range=\[0x([0-9a-f]+)-0x([0-9a-f]+)\]")


@dataclasses.dataclass
class KernelMemory:
    available: int  # KiB, as the kernel's "Memory:" line says.
    # The pieces of what the firmware held for itself, touching runs taken as one. The kernel
    # reserves each while it starts, in a table of 128 that must otherwise grow early.
    boot_services_pieces: int
    # KiB free as the boot option started, and in its largest and second-largest runs, as the
    # board's log says: the kernel's own figure moves with where its loader places it, these do
    # not. Debian's kernel wants its 64 MiB in the largest run and its file in the next.
    free: int
    largest_free_run: int
    second_free_run: int


def _boot_services_pieces(console):
    pieces, end = 0, None
    for start, last in _BOOT_SERVICES_RUN.findall(console):
        pieces += int(start, 16) != end
        end = int(last, 16) + 1
    return pieces


class Way(enum.Enum):
    PLAIN = "a plain power-on"
    SETUP = "the boot menu of the setup's start page"
    # The easy mode lies over the advanced frame; both are freed through the boot, and built again.
    FRAME = "the boot menu that F8 opens in the setup's easy mode"
    BOOT_OVERRIDE = "the disk's boot override row, the last of the Boot form"
    POST_MENU = "the boot menu that F8 opens during POST"
    # The setup's screen and pages are freed as it ends, and POST goes on to boot.
    LEAVE = "leaving the setup without saving a change"


def kernel_memory(folder, megabytes, way, index=0):
    """The KernelMemory of Debian's kernel booted that way."""
    with Machine(folder / f"{way.name.lower()}_memory_{megabytes}_{index}") as machine:
        add_linux_disk(machine, kernel_options="efi=debug")
        machine.qemu_arguments += ["-m", str(megabytes)]
        if way == Way.SETUP:
            open_start_page_boot_menu(machine).press("enter")
        elif way == Way.FRAME:
            wait_for_page(machine.enter_setup().press("f7"), "easy mode")
            wait_for_page(machine.press("f8"), "boot menu").press("enter")
        elif way == Way.BOOT_OVERRIDE:
            open_menu(machine.enter_setup(), "Boot").press("end").settle().press("enter")
        elif way == Way.POST_MENU:
            wait_for_page(machine.power_on().press_during_post("f8"), "list").press("enter")
        elif way == Way.LEAVE:
            open_menu(machine.enter_setup(), "Boot").press("+", "esc")
            wait_for_dialog(machine, "Exit Without Saving").press("enter")
        else:
            machine.power_on()
        available = int(machine.wait_for_console(_MEMORY_LINE)[1])
        console = machine.state.console_log.read_text("latin-1")
        found = _FREE_RUNS_LINE.search(machine.state.debug_log.read_text("latin-1"))
        assert found, f"the board logged no free memory in {machine.state.debug_log}"
        free, largest, second = map(int, found.groups())
        return KernelMemory(available, _boot_services_pieces(console), free, largest, second)


def kernel_memories(folder, megabytes, runs):
    """kernel_memory of each (way, index) run, four machines at a time."""
    with ThreadPoolExecutor(_AT_ONCE) as pool:
        return list(pool.map(lambda run: kernel_memory(folder, megabytes, *run), runs))


def linux_boots(folder, count, megabytes, with_board=True):
    """How many of `count` machines, booted at once, start the init."""
    runs = (count, 0) if with_board else (0, count)
    return sum(endings.count(Ending.INIT) for endings in linux_endings(folder, megabytes, *runs))


# Where Debian's kernel boots, it starts its init some seconds after the boot option; where its
# loader crashes, that comes as soon. As long again as a machine may take to power on, of nothing,
# is a hang.
_LOADER_WINDOW = TIMEOUT
# How the stock boot manager says that it starts a boot option, on the console.
_STOCK_BOOT = "BdsDxe: starting Boot"
_AT_ONCE = 4


def _text(path):
    return path.read_text("latin-1") if path.exists() else ""


if __name__ == "__main__":
    target = Path(sys.argv[1])
    target.mkdir(parents=True, exist_ok=True)
    build_initramfs(target / "initramfs")
