"""Reads the sections of a 64-bit ELF file."""

import struct
from typing import NamedTuple

_WRITE, _ALLOC, _EXECUTE = 1, 2, 4
_RELA, _NOBITS = 4, 8
_R_X86_64_RELATIVE = 8


class Section(NamedTuple):
    name: str
    address: int
    size: int
    data: bytes  # Empty for zero-filled sections.
    writable: bool
    executable: bool


class Elf:
    """`sections` are those in memory; `pointers` maps each pointer's address to its target."""

    def __init__(self, data):
        self.entry, table = struct.unpack_from("<Q8xQ", data, 24)
        entry_size, count, names_index = struct.unpack_from("<HHH", data, 58)
        headers = [struct.unpack_from("<IIQQQQ", data, table + i * entry_size)
                   for i in range(count)]
        names = headers[names_index][4]
        self.sections = []
        self.pointers = {}
        for name, kind, flags, address, offset, size in headers:
            if not flags & _ALLOC or size == 0:
                continue
            contents = b"" if kind == _NOBITS else data[offset:offset + size]
            if kind == _RELA:
                self._read_relocations(contents)
            text = data[names + name:data.index(b"\0", names + name)].decode()
            self.sections.append(Section(text, address, size, contents, bool(flags & _WRITE),
                                         bool(flags & _EXECUTE)))

    def _read_relocations(self, table):
        for address, kind, target in struct.iter_unpack("<QI4xq", table):
            if kind != _R_X86_64_RELATIVE:
                raise ValueError(f"the relocation at {address:#x} names an undefined symbol")
            self.pointers[address] = target
