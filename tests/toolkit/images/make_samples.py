"""Writes one picture in the formats that the decoder tests read: make_samples.py FOLDER."""

import io
import struct
import subprocess
import sys
import zlib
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

# Files as Debian's JPEG tools write them, from the same picture, for the logo's decoder too.
def run(*command, **options):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, **options).stdout


def cjpeg(image, *options):
    source = io.BytesIO()
    image.save(source, "PPM")
    return run("cjpeg", *options, input=source.getvalue())


def write_with(name, *options, image=picture):
    (folder / name).write_bytes(cjpeg(image, *options))


def write_tables(name, *tables):
    (folder / name).write_text("\n".join(" ".join([str(factor)] * 64) for factor in tables))


write_tables("tables.txt", 1, 8)
(folder / "one_scan_each.txt").write_text("0;\n1;\n2;\n")
write_with("cr_on_table_0.jpg", "-sample", "1x1", "-qtables", folder / "tables.txt",
           "-qslots", "0,1,0")
write_with("scan_per_component.jpg", "-scans", folder / "one_scan_each.txt")
for sampling, name in [("1x2", "440"), ("4x1", "411")]:
    write_with(f"sampled_{name}.jpg", "-sample", sampling)
for name, colour in [("white", (255, 255, 255)), ("blueish", (32, 96, 224))]:
    write_with(f"flat_{name}.jpg", "-quality", "100", "-sample", "1x1",
               image=Image.new("RGB", (16, 16), colour))

# An Exif segment whose thumbnail, 4:2:2 and smaller, is a whole JPEG of its own, and a comment that
# holds the bytes of the end marker and of a restart interval.
thumbnail = cjpeg(picture.resize((40, 20)), "-sample", "2x1")
tiff = (b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", 0) + struct.pack("<I", 14)
        + struct.pack("<H", 2) + struct.pack("<HHII", 0x201, 4, 1, 14 + 2 + 24 + 4)
        + struct.pack("<HHII", 0x202, 4, 1, len(thumbnail)) + struct.pack("<I", 0) + thumbnail)
exif = b"Exif\x00\x00" + tiff
plain = cjpeg(picture)
after_jfif = 4 + int.from_bytes(plain[4:6], "big")
(folder / "exif_thumbnail.jpg").write_bytes(
    plain[:after_jfif] + b"\xff\xe1" + struct.pack(">H", 2 + len(exif)) + exif + plain[after_jfif:])
(folder / "markers.txt").write_bytes(b"\xff\xd9\xff\xdd\x00\x04\x00\x01")
(folder / "comment_with_markers.jpg").write_bytes(
    run("wrjpgcom", "-cfile", folder / "markers.txt", input=cjpeg(picture, "-sample", "1x1")))


# PNG files that announce a text, calibration or palette chunk of 1 GiB and end after its header.
def chunk(kind, data, length=None):
    body = kind + data
    size = len(data) if length is None else length
    return struct.pack(">I", size) + body + struct.pack(">I", zlib.crc32(body))


header = chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 1, 3, 0, 0, 0))
for kind in (b"iTXt", b"tEXt", b"zTXt", b"pCAL", b"sCAL", b"sPLT"):
    (folder / f"huge_{kind.decode()}.png").write_bytes(
        bytes([0x89]) + b"PNG\r\n\x1a\n" + header + struct.pack(">I", 0x3FFFFFFF) + kind
        + b"\x29\xd5\x83\x80" + chunk(b"IEND", b""))

# The logo's BMP reader: a 16-byte header, as OS/2 2.x writes it, before a palette of four colours.
indices = picture.quantize(4)
palette = indices.getpalette()[:12]
os2_header = struct.pack("<IIIHH", 16, indices.width, indices.height, 1, 8)
colours = b"".join(bytes([blue, green, red, 0]) for red, green, blue in zip(*[iter(palette)] * 3))
row_size = (indices.width + 3) // 4 * 4
rows = b"".join(bytes(indices.crop((0, y, indices.width, y + 1)).getdata()).ljust(row_size, b"\0")
                for y in reversed(range(indices.height)))
offset = 14 + len(os2_header) + len(colours)
(folder / "os2.bmp").write_bytes(b"BM" + struct.pack("<III", offset + len(rows), 0, offset)
                                 + os2_header + colours + rows)
(folder / "os2.bmp.bgrx").write_bytes(indices.convert("RGB").tobytes("raw", "BGRX"))
# The same with the usual header, which counts the colours.
indices.save(folder / "four_colours.bmp")
