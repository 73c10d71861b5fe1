"""The easy mode and the fan page."""

from drawing import *
from frame import SCREEN, bars, pair, panel, three_looks, title, tool_button
from symbols import BLADE_ANGLE, centred_icon, fan, icon, symbol

# Symbol, colour, and how quiet, fast and frugal the profile is, from 1 to 5.
TUNING_PROFILES = (
    ("leaf", "#6ce55a", (5, 2, 5)),
    ("scales", WHITE, (3, 3, 3)),
    ("bolt", "#ff0037", (2, 5, 1)),
    ("sliders", CYAN, (3, 4, 2)),
)

BOOT_ROW_SYMBOLS = {1806: "disc", 1809: "drive", 1812: "usb", 1815: "network", 1818: "floppy",
                    1821: "chip", 1824: "drive"}

LIGHT_FRAMES = 28


def levels(colour, values):
    return picture(90, 80, *(box(step * 18, 8 + row * 26, 15, 10, colour if step < value else LINE, radius=2)
                             for row, value in enumerate(values) for step in range(5)))


def boot_row(name):
    return lambda ink, fill, edge: picture(
        271, 54, box(0, 0, 271, 54, fill, edge, 4), symbol(name, 11, 14, 26, ink),
        *(disc(x, y, 1.1, STEEL) for x in (256, 261) for y in (21, 27, 33)))


def grid(x, y, width, height, columns, rows, colour=LINE):
    return "".join([*(box(x + round(i * (width - 1) / columns), y, 1, height, colour) for i in range(columns + 1)),
                    *(box(x, y + round(i * (height - 1) / rows), width, 1, colour) for i in range(rows + 1))])


def fan_chart(size, plot, steps, font_size, ink):
    """Duty in percent over the temperature; the controls draw nothing but the curves."""
    x, y, width, height = plot
    values = range(0, 101, 100 // steps)
    return picture(
        *size, box(*plot, NIGHT, opacity=0.7), grid(*plot, steps, steps),
        *(text(x - 4, y + height * (1 - value / 100) + font_size / 3, f"{value}", font_size, ink, "end") for value in values[1:]),
        text(x - 4, y + height + font_size / 3, "%", font_size, ink, "end"),
        *(text(x + width * value / 100, y + height + font_size + 4, f"{value}", font_size, ink, "middle") for value in values[1:-1]),
        text(x + width + 4, y + height + font_size + 4, "100 °C", font_size, ink, "end"))


def spinning_fan(first_id, frames):
    """One turn of the cycle moves each blade to the place of the next."""
    return {first_id + i: fan(31, CYAN, STEEL, i * BLADE_ANGLE / frames) for i in range(frames)}


def corner_light(first_id, turn):
    """A glint that runs along the corner of the screen."""
    def frame(index):
        glint = box(index * 300 / LIGHT_FRAMES, 78, 70, 2, GLOW_RIGHT, opacity=0.6)
        corner = box(0, 79, 370, 1, GLOW_RIGHT, opacity=0.5)
        return picture(370, 80, group(group(corner, glint, x=-185, y=-40), x=185, y=40, turn=turn))
    return {first_id + i: frame(i) for i in range(LIGHT_FRAMES)}


def check_box(is_checked, edge):
    return picture(18, 18, box(0, 0, 18, 18, NIGHT, edge, 3), symbol("tick", 2, 2, 14, CYAN, 2) if is_checked else "")


def curve_point(ring, fill):
    return picture(21, 21, disc(10.5, 10.5, 10, ring, opacity=0.25), disc(10.5, 10.5, 5.5, fill, stroke=ring, stroke_width=2))


def profile_stop(ring, fill, radius):
    return picture(80, 47, disc(40, 13.5, radius, fill, stroke=ring, stroke_width=2))


PICTURES = {
    1792: picture(*SCREEN, bars(), panel(6, 82, 716, 121), panel(6, 208, 716, 225), panel(6, 438, 716, 260),
                  panel(728, 82, 292, 616), box(363, 220, 1, 201, DIVIDER)),
    1827: title("Lumo Mode"),
    1793: picture(200, 80, box(0, 0, 200, 80, NIGHT, opacity=0.7), grid(0, 0, 200, 80, 8, 4, RAISED)),
    1838: picture(200, 80, box(0, 0, 200, 80, GLOW_DOWN)),
    1794: fan_chart((270, 169), (26, 6, 236, 143), 4, 10, MIST),
    **{1796 + i: levels(colour, values) for i, (_, colour, values) in enumerate(TUNING_PROFILES)},
    **{1800 + i: centred_icon(name, 50, 50, 28, colour, disc(25, 25, 23.5, RAISED, stroke=colour, stroke_width=1.5), weight=2)
       for i, (name, colour, _) in enumerate(TUNING_PROFILES)},
    **three_looks(1289, tool_button("left", 25)),
    **three_looks(1297, tool_button("right", 25)),
    **{picture_id: look for first_id, name in BOOT_ROW_SYMBOLS.items() for picture_id, look in three_looks(first_id, boot_row(name)).items()},
    **pair(1828, lambda colour: icon("list", 22, colour)),
    1837: fan(31, STEEL, LINE),
    **spinning_fan(1839, 6),
    **spinning_fan(1845, 10),
    **corner_light(2385, turn=0),
    **corner_light(2415, turn=180),

    273: check_box(True, MIST),
    274: check_box(True, CYAN),
    275: check_box(False, MIST),
    276: check_box(False, CYAN),
    1027: curve_point(WHITE, NIGHT),
    1028: curve_point(CYAN, NIGHT),
    1029: curve_point(CYAN, CYAN),
    1031: fan_chart((546, 289), (31, 21, 495, 246), 10, 11, MIST),
    1032: fan_chart((546, 289), (31, 21, 495, 246), 10, 11, STEEL),
    1033: picture(341, 15, box(0, 6, 341, 3, STEEL, radius=1.5)),
    1034: profile_stop(MIST, RAISED, 5),
    1035: profile_stop(CYAN, RAISED, 6),
    1036: profile_stop(WHITE, CYAN, 8),
    **pair(1037, lambda colour: icon("bolt", 18, colour, 1.3)),
}
