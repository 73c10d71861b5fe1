"""The updater and the profile page."""

from drawing import *
from frame import SCREEN, panel, three_looks, title
from symbols import icon, symbol


def band(y, height, line_y):
    return box(0, y, 1024, height, "#070b0f", opacity=0.75) + box(0, line_y, 1024, 1, LINE)


def frame(header_height, browser_height, *more):
    """The panels of the running firmware, the drives and the folder."""
    return picture(*SCREEN, band(0, header_height, header_height - 1),
                   box(0, header_height - 1, 420, 1, GLOW_RIGHT), panel(42, 102, 940, 62),
                   panel(42, 200, 268, browser_height), panel(318, 200, 664, browser_height), *more)


def method_button(name):
    """The page writes the caption below the tile."""
    return lambda ink, fill, edge: picture(150, 84, box(0, 0, 150, 62, fill, edge, 5),
                                           symbol(name, 55, 11, 40, ink, 2))


PICTURES = {
    **three_looks(2577, method_button("usb")),
    **three_looks(2564, method_button("globe")),
    2580: picture(940, 105, panel(0, 0, 940, 105)),
    2581: frame(48, 277, band(703, 65, 703)),
    2582: title("Firmware Update"),
    2583: picture(940, 83, panel(0, 0, 940, 83)),
    2584: icon("usb", 18, MIST, 1.3),
    2585: frame(78, 372),
    2586: title("Profiles"),
}
