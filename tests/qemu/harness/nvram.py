"""Reads and presets the variables in the stock firmware's NVRAM image."""

import struct
import uuid

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
BOARD = "3F6C1B0E-92D4-4E7A-B5C8-7A41D09E62F3"
SETUP = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
PASSWORDS = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"

BOOT_TIME = 0x3  # Non-volatile, with boot-service access.
RUNTIME = 0x7

# The board keeps these global variables under its own vendor; see stock_firmware/own_variables.h.
_KEPT_BY_THE_BOARD = {"Timeout", "PlatformLang"}

_RECORD = struct.Struct("<HBxI28xII16s")
_RECORD_START = 0x55AA
_STORE_HEADER_SIZE = 28
_STATE_OFFSET = 2
_ADDED, _BEING_REPLACED, _DELETED = 0x3F, 0x3E, 0x3C


def _key(name, vendor):
    kept = name in _KEPT_BY_THE_BOARD and vendor == GLOBAL
    return name, BOARD if kept else vendor.upper()


def _scan(image):
    """Returns {(name, vendor): (offset, data)} and the offset of the free space."""
    (volume_header_size,) = struct.unpack_from("<H", image, 48)
    offset = volume_header_size + _STORE_HEADER_SIZE
    variables = {}
    while True:
        start, state, _, name_size, data_size, vendor = _RECORD.unpack_from(image, offset)
        name_at = offset + _RECORD.size
        end = name_at + name_size + data_size
        # A running machine may be half-way through writing the last header.
        if start != _RECORD_START or end + _RECORD.size > len(image):
            return variables, offset
        if state in (_ADDED, _BEING_REPLACED):
            name = image[name_at:name_at + name_size - 2].decode("utf-16-le")
            key = name, str(uuid.UUID(bytes_le=bytes(vendor))).upper()
            variables[key] = offset, bytes(image[name_at + name_size:end])
        offset = end + -end % 4


class Nvram:
    """Can be read at any time, and changed while the machine is off."""

    def __init__(self, path):
        self._path = path

    def all(self):
        """{(name, vendor): data}"""
        return {key: data for key, (_, data) in _scan(self._path.read_bytes())[0].items()}

    def get(self, name, vendor=GLOBAL):
        return self.all().get(_key(name, vendor))

    def set(self, name, data, vendor=GLOBAL, attributes=RUNTIME):
        """Empty data deletes the variable."""
        name, vendor = _key(name, vendor)
        image = bytearray(self._path.read_bytes())
        variables, free = _scan(image)
        if (name, vendor) in variables:
            image[variables[name, vendor][0] + _STATE_OFFSET] = _DELETED
        if data:
            encoded = (name + "\0").encode("utf-16-le")
            record = _RECORD.pack(_RECORD_START, _ADDED, attributes, len(encoded), len(data),
                                  uuid.UUID(vendor).bytes_le) + encoded + bytes(data)
            image[free:free + len(record)] = record
        self._path.write_bytes(image)

    def patch(self, name, vendor, changes):
        """Changes bytes of an existing variable; `changes` maps offsets to byte values."""
        image = self._path.read_bytes()
        offset, old = _scan(image)[0][_key(name, vendor)]
        data = bytes(changes.get(index, byte) for index, byte in enumerate(old))
        self.set(name, data, vendor, _RECORD.unpack_from(image, offset)[2])

    def boot_options(self):
        """[(number, description)] in the order of "BootOrder"."""
        variables = self.all()
        order = struct.iter_unpack("<H", variables.get(("BootOrder", GLOBAL), b""))
        options = [(number, variables.get((f"Boot{number:04X}", GLOBAL))) for (number,) in order]
        return [(number, data[6:].decode("utf-16-le", "replace").partition("\0")[0])
                for number, data in options if data]
