"""Writes one picture in the formats that the decoder tests read: make_samples.py FOLDER."""

import sys
from pathlib import Path

from PIL import Image, ImageCms

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)

picture = Image.new("RGB", (100, 50))
picture.putdata([(2 * x, 4 * y, 200 - x - y) for y in range(50) for x in range(100)])

picture.save(folder / "opaque.png")
picture.save(folder / "opaque.bmp")
picture.save(folder / "icon.ico")
picture.save(folder / "444.jpg", quality=95, subsampling="4:4:4")
picture.save(folder / "420.jpg", quality=95, subsampling="4:2:0", optimize=True)
picture.save(folder / "422.jpg", subsampling="4:2:2")
picture.save(folder / "progressive.jpg", progressive=True)
# A quantisation table whose bytes read like the end-of-image marker.
picture.save(folder / "marker_in_table.jpg", qtables=[[2] * 62 + [0xFF, 0xD9], [2] * 64])
Image.new("RGBA", (2, 2), (255, 0, 0, 128)).save(folder / "translucent.png")

# Small files of the rarer kinds, for the fuzzer.
small = picture.resize((9, 5))
for mode in ("1", "L", "P", "RGBA"):
    small.convert(mode).save(folder / f"small_{mode}.png")
    small.convert(mode).save(folder / f"small_{mode}.bmp")
small.save(folder / "small.jpg", optimize=True)
profile = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
small.save(folder / "small_profile.png", icc_profile=profile, transparency=(0, 0, 0))
