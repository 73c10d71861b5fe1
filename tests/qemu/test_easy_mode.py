"""The easy mode and the fan page, worked by the pointer."""

import re

from harness.setup import changed_by_a_returning_boot, save_and_reset, wait_for_page

SPINNER = (18, 481, 49, 512)
TEMPERATURE_CHART = (258, 114, 458, 164)
# What changes by itself: the clock, the temperature chart and its value, the voltage and the
# board's temperature, and the fans' spinners and speeds.
LIVE_PARTS = [(0, 40, 200, 80), (250, 105, 465, 200), (485, 105, 725, 200), (10, 470, 370, 525)]


def enter_easy_mode(machine):
    return wait_for_page(machine.enter_setup().press("f7"), "easy mode")


def test_the_page_is_alive_and_a_row_dragged_to_the_top_boots_first(machine):
    machine.add_boot_disk("FIRST")
    machine.add_boot_disk("SECOND")
    enter_easy_mode(machine)
    machine.wait_for_change(machine.screenshot(), SPINNER)
    machine.wait_for_change(machine.screenshot(), TEMPERATURE_CHART)

    save_and_reset(machine.drag(860, 464, 860, 380).settle())
    assert machine.wait_for_boot() == "SECOND"


def test_a_dragged_fan_curve_reaches_the_controller(machine):
    wait_for_page(enter_easy_mode(machine).press("f6"), "fan control")
    machine.click(667, 574).settle()  # Manual.
    assert machine.wait_for_log(r"fan controller: 0:61=(\w+)")[1] == f"{40:02X}"
    machine.wait_for_log("fan controller: 0:60=80")

    # The lowest point, from 40 to 30 degrees.
    machine.drag(533, 352, 483, 352).settle().click(692, 666)
    assert machine.wait_for_log(r"fan controller: 0:61=(\w+)")[1] == f"{30:02X}"


def test_each_drive_shows_on_its_port(machine):
    """The first six disks are on the chipset's ports 0 to 5, the others on add-on controllers,
    whose drives are on no socket of the board."""
    for number in range(1, 13):
        machine.add_disk(f"DISK {number:02}")
    enter_easy_mode(machine).screenshot(machine.state.folder / "drives.png")
    shown = dict(re.findall(r"Setup: (SATA6G_\d|M\.2) holds (.+)\n", machine.log()))
    # 64 MB is well below a tenth of a gigabyte, and the size is cut, not rounded.
    assert shown == {"SATA6G_1": "DISK 01 (0.0GB)", "SATA6G_2": "DISK 02 (0.0GB)",
                     "SATA6G_5": "DISK 03 (0.0GB)", "SATA6G_6": "DISK 04 (0.0GB)",
                     "SATA6G_3": "DISK 05 (0.0GB)", "SATA6G_4": "DISK 06 (0.0GB)"}



def test_a_boot_that_returns_finds_the_page_drawn_as_it_was(machine):
    """Every widget is made anew after the boot: the tuning gauge, the fan curve and the corner
    lights, which the page sets on its widgets itself, come back too, and what was chosen on the
    page and not yet handed on stays."""
    machine.add_boot_disk("ALPHA")
    enter_easy_mode(machine)
    # A profile chosen and not yet handed on is still the one shown.
    machine.click(977, 281).settle()
    machine.wait_for_change(machine.screenshot(), TEMPERATURE_CHART)
    changed = changed_by_a_returning_boot(
        machine, lambda m: wait_for_page(m.press("f8"), "boot menu").press("enter"), "easy mode",
        LIVE_PARTS)
    assert not changed, f"the page differs within {changed}"
