"""Stock drivers' forms that change their own rows, values and screen, used as a person would."""

from PIL import ImageChops

from harness.setup import (change_log, open_under_advanced, save_and_reset, shown_form,
                           wait_for_dialog, wait_for_form, wait_for_page)

RAM_DISK = "RAM Disk Configuration"
ADD_RAW = "Add A Raw RAM Disk"
CREATE_RAW = (85, 213)
CREATE_AND_EXIT = (90, 215)
FIRST_DISK_ROW, ROW_PITCH = 316, 37
SWITCH_ON, SWITCH_OFF = (575, 310), (715, 310)  # Halves of a row's switch, away from the words.
CHOSEN = {"On": (13, 111, 130), "Off": (42, 59, 72)}  # The colour of the chosen half.
HEALTH_MANAGER = "Driver Health Manager"
SPARE_SETTINGS = "RAID Spare Settings"  # The form of the board's sick driver.
SICK_DRIVER = "3E6B1C95-7D24-4A80-B1F3-5C09E2A8D746"
SAMPLE_GUID = "5A3C9E17-6B40-4D28-A7F1-0E92C4B8D365"
DRIVER_BOX = (300, 240, 500, 310)  # Where the text console shows a driver's message box.
TOP_BAR = (0, 0, 400, 45)  # The logo and the title, away from the clock.
FIRST_ROW = (180, 155, 400, 187)  # Around the first row's last words, away from the pointer.
SECOND_ROW = (180, 192, 400, 214)  # As high as the row is when it is greyed, and when not.
HELP_LINE = (40, 595, 600, 620)  # What the focused row is for.
WHITE_TEXT, ANY_TEXT = 600, 300  # Sums of the channels that such words exceed.


def disk_row(index):
    return FIRST_DISK_ROW + index * ROW_PITCH


def switch_states(machine, count):
    """"On" or "Off" for the first `count` rows of the disk list, and whether a row follows them."""
    picture = machine.settle().screenshot()
    states = []
    for index in range(count + 1):
        y = disk_row(index) - FIRST_DISK_ROW
        halves = {"On": SWITCH_ON, "Off": SWITCH_OFF}
        states.append(next((state for state, (x, y0) in halves.items()
                            if picture.getpixel((x, y0 + y)) == CHOSEN[state]), None))
    return states


def create_raw_disk(machine, by_keys):
    wait_for_form(machine.click(*CREATE_RAW), ADD_RAW)
    if by_keys:
        machine.press("end", "up", "enter")
    else:
        machine.click(*CREATE_AND_EXIT)
    return wait_for_form(machine, RAM_DISK)


def remove_chosen_disks(machine, disks):
    machine.click(145, disk_row(disks) + 2)  # "Remove selected RAM disk(s)." follows the list.
    return wait_for_form(machine, RAM_DISK)


def test_ram_disk_rows_keep_their_own_choice_when_the_list_is_rebuilt(machine):
    open_under_advanced(machine.enter_setup(), RAM_DISK)
    create_raw_disk(machine, by_keys=True)
    create_raw_disk(machine, by_keys=False)
    assert switch_states(machine, 2) == ["Off", "Off", None]

    machine.click(SWITCH_ON[0], disk_row(0))
    assert switch_states(machine, 2) == ["On", "Off", None]
    remove_chosen_disks(machine, 2)
    assert switch_states(machine, 1) == ["Off", None]

    create_raw_disk(machine, by_keys=False)
    assert switch_states(machine, 2) == ["Off", "Off", None]

    # The keys choose the last disk, and Remove takes it away.
    machine.press("end", "up", "enter")
    assert switch_states(machine, 2) == ["Off", "On", None]
    machine.press("down", "enter")
    wait_for_form(machine, RAM_DISK)
    assert switch_states(machine, 1) == ["Off", None]

    # The disks are gone with the reset, and a choice made for a row that went with them is no
    # change of a setting.
    save_and_reset(machine).power_off()
    assert change_log(machine) is None


def wait_until_painted_over(machine, before, box):
    """Until the setup shows in the box again what it showed before another driver drew there."""
    machine.wait_for_picture(
        lambda now: not ImageChops.difference(now.crop(box), before.crop(box)).getbbox(),
        f"{box} to show the setup again", timeout=20)


def test_what_a_driver_draws_is_painted_over_when_it_returns(machine):
    open_under_advanced(machine.enter_setup(), "iSCSI Configuration")
    before = machine.screenshot()
    machine.click(100, 213)  # Add an Attempt, which wants an initiator name first.
    machine.wait_for_console("please configure iSCSI initiator name first")
    machine.send_key("enter")
    wait_until_painted_over(machine, before, DRIVER_BOX)

    open_under_advanced(machine.press("esc"), RAM_DISK)
    before = machine.screenshot()
    machine.click(100, 250)  # Create from file opens the driver's file explorer.
    machine.wait_for_console("Esc=Exit")
    machine.send_key("esc")
    wait_until_painted_over(machine, before, TOP_BAR)


def test_a_name_that_the_iscsi_driver_refuses_is_neither_kept_nor_saved(machine):
    open_under_advanced(machine.enter_setup(), "iSCSI Configuration")
    before = machine.screenshot()  # The form opens on the initiator's name.
    machine.type("bad name").press("enter")
    # The driver's own box waits for a key of its own, and is gone with it.
    machine.wait_for_console("Invalid iSCSI Name!")
    machine.send_key("enter")
    wait_until_painted_over(machine, before, DRIVER_BOX)

    save_and_reset(machine.settle()).power_off()
    assert machine.state.console_log.read_text("latin-1").count("Invalid iSCSI Name!") == 1
    assert b"bad name" not in machine.state.variables.read_bytes()


def brightest(picture, box):
    return max(sum(pixel) for pixel in picture.crop(box).getdata())


def test_driver_health_manager_reconnects_and_repairs_devices_and_reboots_for_another(machine):
    machine.switches.append("sick_driver")
    open_under_advanced(machine.enter_setup(), HEALTH_MANAGER)
    picture = machine.screenshot()
    assert brightest(picture, FIRST_ROW) > WHITE_TEXT and brightest(picture, SECOND_ROW) > WHITE_TEXT

    # The second device, the expander, needs a reconnection. The driver does it and builds its form
    # anew: the row is greyed, and the focus moves on from it to the next device, not to the first.
    start = len(machine.log())
    wait_for_form(machine.press("down", "enter"), HEALTH_MANAGER)
    assert "sick driver: reconnected Expander" in machine.log()[start:]
    after = machine.screenshot()
    assert brightest(after, SECOND_ROW) < WHITE_TEXT
    assert ImageChops.difference(after.crop(HELP_LINE), picture.crop(HELP_LINE)).getbbox()

    # The first device needs a repair; once it is well its row is greyed.
    wait_for_form(machine.click(100, 171), HEALTH_MANAGER)
    assert brightest(machine.screenshot(), FIRST_ROW) < WHITE_TEXT

    # The device before the last needs the machine restarted.
    machine.press("end", "up", "enter").wait_for_reset()


def test_driver_health_manager_leads_to_the_settings_that_a_device_needs_and_back(machine):
    machine.switches.append("sick_driver")
    open_under_advanced(machine.enter_setup(), HEALTH_MANAGER)
    wait_for_form(machine.click(100, 282), SPARE_SETTINGS)  # The last device's row.
    # Esc leads back to the manager, onto the row that led away, and Enter there leads again.
    wait_for_form(machine.press("esc"), HEALTH_MANAGER)
    wait_for_form(machine.press("enter"), SPARE_SETTINGS)
    machine.press("end").type("7").press("enter")

    # Leaving the driver's form set with the value unsaved asks first; Esc stays with it.
    wait_for_dialog(machine.press("esc"), "Exit Without Saving").press("esc")
    assert shown_form(machine) == SPARE_SETTINGS
    save_and_reset(machine).power_off()

    assert machine.nvram.get("SpareSettings", SICK_DRIVER) == b"\x07"
    assert change_log(machine) == ["Rebuild Priority [5]->[7]"]


SAMPLE = "Sample Storage Controller"
STRIPE_SIZE = 18  # The offset of the choice in the sample driver's settings.


def choose_larger_stripe(machine):
    """In the sub-form, which opens on the array's name, the stripe size two rows below."""
    open_under_advanced(machine.enter_setup(), SAMPLE)
    wait_for_form(machine.press("end", "up", "up", "up", "up", "up", "enter"), "Array")
    machine.press("down", "down", "enter", "down", "enter")
    # Back in the form set's first form the choice is still there, and nothing is asked.
    wait_for_form(machine.settle().press("esc"), SAMPLE)


def test_leaving_a_drivers_form_set_with_a_change_unsaved_asks_first(machine):
    machine.switches.append("sample")
    choose_larger_stripe(machine)
    # Ok drops the change, and a save then has nothing to save.
    wait_for_dialog(machine.press("esc"), "Exit Without Saving").press("enter")
    wait_for_form(machine, "Advanced")
    save_and_reset(machine).power_off()
    assert machine.nvram.get("SampleSettings", SAMPLE_GUID)[STRIPE_SIZE] == 1
    assert change_log(machine) is None

    # Esc on the question stays with the change, which the save keeps.
    choose_larger_stripe(machine)
    wait_for_dialog(machine.press("esc"), "Exit Without Saving").press("esc")
    assert shown_form(machine) == SAMPLE
    save_and_reset(machine).power_off()
    assert machine.nvram.get("SampleSettings", SAMPLE_GUID)[STRIPE_SIZE] == 2


def test_driver_health_manager_says_so_when_no_driver_lists_a_device(machine):
    open_under_advanced(machine.enter_setup(), HEALTH_MANAGER)
    assert brightest(machine.screenshot(), FIRST_ROW) > ANY_TEXT


def test_a_change_in_a_drivers_form_is_listed_and_logged_as_the_boards_are(machine):
    open_under_advanced(machine.enter_setup(), "Secure Boot Configuration")
    machine.click(675, 238).press("down", "enter")  # Secure Boot Mode: Custom Mode.
    wait_for_page(machine.press("f10"), "save and reset")
    machine.send_key("enter")
    machine.wait_for_reset().power_off()

    assert change_log(machine) == ["Secure Boot Mode [Standard Mode]->[Custom Mode]"]


def test_the_change_list_of_a_new_iscsi_attempt_holds_what_the_user_typed(machine):
    form = "iSCSI Configuration"
    open_under_advanced(machine.enter_setup(), form)
    machine.type("iqn.2020-01.test:halox").press("enter", "down")
    wait_for_form(machine.press("enter"), "MAC Selection")
    # The driver fills the new attempt's fields in itself; those are not the user's changes.
    wait_for_form(machine.press("enter"), "Attempt Configuration")
    machine.settle().press(*["down"] * 10).type("10.0.0.1").press("enter")  # Target Address
    wait_for_form(machine.settle().press("end", "up", "enter"), "MAC Selection")  # Save Changes
    wait_for_form(machine.press("esc"), form)
    save_and_reset(machine).power_off()
    assert sorted(change_log(machine)) == ["Target Address []->[10.0.0.1]",
                                           "iSCSI Initiator Name []->[iqn.2020-01.test:halox]"]


def test_the_size_that_ram_disk_consumes_by_its_own_create_is_no_change(machine):
    open_under_advanced(machine.enter_setup(), RAM_DISK)
    wait_for_form(machine.click(*CREATE_RAW), ADD_RAW)
    machine.type("8").press("enter").settle()  # The form opens on the size.
    machine.click(*CREATE_AND_EXIT)
    wait_for_form(machine, RAM_DISK)
    assert switch_states(machine, 1) == ["Off", None]

    # The list has nothing to save, so Ok resets at once, and no log is written.
    save_and_reset(machine).power_off()
    assert change_log(machine) is None


def test_a_change_made_before_a_boot_that_returns_is_still_pending_and_saved(machine):
    """The setup is taken down while an option booted from it runs, and built again when it
    returns: the value typed into a driver's form is still the one shown, still unsaved, and saved
    by the next save."""
    machine.switches.append("sick_driver")
    machine.add_boot_disk("ALPHA")
    open_under_advanced(machine.enter_setup(), HEALTH_MANAGER)
    wait_for_form(machine.click(100, 282), SPARE_SETTINGS)
    machine.press("end").type("7").press("enter")
    # The easy mode's boot menu, F8.
    wait_for_page(machine.press("f7"), "easy mode")
    wait_for_page(machine.press("f8"), "boot menu").press("enter")
    assert machine.wait_for_boot() == "ALPHA"
    machine.send_key("esc")  # The disk's loader returns.
    wait_for_page(machine, "easy mode")
    wait_for_form(machine.press("f7"), SPARE_SETTINGS)

    wait_for_dialog(machine.press("esc"), "Exit Without Saving").press("esc")
    assert shown_form(machine) == SPARE_SETTINGS
    save_and_reset(machine).power_off()
    assert machine.nvram.get("SpareSettings", SICK_DRIVER) == b"\x07"
    assert change_log(machine) == ["Rebuild Priority [5]->[7]"]
