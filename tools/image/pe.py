"""Writes x64 PE32+ images as UEFI loads them."""

import itertools
import struct

from image.elf import Section

SUBSYSTEMS = {"application": 10, "driver": 11}

_PAGE = 0x1000
_FILE_ALIGNMENT = 0x200
_HEADERS_SIZE = 0x400
_PE_HEADER_OFFSET = 0x40
_MACHINE_X64 = 0x8664
_EXECUTABLE_LARGE_ADDRESS_AWARE = 0x0022
_PE32_PLUS = 0x20B
_NX_COMPATIBLE = 0x0100
_DIRECTORY_COUNT = 16
_DIRECTORIES = {".rsrc": 2, ".reloc": 5}
_RELOCATION_DIR64 = 0xA000
_CODE, _DATA, _READ, _WRITE = 0x20000020, 0x40, 0x40000000, 0x80000000


def _align(value, alignment):
    return value + -value % alignment


def _base_relocations(addresses):
    table = b""
    for page, group in itertools.groupby(sorted(addresses), lambda address: address & -_PAGE):
        entries = [_RELOCATION_DIR64 | address - page for address in group]
        entries += [0] * (len(entries) % 2)
        table += struct.pack(f"<II{len(entries)}H", page, 8 + 2 * len(entries), *entries)
    # Without a table a loader would take the image for one that cannot be moved.
    return table or struct.pack("<II4x", 0, 12)


def _hii_resource(address, package_list):
    """The resource tree "HII" / 1 / 1, from which LoadImage makes the package-list protocol."""
    flag = 0x80000000  # Marks a name given as text, and an entry that is a directory.
    directory_size, leaf_offset, name_offset, data_offset = 24, 72, 88, 96

    def directory(name, target):
        return struct.pack("<12xHHII", bool(name & flag), not name & flag, name, target)

    return (directory(flag | name_offset, flag | directory_size)
            + directory(1, flag | 2 * directory_size) + directory(1, leaf_offset)
            + struct.pack("<II8xH", address + data_offset, len(package_list), 3)
            + "HII".encode("utf-16-le") + package_list)


def _with_pointers(section, pointers):
    data = bytearray(section.data)
    for address, target in pointers.items():
        if section.address <= address < section.address + len(data):
            struct.pack_into("<q", data, address - section.address, target)
    return section._replace(data=bytes(data))


def _end(sections):
    return _align(sections[-1].address + sections[-1].size, _PAGE)


def _headers(sections, entry, subsystem):
    directories = [(0, 0)] * _DIRECTORY_COUNT
    table = b""
    offset = _HEADERS_SIZE
    for section in sections:
        stored = _align(len(section.data), _FILE_ALIGNMENT)
        flags = _READ | (_CODE if section.executable else _DATA) | _WRITE * section.writable
        table += struct.pack("<8sIIII12xI", section.name.encode(), section.size, section.address,
                             stored, offset if stored else 0, flags)
        offset += stored
        if section.name in _DIRECTORIES:
            directories[_DIRECTORIES[section.name]] = (section.address, section.size)

    code = next(section for section in sections if section.executable)
    optional = struct.pack("<H2xI8xIIQII16xII4xHH36xI", _PE32_PLUS, code.size, entry, code.address,
                           0, _PAGE, _FILE_ALIGNMENT, _end(sections), _HEADERS_SIZE, subsystem,
                           _NX_COMPATIBLE, _DIRECTORY_COUNT)
    optional += b"".join(struct.pack("<II", *directory) for directory in directories)
    coff = struct.pack("<4sHH12xHH", b"PE", _MACHINE_X64, len(sections), len(optional),
                       _EXECUTABLE_LARGE_ADDRESS_AWARE)
    dos = struct.pack("<2s58xI", b"MZ", _PE_HEADER_OFFSET)
    return (dos + coff + optional + table).ljust(_HEADERS_SIZE, b"\0")


def convert(elf, kept_sections, subsystem, hii_package_list=None):
    """The image of an ELF file linked at 0. Addresses stay the same, so its symbols still apply."""
    sections = [_with_pointers(section, elf.pointers)
                for section in elf.sections if section.name in kept_sections]

    def append(name, data):
        sections.append(Section(name, _end(sections), len(data), data, False, False))

    if hii_package_list:
        append(".rsrc", _hii_resource(_end(sections), hii_package_list))
    append(".reloc", _base_relocations(elf.pointers))
    return _headers(sections, elf.entry, SUBSYSTEMS[subsystem]) + b"".join(
        section.data.ljust(_align(len(section.data), _FILE_ALIGNMENT), b"\0")
        for section in sections)
