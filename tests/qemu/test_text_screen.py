"""The POST lines and the text dialogs on the stock firmware's console, through the exerciser."""

from pathlib import Path

import pytest

COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT = 100, 31, 8, 19
UNIFONT = Path("/usr/share/unifont/unifont.hex")


def start(machine, language):
    machine.add_boot_disk("DISK")
    machine.switches.append("post_exerciser")
    machine.nvram.set("PlatformLang", language.encode() + b"\0")
    machine.power_on()


def glyph_rows(text):
    """The text's 16 rows of pixels, each a string of "0" and "1", as the board's font has them."""
    font = dict(line.split(":") for line in UNIFONT.read_text().split())
    glyphs = [font[f"{ord(character):04X}"] for character in text]
    bits = [f"{int(glyph, 16):0{4 * len(glyph)}b}" for glyph in glyphs]
    return ["".join(glyph[row * len(glyph) // 16:][:len(glyph) // 16] for glyph in bits)
            for row in range(16)]


def grid_origin(picture):
    return (picture.width - COLUMNS * CELL_WIDTH) // 2, (picture.height - ROWS * CELL_HEIGHT) // 2


def text_logo_area(picture):
    left, top = grid_origin(picture)
    return left, top, left + 20 * CELL_WIDTH, top + 2 * CELL_HEIGHT


def shows(picture, text):
    """Whether the text stands in bright colours somewhere on the text grid."""
    wanted = glyph_rows(text)
    left, top = grid_origin(picture)
    pixels = picture.convert("L").point(lambda level: ord("1" if level > 120 else "0")).tobytes()

    def at(column, row):
        start = (top + row * CELL_HEIGHT + 1) * picture.width + left + column * CELL_WIDTH
        return all(pixels.startswith(bits.encode(), start + line * picture.width)
                   for line, bits in enumerate(wanted))
    return any(at(column, row) for row in range(ROWS) for column in range(COLUMNS))


def await_dialog(machine, name):
    """Leaves a picture of the dialog in the machine's folder."""
    machine.wait_for_log(f"exerciser: showing {name}")
    machine.press("f11").settle()
    return machine.screenshot(machine.state.folder / f"{name}.png")


@pytest.mark.parametrize("language, title", [
    ("en-US", None), ("ru-RU", "Безопасность"), ("ja-JP", "セキュリティ")])
def test_every_dialog_is_readable_and_answers(machine, language, title):
    start(machine, language)
    dialogs = [
        ("a menu", ["down", "enter"], "menu Success, item 3"),
        ("a long menu", ["up", "esc"], "menu Aborted"),
        ("the input box", [*"12345", "enter"], "input Success, text 1234\n"),
        ("a question", ["right", "enter"], "question Success, button 1"),
        ("custom buttons", ["right"] * 3 + ["enter"], "custom buttons Success, button 2"),
        ("progress", ["enter"], "progress Success"),
    ]
    for name, keys, answer in dialogs:
        picture = await_dialog(machine, name)
        assert not title or shows(picture, title), name
        if name in ("a menu", "a long menu"):
            # The second menu follows the first, whose closing must leave the logo standing.
            assert picture.crop(text_logo_area(picture)).getbbox(), f"the logo beside {name}"
        if name == "a menu":
            for script in ["Русский", "日本語", "한국어", "简体中文"]:
                assert shows(picture, script)
        machine.press(*keys)
        machine.wait_for_log(f"exerciser: {answer}")

    assert machine.wait_for_boot() == "DISK"
