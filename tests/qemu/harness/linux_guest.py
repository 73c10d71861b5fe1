"""A disk as a Debian installation lays it out, in small: GPT, an EFI system partition with Debian's
systemd-boot as the default loader, Debian's kernel and an initramfs whose init says that it runs.

The kernel writes to the serial console, which the machine keeps in console.log.

    linux_guest.py FOLDER     writes FOLDER/initramfs, to look at
"""

import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from harness.initramfs import Archive, kernel_release, libraries
from harness.machine import TIMEOUT, Machine, end_process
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
    """The machine's next disk; its loader is found the way the firmware finds a new disk's."""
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
    command = machine_command(machine.state, [disk.path for disk in machine.disks], [],
                              further=["-display", "none", "-m", str(megabytes)],
                              with_board=with_board)
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def reaches_init(machine, megabytes, with_board=True):
    """Whether the kernel on the machine's disk starts its init. A crash that the board or the
    stock firmware reports, or QEMU's end, is a no at once; a hang is one after the timeout."""
    logs = [machine.state.console_log, machine.state.debug_log]
    with start_linux(machine, megabytes, with_board) as qemu:
        try:
            deadline = time.monotonic() + TIMEOUT
            while time.monotonic() < deadline and qemu.poll() is None:
                if INIT_STARTED in _text(machine.state.console_log):
                    return True
                if any(mark in _text(log) for log in logs for mark in _CRASHES):
                    return False
                time.sleep(0.5)
            return False
        finally:
            end_process(qemu)


def linux_boots(folder, count, megabytes, with_board=True):
    """Boots `count` machines with a disk from add_linux_disk at once; how many start the init."""
    def boot(index):
        machine = Machine(folder / f"{'ours' if with_board else 'stock'}_{megabytes}_{index}")
        add_linux_disk(machine)
        return reaches_init(machine, megabytes, with_board)

    with ThreadPoolExecutor(count) as pool:
        return sum(pool.map(boot, range(count)))


# How the board's crash report, in the debug log, and the stock firmware's, on the console, begin.
_CRASHES = ["CRASH ", "!!!! "]


def _text(path):
    return path.read_text("latin-1") if path.exists() else ""


if __name__ == "__main__":
    target = Path(sys.argv[1])
    target.mkdir(parents=True, exist_ok=True)
    build_initramfs(target / "initramfs")
