"""A disk as a Debian installation lays it out, in small: GPT, an EFI system partition with Debian's
systemd-boot as the default loader, Debian's kernel and an initramfs whose init says that it runs.

The kernel writes to the serial console, which the machine keeps in console.log.

    linux_guest.py FOLDER     writes FOLDER/initramfs, to look at
"""

import sys
from pathlib import Path

from harness.initramfs import Archive, kernel_release, libraries
from qemu.disks import DEFAULT_LOADER

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
INIT_STARTED = "init: started"
# The kernel's count of the memory that it was given, e.g. "Memory: 130592K/261624K available".
MEMORY_LINE = r"Memory: (\d+)K/(\d+)K available"

_INIT = f"""#!/usr/bin/sh
export PATH=/usr/bin
mount -t proc proc /proc
echo "{INIT_STARTED}"
while true; do sleep 3600; done
"""

_ENTRY = b"""title Debian
linux /vmlinuz
initrd /initrd
options console=ttyS0 panic=-1
"""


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


def add_linux_disk(machine, label="DEBIAN"):
    """The machine's next disk; its loader is found the way the firmware finds a new disk's."""
    initramfs = machine.state.folder / "initramfs.cpio"
    build_initramfs(initramfs)
    return machine.add_disk(label, {
        DEFAULT_LOADER: SYSTEMD_BOOT.read_bytes(),
        "loader/loader.conf": b"default debian.conf\ntimeout 0\n",
        "loader/entries/debian.conf": _ENTRY,
        "vmlinuz": Path(f"/boot/vmlinuz-{kernel_release()}").read_bytes(),
        "initrd": initramfs.read_bytes()}, gpt=True)


if __name__ == "__main__":
    target = Path(sys.argv[1])
    target.mkdir(parents=True, exist_ok=True)
    build_initramfs(target / "initramfs")
