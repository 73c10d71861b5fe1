"""The start, boot and BBS pages, by their names in platform/picture_files.h.

These pages write in dark grey, so whatever lies behind their texts is light.
"""

from drawing import *
from frame import SCREEN, background
from symbols import centred_icon, symbol

PAPER = "#c5d0d7"

# Normal, focused, under the pointer: ink, fill and edge.
_DARK_LOOKS = ((MIST, RAISED, LINE), (WHITE, TINT, CYAN), (CYAN, RAISED, DEEP_CYAN))
_LIGHT_LOOKS = ((INK, PAPER, PAPER), (INK, "#9ff3fb", CYAN), (DEEP_CYAN, WHITE, WHITE))


def page(*parts):
    return [picture(*SCREEN, background().svg, brand("emblem", 900, 44, 0.5), *parts)]


def start_panel(name, caption):
    return [picture(195, 122, box(0, 0, 195, 122, fill, edge, 6), symbol(name, 74, 20, 47, ink, 2.2),
                    text(97.5, 100, caption, 17, WHITE, "middle")) for ink, fill, edge in _DARK_LOOKS]


def entry(name):
    return [picture(530, 50, box(0, 0, 530, 50, fill, edge, 4), symbol(name, 34, 10, 30, ink, 2),
                    box(96, 10, 1, 30, STEEL)) for ink, fill, edge in _LIGHT_LOOKS]


NAMED_FILES = {
    "kStartBackgroundFile": page(box(0, 694, 1024, 44, PAPER)),
    "kBootBackgroundFile": page(box(-6, 140, 326, 40, PAPER, radius=4)),
    "kBbsBackgroundFile": page(),
    "kSetupPanelFiles": start_panel("gear", "Setup"),
    "kLeavePanelFiles": start_panel("play", "Continue"),
    "kShellPanelFiles": start_panel("shell", "UEFI Shell"),
    "kBootPagePanelFiles": start_panel("order", "Boot Order"),
    "kBbsMenuPanelFiles": start_panel("list", "Boot Menu"),
    "kBackButtonFiles": [centred_icon("back", 48, 48, 24, ink, disc(24, 24, 23, fill, stroke=edge), weight=2) for ink, fill, edge in _DARK_LOOKS],
    "kFloppyEntryFiles": entry("floppy"),
    "kDiscEntryFiles": entry("disc"),
    "kUsbEntryFiles": entry("usb"),
    "kOtherEntryFiles": entry("drive"),
    "kBbsEntryFiles": entry("play"),
}
