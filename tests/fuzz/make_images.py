"""Writes small firmware images for image_walk_fuzzer to start from: make_images.py FOLDER."""

import lzma
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from image import firmware_volume as fv  # noqa: E402

WANTED = "11111111-2222-3333-4444-555555555555"
OTHER = "66666666-2222-3333-4444-555555555555"
COMPRESSION, GUID_DEFINED, VOLUME_IMAGE = 0x01, 0x02, 0x17
STORED, STANDARD, LZMA = range(3)


def volume(name, file_type, *sections):
    return fv.volume([fv.firmware_file(name, fv.FILE_TYPES[file_type], sections)])


def compressed(method, content):
    data = content
    if method == LZMA:
        packed = lzma.compress(content, lzma.FORMAT_ALONE)
        data = packed[:5] + struct.pack("<Q", len(content)) + packed[13:]
    return fv.section(COMPRESSION, struct.pack("<IB", len(content), method) + data)


code = fv.section(fv.SECTION_PE32, b"MZ" + bytes(30))
plain = volume(WANTED, "driver", fv.name_section("Plain"), code)
guided = fv.section(GUID_DEFINED, fv.guid(OTHER) + struct.pack("<HH", 24, 1) + code)
images = {
    "plain": plain,
    "packed": volume(WANTED, "freeform", guided, compressed(STANDARD, code),
                     compressed(STORED, compressed(LZMA, code))),
    "nested": volume(OTHER, "volume", compressed(LZMA, fv.section(VOLUME_IMAGE, plain))),
}

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for name, image in images.items():
    # Without the erased rest of the block, most mutations fall where they matter.
    image = bytearray(image.rstrip(fv.ERASED))
    struct.pack_into("<Q", image, 32, len(image))
    (folder / f"{name}.fv").write_bytes(image)
