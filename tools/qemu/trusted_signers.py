"""Puts the certificate of the firmware key into a new machine's list of trusted signers, "db", as
a board leaves its factory: the board's program and the driver then still start when the user has
enrolled a Platform Key and the firmware enforces Secure Boot."""

import struct
import uuid

_IMAGE_SECURITY_DATABASE = uuid.UUID("D719B2CB-3D3A-4596-A3BC-DAD00E67656F")
_X509_CERTIFICATE = uuid.UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
_OWNER = uuid.UUID("3F6C1B0E-92D4-4E7A-B5C8-7A41D09E62F3")  # The board's vendor GUID.
_NAME = "db"
# Non-volatile, boot-service and runtime access, written only with a time-based authentication.
_ATTRIBUTES = 0x27

# A record of the stock firmware's store of authenticated variables: start, state, attributes,
# the monotonic count, time stamp and public-key index (left 0), name size, data size, vendor.
_RECORD = struct.Struct("<HBxI28xII16s")
_RECORD_START = 0x55AA
_ADDED = 0x3F
_STORE_HEADER_SIZE = 28


def signature_list(certificate):
    """One EFI_SIGNATURE_LIST that holds the DER certificate."""
    entry = _OWNER.bytes_le + certificate
    return (_X509_CERTIFICATE.bytes_le + struct.pack("<III", 28 + len(entry), 0, len(entry))
            + entry)


def _free_space(image):
    (volume_header_size,) = struct.unpack_from("<H", image, 48)
    offset = volume_header_size + _STORE_HEADER_SIZE
    while True:
        start, _, _, name_size, data_size, _ = _RECORD.unpack_from(image, offset)
        if start != _RECORD_START:
            return offset
        end = offset + _RECORD.size + name_size + data_size
        offset = end + -end % 4


def enrol(variables, certificate):
    """`variables` is the path of a new NVRAM image, which has no "db" yet."""
    image = bytearray(variables.read_bytes())
    name = (_NAME + "\0").encode("utf-16-le")
    data = signature_list(certificate)
    record = _RECORD.pack(_RECORD_START, _ADDED, _ATTRIBUTES, len(name), len(data),
                          _IMAGE_SECURITY_DATABASE.bytes_le) + name + data
    offset = _free_space(image)
    image[offset:offset + len(record)] = record
    variables.write_bytes(image)
