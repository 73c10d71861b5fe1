"""Renders the setup's pictures.

  render.py --list     prints the GUID of each picture that is a firmware file of its own
  render.py FOLDER     writes those as <GUID>.png, and all the others as package.bin

The package is a 32-bit count, that many entries of a 32-bit id, offset and size, and the PNG files.
"""

import io
import re
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image

import boot_pages
import easy_mode
import file_pages
import frame
from drawing import GRADIENTS, element

HERE = Path(__file__).resolve().parent
FILE_NAMES = HERE.parents[2] / "src/platform/picture_files.h"
SHEET_WIDTH = 2048


def firmware_files():
    files = dict(frame.FILES)
    for name, value in re.findall(r"(k\w+) =([^;]+);", FILE_NAMES.read_text()):
        files.update(zip(re.findall(r'"(.+?)"', value), boot_pages.NAMED_FILES[name], strict=True))
    return files


def arrange(pictures):
    """Places the pictures on shelves, tallest first. Gives their corners and the sheet's height."""
    corners, x, y, bottom = {}, 0, 0, 0
    for key, picture in sorted(pictures.items(), key=lambda item: -item[1].height):
        if x + picture.width > SHEET_WIDTH:
            x, y = 0, bottom
        corners[key] = (x, y)
        x, bottom = x + picture.width, max(bottom, y + picture.height)
    return corners, bottom


def render(pictures):
    """All on one sheet, since starting the renderer takes longer than most pictures do."""
    corners, height = arrange(pictures)
    brand = re.search(r"<defs>.*</defs>", (HERE.parent / "post/brand.svg").read_text(), re.S)[0]
    placed = (element("svg", pictures[key].svg, x=x, y=y, width=pictures[key].width, height=pictures[key].height) for key, (x, y) in corners.items())
    source = element("svg", brand + GRADIENTS + "".join(placed), width=SHEET_WIDTH, height=height, xmlns="http://www.w3.org/2000/svg")
    sheet = Image.open(io.BytesIO(subprocess.run(["rsvg-convert"], input=source.encode(), stdout=subprocess.PIPE, check=True).stdout))
    return {key: encode(sheet.crop((x, y, x + pictures[key].width, y + pictures[key].height))) for key, (x, y) in corners.items()}


def encode(image):
    # The setup draws a picture without an alpha channel much faster.
    is_opaque = image.getchannel("A").getextrema()[0] == 255
    output = io.BytesIO()
    (image.convert("RGB") if is_opaque else image).save(output, "PNG")
    return output.getvalue()


def pack(encoded):
    offset = 4 + 12 * len(encoded)
    index = struct.pack("<I", len(encoded))
    for picture_id, data in encoded.items():
        index += struct.pack("<III", picture_id, offset, len(data))
        offset += len(data)
    return index + b"".join(encoded.values())


def main(argument):
    files = firmware_files()
    if argument == "--list":
        print(";".join(files), end="")
        return
    folder = Path(argument)
    folder.mkdir(parents=True, exist_ok=True)
    encoded = render({**frame.PICTURES, **easy_mode.PICTURES, **file_pages.PICTURES, **files})
    for guid in files:
        (folder / f"{guid}.png").write_bytes(encoded.pop(guid))
    (folder / "package.bin").write_bytes(pack(encoded))


if __name__ == "__main__":
    main(*sys.argv[1:])
