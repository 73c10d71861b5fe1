"""The palette and the few shapes that every picture of the setup is drawn from."""

from typing import NamedTuple

NIGHT = "#0a0f14"
PANEL = "#111a22"
RAISED = "#1a2630"
LINE = "#2a3b48"
STEEL = "#5d7383"
MIST = "#a9b7bf"
WHITE = "#f2f6f8"
CYAN = "#1cecfe"
DEEP_CYAN = "#0d6f82"
TINT = "#0f3640"
INK = "#24313a"

FONT = "WenQuanYi Micro Hei"


class Picture(NamedTuple):
    width: int
    height: int
    svg: str


def picture(width, height, *parts):
    return Picture(width, height, "".join(parts))


def element(name, content="", **attributes):
    listed = "".join(f' {key.replace("_", "-")}="{value}"' for key, value in attributes.items()
                     if value is not None)
    return f"<{name}{listed}>{content}</{name}>"


def group(*parts, x=0, y=0, scale=1, turn=0, **style):
    """`turn` is in degrees about the group's own origin."""
    return element("g", "".join(parts), transform=f"translate({x} {y}) scale({scale}) rotate({turn})",
                   **style)


def box(x, y, width, height, fill="none", edge=None, radius=0, **style):
    """An edge is one pixel wide and lies inside the box."""
    inset = 0.5 if edge else 0
    return element("rect", x=x + inset, y=y + inset, width=width - 2 * inset,
                   height=height - 2 * inset, rx=radius, fill=fill, stroke=edge, **style)


def disc(x, y, radius, fill="none", **style):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **style)


def stroke(path, colour, width=1, **style):
    return element("path", d=path, fill="none", stroke=colour, stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round", **style)


def shape(path, fill, **style):
    return element("path", d=path, fill=fill, **style)


def text(x, y, content, size, colour, anchor="start", **style):
    return element("text", content, x=x, y=y, font_family=FONT, font_size=size, fill=colour,
                   text_anchor=anchor, **style)


def brand(name, x, y, scale):
    """A shape of ../post/brand.svg."""
    return group(element("use", href=f"#{name}"), x=x, y=y, scale=scale)


def _gradient(name, stops, **direction):
    return element("linearGradient", "".join(
        element("stop", offset=offset, stop_color=colour, stop_opacity=opacity)
        for offset, colour, opacity in stops), id=name, **direction)


_DOWN = {"x2": 0, "y2": 1}

SKY, GLOW_DOWN, GLOW_RIGHT, DIVIDER = (f"url(#{name})" for name in ("sky", "down", "right", "rule"))

GRADIENTS = "".join([
    _gradient("sky", [(0, "#101c27", 1), (0.45, "#0c141b", 1), (1, NIGHT, 1)], **_DOWN),
    _gradient("down", [(0, CYAN, 0.5), (1, CYAN, 0.04)], **_DOWN),
    _gradient("right", [(0, CYAN, 0.9), (1, CYAN, 0)]),
    _gradient("rule", [(0, STEEL, 0), (0.3, STEEL, 0.8), (0.7, STEEL, 0.8), (1, STEEL, 0)], **_DOWN),
])
