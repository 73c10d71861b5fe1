"""What the main pages share, and the advanced mode with its forms and its favourites."""

from drawing import *
from symbols import centred_icon, fan, icon, symbol

SCREEN = (1024, 768)


def background():
    halo = group(*(disc(0, 0, radius, stroke=CYAN, stroke_width=width, opacity=opacity)
                   for radius, width, opacity in ((210, 26, 0.025), (290, 2, 0.05), (360, 1, 0.035))),
                 x=560, y=430)
    return picture(*SCREEN, box(0, 0, *SCREEN, SKY), halo)


def bars():
    """Behind the title and clock, and behind the bottom buttons and the version line."""
    return (box(0, 0, 1024, 78, "#070b0f", opacity=0.75) + box(0, 77, 1024, 1, LINE)
            + box(0, 77, 420, 1, GLOW_RIGHT) + box(0, 703, 1024, 65, "#070b0f", opacity=0.75)
            + box(0, 703, 1024, 1, LINE))


def panel(x, y, width, height, opacity=0.8):
    return box(x, y, width, height, PANEL, LINE, 4, fill_opacity=opacity)


def title(mode):
    return picture(360, 19, box(0, 2, 1, 15, STEEL),
                   text(14, 15, "UEFI Setup" + element("tspan", mode, dx=14, fill=MIST), 16, WHITE))


def pair(first_id, draw):
    """The normal look, and the one under the pointer."""
    return {first_id: draw(MIST), first_id + 1: draw(CYAN)}


def three_looks(first_id, draw):
    """Normal, under the pointer, focused. `draw` takes the colours of the ink, fill and edge."""
    looks = ((MIST, RAISED, LINE), (CYAN, RAISED, DEEP_CYAN), (WHITE, TINT, CYAN))
    return {first_id + i: draw(*look) for i, look in enumerate(looks)}


def tool_button(name, size):
    return lambda ink, fill, edge: centred_icon(name, size, size, 16, ink,
                                                box(0, 0, size, size, fill, edge, 3))


def switches(first_id, is_on):
    """Normal, focused, under the pointer, both, disabled."""
    looks = ((DEEP_CYAN, STEEL), (DEEP_CYAN, CYAN), (DEEP_CYAN, MIST), (DEEP_CYAN, CYAN), (LINE, LINE))
    return {first_id + i: picture(188, 25, box(0, 0, 188, 25, NIGHT, edge, 4),
                                  box(3 if is_on else 95, 3, 90, 19, knob if is_on else LINE, radius=2))
            for i, (knob, edge) in enumerate(looks)}


def read_out(width, caption=""):
    return picture(width, 28, box(0, 0, width, 28, NIGHT, LINE, 3),
                   text(width / 2, 10, caption, 8, CYAN, "middle"))


def cursor(outline):
    return picture(32, 32, shape(outline, WHITE, stroke=NIGHT, stroke_width=1.2, stroke_linejoin="round"))


PICTURES = {
    16384: background(),
    1: picture(*SCREEN, bars(), box(0, 78, 837, 33, PANEL, opacity=0.8), box(0, 110, 837, 1, LINE),
               panel(5, 586, 832, 110), panel(843, 82, 177, 614)),
    2: picture(837, 466, box(0, 0, 837, 466, NIGHT, opacity=0.25)),
    4: picture(67, 14, brand("wordmark", 1, 0, 0.175)),
    5: title("Advanced Mode"),
    6: icon("info", 26, CYAN),
    12: picture(162, 1, box(0, 0, 162, 1, LINE)),
    768: picture(3, 24, box(1, 0, 1, 24, DIVIDER)),
    769: icon("pulse", 18, CYAN),
    2563: picture(828, 30, box(0, 0, 828, 30, PANEL, radius=4, opacity=0.5)),
    2573: centred_icon("question", 81, 81, 54, CYAN, box(0, 0, 81, 81, PANEL, radius=6), weight=3),
    2560: cursor("M1 1V19L5.5 15 8.7 22 11.7 20.6 8.6 13.8H14.5Z"),
    2561: cursor("M1.5 3.2C0 0.8 3 -0.3 4.3 1.7L8 7.8C9 5.5 11 5.8 11.8 7 13 5.3 15 5.8"
                 " 15.6 7 17 5.8 18.6 6.6 19.5 8.3L22 13C23 15 22.8 16.5 22.6 17.6L15 22"
                 "C11 20.5 8 19.5 4.5 16.5 2.7 14.8 4.4 12.6 6.4 13.8L8.6 15Z"),
    **pair(7, lambda colour: icon("mode", 18, colour)),
    **pair(9, lambda colour: centred_icon("back", 27, 25, 18, colour)),
    **pair(771, lambda colour: icon("keyboard", 18, colour, 1.3)),
    **pair(773, lambda colour: icon("globe", 18, colour, 1.2)),
    **pair(775, lambda colour: icon("star", 18, colour, 1.3)),
    **pair(781, lambda colour: icon("gear", 18, colour, 1.3)),
    **pair(783, lambda colour: fan(18, colour, colour)),

    # The rows of a form.
    **switches(256, is_on=True),
    **switches(261, is_on=False),
    **{268 + i: read_out(50, f"CH {channel}") for i, channel in enumerate("ABCD")},
    272: read_out(60),
    277: centred_icon("right", 15, 25, 15, CYAN),

    # The favourites and the map of the setup.
    1288: picture(1024, 649, box(0, 0, 1024, 649, PANEL), box(0, 648, 1024, 1, LINE)),
    515: picture(*SCREEN, box(0, 42, 1024, 13, PANEL), box(0, 42, 1024, 1, LINE), *(box(*area, NIGHT, LINE, 3, fill_opacity=0.7) for area in (
        (15, 108, 127, 550), (143, 108, 469, 516), (143, 626, 469, 32), (624, 108, 382, 357)))),
    512: centred_icon("down", 18, 18, 14, CYAN),
    513: centred_icon("right", 18, 18, 14, MIST),
    514: picture(18, 18, disc(9, 9, 1.5, STEEL)),
    **three_looks(522, tool_button("expand", 24)),
    **three_looks(525, tool_button("collapse", 24)),
    **three_looks(528, tool_button("down", 24)),
    **three_looks(531, tool_button("up", 24)),
    **pair(540, lambda colour: icon("add", 20, colour)),
    **pair(542, lambda colour: centred_icon("remove", 10, 10, 18, colour)),
}


def picker_button(fill, edge):
    return picture(95, 30, box(0, 0, 95, 30, fill, edge, 3))


FILES = {
    "F240BBC2-2620-4DA7-B28C-E33F34428E4E": picture(17, 10, stroke("M4 3 8.5 7.5 13 3", MIST, 1.6)),
    "AE7AECD4-F37A-4CCE-BED1-5F39FDA49778": picture(17, 10, stroke("M4 3 8.5 7.5 13 3", CYAN, 1.6)),
    "13D13C62-6A66-408D-96B5-7CA01AFA2445": centred_icon("up", 60, 30, 20, CYAN, box(0, 0, 60, 30, RAISED, LINE, 3)),
    "08EFA1AB-403A-495F-A87E-CA2CC1CF69DD": centred_icon("down", 60, 30, 20, CYAN, box(0, 0, 60, 30, RAISED, LINE, 3)),
    "1D1C6ADC-8014-4950-888B-B7EA84D911AF": picker_button(RAISED, LINE),
    "4D8A3993-C0C8-4C09-ADBF-F4CE2F033670": picker_button(RAISED, DEEP_CYAN),
    "6649DEEC-8EC4-4D92-8459-A76C19CE2D00": picker_button(TINT, CYAN),
}
