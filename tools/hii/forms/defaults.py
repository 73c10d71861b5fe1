"""Default stores: images in the NVAR record format, for "StdDefaults" and "MfgDefaults"."""

import struct

from . import stores

_HEADER_SIZE = 10
_NO_NEXT_RECORD = b"\xff\xff\xff"
_VALID_WITH_ASCII_NAME = 0x82


def nvar_image(variables):
    """`variables` are (name, GUID, data). The GUID table grows down from the image's end."""
    guids = list(dict.fromkeys(guid for _, guid, _ in variables))
    image = b""
    for name, guid, data in variables:
        body = bytes([guids.index(guid)]) + name.encode("ascii") + b"\0" + data
        image += b"NVAR" + struct.pack("<H", _HEADER_SIZE + len(body)) + _NO_NEXT_RECORD
        image += bytes([_VALID_WITH_ASCII_NAME]) + body
    return image + b"".join(guid.bytes_le for guid in reversed(guids))


def build_default_store(model, manufacturing):
    return nvar_image(
        [
            (store.name, store.guid, store.default_image(manufacturing))
            for store in model.stores.values()
            if store.has_defaults and store.prebuilt and store.kind != stores.NAME_VALUE
        ]
    )
