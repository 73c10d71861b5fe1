"""Builds PI firmware volumes (file system 2) out of files and sections."""

import struct
import uuid

FILE_TYPES = {"freeform": 0x02, "driver": 0x07, "application": 0x09, "volume": 0x0B}

SECTION_PE32 = 0x10
SECTION_USER_INTERFACE = 0x15
SECTION_FREEFORM_SUBTYPE_GUID = 0x18
SECTION_RAW = 0x19

BLOCK_SIZE = 4096
ERASED = b"\xff"

# board/flash/flash_medium.h knows the flash medium by this name.
FLASH_VOLUME_NAME = "A7D3E5B1-4C26-4F98-8E0B-51C9F2647D3A"

_FILE_SYSTEM_2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"
_PAD_FILE = "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"
_PAD_FILE_TYPE = 0xF0
_FILE_HEADER_SIZE = 24
_NO_DATA_CHECKSUM = 0xAA
_STATE_DATA_VALID = 0xF8  # Three state bits, inverted because erased flash reads as ones.
_VOLUME_HEADER_SIZE = 72
# Readable, memory mapped, erased to ones, aligned to 8 bytes.
_VOLUME_ATTRIBUTES = 0x00030C06


def guid(text):
    return uuid.UUID(text).bytes_le


def _size24(size):
    if size >= 0xFFFFFF:
        raise ValueError(f"{size} bytes do not fit a firmware file")
    return size.to_bytes(3, "little")


def _join_aligned(parts, alignment, filler):
    """Nothing follows the last part: a reader would take padding there for a broken section."""
    joined = bytearray()
    for part in parts:
        joined += filler * (-len(joined) % alignment) + part
    return bytes(joined)


def section(section_type, data):
    return _size24(4 + len(data)) + bytes([section_type]) + data


def name_section(name):
    return section(SECTION_USER_INTERFACE, (name + "\0").encode("utf-16-le"))


def firmware_file(name, file_type, sections):
    body = _join_aligned(sections, 4, b"\0")
    rest = bytes([file_type, 0]) + _size24(_FILE_HEADER_SIZE + len(body))
    checksum = -sum(guid(name) + rest) & 0xFF
    return (guid(name) + bytes([checksum, _NO_DATA_CHECKSUM]) + rest + bytes([_STATE_DATA_VALID])
            + body)


def volume(files, name=FLASH_VOLUME_NAME):
    """A volume of whole blocks. Its name lies in an extended header, inside a pad file."""
    extended_header = firmware_file(_PAD_FILE, _PAD_FILE_TYPE, [guid(name) + struct.pack("<I", 20)])
    body = _join_aligned([extended_header, *files], 8, ERASED)
    body += ERASED * (-(_VOLUME_HEADER_SIZE + len(body)) % BLOCK_SIZE)
    size = _VOLUME_HEADER_SIZE + len(body)

    def header(checksum):
        return struct.pack("<16x16sQ4sIHHHxBII8x", guid(_FILE_SYSTEM_2), size, b"_FVH",
                           _VOLUME_ATTRIBUTES, _VOLUME_HEADER_SIZE, checksum,
                           _VOLUME_HEADER_SIZE + _FILE_HEADER_SIZE, 2, size // BLOCK_SIZE,
                           BLOCK_SIZE)

    words = struct.unpack(f"<{_VOLUME_HEADER_SIZE // 2}H", header(0))
    return header(-sum(words) & 0xFFFF) + body
