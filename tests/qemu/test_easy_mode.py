"""The easy mode and the fan page, worked by the pointer."""

from harness.setup import save_and_reset, wait_for_page

SPINNER = (18, 481, 49, 512)
TEMPERATURE_CHART = (258, 114, 458, 164)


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
