"""Form sets of the stock firmware's own drivers, edited in the graphical setup as a user would."""

import re
import subprocess

from harness import SETUP
from harness.machine import SETUP_ENTERED
from harness.setup import (change_log, open_menu, open_under_advanced, save_and_reset,
                           shown_form, wait_for_dialog, wait_for_form, wait_for_page)

ROW_HEIGHT = 37  # Between two rows of a form, in screen pixels.
FIRST_ROW = 171  # The middle of the row under the title.
VALUE_COLUMN = 675
ON_SWITCH, OFF_SWITCH = 597, 691


def row(index):
    return FIRST_ROW + index * ROW_HEIGHT


def stored_values(machine):
    """What the drivers hold after the machine has been off, as the engine reads it without a
    screen: {"Form/Prompt": value}."""
    machine.power_off()
    switches = list(machine.switches)
    machine.add_program("form_probe", with_driver=False)
    machine.disks[-1].write("script.txt", b"")
    machine.power_on().wait_for_log(r"probe: done.*\n")
    machine.power_off()
    machine.switches[:] = switches  # The next start is the firmware's own again.
    return dict(re.findall(r"probe: (.+?)=(.*) \(kind", machine.log()))


def test_ipv4_takes_a_static_address_by_pointer_and_keys(machine):
    form = "IPv4 Network Configuration"
    open_under_advanced(machine.enter_setup(), form)
    machine.click(ON_SWITCH, row(0)).settle()  # "Configured", which shows the address rows.
    machine.press("down", "down").type("192.168.7.2").press("enter")
    machine.press("down").type("255.255.255.0").press("enter")
    machine.press("down").type("192.168.7.1").press("enter").settle()
    # "Save Changes and Exit": its driver asks for the whole setup to be saved.
    wait_for_dialog(machine.click(120, 406), "Save & Exit Setup").press("enter")
    machine.wait_for_log(r"Setup: left \(Success\)")

    values = stored_values(machine)
    assert [values[f"{form}/{prompt}"] for prompt in (
        "Configured", "Enable DHCP", "Local IP Address", "Local NetMask", "Local Gateway")] == [
        "1", "0", "192.168.7.2", "255.255.255.0", "192.168.7.1"]


def test_the_platforms_form_saves_a_resolution_through_its_driver(machine):
    form = "OVMF Platform Configuration"
    open_under_advanced(machine.enter_setup(), form)
    machine.press("enter", "down", "enter").settle()  # 800x600 from the list.
    machine.click(130, 250)  # "Commit Changes and Exit", which leaves the form.
    wait_for_form(machine, "Advanced")
    save_and_reset(machine)

    assert stored_values(machine)[f"{form}/Preferred Resolution at Next Boot"] == "800x600"


def make_certificate(folder, name):
    """A self-signed certificate in DER, as a user would bring it on a USB drive."""
    subprocess.run(["openssl", "req", "-new", "-x509", "-newkey", "rsa:2048", "-nodes",
                    "-subj", f"/CN={name}", "-keyout", str(folder / f"{name}.key"),
                    "-outform", "DER", "-out", str(folder / f"{name}.cer")],
                   check=True, capture_output=True)
    return (folder / f"{name}.cer").read_bytes()


def pick_in_file_explorer(machine, downs):
    """The stock firmware's own explorer reads the keys itself: the first volume, then the entry
    `downs` rows below the first of its list."""
    for key in ["enter", *["down"] * downs, "enter"]:
        before = machine.screenshot()
        machine.send_key(key)
        machine.wait_for_change(before)


SECURE_BOOT = "Secure Boot Configuration"
STATE_ROW, ATTEMPT_ROW = 167, 200  # "Current Secure Boot State" and "Attempt Secure Boot".
SWITCH_HALVES = {"On": 570, "Off": 715}  # Of a row's switch, away from the words.


def secure_boot_rows(machine):
    """What the stock Secure Boot page shows: the lettering of the state row's value, whether
    "Attempt Secure Boot" can be chosen, and which half of its switch is lit."""
    page = machine.settle().screenshot()
    state = page.crop((550, STATE_ROW - 8, 700, STATE_ROW + 8)).convert("L").point(
        lambda level: 255 if level > 80 else 0).tobytes()
    prompt = page.crop((50, ATTEMPT_ROW - 7, 190, ATTEMPT_ROW + 8)).convert("L")
    selectable = max(prompt.getdata()) > 200  # A row that cannot be chosen has grey words.
    lit = max(SWITCH_HALVES,
              key=lambda half: sum(page.getpixel((SWITCH_HALVES[half], ATTEMPT_ROW))))
    return state, selectable, lit


def test_a_platform_key_from_a_usb_drive_turns_secure_boot_on_and_the_setup_stays(
        machine, tmp_path):
    platform_key = make_certificate(tmp_path, "PK")
    machine.add_usb_drive("KEYS", {"PK.cer": platform_key})
    machine.add_boot_disk("ALPHA")
    open_under_advanced(machine.enter_setup(), SECURE_BOOT)
    disabled, *attempt = secure_boot_rows(machine)
    assert attempt == [False, "Off"]  # Without a platform key there is nothing to attempt.
    machine.press("enter", "down", "enter").settle()  # Secure Boot Mode: Custom Mode.
    wait_for_form(machine.press("down", "enter"), "Custom Secure Boot Options")
    # Each form opens on its first control, which leads on.
    wait_for_form(machine.press("enter"), "PK Options")
    wait_for_form(machine.press("enter"), "Enroll PK")
    machine.press("enter")  # "Enroll PK Using File".
    pick_in_file_explorer(machine, 3)  # Below the rows that make a new file and a new folder.
    # "Commit Changes and Exit".
    wait_for_form(machine.settle().click(130, 240), "Custom Secure Boot Options")

    # With the key, the driver lets Secure Boot be attempted and turns it on; it is enforced from
    # the next start. So the page says, back on it and entered again.
    wait_for_form(machine.press("esc"), SECURE_BOOT)
    assert secure_boot_rows(machine) == (disabled, True, "On")
    open_under_advanced(machine.press("esc"), SECURE_BOOT)
    assert secure_boot_rows(machine) == (disabled, True, "On")
    save_and_reset(machine)

    # The board and the driver are the firmware's own and still start; the disk's loader is not.
    machine.wait_for_log("board: the driver's entry returned Success")
    machine.wait_for_console("Secure Boot Violation")
    machine.send_key("enter")  # Ok, and with no other disk the setup opens.
    machine.wait_for_log(SETUP_ENTERED)
    open_under_advanced(machine.settle(), SECURE_BOOT)
    enabled, *attempt = secure_boot_rows(machine)
    assert enabled != disabled and attempt == [True, "On"]
    machine.click(SWITCH_HALVES["Off"], ATTEMPT_ROW)  # Secure Boot off again, by the pointer.
    machine.wait_for_console("please reset the platform")  # The driver's own box waits for a key.
    machine.send_key("enter")
    machine.move(900, 600)  # Off the switch, so that the pointer hides none of it.
    assert secure_boot_rows(machine) == (enabled, True, "Off")
    open_menu(machine.press("esc"), "Boot")
    wait_for_form(machine.press(*["down"] * 5, "enter"), "Secure Boot")
    page = machine.screenshot()
    assert "booted from" not in machine.log()
    save_and_reset(machine)

    # The driver kept the switch: the disk's loader runs, and the page says what the driver holds.
    assert machine.wait_for_boot() == "ALPHA"
    values = stored_values(machine)
    assert platform_key in machine.nvram.get("PK")
    assert [values[f"{SECURE_BOOT}/{prompt}"] for prompt in (
        "Current Secure Boot State", "Attempt Secure Boot")] == ["Disabled", "0"]
    open_under_advanced(machine.enter_setup(), SECURE_BOOT)
    assert secure_boot_rows(machine) == (disabled, True, "Off")

    # What the board's page said while Secure Boot was on, by the value boxes of its rows: "Secure
    # Boot Active" is the only yes of the state rows, and the platform key is held where the KEK
    # store is empty.
    def value_box(y):  # The lettering alone, without the box or the picture behind it.
        return page.crop((558, y - 7, 700, y + 7)).convert("L").point(
            lambda level: 255 if level > 80 else 0).tobytes()

    active, *others = [value_box(y) for y in (251, 291, 331, 371, 411)]
    assert len(set(others)) == 1 and active not in others
    assert value_box(490) != value_box(530)


def add_iscsi_attempt(machine):
    """From the focused "Add an Attempt", on the first network card, with the driver's defaults."""
    wait_for_form(machine.press("enter"), "MAC Selection")
    wait_for_form(machine.press("enter"), "Attempt Configuration")  # The first card.
    wait_for_form(machine.press("end", "up", "enter"), "MAC Selection")  # "Save Changes".
    # The driver has built the form anew with the new attempt's row, and it comes back on the row
    # that led away, "Add an Attempt", ready for the next.
    wait_for_form(machine.press("esc"), "iSCSI Configuration")


def test_iscsi_keeps_a_name_with_a_dash_and_two_attempts_reordered(machine):
    form = "iSCSI Configuration"
    name = "iqn.2020-01.test:halox"
    open_under_advanced(machine.enter_setup(), form)
    machine.type(name).press("enter", "down")  # The form opens on the initiator's name.
    add_iscsi_attempt(machine)
    add_iscsi_attempt(machine)
    wait_for_form(machine.press("end", "enter"), "Change Attempt Order")
    machine.press("enter")  # The list of the attempts, by keys.
    wait_for_page(machine, "list")
    machine.press("down", "enter")  # The second moves to the top.
    wait_for_form(machine.settle().click(130, 242), form)  # "Commit Changes and Exit".
    save_and_reset(machine)

    values = stored_values(machine)
    assert values[f"{form}/iSCSI Initiator Name"] == name
    order = [data for (variable, _), data in machine.nvram.all().items()
             if variable == "AttemptOrder"]
    assert order == [bytes([2, 1])]


def attempt_order(machine):
    return next((data for (name, _), data in machine.nvram.all().items()
                 if name == "AttemptOrder"), b"")


def test_a_deleted_iscsi_attempt_is_gone_and_its_mark_is_no_change(machine):
    form = "iSCSI Configuration"
    open_under_advanced(machine.enter_setup(), form)
    machine.type("iqn.2020-01.test:halox").press("enter", "down")
    add_iscsi_attempt(machine)
    save_and_reset(machine).power_off()
    added = change_log(machine)
    assert attempt_order(machine) == b"\x01"

    # The attempt is marked and deleted; the driver clears the mark once it has deleted it.
    open_under_advanced(machine.enter_setup(), form)
    wait_for_form(machine.press("end", "up", "enter"), "Delete Attempts")
    machine.press("enter", "down", "enter")  # Attempt 1 on, then "Commit Changes and Exit".
    wait_for_form(machine, form)
    save_and_reset(machine).power_off()
    assert not attempt_order(machine)
    assert change_log(machine) == added, "The save logged a change"


def test_a_target_address_that_the_iscsi_driver_refuses_is_not_saved(machine):
    form = "iSCSI Configuration"
    open_under_advanced(machine.enter_setup(), form)
    machine.type("iqn.2020-01.test:halox").press("enter", "down")
    wait_for_form(machine.press("enter"), "MAC Selection")
    wait_for_form(machine.press("enter"), "Attempt Configuration")  # A new attempt.
    # From "iSCSI Mode" down to "Target Address". The driver answers the address with Invalid
    # Parameter once it has changed, and without a box, but kept it for its own save.
    machine.settle().press(*["down"] * 10).type("999.1.1.1").press("enter")
    wait_for_form(machine.settle().press("end", "up", "enter"), "MAC Selection")  # Save Changes
    wait_for_form(machine.press("esc"), form)
    save_and_reset(machine).power_off()

    attempts = {name: data for (name, _), data in machine.nvram.all().items()
                if re.fullmatch(r"Attempt \d", name)}
    assert "Attempt 1" in attempts
    for data in attempts.values():
        assert b"999.1.1.1" not in data and "999.1.1.1".encode("utf-16-le") not in data


POWER_LOSS_LINE = "Next Boot after AC Power Loss [Normal Boot]->[Fast Boot]"
NOT_SAVED = "Settings Not Saved"


def change_power_loss_boot(machine):
    """The board's setting of the issue: the third row of the Boot menu, to its other option."""
    open_menu(machine, "Boot").press("home", "down", "down", "+")
    return machine.settle()


def test_a_save_that_the_ipv4_driver_refuses_is_told_and_keeps_the_user_in_the_setup(machine):
    form = "IPv4 Network Configuration"
    board_setting = machine.enter_setup().nvram.get("PlatformSetup", SETUP)
    change_power_loss_boot(machine)
    open_under_advanced(machine, form)
    machine.click(ON_SWITCH, row(0)).settle()  # "Configured"
    machine.press("down", "down").type("192.168.7.2").press("enter").settle()  # and no mask
    wait_for_page(machine.press("f10"), "save and reset").send_key("enter")
    # The driver's own box comes first, and waits for a key of its own.
    machine.wait_for_console("Invalid Subnet Mask!")
    machine.send_key("enter")
    wait_for_dialog(machine, NOT_SAVED)
    machine.screenshot(machine.state.folder / "not_saved.png")
    assert re.search(rf'Setup: not saved: "{form}" \(refused by its driver\)', machine.log())
    machine.press("enter")
    machine.settle()
    assert "Setup: left" not in machine.log()
    # What was stored stays stored, and only that is logged.
    assert machine.nvram.get("PlatformSetup", SETUP) != board_setting
    assert change_log(machine) == [POWER_LOSS_LINE]

    # The user is still on the form, whose address is still there: a mask and a gateway, which the
    # driver also wants, make the save go through.
    assert shown_form(machine) == form
    machine.click(VALUE_COLUMN, row(3)).type("255.255.255.0").press("enter").settle()
    machine.click(VALUE_COLUMN, row(4)).type("192.168.7.1").press("enter").settle()
    save_and_reset(machine)
    assert sorted(change_log(machine)) == sorted([
        POWER_LOSS_LINE, "Configured [Disabled]->[Enabled]", "Local IP Address []->[192.168.7.2]",
        "Local NetMask []->[255.255.255.0]", "Local Gateway []->[192.168.7.1]"])
    values = stored_values(machine)
    assert [values[f"{form}/{prompt}"] for prompt in (
        "Configured", "Local IP Address", "Local NetMask", "Local Gateway")] == [
        "1", "192.168.7.2", "255.255.255.0", "192.168.7.1"]
