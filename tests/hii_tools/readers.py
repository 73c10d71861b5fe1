"""Reads the compilers' outputs back by their byte offsets, sharing no code with the writers."""

import tempfile
import uuid
from pathlib import Path
from types import SimpleNamespace

from hii.forms.compiler import Compilation

ROOT = Path(__file__).resolve().parents[2]
SEARCH_PATH = [ROOT / "src", ROOT]


def write_files(folder, files):
    for name, text in files.items():
        path = Path(folder, name)
        path.parent.mkdir(exist_ok=True)
        path.write_text(text, encoding="utf-8")


def compile_source(source, other_files=None):
    with tempfile.TemporaryDirectory() as folder:
        write_files(folder, {"test.forms": source, **(other_files or {})})
        return Compilation(Path(folder, "test.forms"), SEARCH_PATH)


def number(data, offset, size, signed=False):
    return int.from_bytes(data[offset : offset + size], "little", signed=signed)


def text(data):
    return data.decode("utf-16-le").split("\0")[0]


def read_strings(package_list):
    """language -> string id -> text"""
    languages, offset = {}, 20
    assert number(package_list, 16, 4) == len(package_list)
    while package_list[offset + 3] != 0xDF:
        package = package_list[offset : offset + number(package_list, offset, 3)]
        offset += len(package)
        if package[3] != 0x04:
            continue
        strings = languages[package[46:].split(b"\0")[0].decode()] = {}
        at, string_id = number(package, 8, 4), 1
        while package[at]:
            if package[at] == 0x21:
                string_id, at = string_id + number(package, at + 1, 2), at + 3
                continue
            end = next(n for n in range(at + 1, len(package), 2) if package[n : n + 2] == b"\0\0")
            strings[string_id] = text(package[at + 1 : end])
            string_id, at = string_id + 1, end + 2
    return languages


def _table(blob, header_offset, from_itself=True):
    table = number(blob, header_offset, 4)
    offsets = [number(blob, table + 4 + 4 * k, 4) for k in range(number(blob, table, 4))]
    return [blob[offset + (table if from_itself else 0) :] for offset in offsets]


def _control(record):
    width, entries = number(record, 56, 2), record[16]
    return SimpleNamespace(
        variable=number(record, 8, 4),
        question=number(record, 12, 2),
        kind=number(record, 20, 2),
        page=number(record, 22, 2),
        target=number(record, 24, 2),
        flags=number(record, 28, 4),
        ordinal=number(record, 36, 2),
        opcode=number(record, 40, 8),
        condition=number(record, 48, 8, signed=True),
        prompt=number(record, 60, 2),
        manufacturing=record[64 : 64 + width],
        standard=record[64 + width : 64 + 2 * width],
        entries=record[64 + 2 * width :][: (width + 2) * entries],
    )


def read_blob(blob):
    controls = number(blob, 0x30, 4)
    assert controls % 8 == 0
    return SimpleNamespace(
        pages=[
            SimpleNamespace(
                form_set=number(page, 8, 2),
                form=number(page, 10, 2),
                title=number(page, 14, 2),
                id=number(page, 16, 2),
                parent=number(page, 18, 2),
                flags=number(page, 20, 4),
                controls=[
                    _control(blob[controls + number(page, 32 + 4 * k, 4) :])
                    for k in range(number(page, 28, 4))
                ],
            )
            for page in _table(blob, 0x2C, from_itself=False)
        ],
        variables=[
            SimpleNamespace(
                name=text(record[16:96]),
                attributes=number(record, 96, 4),
                flags=number(record, 104, 4),
                size=number(record, 120, 2),
            )
            for record in _table(blob, 0x34)
        ],
        lengths=[
            number(blob, at, 4) for at in range(number(blob, 0x38, 4), number(blob, 0x3C, 4), 8)
        ],
        special={
            str(uuid.UUID(bytes_le=record[:16])): (
                record[96],
                number(record, 100, 4),
                text(record[16:96]),
            )
            for record in _table(blob, 0x3C)
        },
        form_sets=[
            (str(uuid.UUID(bytes_le=record[:16])), number(record, 16, 2), number(record, 18, 2))
            for record in _table(blob, 0x40)
        ],
    )
