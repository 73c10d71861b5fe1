"""Raw disk images with one FAT partition, made and read with mtools."""

import re
import struct
import subprocess
import zlib
from pathlib import Path, PurePosixPath

from qemu.state import BUILD

DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"

_MIB = 1024 * 1024
_SECTOR = 512
_PARTITION_START = _MIB
_FAT32_LBA = 0x0C


class Disk:
    """Paths inside the image use forward slashes."""

    def __init__(self, path):
        self.path = Path(path)

    @classmethod
    def create(cls, path, label, files=None, megabytes=64):
        """`files` maps paths to bytes. The image is sparse, so its size costs nothing."""
        sectors = (megabytes * _MIB - _PARTITION_START) // _SECTOR
        signature = zlib.crc32(label.encode())
        with open(path, "wb") as image:
            image.write(struct.pack("<440xI6xB3xII48xH", signature, _FAT32_LBA,
                                    _PARTITION_START // _SECTOR, sectors, 0xAA55))
            image.truncate(megabytes * _MIB)
        disk = cls(path)
        fat32 = ["-F"] if megabytes >= 64 else []
        disk._mtools("mformat", *fat32, "-T", str(sectors), "-h", "64", "-s", "32", "-v", label,
                     "::")
        for name, data in (files or {}).items():
            disk.write(name, data)
        return disk

    @classmethod
    def create_bootable(cls, path, label, megabytes=64):
        """A disk whose loader says which disk it is."""
        program = (BUILD / "disk_program.efi").read_bytes()
        return cls.create(path, label, {DEFAULT_LOADER: program}, megabytes)

    def write(self, name, data):
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            self._mtools("mmd", "-Ds", f"::/{folder}", check=False)
        self._mtools("mcopy", "-o", "-", f"::/{name}", input=data)

    def read(self, name):
        return self._mtools("mcopy", f"::/{name}", "-")

    def free_bytes(self):
        summary = re.search(r"([\d ]+) bytes free", self._mtools("mdir", "::").decode())
        return int(summary[1].replace(" ", ""))

    def files(self):
        listing = self._mtools("mdir", "-/", "-b", "::", check=False).decode().splitlines()
        return sorted(line.removeprefix("::/") for line in listing if not line.endswith("/"))

    def _mtools(self, tool, *arguments, input=b"", check=True):
        return subprocess.run([tool, "-i", f"{self.path}@@{_PARTITION_START}", *arguments],
                              input=input, capture_output=True, check=check).stdout
