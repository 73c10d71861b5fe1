"""The graphical setup's dialogs: the boot menu, passwords, screen capture and favourites."""

import io
import re

from PIL import Image, ImageChops

from harness.machine import SETUP_ENTERED
from harness.setup import (changed_by_a_returning_boot, open_menu, open_start_page_boot_menu,
                           save_and_reset, wait_for_dialog, wait_for_form, wait_for_page)

BELOW_THE_CLOCK = (0, 110, 830, 768)
SYSTEM_TIME_VALUE = (550, 505, 700, 530)  # ticks between the screenshot and the capture
ABOVE_THE_BOOT_ROWS = (0, 0, 1024, 130)


def open_security(machine):
    return wait_for_form(machine.enter_setup().press("end", "enter"), "Security")


def set_password(machine, text):
    """For the focused row."""
    wait_for_page(machine.press("enter"), "password")
    machine.type(text).press("enter").type(text).press("enter", "enter")
    return wait_for_page(machine, "advanced mode")


def test_f8_boots_the_chosen_disk(machine):
    for label in ("ALPHA", "BETA", "GAMMA"):
        machine.add_boot_disk(label)
    wait_for_page(machine.power_on().press_during_post("f8"), "list")
    machine.press("down", "enter")

    assert machine.wait_for_boot() == "BETA"


def test_both_passwords_are_asked_at_the_next_boot(machine):
    machine.add_boot_disk("SYSTEM")
    set_password(open_security(machine), "Admin 1")
    set_password(machine.press("down"), "user")
    save_and_reset(machine).wait_for_console("Enter Password")

    machine.type("wrong").press("enter").wait_for_console("Invalid Password")
    machine.press("enter").type("USER").press("enter")
    assert machine.wait_for_boot() == "SYSTEM"

    machine.reset().wait_for_console("Enter Password")
    machine.type("admin 1").press("enter", "delete").wait_for_log(SETUP_ENTERED)


def test_a_drive_takes_its_password_at_once(machine):
    machine.switches.append("secure_drive")
    wait_for_form(open_security(machine).press("end", "enter"), "Drive Security")
    set_password(machine, "disk")

    machine.press("enter").type("desk").press("tab", "tab", "tab", "enter")
    wait_for_dialog(machine, "ERROR").press("enter").type("disk").press("tab", "tab", "tab", "enter")
    assert machine.settle().log().count("Setup: dialog") == 1


def test_f12_leaves_a_picture_of_the_screen_on_the_usb_drive(machine):
    drive = machine.add_usb_drive()
    screen = machine.enter_setup().screenshot()
    wait_for_page(machine.press("f12"), "capture drive").press("enter")
    wait_for_dialog(machine, "Screen Capture Successfully").power_off()

    [name] = drive.files()
    assert re.fullmatch(r"\d{12}\.BMP", name)
    picture = Image.open(io.BytesIO(drive.read(name))).convert("RGB")
    assert picture.size == screen.size
    difference = ImageChops.difference(picture, screen)
    difference.paste((0, 0, 0), SYSTEM_TIME_VALUE)
    assert not difference.crop(BELOW_THE_CLOCK).getbbox()


def test_a_favourite_is_added_from_the_tree_and_leads_to_its_form(machine):
    open_menu(machine.enter_setup(), "Boot")
    wait_for_page(machine.press("f3"), "favourites").click(815, 641).click(60, 121)
    machine.press("enter", "tab", "tab", "f4")

    wait_for_form(machine, "Main")


def test_the_start_page_leads_to_a_boot_menu(machine):
    for label in ("ALPHA", "BETA"):
        machine.add_boot_disk(label)
    open_start_page_boot_menu(machine)
    machine.press("down", "enter")

    assert machine.wait_for_boot() == "BETA"


def test_an_option_booted_from_the_setup_reads_the_consoles_own_keys(machine):
    """Ctrl with a letter reaches it as the console gives it, not as the setup reads it."""
    machine.add_boot_disk("ALPHA")
    open_menu(machine.enter_setup(), "Exit").press("end", "up", "enter")
    wait_for_page(wait_for_dialog(machine, "Exit Without Saving").press("enter"), "start")
    wait_for_page(machine.press("right", "right", "right", "right", "enter"), "BBS menu")
    machine.press("enter")
    assert machine.wait_for_boot() == "ALPHA"
    machine.send_key("ctrl-a")
    assert machine.wait_for_log(r"disk program: key (\w+) (\w+)\n")[2] == "0001"


def test_a_boot_that_returns_finds_the_boot_menu_drawn_as_it_was(machine):
    """The widgets' pictures are given back while the option runs, and drawn again after."""
    for label in ("ALPHA", "BETA"):
        machine.add_boot_disk(label)
    open_start_page_boot_menu(machine)
    before = machine.settle().screenshot()
    machine.press("down", "enter")
    assert machine.wait_for_boot() == "BETA"
    machine.send_key("esc")  # The disk's loader returns.
    title = before.crop(ABOVE_THE_BOOT_ROWS)
    machine.wait_for_picture(
        lambda now: not ImageChops.difference(now.crop(ABOVE_THE_BOOT_ROWS), title).getbbox(),
        "the menu again")
    # Moving the highlight back paints both rows again from the widgets.
    after = machine.settle().press("up").settle().screenshot()
    assert not ImageChops.difference(after, before).getbbox()


# What changes by itself: the clock, and the hardware monitor's readings, shown again as they were
# last read when the frame is built anew after the boot.
FRAME_LIVE_PARTS = [(0, 40, 200, 80), (845, 150, 1020, 625)]


def test_a_boot_override_that_returns_finds_the_frame_drawn_as_it_was(machine):
    """The frame is freed through a boot from one of its rows, and built again after with new
    widgets."""
    machine.add_boot_disk("ALPHA")
    open_menu(machine.enter_setup(), "Boot").press("end").settle()
    changed = changed_by_a_returning_boot(machine, lambda m: m.press("enter"), "advanced mode",
                                          FRAME_LIVE_PARTS)
    assert not changed, f"the frame differs within {changed}"
    # Right goes on from the menu entry of the form, as before the boot.
    wait_for_form(machine.press("right"), "Tool")
