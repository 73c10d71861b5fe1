"""Line symbols on a grid of 24 x 24."""

from drawing import disc, group, picture, shape, stroke

PATHS = {
    "add": "M12 6V18M6 12H18",
    "back": "M20 12H4M10 6 4 12 10 18",
    "bolt": "M13 2 5 14H11L10 22 19 10H13Z",
    "chip": "M6 6H18V18H6ZM10 10H14V14H10ZM9 3V6M15 3V6M9 18V21M15 18V21M3 9H6M3 15H6M18 9H21M18 15H21",
    "collapse": "M7 4 12 9 17 4M7 20 12 15 17 20",
    "disc": "M12 3A9 9 0 1 0 12.01 3M12 9.5A2.5 2.5 0 1 0 12.01 9.5M15 6.8A6 6 0 0 1 17.4 9.4",
    "down": "M6 9 12 15 18 9",
    "drive": "M3 14 6 5H18L21 14V19H3ZM3 14H21M17 16.5H17.5",
    "expand": "M7 9 12 4 17 9M7 15 12 20 17 15",
    "floppy": "M4 4H17L20 7V20H4ZM8 4V9H15V4M8 20V14H16V20",
    "folder": "M3 6H9L11 8.5H21V19H3Z",
    "gear": "M12 5.5A6.5 6.5 0 1 0 12.01 5.5M12 9.8A2.2 2.2 0 1 0 12.01 9.8M12 2.5V5.5"
            "M12 18.5V21.5M2.5 12H5.5M18.5 12H21.5M5.3 5.3 7.4 7.4M16.6 16.6 18.7 18.7"
            "M5.3 18.7 7.4 16.6M16.6 7.4 18.7 5.3",
    "globe": "M12 3A9 9 0 1 0 12.01 3M3 12H21M12 3C6.5 8 6.5 16 12 21M12 3C17.5 8 17.5 16 12 21",
    "info": "M12 2.5A9.5 9.5 0 1 0 12.01 2.5M12 11V17M12 7.3V7.4",
    "keyboard": "M2 6H22V18H2ZM6 10H6.1M10 10H10.1M14 10H14.1M18 10H18.1M8 14.5H16",
    "leaf": "M5 19C3 9 10 4 20 4 20 14 15 21 5 19ZM3 21 13 11",
    "left": "M15 6 9 12 15 18",
    "list": "M9 6H21M9 12H21M9 18H21M3.5 6H4.5M3.5 12H4.5M3.5 18H4.5",
    "mode": "M4 8H19M15 4 19 8 15 12M20 16H5M9 12 5 16 9 20",
    "network": "M9 3H15V8H9ZM2 16H8V21H2ZM16 16H22V21H16ZM12 8V12M5 16V12H19V16",
    "order": "M7 20V4M3 8 7 4 11 8M17 4V20M13 16 17 20 21 16",
    "play": "M7 4 20 12 7 20Z",
    "pulse": "M2 12H7L10 4 14 20 17 12H22",
    "question": "M12 2.5A9.5 9.5 0 1 0 12.01 2.5M9 9.5A3 3 0 1 1 13.5 12C12.5 12.6 12 13 12 14"
                "M12 17V17.1",
    "remove": "M7 7 17 17M17 7 7 17",
    "right": "M9 6 15 12 9 18",
    "scales": "M4 17A8.5 8.5 0 1 1 20 17M12 14V8M12 13.5A1.2 1.2 0 1 0 12.01 13.5",
    "shell": "M3 4H21V20H3ZM7 9 10 12 7 15M12.5 15H17",
    "sliders": "M4 6H20M4 12H20M4 18H20M9 3.5V8.5M16 9.5V14.5M8 15.5V20.5",
    "star": "M12 3 14.7 9 21 9.6 16.2 14 17.6 20.5 12 17.2 6.4 20.5 7.8 14 3 9.6 9.3 9Z",
    "tick": "M5 12.5 10 17.5 19 7",
    "up": "M6 15 12 9 18 15",
    "usb": "M7 9H17V19L15 22H9L7 19ZM8.5 9V2H15.5V9M11 5V5.5M13 5V5.5",
}

_GRID = 24
_BLADES = 5
BLADE_ANGLE = 360 / _BLADES


def symbol(name, x, y, size, colour, weight=1.5):
    """`weight` is the line's width in pixels."""
    scale = size / _GRID
    return group(stroke(PATHS[name], colour, weight / scale), x=x, y=y, scale=scale)


def icon(name, size, colour, weight=1.5):
    return picture(size, size, symbol(name, 0, 0, size, colour, weight))


def centred_icon(name, width, height, size, colour, *behind, weight=1.5):
    return picture(width, height, *behind,
                   symbol(name, (width - size) / 2, (height - size) / 2, size, colour, weight))


def fan(size, colour, rim, angle=0):
    blades = (group(shape("M1-3C-3-5-3-9.5 0-9.8 5-10 5-5 1-3Z", colour), turn=angle + i * BLADE_ANGLE)
              for i in range(_BLADES))
    return picture(size, size, group(disc(0, 0, 11.3, stroke=rim, stroke_width=1.1), disc(0, 0, 2, colour),
                                     *blades, x=size / 2, y=size / 2, scale=size / _GRID))
