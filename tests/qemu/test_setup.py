"""The graphical setup's main road: entering it, changing settings, saving and leaving."""

import re
import struct
import zlib

import pytest

from harness import BUILD, SETUP
from harness.machine import POST_STARTED
from harness.setup import (change_log, open_menu, open_under_advanced, save_and_reset,
                           shown_form, wait_for_dialog, wait_for_form, wait_for_page)

DESIGN_HEIGHT = 768  # Of the 1024x768 screen that the setup is drawn for.
VERSION_LINE = 738  # Its top in the design.
WHITE_TEXT = 600  # The sum of the channels that the setup's white text exceeds.
FAST_BOOT, NO_SLIDES = 4, 442  # Bytes of "Setup".
BACK_ARROW = (36, 133)  # The middle of the arrow that begins the path of a form.


def test_changes_made_with_the_keys_are_saved_and_logged(machine):
    open_menu(machine.enter_setup(), "Boot").press("enter", "home", "enter")
    wait_for_form(machine.press("down", "enter"), "Boot Configuration")
    machine.press("down", "down", "7", "enter")
    open_menu(machine, "Tool").press("down", "down", "enter").type("Rack 7").press("enter")
    open_menu(machine, "Advanced").press("down", "down", "down", "enter", "end", "up", "enter")
    save_and_reset(machine).power_off()

    assert machine.nvram.get("Setup", SETUP)[FAST_BOOT] == 0
    assert sorted(change_log(machine)) == ["Asset Tag []->[Rack 7]",
                                           "Fast Boot [Enabled]->[Disabled]",
                                           "Onboard Lighting [Enabled]->[Disabled]",
                                           "POST Delay Time (s) [3]->[7]"]


def test_a_change_is_made_and_saved_with_the_pointer_alone(machine):
    machine.power_on().wait_for_log(POST_STARTED)
    machine.power_off()
    machine.nvram.patch("Setup", SETUP, {NO_SLIDES: 1})

    wait_for_form(machine.enter_setup().click(510, 95), "Boot")
    machine.click(650, 134).click(650, 163)
    wait_for_form(machine.click(120, 174), "Boot Configuration")
    machine.click(650, 252).settle().click(650, 252).settle()
    machine.click(512, 565).click(758, 632).settle()  # 7 and Enter on the on-screen keyboard.
    wait_for_form(machine.click(630, 95), "Exit")
    machine.click(150, 171).wait_for_log("Setup: page save and reset")
    machine.move(560, 611).button(True).button(False).wait_for_reset().power_off()

    assert sorted(change_log(machine)) == ["Fast Boot [Enabled]->[Disabled]",
                                           "POST Delay Time (s) [3]->[7]"]


def test_the_arrow_before_a_forms_path_goes_back_one_form(machine):
    """On a form of the board's own and on the form set of a driver of the stock firmware."""
    # Without slides: while a menu's form slides in, a click reaches only what of it has arrived.
    machine.power_on().wait_for_log(POST_STARTED)
    machine.power_off()
    machine.nvram.patch("Setup", SETUP, {NO_SLIDES: 1})

    wait_for_form(machine.enter_setup().click(510, 95), "Boot")
    wait_for_form(machine.click(120, 253), "Boot Configuration")
    assert shown_form(machine.click(*BACK_ARROW)) == "Boot"
    open_under_advanced(machine, "iSCSI Configuration")
    assert shown_form(machine.click(*BACK_ARROW)) == "Advanced"


def test_escape_quits_with_the_settings_untouched(machine):
    machine.add_boot_disk("ALPHA")
    machine.power_on().wait_for_boot()
    machine.power_off()
    before = machine.nvram.get("Setup", SETUP)

    open_menu(machine.enter_setup(), "Boot").press("+", "esc")
    wait_for_dialog(machine, "Exit Without Saving").press("enter")
    assert machine.wait_for_boot() == "ALPHA"
    machine.power_off()
    assert machine.nvram.get("Setup", SETUP) == before


def test_a_form_of_the_stock_firmware_takes_a_change_and_saves_it(machine):
    name = "iqn.2020.test"
    open_under_advanced(machine.enter_setup(), "iSCSI Configuration")
    machine.type(name).press("enter")
    save_and_reset(machine).power_off()

    assert name.encode() in machine.state.variables.read_bytes()


def text_box(picture, box):
    """Where the white text in the box lies, in screen pixels."""
    mask = picture.crop(box).convert("L").point(lambda level: 255 * (3 * level > WHITE_TEXT))
    left, top, right, bottom = mask.getbbox()
    return left + box[0], top + box[1], right + box[0], bottom + box[1]


def test_the_setup_fills_a_screen_that_offers_no_mode_of_its_width(machine):
    width, height = 1280, 1024
    wait_for_form(machine.use_monitor(width, height).enter_setup(), "Main")
    screen = machine.screenshot()
    assert screen.size == (width, height)

    # The version line, centred below the bottom bar, and the hardware monitor at the right edge.
    version = text_box(screen, (0, height * VERSION_LINE // DESIGN_HEIGHT, width, height))
    assert abs((version[0] + version[2]) // 2 - width // 2) < 8
    assert text_box(screen, (width * 7 // 8, 0, width, height))[2] > width * 15 // 16


@pytest.mark.parametrize("display", ["-vga std", "-device VGA", "-device bochs-display",
                                     "-device virtio-vga"])
def test_the_setup_is_on_the_display_that_qemu_is_given(machine, display):
    machine.qemu_arguments = display.split()
    wait_for_form(machine.enter_setup(), "Main")
    # What QEMU shows is that adapter, alone: it offers 1024x600 before 1024x768, and the setup
    # takes the first.
    screen = machine.screenshot()
    width, height = screen.size
    assert (width, height) == (1024, 600)
    version = text_box(screen, (0, height * VERSION_LINE // DESIGN_HEIGHT, width, height))
    assert abs((version[0] + version[2]) // 2 - width // 2) < 8


def _short_form_option(description, disk):
    """A load option that names the disk's partition alone, as operating systems write them."""
    sectors = disk.path.stat().st_size // 512 - 2048
    signature = zlib.crc32(disk.path.stem.encode())
    partition = struct.pack("<BBHIQQI12xBB", 4, 1, 42, 1, 2048, sectors, signature, 1, 1)
    loader = "\\EFI\\BOOT\\BOOTX64.EFI\0".encode("utf-16-le")
    path = partition + struct.pack("<BBH", 4, 4, 4 + len(loader)) + loader + b"\x7f\xff\x04\x00"
    return (struct.pack("<IH", 1, len(path)) + (description + "\0").encode("utf-16-le") + path)


def test_a_disk_option_is_named_after_the_port_of_its_drive(machine):
    for label in ("SPARE", "DATA", "SYSTEM"):
        disk = machine.add_boot_disk(label)
    machine.nvram.set("Boot0042", _short_form_option("Windows", disk))
    machine.nvram.set("BootOrder", struct.pack("<H", 0x42))
    machine.enter_setup()
    # The third port of the chipset is labelled 5. Options are named before the setup opens.
    assert 'Boot: option named "Windows (SATA6G_5: SYSTEM)"' in machine.log()


def test_a_save_that_setvariable_refuses_is_told_and_keeps_the_user_in_the_setup(machine):
    # The board's variable services answer the writes of the variable of "Asset Tag" as a full
    # store does.
    machine.power_on().wait_for_log(POST_STARTED)
    machine.power_off()
    machine.switches.append("refused_variable=PlatformSetup")
    before = machine.nvram.get("PlatformSetup", SETUP)

    open_menu(machine.enter_setup(), "Boot").press("enter", "home", "enter")  # Fast Boot, in "Setup"
    open_menu(machine, "Tool").press("down", "down", "enter").type("Rack 7").press("enter")
    for attempt in range(2):
        start = len(machine.log())
        wait_for_page(machine.press("f10"), "save and reset").send_key("enter")
        wait_for_dialog(machine, "Settings Not Saved")
        if attempt == 0:
            machine.screenshot(machine.state.folder / "not_saved.png")
        log = machine.log()[start:]
        assert 'Setup: not saved: "System Identity" (not enough room in NVRAM)' in log
        assert 'Setup: not saved: "Boot"' not in log
        machine.press("enter")
        assert "Setup: left" not in machine.settle().log()[start:]
        # The refused setting is as it was, and only what was stored is logged. The second attempt
        # finds the change still there, and is refused again.
        assert machine.nvram.get("PlatformSetup", SETUP) == before
        assert change_log(machine) == ["Fast Boot [Enabled]->[Disabled]"]
