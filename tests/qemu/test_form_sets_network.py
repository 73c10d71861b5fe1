"""The network drivers' form sets of the stock firmware, edited in the graphical setup as a user
would: each changes a value of every kind that its form offers, saves with F10, and finds the value
kept after the reset."""

import re
import struct
import subprocess
import time

from PIL import ImageChops

from harness import BUILD, GLOBAL
from harness.setup import (change_log, open_menu, save_and_reset, wait_for_dialog, wait_for_form,
                           wait_for_page)

PROBE_DONE = r"probe: done.*\n"
# The board's on-screen keyboard on the 1024 x 768 screen: its first key, and the distances between
# keys.
KEYS_X, KEYS_Y, KEY_WIDTH, KEY_HEIGHT = 229, 550, 38, 34
OSK_ENTER = (758, 632)
HTTP_URI = (675, 251)  # HTTP Boot's field for the boot URI.
DRIVER_BOX = (280, 250, 520, 330)  # Where the text console shows a driver's message box.
BESIDE_DRIVER_BOX = (200, 290)  # On the setup's form, left of the box.
LEFT_OF_LOGO = (0, 0, 19, 45)
BESIDE_URI = (799, 238, 815, 266)  # Between the URI field's right edge and the end of its row.
BELOW_URI = (553, 265, 797, 285)
HELP_SECOND_LINE = (45, 618, 830, 640)
CHANGE_LIST_LINES = (268, 302, 760, 320), (268, 321, 760, 339)  # The first two of the F10 page.


def still(machine):
    """Once the screen has stopped changing: forms slide in."""
    machine.wait_until(lambda: machine.screenshot() == machine.settle().screenshot(),
                       "the screen to keep still")
    return machine


def quiet(machine):
    """Once the screen has stopped changing, while a program keeps the guest busy."""
    def unchanged():
        before = machine.screenshot()
        time.sleep(0.5)
        return before == machine.screenshot()
    machine.wait_until(unchanged, "the screen to keep still")


def forms_since(machine, start):
    return re.findall(r'Setup: form "(.*)"', machine.settle().log()[start:])


def open_form_set(machine, title):
    """The form sets of other drivers are the last rows of the Advanced menu."""
    open_menu(machine, "Advanced").press("end")
    for _ in range(12):
        start = len(machine.log())
        if title in forms_since(machine.press("enter"), start):
            return still(machine)
        machine.press("esc", "up")
    raise AssertionError(f"There is no form set {title!r}")


def follow(machine, title, tries=10):
    """Enter on the focused link. The IPv6 driver answers the link with Invalid Parameter until
    about two seconds after the board connected it, whatever the setup hands it (seen on boots
    after its form had been used before), and a test can reach the link sooner; so Enter is
    pressed again as a user would. An Enter that opens nothing for any other reason fails."""
    for _ in range(tries):
        start = len(machine.log())
        if title in forms_since(machine.press("enter"), start):
            return still(machine)
        if "Setup: the driver kept its form closed: " not in machine.log()[start:]:
            raise AssertionError(f"Enter did not open the form {title!r}")
        time.sleep(1)
    raise AssertionError(f"The driver kept the form {title!r} closed")


def probe(machine, *lines):
    """With the machine off: runs the engine alone over the stored settings, and gives what each
    control of the dynamic form sets holds, by "Form/Prompt", and the whole log of that."""
    if not hasattr(machine, "probe_disk"):
        machine.probe_disk = machine.add_disk(
            "PROGRAM", {"form_probe.efi": (BUILD / "form_probe.efi").read_bytes()})
    machine.probe_disk.write("script.txt", "".join(f"{line}\n" for line in lines).encode())
    switches = list(machine.switches)
    machine.switches += ["program=form_probe", "no_driver"]
    machine.power_on().wait_for_log(PROBE_DONE)
    log = machine.log()
    machine.power_off()
    machine.switches[:] = switches
    return dict(re.findall(r"probe: ([^=\n]+)=(.*) \(kind", log)), log


def test_ipv6_keeps_an_interface_id_a_count_and_a_policy(machine):
    before, _ = probe(machine)
    open_form_set(machine.enter_setup(), "IPv6 Network Configuration")
    follow(machine, "IPv6 Current Setting")

    # The form opens on the interface ID; its first character replaces the whole text.
    machine.type("12:34:56:78:90:12:34:56").press("enter")
    # The count with the pointer: a click on its field, then the digits.
    machine.click(675, 454).type("3").press("enter")
    machine.press("down", "enter", "up", "enter")  # The other policy.
    # The driver keeps what a save routes to it only after its own Save Changes and Exit: F10
    # alone routes the same bytes, which it answers with success and then forgets, as its
    # configuration read at once shows. The row asks for the whole setup to be saved; that is
    # left to F10.
    still(machine).press("end", "enter")
    wait_for_dialog(machine, "Save & Exit Setup").press("esc")
    save_and_reset(machine).power_off()

    after, _ = probe(machine)
    assert after["IPv6 Current Setting/Interface ID"] == "12:34:56:78:90:12:34:56"
    assert after["IPv6 Current Setting/DAD Transmit Count"] == "3"
    assert after["IPv6 Current Setting/Policy"] != before["IPv6 Current Setting/Policy"]


def test_ipv6_keeps_an_interface_id_given_before_its_advanced_form(machine):
    open_form_set(machine.enter_setup(), "IPv6 Network Configuration")
    follow(machine, "IPv6 Current Setting")
    machine.type("aa:bb:cc:dd:ee:ff:11:22").press("enter")
    # A read of the store makes the driver forget the ID that its callback was given, and the
    # setup used to read it again for the other form.
    still(machine).press("down", "down", "down")
    follow(machine, "Advanced Configuration")
    machine.type("2001:db8::5/64").press("enter")
    still(machine).press("down").type("2001:db8::1").press("enter")
    machine.press("down", "down", "enter")  # Commit Changes and Exit
    wait_for_form(machine, "IPv6 Current Setting")
    still(machine).press("end", "enter")
    wait_for_dialog(machine, "Save & Exit Setup").press("esc")
    save_and_reset(machine).power_off()

    after, _ = probe(machine)
    assert after["IPv6 Current Setting/Interface ID"].lower() == "aa:bb:cc:dd:ee:ff:11:22"
    # The driver keeps the gateway of the other form in a variable of its own, as an address.
    gateway = bytes.fromhex("20010db8000000000000000000000001")
    assert any(gateway in data for data in machine.nvram.all().values())


NOT_KEPT = ("(not kept by its driver; a form with a save row of its own keeps its settings through "
            "that row)")
POWER_LOSS_LINE = "Next Boot after AC Power Loss [Normal Boot]->[Fast Boot]"


def test_an_interface_id_that_ipv6_takes_at_f10_but_does_not_keep_is_told_and_not_logged(machine):
    before, _ = probe(machine)
    # A board setting too, which is stored: the third row of the Boot menu, to its other option.
    open_menu(machine.enter_setup(), "Boot").press("home", "down", "down", "+").settle()
    open_form_set(machine, "IPv6 Network Configuration")
    follow(machine, "IPv6 Current Setting")
    machine.type("12:34:56:78:9a:bc:de:f0").press("enter")
    # F10 without the form's own save row: the driver answers the store with success, gives back
    # its old ID and stores nothing.
    wait_for_page(still(machine).press("f10"), "save and reset").send_key("enter")
    wait_for_dialog(machine, "Settings Not Saved")
    machine.screenshot(machine.state.folder / "not_kept.png")
    assert re.search(r'Setup: not saved: "IPv6 Network Configuration" ' + re.escape(NOT_KEPT),
                     machine.log())
    machine.press("enter").settle()
    assert "Setup: left" not in machine.log()
    assert change_log(machine) == [POWER_LOSS_LINE]

    # The form shows what the driver holds, so a second save has nothing of it to store or log.
    start = len(machine.log())
    save_and_reset(machine).power_off()
    assert "Setup: not saved" not in machine.log()[start:]
    after, _ = probe(machine)
    assert after["IPv6 Current Setting/Interface ID"] == before["IPv6 Current Setting/Interface ID"]


def test_vlan_adds_two_vlans_and_removes_the_first(machine):
    open_form_set(machine.enter_setup(), "VLAN Configuration")
    follow(machine, "VLAN Configuration")

    # VLAN ID has the focus; the priority is reached with the pointer.
    machine.type("42").press("enter")
    machine.click(675, 238).type("3").press("enter")
    machine.press("down", "enter")  # Add VLAN
    still(machine)
    machine.press("home", "down").type("43").press("enter", "down", "down", "enter")
    still(machine)
    # The first VLAN of the list is chosen with the pointer, and removed.
    machine.click(597, 343).press("end", "enter")
    still(machine)
    save_and_reset(machine).power_off()

    _, log = probe(machine, "VLAN Configuration/Enter Configuration Menu=")
    assert "VLAN ID:  43" in log
    assert "VLAN ID:  42" not in log


def test_http_boot_keeps_a_description_a_protocol_and_an_address(machine):
    open_form_set(machine.enter_setup(), "HTTP Boot Configuration")

    machine.type("Web Boot 1").press("enter")  # The description has the focus.
    machine.press("down", "enter", "down", "enter")  # IP6
    still(machine).click(675, 251).type("http://boot-server.test/x-1.efi").press("enter")
    save_and_reset(machine).power_off()

    # The driver keeps what it is given as a boot option of that name, which leads to the address.
    [number] = [number for number, name in machine.nvram.boot_options() if name == "Web Boot 1"]
    option = machine.nvram.get(f"Boot{number:04X}")
    assert b"http://boot-server.test/x-1.efi" in option
    # The headers of the messaging device-path nodes: type, subtype and length.
    ipv6_node, ipv4_node = b"\x03\x0d\x3c\x00", b"\x03\x0c\x1b\x00"
    assert ipv6_node in option and ipv4_node not in option


def tap_key(machine, column, row):
    machine.click(KEYS_X + column * KEY_WIDTH + 15, KEYS_Y + row * KEY_HEIGHT + 15)


def shows(picture, reference, box):
    return not ImageChops.difference(picture.crop(box), reference.crop(box)).getbbox()


def test_a_drivers_box_is_answered_with_the_pointer_alone(machine):
    open_form_set(machine.enter_setup(), "HTTP Boot Configuration")
    # A click on the field brings the on-screen keyboard up, and its keys type a URI that the
    # driver refuses with a box of its own.
    reference = still(machine.click(*HTTP_URI)).screenshot()
    for answer in "a tap on the box", "the keyboard's Enter":
        tap_key(machine, 3, 3)  # x
        machine.click(*OSK_ENTER)
        machine.wait_for_console("Unsupported URI!")
        boxed = machine.wait_for_picture(lambda now: not shows(now, reference, DRIVER_BOX),
                                         "the driver's box")
        assert shows(boxed, reference, LEFT_OF_LOGO), "Something was drawn beside the logo"

        if answer == "a tap on the box":
            # Some boxes take Enter for "yes, do it": a tap beside the box is no answer.
            machine.click(*BESIDE_DRIVER_BOX)
            time.sleep(2)
            assert not shows(machine.settle().screenshot(), reference, DRIVER_BOX), \
                "A tap beside the box closed it"
            machine.click(400, 290)
        else:
            machine.click(*OSK_ENTER)
        machine.wait_for_picture(lambda now: shows(now, reference, DRIVER_BOX),
                                 f"{answer} to close the box", timeout=20)
        still(machine.click(*HTTP_URI))
    assert machine.state.console_log.read_text("latin-1").count("Unsupported URI!") == 2


def has_text(picture, box):
    return any(sum(pixel) > 450 for pixel in picture.crop(box).getdata())


def test_a_long_uri_stays_inside_its_field_and_is_read_whole_in_the_help_and_on_f10(machine):
    uri = "http://boot-server.example.test/images/x86_64/debian-installer/netboot-image-" + "9" * 20
    open_form_set(machine.enter_setup(), "HTTP Boot Configuration")
    still(machine.click(*HTTP_URI).move(300, 450))  # The pointer aside.
    machine.type(uri).press("enter")
    typed = still(machine).screenshot()
    assert not has_text(typed, BESIDE_URI) and not has_text(typed, BELOW_URI)

    # Away from the row, the field shows the start of the address, on its one line.
    away = still(machine.press("up")).screenshot()
    assert not has_text(away, BESIDE_URI) and not has_text(away, BELOW_URI)
    assert not has_text(away, HELP_SECOND_LINE)
    # Back on it, the help shows all of it below the field's own help.
    back = still(machine.press("down")).screenshot()
    assert has_text(back, HELP_SECOND_LINE)

    # The F10 page wraps the change onto a second line of its list.
    listed = still(wait_for_page(machine.press("f10"), "save and reset")).screenshot()
    assert all(has_text(listed, line) for line in CHANGE_LIST_LINES)
    machine.send_key("enter")
    machine.wait_for_reset().power_off()
    [option] = [number for number, name in machine.nvram.boot_options() if name == "UEFI HTTP"]
    assert uri.encode() in machine.nvram.get(f"Boot{option:04X}")


def boot_variables(machine):
    """Every "Boot####" variable and "BootOrder", as stored."""
    return {name: data for (name, vendor), data in machine.nvram.all().items()
            if vendor == GLOBAL and re.fullmatch(r"Boot([0-9A-F]{4}|Order)", name)}


def order_of(variables):
    return [number for (number,) in struct.iter_unpack("<H", variables.get("BootOrder", b""))]


def test_saves_add_only_the_boot_option_that_the_user_made(machine):
    # The HTTP Boot driver adds a boot option for whatever is written to its store.
    machine.add_boot_disk("DISK")
    before = boot_variables(machine.enter_setup())
    assert order_of(before)
    for _ in range(3):
        save_and_reset(machine).power_off()
        assert boot_variables(machine.enter_setup()) == before

    open_form_set(machine, "HTTP Boot Configuration")
    machine.type("Web Boot 2").press("enter")
    still(machine).click(675, 251).type("http://boot-server.test/x-2.efi").press("enter")
    save_and_reset(machine).power_off()
    after = boot_variables(machine.enter_setup())
    options = {name: data for name, data in after.items() if name != "BootOrder"}
    [added] = set(options) - set(before)
    assert b"http://boot-server.test/x-2.efi" in after[added]
    assert {name: data for name, data in options.items() if name != added} == {
        name: data for name, data in before.items() if name != "BootOrder"}
    assert order_of(after) == order_of(before) + [int(added[4:], 16)]


def make_certificate(folder):
    """A self-signed CA certificate in DER."""
    path = folder / "ca.cer"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                    str(folder / "ca.key"), "-outform", "DER", "-out", str(path), "-days", "30",
                    "-subj", "/CN=Test CA"], check=True, capture_output=True)
    return path.read_bytes()


GUID = "3f6c1a2e-9b4d-4e8a-b1c2-0d9e8f7a6b5c"


def choose_certificate_and_owner(machine):
    """In TLS Auth's Enroll Cert form: the certificate from the USB drive, and its owner."""
    certificate = make_certificate(machine.state.folder)
    machine.add_usb_drive("CERTS", {"ca.cer": certificate})
    open_form_set(machine.enter_setup(), "Tls Auth Configuration")
    follow(machine, "Server CA Configuration")
    follow(machine, "Enroll Cert")

    # The driver's own file explorer reads the keys itself, so the guest is never idle meanwhile:
    # each key waits until the explorer has drawn what the last one brought. A busy host can leave
    # the screen still for a while before it does, so each key must first have changed it.
    before = machine.screenshot()
    machine.press("enter").wait_for_change(before)
    for key in "enter", "down", "down", "down", "enter":
        quiet(machine)
        before = machine.screenshot()
        machine.press_for_program(key)
        machine.wait_for_change(before)
    wait_for_form(machine, "Enroll Cert")
    still(machine)
    # The owner's GUID, with its dashes, in the field below.
    machine.press("down").type(GUID).press("enter")
    return certificate


def test_tls_auth_enrolls_a_server_certificate_from_a_usb_drive(machine):
    certificate = choose_certificate_and_owner(machine)
    machine.press("down", "enter")  # Commit Changes and Exit
    still(machine)
    save_and_reset(machine).power_off()

    stored = [data for data in machine.nvram.all().values() if certificate in data]
    assert stored, "No variable holds the certificate"
    owner = bytes.fromhex(GUID.replace("-", ""))
    owner = owner[3::-1] + owner[5:3:-1] + owner[7:5:-1] + owner[8:]  # As a GUID is stored.
    assert owner in stored[0]


def test_a_certificate_left_without_its_commit_is_neither_enrolled_nor_listed(machine):
    certificate = choose_certificate_and_owner(machine)
    # The driver enrols only from its own row; leaving the form is no enrolment, and the owner
    # that it was given is not kept in its store.
    wait_for_form(still(machine).press("esc"), "Server CA Configuration")
    save_and_reset(machine).power_off()
    assert not [data for data in machine.nvram.all().values() if certificate in data]
    assert change_log(machine) is None
