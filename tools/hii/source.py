"""What the source formats share: positions, errors, quoted text and output files."""

import re
from dataclasses import dataclass
from pathlib import Path

QUOTED = r'"(?:[^"\\\n]|\\.)*"'
_ESCAPES = {"n": "\n", "r": "\r", '"': '"', "\\": "\\"}


@dataclass(frozen=True)
class Position:
    file: str
    line: int

    def __str__(self):
        return f"{self.file}:{self.line}"


class SourceError(Exception):
    """A mistake in a source file. Prints the way compilers do, so that editors can follow it."""

    def __init__(self, position, message):
        super().__init__(f"{position}: error: {message}")
        self.position = position
        self.message = message


def unquote(quoted, position):
    """The text of a double-quoted literal. HII text is UCS-2, which limits the characters."""

    def unescape(match):
        escape = match.group(1)
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in _ESCAPES:
            raise SourceError(position, f"unknown escape \\{escape}")
        return _ESCAPES[escape]

    text = re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", unescape, quoted[1:-1])
    for code in map(ord, text):
        if not 0 < code <= 0xFFFF or 0xD800 <= code <= 0xDFFF:
            raise SourceError(position, f"U+{code:04X} cannot be part of an HII string")
    return text


def match_lines(path, pattern, expected):
    """Yields (position, groups) for each line that is not blank or a comment."""
    line_pattern = re.compile(rf"\s*{pattern}\s*(?:#.*)?")
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        position = Position(str(path), number)
        match = line_pattern.fullmatch(line)
        if not match:
            raise SourceError(position, f"expected {expected}")
        yield position, match.groups()


def write_if_changed(path, content):
    """Leaves an up-to-date file alone, so that what depends on it is not rebuilt."""
    path = Path(path)
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
