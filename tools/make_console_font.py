"""Makes the HII package list of the console's glyphs: make_console_font.py OUTPUT HEX CHARACTERS

HEX is a bitmap font of 8x16 and 16x16 glyphs, one `code:rows` a line; CHARACTERS is the output of
list_characters.py. ASCII is left to the firmware's own font.
"""

import struct
import sys
import uuid
from pathlib import Path

PACKAGE_LIST_GUID = uuid.UUID("8C5B27D4-61E9-4A3F-9B70-D2E84F16A0C5")
SIMPLE_FONT_PACKAGE, END_PACKAGE = 0x07, 0xDF
WIDE_GLYPH = 0x02
SOURCE_HEIGHT, ROWS_ABOVE, ROWS_BELOW = 16, 1, 2

FRAMES_AND_BLOCKS = range(0x2500, 0x25A0)
# Other drivers' messages may use these: CJK punctuation and kana, and the full-width forms.
COMMON_WIDE = [range(0x3000, 0x3100), range(0xFF01, 0xFF5F)]


def heighten(code, rows):
    """Pads a column to the console's 19 rows. Frames must still meet the cells above and below."""
    top, bottom = (rows[:1], rows[-1:]) if code in FRAMES_AND_BLOCKS else (b"\0", b"\0")
    return top * ROWS_ABOVE + rows + bottom * ROWS_BELOW


def package(kind, body):
    return struct.pack("<I", kind << 24 | 4 + len(body)) + body


def simple_font(bitmaps):
    narrow, wide = [], []
    for code, rows in sorted(bitmaps.items()):
        if len(rows) == SOURCE_HEIGHT:
            narrow.append(struct.pack("<HB", code, 0) + heighten(code, rows))
        else:
            wide.append(struct.pack("<HB", code, WIDE_GLYPH) + heighten(code, rows[0::2])
                        + heighten(code, rows[1::2]) + bytes(3))
    return package(SIMPLE_FONT_PACKAGE,
                   struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def main():
    output, font, characters = map(Path, sys.argv[1:])
    wanted = {int(line[2:], 16) for line in characters.read_text().split()}
    wanted.update(FRAMES_AND_BLOCKS, *COMMON_WIDE)
    wanted = {code for code in wanted if 0xA0 <= code < 0xFFF0}
    glyphs = (line.split(":") for line in font.read_text().split())
    bitmaps = {int(code, 16): bytes.fromhex(rows) for code, rows in glyphs
               if int(code, 16) in wanted}
    packages = simple_font(bitmaps) + package(END_PACKAGE, b"")
    output.write_bytes(PACKAGE_LIST_GUID.bytes_le + struct.pack("<I", 20 + len(packages))
                       + packages)


if __name__ == "__main__":
    main()
