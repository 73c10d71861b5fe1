"""Lists the code points that the fonts must cover: list_characters.py OUTPUT SOURCE...

Those are the characters of the sources, \\uXXXX escapes included, and the alphabets in which other
drivers, drives and files may be named.
"""

import re
import sys
from pathlib import Path

ALWAYS = [
    range(0x0020, 0x0180),  # Latin
    range(0x0400, 0x0460),  # Cyrillic
    range(0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    range(0x20AC, 0x20AD),  # euro
    range(0x2103, 0x2123),  # degree Celsius, numero, trade mark
    range(0x2190, 0x2196),  # arrows
    range(0x25A0, 0x25D0),  # squares, triangles, circles
]


def code_points(text):
    escaped = re.findall(r"\\u([0-9A-Fa-f]{4})", text)
    return {ord(character) for character in text} | {int(digits, 16) for digits in escaped}


def main():
    output, *sources = map(Path, sys.argv[1:])
    wanted = set().union(*ALWAYS, *(code_points(source.read_text("utf-8")) for source in sources))
    listing = "".join(f"U+{code:04X}\n" for code in sorted(wanted))
    if not output.exists() or output.read_text() != listing:
        output.write_text(listing)


if __name__ == "__main__":
    main()
