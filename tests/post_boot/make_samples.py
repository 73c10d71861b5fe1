"""Has a real encoder write the logo files of the tests: make_samples.py FOLDER.

Beside each file lies what a real decoder makes of it, as <name>.bgrx.
"""

import sys
from pathlib import Path

from PIL import Image

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)


def save(image, name, **options):
    image.save(folder / name, **options)
    with Image.open(folder / name) as written:
        (folder / f"{name}.bgrx").write_bytes(written.convert("RGB").tobytes("raw", "BGRX"))


# An odd width, so that rows are padded and blocks are cut.
picture = Image.new("RGB", (101, 75))
picture.putdata([(2 * x, 3 * y, 200 - x - y) for y in range(75) for x in range(101)])

save(picture.convert("1"), "1.bmp")
save(picture.quantize(200), "8.bmp")
save(picture, "24.bmp")
save(picture.convert("RGBA"), "32.bmp")
save(picture, "444.jpg", quality=95, subsampling="4:4:4")
save(picture, "420.jpg", quality=95, subsampling="4:2:0", optimize=True, comment="a logo")
save(picture, "422.jpg", subsampling="4:2:2")
save(picture, "progressive.jpg", progressive=True)
save(picture.convert("L"), "grey.jpg")
