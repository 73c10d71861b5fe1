"""The frame around the driver on the stock firmware: loading, drawing, input and crashes."""

import io
import re

import pytest
from PIL import Image

from harness import SETUP, MachineError

BACKGROUND = (0x10, 0x20, 0x30)
LEFT, RIGHT, WHEEL_UP, WHEEL_DOWN = 6, 1, 7, 10


@pytest.fixture
def self_test(machine):
    picture = Image.new("RGBA", (64, 32), (250, 120, 10, 255))
    picture.paste((255, 255, 255, 0), (32, 0, 64, 32))
    png = io.BytesIO()
    picture.save(png, "PNG")

    machine.add_program("self_test", with_driver=False)
    machine.disks[0].write("picture.png", png.getvalue())
    machine.power_on().wait_for_log("self test: ready")
    return machine


def pixels_of(colour, picture, box):
    return list(picture.crop(box).getdata()).count(colour)


def test_the_driver_starts_out_of_the_flash_volume(machine):
    machine.power_on().wait_for_log("^image driver at")
    machine.wait_for_log("the driver's entry returned Success")


def test_skia_draws_text_and_a_png_in_the_right_colours(self_test):
    picture = self_test.screenshot()
    assert picture.getpixel((5, 5)) == BACKGROUND
    assert 500 < pixels_of((255, 0, 0), picture, (0, 20, 400, 90)) < 5000
    assert 500 < pixels_of((0, 0, 255), picture, (0, 110, 400, 180)) < 5000
    assert picture.getpixel((30, 210)) == (250, 120, 10)
    assert picture.getpixel((70, 210)) == BACKGROUND


def test_keys_and_the_pointer_arrive_through_the_boards_protocols(self_test):
    for key, expected in [("a", "0 61 shift 0"), ("+", "0 2B shift 0"), ("delete", "8 0 shift 0"),
                          ("shift-tab", "0 9 shift 2"), ("ctrl-f3", "D 0 shift 8")]:
        assert self_test.press(key).wait_for_log("self test: key (.*)\n")[1] == expected

    self_test.click(123, 456).click(799, 0, "right").wheel(1).wheel(-1).settle()
    states = re.findall(r"self test: pointer (\d+),(\d+) button ([1-9]\d*)", self_test.log())
    assert [tuple(map(int, state)) for state in states] == [
        (123, 456, LEFT), (799, 0, RIGHT), (799, 0, WHEEL_UP), (799, 0, WHEEL_DOWN)]


@pytest.mark.parametrize("key, exception, source", [
    ("f1", "general protection fault", r"at self_test\S+ .*Fault.* at .*self_test.cpp:\d+"),
    ("f2", "abort", r"from self_test\S+ SelfTestEntry.* at .*self_test.cpp:\d+")])
def test_a_crash_ends_the_wait_and_names_its_source_line(self_test, key, exception, source):
    self_test.send_key(key)
    with pytest.raises(MachineError, match=f"The guest crashed: {exception}") as crash:
        self_test.wait_for_log("what never comes")
    assert re.search(source, str(crash.value))


def test_runtime_services_do_not_need_the_boards_memory(self_test):
    self_test.press("f4").wait_for_reset()
    assert self_test.nvram.get("TakenOver", SETUP) == b"\x01"


def test_boot_options_follow_the_drives_and_keep_the_users_order(machine):
    def options_after_a_start():
        machine.power_on().wait_for_log("Nothing to boot")
        machine.power_off()
        return machine.nvram.boot_options()

    machine.switches.append("no_driver")
    machine.add_boot_disk("ALPHA")
    machine.add_disk("DATA")
    machine.add_boot_disk("BRAVO")
    assert options_after_a_start() == [(1, "UEFI: ALPHA"), (2, "UEFI: BRAVO")]
    assert not [name for name, _ in machine.nvram.all() if name.startswith("Key0")]

    machine.nvram.set("BootOrder", bytes([2, 0, 1, 0]))
    machine.add_boot_disk("CHARLIE")
    assert [number for number, _ in options_after_a_start()] == [2, 1, 3]


def test_the_chosen_language_outlives_the_stock_boot_manager(machine):
    machine.switches.append("no_driver")
    machine.nvram.set("PlatformLang", b"ja-JP\0")
    machine.power_on().wait_for_log("Nothing to boot")
    assert machine.nvram.get("PlatformLang") == b"ja-JP\0"


def test_an_erased_flash_medium_is_reported(machine):
    machine.state.flash.write_bytes(b"\xff" * machine.state.flash.stat().st_size)
    machine.power_on().wait_for_console("The flash medium cannot be read: No Media")
