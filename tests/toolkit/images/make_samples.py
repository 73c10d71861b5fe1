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


# Files that both JPEG decoders must read as Debian's decoder does, each beside what it makes of
# them as <name>.bgrx (with chroma repeated rather than interpolated, as the decoders do).
def write_decoded(name):
    ppm = run("djpeg", "-nosmooth", "-pnm", folder / name)
    with Image.open(io.BytesIO(ppm)) as decoded:
        (folder / f"{name}.bgrx").write_bytes(decoded.convert("RGB").tobytes("raw", "BGRX"))


def segments(file):
    """Gives the marker, start and end of the body of each segment up to the scan's header."""
    at = 2
    while True:
        marker, length = file[at + 1], int.from_bytes(file[at + 2 : at + 4], "big")
        yield marker, at + 4, at + 2 + length
        if marker == 0xDA:
            return
        at += 2 + length


def huffman_tables(body):
    """Gives the start and end of each table in a DHT body."""
    at = 0
    while at < len(body):
        end = at + 17 + sum(body[at + 1 : at + 17])
        yield at, end
        at = end


def swap_huffman_tables(file):
    """The same picture, coded alike, with the Huffman tables of luma and chroma renumbered."""
    file = bytearray(file)
    for marker, start, end in list(segments(file)):
        if marker == 0xC4:
            for table, _ in list(huffman_tables(file[start:end])):
                file[start + table] ^= 0x01
        if marker == 0xDA:
            for component in range(file[start]):
                file[start + 2 + 2 * component] ^= 0x11
    return bytes(file)


def add_unused_huffman_tables(file):
    """Gives tables 1 the codes of tables 0, which are all that an RGB file names."""
    dht = [(start, end) for marker, start, end in segments(file) if marker == 0xC4]
    copies = b"".join(b"\xff\xc4" + struct.pack(">H", 2 + end - start) + bytes([file[start] | 0x01])
                      + file[start + 1 : end] for start, end in dht)
    return file[: dht[-1][1]] + copies + file[dht[-1][1] :]


(folder / "luma_on_table_1.jpg").write_bytes(swap_huffman_tables(plain))
write_decoded("luma_on_table_1.jpg")

# Red, green and blue coded as they are, which an Adobe segment says with its transform 0.
(folder / "adobe_rgb.jpg").write_bytes(add_unused_huffman_tables(
    cjpeg(picture, "-rgb", "-qtables", folder / "tables.txt", "-qslots", "0,1,1")))
write_decoded("adobe_rgb.jpg")

# Saturated lines on white, where the transform rings past the highest level.
lines = Image.new("RGB", (64, 32), (255, 255, 255))
for x, colour in enumerate([(255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 255, 0), (200, 0, 200)]):
    lines.paste(colour, (4 + 12 * x, 0, 6 + 12 * x, 32))
write_with("ringing.jpg", "-quality", "30", "-sample", "1x1", image=lines)
write_decoded("ringing.jpg")

# A file cut short in its coded data, with its end marker put back, at 17 places; and with restarts.
def write_cut(name, file):
    scan = max(end for _, _, end in segments(file))
    for place in range(17):
        cut = scan + (len(file) - 2 - scan) * place // 17
        (folder / f"cut_{name}_{place}.jpg").write_bytes(file[:cut] + b"\xff\xd9")


write_cut("420", plain)
restarts = cjpeg(picture, "-restart", "1")
write_cut("restarts", restarts)


# Eight stuffed FF bytes put into the coded data at 5 places, so that a code from there on matches
# no entry of its table; Debian's decoder must find the damage too. And with restarts.
def write_damaged(name, file):
    scan = max(end for _, _, end in segments(file))
    for place in range(5):
        at = scan + (len(file) - 2 - scan) * (2 * place + 1) // 12
        at += file[at - 1] == 0xFF  # not between an FF and the 00 that makes it data
        damaged = file[:at] + b"\xff\x00" * 8 + file[at:]
        warning = subprocess.run(["djpeg"], input=damaged, capture_output=True).stderr
        assert b"Corrupt JPEG data" in warning, (name, place, warning)
        (folder / f"damaged_{name}_{place}.jpg").write_bytes(damaged)


write_damaged("420", plain)
write_damaged("restarts", restarts)

# A baseline frame that declares 12-bit samples.
frame = next(start for marker, start, _ in segments(plain) if marker == 0xC0)
(folder / "precision_12.jpg").write_bytes(plain[:frame] + bytes([12]) + plain[frame + 1:])

# Pictures whose width or height is 0.
for side, at in [("height", 1), ("width", 3)]:
    (folder / f"no_{side}.jpg").write_bytes(plain[:frame + at] + b"\0\0" + plain[frame + at + 2:])
    bmp = io.BytesIO()
    picture.save(bmp, "BMP")
    field = {"width": 18, "height": 22}[side]
    (folder / f"no_{side}.bmp").write_bytes(bmp.getvalue()[:field] + bytes(4)
                                            + bmp.getvalue()[field + 4:])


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
