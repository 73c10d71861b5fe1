"""Puts the certificate of the firmware key into a machine's list of trusted signers, "db", as a
board leaves its factory: the board's program and the driver then still start when the user has
enrolled a Platform Key and the firmware enforces Secure Boot. The machine must be off."""

import hashlib
import struct
import uuid

from qemu import variable_store

_GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
_IMAGE_SECURITY_DATABASE = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"
_SECURE_BOOT_SWITCH = "F0A30BC7-AF08-4556-99C4-001009C93A44"  # Where the firmware's page keeps it.
_X509_CERTIFICATE = uuid.UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
# A forbidden certificate may be listed by the hash of its to-be-signed part, with a time of
# revocation after it.
_X509_HASHES = {uuid.UUID("3BD2A492-96C0-4079-B420-FCF98EF103ED"): hashlib.sha256,
                uuid.UUID("7076876E-80C2-4EE6-AAD2-28B349A6865B"): hashlib.sha384,
                uuid.UUID("446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"): hashlib.sha512}
_REVOCATION_TIME_SIZE = 16
_OWNER = uuid.UUID("3F6C1B0E-92D4-4E7A-B5C8-7A41D09E62F3")  # The board's vendor GUID.
# Non-volatile, boot-service and runtime access, written only with a time-based authentication.
_ATTRIBUTES = 0x27

_LIST_HEADER = struct.Struct("<16sIII")  # Type, list size, header size, size of each signature.
_OWNER_SIZE = 16


def signature_list(certificate):
    """One EFI_SIGNATURE_LIST that holds the DER certificate."""
    entry = _OWNER.bytes_le + certificate
    return _LIST_HEADER.pack(_X509_CERTIFICATE.bytes_le, _LIST_HEADER.size + len(entry), 0,
                             len(entry)) + entry


def _signatures(database):
    """Each signature's type and data in a list of signature lists; a damaged list ends the
    reading."""
    offset = 0
    while offset + _LIST_HEADER.size <= len(database):
        kind, size, header_size, entry_size = _LIST_HEADER.unpack_from(database, offset)
        first = offset + _LIST_HEADER.size + header_size
        if size < _LIST_HEADER.size or offset + size > len(database) or entry_size <= _OWNER_SIZE:
            return
        for entry in range(first, offset + size - entry_size + 1, entry_size):
            yield uuid.UUID(bytes_le=kind), database[entry + _OWNER_SIZE:entry + entry_size]
        offset += size


def _certificates(database):
    """The X.509 certificates in a list of signature lists."""
    return [data for kind, data in _signatures(database) if kind == _X509_CERTIFICATE]


def _der_element(data, offset=0):
    """The DER element at `offset`, whole, and where its content begins; nothing where it does not
    fit."""
    if offset + 2 > len(data):
        return None
    length, start = data[offset + 1], offset + 2
    if length & 0x80:
        count = length & 0x7F
        if not 0 < count <= 4 or start + count > len(data):
            return None
        length, start = int.from_bytes(data[start:start + count], "big"), start + count
    if start + length > len(data):
        return None
    return data[offset:start + length], start


def to_be_signed(certificate):
    """The to-be-signed part of a DER certificate, the first element inside its sequence; nothing
    where the certificate is damaged."""
    outer = _der_element(certificate)
    inner = outer and _der_element(certificate, outer[1])
    return inner[0] if inner else None


def _lists_hash_of(database, certificate):
    signed = to_be_signed(certificate)
    return signed is not None and any(
        kind in _X509_HASHES and
        data[:-_REVOCATION_TIME_SIZE] == _X509_HASHES[kind](signed).digest()
        for kind, data in _signatures(database))


def _read(variables):
    return variable_store.values(variables.read_bytes())


def secure_boot_enforced(variables):
    """Whether the firmware will check what it starts: a Platform Key is enrolled, and its page
    has not turned Secure Boot off."""
    stored = _read(variables)
    switch = stored.get(("SecureBootEnable", _SECURE_BOOT_SWITCH))
    return bool(stored.get(("PK", _GLOBAL))) and switch != b"\0"


def _database(variables, name="db"):
    return _read(variables).get((name, _IMAGE_SECURITY_DATABASE), b"")


def trusts(variables, certificate):
    return certificate in _certificates(_database(variables))


def forbids(variables, certificate):
    """Whether the list of forbidden signers, "dbx", holds the certificate or its hash: the
    firmware then refuses what it signed whatever db holds, and only the holder of the Key
    Exchange Key could take it out again."""
    forbidden = _database(variables, "dbx")
    return certificate in _certificates(forbidden) or _lists_hash_of(forbidden, certificate)


def enrol(variables, certificate):
    """Appends the certificate to db in the NVRAM image at the path `variables`, unless db holds
    it already. Raises variable_store.StoreFull when the store has no room."""
    if trusts(variables, certificate):
        return
    image = bytearray(variables.read_bytes())
    variable_store.write(image, "db", _IMAGE_SECURITY_DATABASE,
                         _database(variables) + signature_list(certificate), _ATTRIBUTES)
    variables.write_bytes(image)
