"""Reads and presets the variables in the stock firmware's NVRAM image."""

import struct

from qemu.variable_store import RECORD, scan, values, write

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
BOARD = "3F6C1B0E-92D4-4E7A-B5C8-7A41D09E62F3"
SETUP = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"

BOOT_TIME = 0x3  # Non-volatile, with boot-service access.
RUNTIME = 0x7

# The board keeps these global variables under its own vendor; see stock_firmware/own_variables.h.
_KEPT_BY_THE_BOARD = {"Timeout", "PlatformLang"}


def _key(name, vendor):
    kept = name in _KEPT_BY_THE_BOARD and vendor == GLOBAL
    return name, BOARD if kept else vendor.upper()


class Nvram:
    """Can be read at any time, and changed while the machine is off."""

    def __init__(self, path):
        self._path = path

    def all(self):
        """{(name, vendor): data}"""
        return values(self._path.read_bytes())

    def get(self, name, vendor=GLOBAL):
        return self.all().get(_key(name, vendor))

    def set(self, name, data, vendor=GLOBAL, attributes=RUNTIME):
        """Empty data deletes the variable."""
        image = bytearray(self._path.read_bytes())
        write(image, *_key(name, vendor), data, attributes)
        self._path.write_bytes(image)

    def patch(self, name, vendor, changes):
        """Changes bytes of an existing variable; `changes` maps offsets to byte values."""
        image = self._path.read_bytes()
        offset, old = scan(image)[0][_key(name, vendor)]
        data = bytes(changes.get(index, byte) for index, byte in enumerate(old))
        self.set(name, data, vendor, RECORD.unpack_from(image, offset)[2])

    def boot_options(self):
        """[(number, description)] in the order of "BootOrder"."""
        variables = self.all()
        order = struct.iter_unpack("<H", variables.get(("BootOrder", GLOBAL), b""))
        options = [(number, variables.get((f"Boot{number:04X}", GLOBAL))) for (number,) in order]
        return [(number, data[6:].decode("utf-16-le", "replace").partition("\0")[0])
                for number, data in options if data]
