"""Firmware updates and settings profiles from a USB drive."""

import json
import subprocess
import zlib

from harness import BUILD, GLOBAL, SETUP
from harness.certificates import new_certificate
from harness.setup import open_menu, save_and_reset, wait_for_dialog, wait_for_page
from harness.updater import IMAGE_DATE, open_updater, signed_image, wait_for_version
from image import signing, update_image
from qemu import trusted_signers

FAST_BOOT = 4  # A byte of "Setup".
HEADER_SIZE = 4096
REALLY_UPDATE = "Do you really want to update BIOS?"
AUTHENTICATED = 0x27  # Secure Boot's variables: non-volatile, runtime, time-based authentication.


def turn_fast_boot_off(machine):
    return open_menu(machine, "Boot").press("enter", "home", "enter")


def open_only_drive(machine):
    wait_for_page(open_updater(machine).press("enter", "enter"), "flash updater")
    return machine.press("enter")


def read_chosen_file(machine):
    return wait_for_dialog(machine.press("enter"), "LumoFlash").press("enter")


def test_a_signed_image_is_flashed_and_runs_with_the_settings_kept(machine):
    image = signed_image(4100)
    machine.add_usb_drive(files={"BIOS/new.CAP": image})
    save_and_reset(turn_fast_boot_off(machine.enter_setup()))
    assert wait_for_version(machine) == 4014
    version_row = (540, 140, 700, 170)
    old_version = machine.enter_setup().screenshot()

    open_only_drive(machine).press("enter", "down")
    wait_for_dialog(read_chosen_file(machine), REALLY_UPDATE).press("enter")
    assert wait_for_version(machine) == 4100

    assert machine.enter_setup().screenshot().crop(version_row) != old_version.crop(version_row)
    machine.power_off()
    assert machine.state.flash.read_bytes().rstrip(b"\xff") == image[HEADER_SIZE:].rstrip(b"\xff")
    assert machine.nvram.get("Setup", SETUP)[FAST_BOOT] == 0
    assert wait_for_version(machine.power_on()) == 4100


def test_bad_images_are_refused_before_any_of_their_code_runs(machine, folder):
    good = signed_image(4100)
    signing.create_key_if_absent(folder / "stranger.pem")
    bad = {"tampered.cap": good.replace(b"driver has started", b"driver has STARTED"),
           "truncated.cap": good[:-HEADER_SIZE],
           "foreign.cap": signed_image(4100, key=folder / "stranger.pem")}
    machine.add_usb_drive(files={**bad, "good.cap": good})
    factory_flash = machine.state.flash.read_bytes()

    open_only_drive(machine.enter_setup())
    for _ in bad:
        wait_for_dialog(read_chosen_file(machine), "LumoFlash").press("enter", "down")
    assert "image flash_driver" not in machine.log()
    assert machine.log().count("The image's signature is not valid.") == 2

    # A sound image's driver does run, and can run again after a No.
    for _ in range(2):
        read_chosen_file(machine).wait_for_log("image flash_driver")
        wait_for_dialog(machine, REALLY_UPDATE).press("esc")
    machine.settle().power_off()
    assert machine.state.flash.read_bytes() == factory_flash


def test_a_capsule_is_flashed_without_a_question(machine):
    machine.add_usb_drive(files={"new.cap": signed_image(4200)})
    machine.switches.append("flash_update=new.cap")
    machine.power_on().wait_for_log("flash: done")
    assert wait_for_version(machine) == 4200


def open_profiles(machine):
    return wait_for_page(open_menu(machine, "Tool").press("down", "enter", "down", "enter"),
                         "profiles")


def leave_profiles(machine):
    wait_for_dialog(machine.press("esc"), "Do you want to exit O.C. Profile?").press("enter")
    return wait_for_page(machine, "advanced mode")


def test_a_profile_replaces_one_in_place_on_a_drive_without_room_for_both(machine):
    drive = machine.add_usb_drive(files={"slow.CMO": bytes(8192)}, megabytes=2)
    drive.write("FILL.BIN", bytes(drive.free_bytes()))
    assert drive.free_bytes() == 0
    open_profiles(machine.enter_setup()).press("f2").settle().type("slow").press("enter")
    wait_for_dialog(machine, "BIOS settings saved successfully!").press("enter")
    machine.settle().power_off()
    assert drive.files() == ["FILL.BIN", "slow.CMO"]
    profile = drive.read("slow.CMO")
    assert zlib.crc32(profile[:-4]) == int.from_bytes(profile[-4:], "little")


def test_a_saved_profile_restores_a_setting(machine):
    drive = machine.add_usb_drive()
    open_profiles(turn_fast_boot_off(machine.enter_setup()))
    # The second profile replaces the first.
    for key in ("f2", "ctrl-f2", "f2"):
        machine.press(key).settle().type("slow").press("enter")
        wait_for_dialog(machine, "BIOS settings saved successfully!").press("enter")
    machine.settle().power_off()
    assert drive.files() == ["slow.CMO", "slow_setting.txt"]
    text = drive.read("slow_setting.txt").decode("utf-16")
    assert "\r\nSMT Mode [Auto]\r\n" in text and "Fast Boot" not in text
    assert machine.nvram.get("Setup", SETUP)[FAST_BOOT] == 1

    open_profiles(machine.enter_setup()).press("enter", "enter")
    for _ in ("the question", "the result"):
        wait_for_dialog(machine, "TAVO OC Profile").press("enter")
    save_and_reset(leave_profiles(machine)).power_off()
    assert machine.nvram.get("Setup", SETUP)[FAST_BOOT] == 0


def image_with_a_flash_driver_of_another_build(folder):
    """An image that the update key signed, but whose flash driver another build's firmware key
    signed, which the machine's db does not hold."""
    new_certificate(folder, "other")
    driver = folder / "flash_driver.efi"
    subprocess.run(["sbsign", "--key", str(folder / "other.key"), "--cert",
                    str(folder / "other.crt"), "--output", str(driver),
                    str(BUILD / "flash_driver.unsigned.efi")], check=True, capture_output=True)
    entries = json.loads((BUILD / "volume.json").read_text())
    for entry in entries:
        if entry["name"] == "FlashDriver":
            entry["pe32"] = str(driver)
    other = folder / "other_build"
    other.mkdir()
    (other / "volume.json").write_text(json.dumps(entries))
    (other / "signing_key.path").write_text((BUILD / "signing_key.path").read_text())
    return update_image.make_image(other, "4100", IMAGE_DATE)


def test_an_untrusted_flash_driver_is_refused_as_secure_boot_says(machine, folder):
    machine.add_usb_drive(files={"other.cap": image_with_a_flash_driver_of_another_build(folder)})
    factory_flash = machine.state.flash.read_bytes()
    # Without Secure Boot the platform starts any driver, and the image is good.
    open_only_drive(machine.enter_setup())
    wait_for_dialog(read_chosen_file(machine), REALLY_UPDATE).press("esc")
    machine.settle().power_off()

    platform_key = trusted_signers.signature_list(new_certificate(folder, "PK", der=True))
    machine.nvram.set("PK", platform_key, GLOBAL, AUTHENTICATED)
    open_only_drive(machine.enter_setup())
    wait_for_dialog(read_chosen_file(machine), "Secure Boot Violation").press("enter")
    wait_for_page(machine, "flash updater")
    assert "image flash_driver" not in machine.log()
    machine.power_off()
    assert machine.state.flash.read_bytes() == factory_flash
