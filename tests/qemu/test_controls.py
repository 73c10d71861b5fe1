"""The toolkit's controls and the board's on-screen keyboard on the stock firmware."""

import io

import pytest
from PIL import Image

from harness.setup import wait_for_page

# The keyboard's first key on the 800 x 600 screen, and the distances between keys.
KEYS_X, KEYS_Y, KEY_WIDTH, KEY_HEIGHT = 117, 382, 38, 34


@pytest.fixture
def scene(machine):
    jpeg = io.BytesIO()
    Image.new("RGB", (64, 32), (200, 100, 50)).save(jpeg, "JPEG")
    machine.add_program("control_scene", with_driver=False)
    machine.disks[0].write("picture.jpg", jpeg.getvalue())
    machine.power_on().wait_for_log("scene: ready")
    return machine.settle()


def test_controls_are_drawn_and_follow_the_keys_and_the_tablet(scene):
    assert scene.screenshot().getpixel((330, 35)) == pytest.approx((200, 100, 50), abs=8)

    scene.press("down", "down", "enter").wait_for_log("scene: chose 2")
    scene.wait_for_pixel(200, 158, (0, 0, 255))

    scene.drag(537, 193, 392, 193)
    scene.wait_for_log("scene: middle point at 124")


def test_the_on_screen_keyboard_types_into_a_field(scene, folder):
    def tap(column, row):
        scene.click(int(KEYS_X + column * KEY_WIDTH) + 15, KEYS_Y + row * KEY_HEIGHT + 15)

    scene.click(100, 34)
    scene.wait_for_pixel(400, 360, (0xF0, 0x80, 0x40))
    tap(0, 3)  # Shift
    tap(2, 2)
    tap(1.5, 1)
    lettered = scene.settle().screenshot(folder / "keyboard.png")
    first, second = (lettered.crop((x, KEYS_Y, x + 34, KEYS_Y + 30))
                     for x in (KEYS_X + 4 * KEY_WIDTH, KEYS_X + 5 * KEY_WIDTH))
    assert first.tobytes() != second.tobytes()

    tap(13, 2)  # Enter
    scene.wait_for_log("scene: typed Aq$")
    scene.wait_for_pixel(400, 360, (0x20, 0x28, 0x30))


@pytest.mark.parametrize("kind, damaged_at", [("PNG", 50), ("BMP", 17)])
def test_a_damaged_fallback_picture_on_a_drive_does_not_stop_the_setup(machine, kind, damaged_at):
    # libpng leaves by longjmp; the BMP's header claims to be 4 GiB long.
    picture = io.BytesIO()
    Image.new("RGB", (64, 32), (200, 100, 50)).save(picture, kind)
    picture.getbuffer()[damaged_at] ^= 0xFF
    machine.add_boot_disk("Disk 1")
    machine.disks[0].write("invalid.png", picture.getvalue())
    wait_for_page(machine.enter_setup(), "advanced mode")
