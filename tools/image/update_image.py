"""Update images: a signed capsule header, then a volume. board/flash/update_image.cpp reads them."""

import json
import struct
from pathlib import Path

from image import firmware_volume as fv
from image import signing
from pack_volume import pack_file

MODEL = "HALOX-K720M-R"

_CAPSULE = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
_RELEASE_FILE = "C41F7B62-9A0D-4E35-8B17-D2E6053A94C8"
_PERSIST_ACROSS_RESET = 0x10000
_HEADER = struct.Struct("<16sIIIHH32s16s16s")
_VOLUME_OFFSET = fv.BLOCK_SIZE


def file_name(version):
    return f"{MODEL}-TAVO-{version}.CAP"


def stamped_volume(build, version, date):
    """The volume of a build folder, as that release."""
    release = fv.firmware_file(_RELEASE_FILE, fv.FILE_TYPES["freeform"],
                               [fv.section(fv.SECTION_RAW, f"{version} {date}".encode())])
    entries = json.loads((Path(build) / "volume.json").read_text())
    return fv.volume([release if entry["guid"] == _RELEASE_FILE else pack_file(entry)
                      for entry in entries])


def signed_image(volume, version, date, key, model=MODEL):
    signature_size = len(signing.sign(key, b""))
    header = _HEADER.pack(fv.guid(_CAPSULE), _VOLUME_OFFSET, _PERSIST_ACROSS_RESET,
                          _VOLUME_OFFSET + len(volume), _VOLUME_OFFSET, signature_size,
                          model.encode(), version.encode(), date.encode())
    rest = bytes(_VOLUME_OFFSET - len(header) - signature_size) + volume
    return header + signing.sign(key, header + rest) + rest


def make_image(build, version, date="01/01/2026", key=None, model=MODEL):
    """`key` is by default the one that the build's firmware trusts."""
    key = key or (Path(build) / "signing_key.path").read_text()
    return signed_image(stamped_volume(build, version, date), version, date, key, model)
