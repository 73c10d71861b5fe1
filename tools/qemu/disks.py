"""Raw disk images with one FAT partition, made and read with mtools."""

import re
import struct
import subprocess
import uuid
import zlib
from pathlib import Path, PurePosixPath

from qemu.state import BUILD

DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"

_MIB = 1024 * 1024
_SECTOR = 512
_PARTITION_START = _MIB
_FAT32_LBA = 0x0C
_PROTECTIVE = 0xEE
_GPT_ENTRIES = 128
_GPT_ENTRY_SIZE = 128
_GPT_TABLE_SECTORS = _GPT_ENTRIES * _GPT_ENTRY_SIZE // _SECTOR
# The GPT header: signature, revision, header size, its CRC, reserved, this header's and the other
# header's sector, the first and last usable sectors, the disk's GUID, the table's sector, the
# number and size of its entries, and the table's CRC.
_GPT_HEADER = struct.Struct("<8sIIIIQQQQ16sQIII")
_GPT_SIGNATURE = b"EFI PART"
_GPT_REVISION = 0x10000  # 1.0
_GPT_HEADER_CRC = 3  # The field that holds the header's CRC, which is 0 while it is computed.
_EFI_SYSTEM_PARTITION = uuid.UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")


class Disk:
    """Paths inside the image use forward slashes."""

    def __init__(self, path):
        self.path = Path(path)

    @classmethod
    def create(cls, path, label, files=None, megabytes=64, gpt=False):
        """`files` maps paths to bytes. The image is sparse, so its size costs nothing. A GPT disk
        has its FAT partition as an EFI system partition, as an installer makes it."""
        total = megabytes * _MIB // _SECTOR
        # GPT keeps a copy of its table at the end of the disk.
        end = total - (1 + _GPT_TABLE_SECTORS if gpt else 0)
        sectors = end - _PARTITION_START // _SECTOR
        with open(path, "wb") as image:
            image.truncate(megabytes * _MIB)
            if gpt:
                _write_gpt(image, label, total, sectors)
            else:
                image.write(struct.pack("<440xI6xB3xII48xH", zlib.crc32(label.encode()),
                                        _FAT32_LBA, _PARTITION_START // _SECTOR, sectors, 0xAA55))
        disk = cls(path)
        fat32 = ["-F"] if megabytes >= 64 else []
        disk._mtools("mformat", *fat32, "-T", str(sectors), "-h", "64", "-s", "32", "-v", label,
                     "::")
        for name, data in (files or {}).items():
            disk.write(name, data)
        return disk

    @classmethod
    def create_empty_usb_drive(cls, path):
        """The drive that ./run attaches when it is given none."""
        return cls.create(path, "USB DRIVE", megabytes=256)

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


def _write_gpt(image, label, total, sectors):
    """A protective MBR, then the GPT with one partition, and its backup at the end."""
    first = _PARTITION_START // _SECTOR
    disk_guid = uuid.uuid5(uuid.NAMESPACE_OID, f"disk {label}")
    partition_guid = uuid.uuid5(uuid.NAMESPACE_OID, f"partition {label}")
    entry = struct.pack("<16s16sQQQ72s", _EFI_SYSTEM_PARTITION.bytes_le, partition_guid.bytes_le,
                        first, first + sectors - 1, 0, label.encode("utf-16-le")[:72])
    table = entry.ljust(_GPT_ENTRIES * _GPT_ENTRY_SIZE, b"\0")
    image.seek(0)
    image.write(struct.pack("<446xBBBBBBBBII48xH", 0, 0, 2, 0, _PROTECTIVE, 0xFF, 0xFF, 0xFF, 1,
                            min(total - 1, 0xFFFFFFFF), 0xAA55))

    def header(own, other, table_at):
        fields = [_GPT_SIGNATURE, _GPT_REVISION, _GPT_HEADER.size, 0, 0, own, other,
                  2 + _GPT_TABLE_SECTORS, total - 2 - _GPT_TABLE_SECTORS, disk_guid.bytes_le,
                  table_at, _GPT_ENTRIES, _GPT_ENTRY_SIZE, zlib.crc32(table)]
        fields[_GPT_HEADER_CRC] = zlib.crc32(_GPT_HEADER.pack(*fields))
        return _GPT_HEADER.pack(*fields)

    image.seek(_SECTOR)
    image.write(header(1, total - 1, 2))
    image.seek(2 * _SECTOR)
    image.write(table)
    image.seek((total - 1 - _GPT_TABLE_SECTORS) * _SECTOR)
    image.write(table)
    image.seek((total - 1) * _SECTOR)
    image.write(header(total - 1, 1, total - 1 - _GPT_TABLE_SECTORS))
