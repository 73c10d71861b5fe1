"""Has a real encoder write the logo files of the tests: make_samples.py FOLDER.

Beside each file lies what a real decoder makes of it, as <name>.bgrx.
"""

import io
import sys
from pathlib import Path

from PIL import Image

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)


def save(image, name, **options):
    image.save(folder / name, **options)
    save_decoded(name)


def save_decoded(name):
    with Image.open(folder / name) as written:
        (folder / f"{name}.bgrx").write_bytes(written.convert("RGB").tobytes("raw", "BGRX"))


def encode(image):
    """Gives the segments before the scan, the scan's header and its data."""
    file = io.BytesIO()
    image.save(file, "JPEG", quality=95, subsampling="4:2:0")
    data = file.getvalue()
    scan = data.index(b"\xff\xda")
    return data[:scan], data[scan : scan + 14], data[scan + 14 : -2]


def save_with_restarts(image, name):
    """Pillow writes no restart markers, but a row of blocks coded by itself is one interval."""
    tables, scan_header, _ = encode(image)
    interval = (image.width + 15) // 16
    file = tables + b"\xff\xdd\x00\x04" + interval.to_bytes(2, "big") + scan_header
    for row, top in enumerate(range(0, image.height, 16)):
        if row > 0:
            file += bytes([0xFF, 0xD0 + (row - 1) % 8])
        file += encode(image.crop((0, top, image.width, min(top + 16, image.height))))[2]
    (folder / name).write_bytes(file + b"\xff\xd9")
    save_decoded(name)


# An odd width, so that rows are padded and blocks are cut.
picture = Image.new("RGB", (101, 75))
picture.putdata([(2 * x, 3 * y, 200 - x - y) for y in range(75) for x in range(101)])

save(picture.convert("1"), "1.bmp")
save(picture.quantize(200), "8.bmp")
save(picture, "24.bmp")
save(picture.convert("RGBA"), "32.bmp")
save(picture, "444.jpg", quality=95, subsampling="4:4:4")
save(picture, "420.jpg", quality=95, subsampling="4:2:0", optimize=True, comment="a logo")
save_with_restarts(picture, "restarts.jpg")
save(picture, "422.jpg", subsampling="4:2:2")
save(picture, "progressive.jpg", progressive=True)
save(picture.convert("L"), "grey.jpg")
