"""The stock firmware's store of authenticated variables in a machine's NVRAM image, read and
changed while the machine is off."""

import struct
import uuid

# A record: start, state, attributes, the monotonic count, time stamp and public-key index, name
# size, data size, vendor.
RECORD = struct.Struct("<HBxI28xII16s")
_RECORD_START = 0x55AA
_STATE_OFFSET = 2
_AUTHENTICATION = slice(8, 36)  # The monotonic count, the time stamp and the public-key index.
_ADDED, _BEING_REPLACED, _DELETED = 0x3F, 0x3E, 0x3C
# The store's header: its format's GUID and its size, then its state; the records follow.
_STORE_HEADER = struct.Struct("<16sI")
_STORE_HEADER_SIZE = 28
# The store follows the firmware volume's header, whose length is kept at this offset in it.
_VOLUME_HEADER_LENGTH = struct.Struct("<H")
_VOLUME_HEADER_LENGTH_OFFSET = 48


def _store_start(image):
    (volume_header_size,) = _VOLUME_HEADER_LENGTH.unpack_from(image, _VOLUME_HEADER_LENGTH_OFFSET)
    return volume_header_size


def scan(image):
    """Returns {(name, vendor): (offset, data)}, with the vendor's GUID in upper case, and the
    offset of the free space."""
    offset = _store_start(image) + _STORE_HEADER_SIZE
    variables = {}
    while True:
        start, state, _, name_size, data_size, vendor = RECORD.unpack_from(image, offset)
        name_at = offset + RECORD.size
        end = name_at + name_size + data_size
        # A running machine may be half-way through writing the last header.
        if start != _RECORD_START or end + RECORD.size > len(image):
            return variables, offset
        if state in (_ADDED, _BEING_REPLACED):
            name = image[name_at:name_at + name_size - 2].decode("utf-16-le")
            key = name, str(uuid.UUID(bytes_le=bytes(vendor))).upper()
            variables[key] = offset, bytes(image[name_at + name_size:end])
        offset = end + -end % 4


def values(image):
    """{(name, vendor): data}, as `scan` finds them."""
    return {key: data for key, (_, data) in scan(image)[0].items()}


class StoreFull(Exception):
    """The store would need the firmware's reclaiming of deleted records."""


def write(image, name, vendor, data, attributes):
    """Writes the variable into `image` (a bytearray) as a new record, and marks the one it
    replaces as deleted; the new one keeps its authentication fields. Empty data deletes the
    variable."""
    variables, free = scan(image)
    old = variables.get((name, vendor.upper()))
    record = b""
    if data:
        encoded = (name + "\0").encode("utf-16-le")
        header = bytearray(RECORD.pack(_RECORD_START, _ADDED, attributes, len(encoded), len(data),
                                       uuid.UUID(vendor).bytes_le))
        if old:
            header[_AUTHENTICATION] = image[old[0]:][_AUTHENTICATION]
        record = bytes(header) + encoded + bytes(data)
        _, store_size = _STORE_HEADER.unpack_from(image, _store_start(image))
        if free + len(record) > _store_start(image) + store_size:
            raise StoreFull(f"no room for {name} in the variable store")
    if old:
        image[old[0] + _STATE_OFFSET] = _DELETED
    image[free:free + len(record)] = record
