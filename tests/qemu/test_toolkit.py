"""The toolkit on the stock firmware, with the real keyboard and the USB tablet."""

import io
import re
import time

import pytest
from PIL import Image, ImageDraw

PAGE, PANEL, FOCUS = (0x10, 0x20, 0x30), (0x20, 0x38, 0x50), (0xC0, 0x60, 0x00)
DOT, CURSOR = (0, 200, 80), (255, 0, 255)


def disc(colour, size):
    picture = Image.new("RGBA", (size, size))
    ImageDraw.Draw(picture).ellipse((0, 0, size - 1, size - 1), colour)
    png = io.BytesIO()
    picture.save(png, "PNG")
    return png.getvalue()


@pytest.fixture
def gallery(machine):
    machine.add_program("toolkit_gallery", with_driver=False)
    machine.disks[0].write("dot.png", disc(DOT, 200))
    machine.disks[0].write("cursor.png", disc(CURSOR, 32))
    machine.power_on().wait_for_log("gallery: blit")
    return machine


def blits_during(machine, action):
    start = len(machine.settle().log())
    action()
    return set(re.findall(r"gallery: blit (\S+ \S+)", machine.settle().log()[start:]))


def test_a_frame_blits_only_what_changed(gallery):
    picture = gallery.screenshot()
    assert [picture.getpixel(at) for at in [(482, 82), (580, 180), (390, 95), (390, 125), (528, 400)]
            ] == [PAGE, DOT, FOCUS, PANEL, CURSOR]

    assert blits_during(gallery, lambda: time.sleep(0.5)) == set()
    assert blits_during(gallery, lambda: gallery.move(900, 700)) == {"512,384 32x32", "900,700 32x32"}
    assert gallery.screenshot().getpixel((528, 400)) == PANEL
    for blit in blits_during(gallery, lambda: gallery.press("down")):
        assert re.fullmatch(r"20,\d+ 380x[2-6]\d", blit)


def test_the_list_and_the_fan_editor_follow_keys_and_the_tablet(gallery):
    gallery.press("end").wait_for_log("gallery: row 299\n")
    gallery.wait_for_pixel(390, 665, FOCUS)
    gallery.click(100, 95).wait_for_log("gallery: row 280\n")
    gallery.wheel(-1).wait_for_log("gallery: row 281\n")

    gallery.drag(740, 510, 780, 460).wait_for_log("gallery: middle point 290,70\n")
    gallery.move(20, 700).wait_for_pixel(780, 460, DOT)
