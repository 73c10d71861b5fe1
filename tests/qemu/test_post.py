"""From power-on to a loader: the logo, the time-out, the boot order and the passwords."""

import re
import struct
import time
import zlib
from collections import defaultdict
from pathlib import Path

import pytest
from PIL import ImageChops

from harness import BUILD
from image import firmware_volume as fv
from harness.linux_guest import (Ending, Way, kernel_memories, linux_boots,
                                 linux_boots_from_setup, linux_endings)
from harness.machine import POST_STARTED, READY_TO_BOOT, SETUP_ENTERED
from harness.nvram import BOOT_TIME, PASSWORDS, SETUP
from harness.setup import open_start_page_boot_menu
from qemu.disks import DEFAULT_LOADER

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
SCALED_LOGO = 2
HINT_AREA = (300, 680, 724, 712)
LOGO_AREA = (307, 191, 716, 395)
RELEASE_FILE = "C41F7B62-9A0D-4E35-8B17-D2E6053A94C8"  # See board/flash/flash.cmake.


def utf16(text):
    return text.encode("utf-16-le")


def probe_program():
    return (BUILD / "boot_probe.efi").read_bytes()


def probe_findings(machine):
    """{name: [bytes]}, once the probe has run."""
    machine.wait_for_log("probe finished")
    findings = defaultdict(list)
    for name, digits in re.findall(r"probe: (\w+) (\w*)", machine.log()):
        findings[name].append(bytes.fromhex(digits))
    return findings


def add_option(machine, number, name, nodes, load_options=b""):
    path = nodes + b"\x7f\xff\x04\x00"
    machine.nvram.set(f"Boot{number:04X}",
                      struct.pack("<IH", 1, len(path)) + utf16(name + "\0") + path + load_options)


def add_partition_option(machine, number, label, file, load_options=b""):
    """A boot option as an installer writes it: it names the partition, not the way there."""
    name = utf16(file.replace("/", "\\") + "\0")
    partition = struct.pack("<BBHIQQI12xBB", 4, 1, 42, 1, 0, 0, zlib.crc32(label.encode()), 1, 1)
    file_node = struct.pack("<BBH", 4, 4, 4 + len(name)) + name
    add_option(machine, number, label, partition + file_node, load_options)


def set_order(machine, *numbers):
    machine.nvram.set("BootOrder", struct.pack(f"<{len(numbers)}H", *numbers))


def set_timeout(machine, seconds):
    machine.nvram.set("PostTimeout", struct.pack("<H", seconds), SETUP, BOOT_TIME)


def set_passwords(machine, post="", setup=""):
    record = b"".join(utf16(text).ljust(40, b"\0") for text in (post, setup))
    machine.nvram.set("ORLNXBSetup", record + bytes([SCALED_LOGO]), PASSWORDS, BOOT_TIME)


def shows_logo_and_hint(picture):
    return picture.crop(LOGO_AREA).getbbox() and picture.crop(HINT_AREA).getbbox()


def test_the_logo_is_shown_for_the_time_out_and_handed_to_the_operating_system(machine):
    machine.add_disk("PROBE", {DEFAULT_LOADER: probe_program()})
    set_timeout(machine, 5)
    machine.power_on().wait_for_log(POST_STARTED)
    started = time.monotonic()
    machine.wait_for_picture(shows_logo_and_hint, "the logo and the hint")

    findings = probe_findings(machine)
    assert time.monotonic() - started > 3  # The start may have been noticed late.
    [table], [bmp] = findings["BGRT"], findings["BMP"]
    status, x, y = struct.unpack_from("<B9xII", table, 38)
    signature, width, height = struct.unpack_from("<2s16xii", bmp)
    assert (len(table), sum(table) % 256, status, signature) == (56, 0, 1, b"BM")
    assert (x, width, y + height // 2) == (307, 409, 293)


def test_tab_ends_the_logo_and_the_table_says_so(machine):
    machine.add_disk("PROBE", {DEFAULT_LOADER: probe_program()})
    set_timeout(machine, 6)
    machine.power_on().press_during_post("tab")
    [table] = probe_findings(machine)["BGRT"]
    assert (table[38], sum(table) % 256) == (0, 0)


def test_the_boot_order_starts_a_real_loader_which_starts_its_entry(machine):
    machine.add_boot_disk("FIRST")
    machine.add_disk("SYSTEM", {
        "EFI/systemd/systemd-bootx64.efi": SYSTEMD_BOOT.read_bytes(),
        "loader/entries/probe.conf": b"title Probe\nefi /probe.efi\noptions from-the-loader\n",
        "probe.efi": probe_program()})
    add_partition_option(machine, 0x20, "SYSTEM", "/EFI/systemd/systemd-bootx64.efi")
    set_order(machine, 0x20)

    findings = probe_findings(machine.power_on())
    assert findings["BootCurrent"] == [b"\x20\x00"]
    assert findings["LoadOptions"][0].startswith(utf16("from-the-loader"))
    assert len(findings["BGRT"]) == 1


def test_boot_next_is_booted_once_with_its_load_options(machine):
    machine.add_boot_disk("USUAL")
    machine.add_disk("ONCE", {"probe.efi": probe_program()})
    machine.power_on().wait_for_boot()
    machine.power_off()
    add_partition_option(machine, 0x30, "ONCE", "/probe.efi", b"\x01\x02\x03")
    machine.nvram.set("BootNext", b"\x30\x00")

    assert probe_findings(machine.power_on())["LoadOptions"] == [b"\x01\x02\x03"]
    assert machine.nvram.get("BootNext") is None
    assert machine.reset().wait_for_boot() == "USUAL"


def test_the_boot_menu_starts_another_disk_without_changing_the_order(machine):
    for label in ("FIRST", "SECOND"):
        machine.add_boot_disk(label)
    machine.power_on().press_during_post("f8").wait_for_log(SETUP_ENTERED)
    machine.settle()
    machine.press("down").send_key("enter")
    assert machine.wait_for_boot() == "SECOND"
    assert machine.reset().wait_for_boot() == "FIRST"


def test_escape_in_the_boot_menu_boots_what_a_power_on_boots(machine):
    """An operating system's option comes last among the variables but first in the order."""
    for label in ("FIRST", "SECOND"):
        machine.add_boot_disk(label)
    assert machine.power_on().wait_for_boot() == "FIRST"
    machine.power_off()
    add_partition_option(machine, 0x42, "SECOND", "/" + DEFAULT_LOADER)
    set_order(machine, 0x42, 1, 2)
    assert machine.power_on().wait_for_boot() == "SECOND"

    machine.reset().press_during_post("f8").wait_for_log(SETUP_ENTERED)
    machine.settle()
    machine.send_key("esc")
    assert machine.wait_for_boot() == "SECOND"


def escape_in_the_boot_menu(machine):
    machine.power_on().press_during_post("f8").wait_for_log(SETUP_ENTERED)
    machine.settle().send_key("esc")


def the_second_in_the_boot_menu(machine):
    machine.power_on().press_during_post("f8").wait_for_log(SETUP_ENTERED)
    machine.settle().press("down").send_key("enter")


def the_second_in_the_setup_s_boot_menu(machine):
    open_start_page_boot_menu(machine).press("down").send_key("enter")


def the_second_by_its_hot_key(machine):
    add_partition_option(machine, 0x31, "SECOND", "/" + DEFAULT_LOADER)
    add_hot_key(machine, 0x20, 0x31, modifiers=1, character="A")
    machine.power_on().press_during_post("A")


@pytest.mark.parametrize("boot, booted", [(escape_in_the_boot_menu, "ONCE"),
                                          (the_second_in_the_boot_menu, "SECOND"),
                                          (the_second_in_the_setup_s_boot_menu, "SECOND"),
                                          (the_second_by_its_hot_key, "SECOND")],
                         ids=lambda value: getattr(value, "__name__", value))
def test_a_boot_from_a_boot_menu_uses_boot_next_up(machine, boot, booted):
    """BootNext is a one-time boot that the operating system asked for: it is this power-on's, and
    a later one boots the order again."""
    for label in ("FIRST", "SECOND", "ONCE"):
        machine.add_boot_disk(label)
    machine.add_usb_drive()
    assert machine.power_on().wait_for_boot() == "FIRST"
    machine.power_off()
    add_partition_option(machine, 0x30, "ONCE", "/" + DEFAULT_LOADER)
    machine.nvram.set("BootNext", b"\x30\x00")

    boot(machine)
    assert machine.wait_for_boot() == booted
    assert machine.nvram.get("BootNext") is None
    assert machine.reset().wait_for_boot() == "FIRST"


def test_of_twelve_disks_the_first_given_comes_first(machine):
    labels = [f"DISK{number:02}" for number in range(1, 13)]
    for label in labels:
        machine.add_boot_disk(label)
    assert machine.power_on().wait_for_boot() == "DISK01"
    assert [name for _, name in machine.nvram.boot_options()] == [f"UEFI: {label}"
                                                                  for label in labels]


def test_an_option_for_any_usb_device_finds_the_default_loader(machine):
    machine.add_boot_disk("FIRST")
    machine.add_usb_drive("STICK", {DEFAULT_LOADER: probe_program()})
    add_option(machine, 0x40, "Any USB", struct.pack("<BBH", 3, 0x0F, 11) + b"\xff" * 7)
    set_order(machine, 0x40)
    assert probe_findings(machine.power_on())["BootCurrent"] == [b"\x40\x00"]


def add_hot_key(machine, number, option, modifiers, character):
    """A Key#### option: one key, with modifier bits from Shift (bit 8) upwards."""
    crc = zlib.crc32(machine.nvram.get(f"Boot{option:04X}"))
    key_data = 1 << 30 | modifiers << 8
    machine.nvram.set(f"Key{number:04X}",
                      struct.pack("<IIH2xHH", key_data, crc, option, 0, ord(character)))


def test_shift_counts_with_the_post_keys(machine):
    machine.add_boot_disk("USUAL")
    machine.add_boot_disk("CHOSEN")
    add_partition_option(machine, 0x30, "CHOSEN", "/" + DEFAULT_LOADER)
    # The stock firmware writes hot keys of its own from Key0000 on.
    add_hot_key(machine, 0x20, 0x30, modifiers=1, character="A")
    set_timeout(machine, 10)

    # Shift+"." is no setup key, and Shift+A is the option's hot key.
    machine.power_on().press_during_post("shift-dot").press("A")
    assert machine.wait_for_boot() == "CHOSEN"
    assert SETUP_ENTERED not in machine.log()


def test_the_operating_system_can_ask_for_the_setup(machine):
    machine.add_boot_disk("SYSTEM")
    # The stock firmware deletes the variable when it holds a request that it does not know.
    machine.nvram.set("OsIndications", struct.pack("<Q", 1))
    machine.power_on().wait_for_log(SETUP_ENTERED)
    assert machine.nvram.get("OsIndications") == struct.pack("<Q", 0)
    assert READY_TO_BOOT not in machine.log()


@pytest.mark.parametrize("typed, restricted", [("user", 1), ("Admin", 0)])
def test_nothing_boots_until_a_password_is_entered(machine, typed, restricted):
    machine.add_disk("PROBE", {DEFAULT_LOADER: probe_program()})
    set_passwords(machine, post="USER", setup="ADMIN")
    machine.power_on().wait_for_console("Enter Password")
    machine.type("wrong").press("enter").wait_for_console("Invalid Password")
    machine.press("enter").type(typed).settle()
    assert READY_TO_BOOT not in machine.log()

    machine.press("enter").wait_for_picture(shows_logo_and_hint, "the logo to come back")
    assert probe_findings(machine)["SystemAccess"] == [bytes([restricted])]


def test_the_setup_password_guards_the_setup(machine):
    set_passwords(machine, setup="ADMIN")
    machine.add_boot_disk("SYSTEM")
    machine.power_on().press_during_post("delete").wait_for_console("Enter Password")
    prompt = machine.type("admin").screenshot()
    left, _, right, _ = prompt.getbbox()
    assert abs(left + right - prompt.width) < 32

    machine.press("enter").wait_for_log(SETUP_ENTERED)
    assert machine.settle().screenshot().size == (1024, 768)


def test_a_locked_drive_is_opened_at_post_and_frozen_before_the_boot(machine):
    machine.add_boot_disk("SYSTEM")
    machine.switches.append("secure_drive=ABC")
    machine.power_on().wait_for_console("Enter User password:")
    machine.type("abc").press("enter").wait_for_log("secure drive: unlock done")
    # The drive was announced before the driver started.
    machine.wait_for_log("secure drive: announcement answered")
    machine.wait_for_log("secure drive: freeze done")
    assert machine.wait_for_boot() == "SYSTEM"


def test_legacy_devices_get_their_turn_after_a_loader_has_returned(machine):
    machine.add_boot_disk("SYSTEM")
    machine.switches.append("legacy_bios")
    machine.power_on().wait_for_boot()
    machine.send_key("esc")
    machine.wait_for_log("legacy BIOS: boot from 1 2 3 4$")
    machine.wait_for_log(SETUP_ENTERED)


# A boot option runs without the firmware's volume in memory: the setup that POST enters once the
# loader has returned still has its fonts, its pictures and the running release.
def test_the_setup_entered_after_a_loader_has_returned_is_drawn_whole(machine):
    machine.add_boot_disk("SYSTEM")
    assert machine.power_on().wait_for_boot() == "SYSTEM"
    machine.send_key("esc")
    machine.wait_for_log(SETUP_ENTERED)
    returned = machine.settle().screenshot()
    machine.power_off()
    entered = machine.enter_setup().screenshot()
    # Without the clock.
    for area in ((0, 0, 1024, 40), (0, 110, 830, 420)):
        assert not ImageChops.difference(returned.crop(area), entered.crop(area)).getbbox()


def returning_loader(machine, files, disks=1):
    """Disks, beside ./run's empty USB drive, whose loaders do as `files` say (see
    tests/qemu/programs/returning_loader) and return, one after the other; POST then enters the
    setup."""
    loader = (BUILD / "returning_loader.efi").read_bytes()
    for disk in range(disks):
        machine.add_disk(f"RETURNS{disk + 1}", {DEFAULT_LOADER: loader, **files})
    machine.add_run_s_usb_drive()
    machine.power_on()
    for _ in range(disks):
        machine.wait_for_log("returning loader: returns")
    machine.wait_for_log(SETUP_ENTERED)
    return machine.settle().screenshot()


# A firmware file's header, and where in it its 24-bit size lies.
FILE_HEADER_BYTES = 24
FILE_SIZE_AT = 20


def volume_with_its_files_moved(flash):
    """The flash's volume as a tool might write it back, valid and of the same size, with a pad file
    before the files, so that each lies elsewhere."""
    length, = struct.unpack_from("<Q", flash, 32)
    header_length, = struct.unpack_from("<H", flash, 48)
    extended_header_size = int.from_bytes(flash[header_length + 20:header_length + 23], "little")
    first = header_length + extended_header_size + (-extended_header_size % 8)
    # The files take the volume up to its last block, whose rest is erased: the pad takes what of
    # it there is, up to 512 bytes, and the files move by as much.
    end = first
    while end + FILE_HEADER_BYTES <= length:
        header = flash[end:end + FILE_HEADER_BYTES]
        if header == fv.ERASED * FILE_HEADER_BYTES:
            break
        size = int.from_bytes(header[FILE_SIZE_AT:FILE_SIZE_AT + 3], "little")
        end += size + (-size % 8)
    room = min(length - end, 512) // 8 * 8
    assert room >= FILE_HEADER_BYTES, "the volume has no room for a pad file"
    pad = fv.firmware_file("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", 0xF0,
                           [fv.ERASED * (room - FILE_HEADER_BYTES)])
    assert flash[length - len(pad):length] == fv.ERASED * len(pad)
    return flash[:first] + pad + flash[first:length - len(pad)]


def with_the_next_release(volume):
    """The volume with the release that follows its own in the file that names it."""
    at = volume.index(fv.guid(RELEASE_FILE)) + 28
    size = int.from_bytes(volume[at - 4:at - 1], "little") - 4
    version, date = volume[at:at + size].split(b" ")
    following = str(int(version) + 1).encode()
    assert len(following) == len(version)
    return volume[:at] + following + b" " + date + volume[at + size:]


def assert_drawn_as_a_fresh_setup(machine, returned):
    assert "cannot be read again" not in machine.log()
    machine.power_off()
    entered = machine.enter_setup().screenshot()
    # Without the clock; the release is on the page.
    for area in ((0, 0, 1024, 40), (0, 110, 830, 420)):
        assert not ImageChops.difference(returned.crop(area), entered.crop(area)).getbbox()


# A loader that fails may leave pages allocated where the flash volume's copy lay while it ran.
# A second one then runs while the board reads the copy, which it gives back and reads again too.
def test_the_setup_entered_after_loaders_that_held_memory_have_returned_is_drawn_whole(machine):
    returned = returning_loader(machine, {"hold": b""}, disks=2)
    assert "cannot be read again" not in machine.log()
    copies = re.findall(r"flash: the copy at (\w+), (\d+) bytes, is given back", machine.log())
    held = re.findall(r"returning loader: holds (\w+): Success", machine.log())
    assert len(copies) == len(held) == 2
    (copy, size), address = copies[0], held[0]
    assert int(copy, 16) <= int(address, 16) < int(copy, 16) + int(size)
    assert len(re.findall("flash: the copy is read again", machine.log())) == 2
    assert_drawn_as_a_fresh_setup(machine, returned)


# A tool may write the flash and return; the setup then reads what the flash holds, which a fresh
# start reads as well.
def test_the_setup_entered_after_a_tool_rewrote_the_flash_is_drawn_whole(machine):
    moved = with_the_next_release(volume_with_its_files_moved(machine.state.flash.read_bytes()))
    returned = returning_loader(machine, {"flash.bin": moved})
    assert "returning loader: wrote" in machine.log()
    assert_drawn_as_a_fresh_setup(machine, returned)


# A write that stopped half-way leaves a cut volume, which is not read: the setup runs without what
# it holds.
def test_a_tool_that_left_the_flash_cut_leaves_a_setup_without_its_volume(machine):
    flash = machine.state.flash.read_bytes()
    length, = struct.unpack_from("<Q", flash, 32)
    half = length // 2 // fv.BLOCK_SIZE * fv.BLOCK_SIZE
    cut = flash[:half] + fv.ERASED * (length - half)
    returned = returning_loader(machine, {"flash.bin": cut})
    returned.save(machine.state.folder / "cut.png")
    assert "flash: the volume on the medium is damaged" in machine.log()
    # Its pictures are missing in the easy mode too.
    machine.press("f7").settle().screenshot(machine.state.folder / "cut_easy_mode.png")
    machine.press("f7").settle().press("esc").settle()


def test_a_machine_too_small_for_the_setup_says_so_and_boots_on(machine):
    machine.add_boot_disk("FIRST")
    machine.qemu_arguments += ["-m", "96"]
    machine.power_on().press_during_post("delete").wait_for_console("not enough memory to enter Setup")
    machine.send_key("enter")
    assert machine.wait_for_boot() == "FIRST"


# Debian's kernel needs 64 MiB in one piece besides its file and image, which the platform places
# by what the firmware holds: the front end must not take the room that the stock firmware leaves.
# The machine is the one that ./run makes, with its empty USB drive, where the stock firmware alone
# boots.
def test_debian_s_kernel_boots_every_time_on_a_machine_of_160_mib(folder):
    assert linux_boots(folder, 10, 160) == 10


# What the setup gives back for a boot, its pictures and screens, must not leave pool pages strewn
# over the room that it held, nor may what it keeps through the boot lie in the run beside the
# largest, where the kernel's file goes: on the smallest machine where a plain power-on starts the
# kernel every time, a boot from the setup's boot menu must too.
def test_debian_s_kernel_boots_from_the_setup_on_a_machine_of_160_mib(folder):
    assert linux_boots_from_setup(folder, 6, 160) == 6


# Below that, Debian's kernel finds no such run and its loader crashes or hangs in the platform's
# code with the stock firmware alone as well. The front end must still hand it the machine and
# take no part in its end: every boot of ours ends as one of the stock firmware's on the same disk.
def test_where_debian_s_kernel_lacks_memory_the_front_end_ends_as_the_stock_firmware(folder):
    ours, stock = linux_endings(folder, 144, ours=10, stock=3)
    assert Ending.FRONT_END not in ours
    assert set(ours) <= set(stock) | {Ending.INIT}


# A kernel booted from the setup's start page is left about what a plain power-on leaves it: the
# setup's widgets, pictures and fonts, its advanced frame and its easy-mode page are freed before
# the option starts, with the image cache, and its files were read in place, so the firmware keeps
# no copy of them. While the setup runs, its small blocks come from arenas of the heap's own, not
# from the firmware's pool; at the boot the screen's arena, beside the largest free run, goes back
# whole, and what outlives the boot (the parsed forms, the variable caches, the start page's nodes)
# lies together in the other, at the lowest free place. Measured at 256 MiB, plain boots of one
# machine are left 137,020 to 137,490 KiB, so two differ by up to 450 KiB. A boot from the start
# page, the easy mode's F8 or a boot override row is left 136,664 to 136,740 KiB, 300 to 760 below
# the higher of two plain boots, and what the firmware holds for itself then lies in 36 to 46
# pieces, against 14 to 16 after a plain power-on. With those blocks taken from the pool, strewn
# over its pages, the start page's boot was left some 1,000 KiB less, in 90 to 96 pieces, which a
# Linux kernel's early table of 128 reserved runs took without growing; with the caches strewn as
# well there were 127 to 129, the table had to grow there, and by chance failed to in about one
# boot of three, which cost 2 MiB more. Without the setup taken down, a boot from the start page or
# F8 is left 19 to 25 MiB less than a plain one. The POST's boot menu comes before the setup's
# pages: 137,236 to 137,592 KiB, in 21 to 23 pieces. Leaving the setup without saving frees its
# pages, the easy-mode page, the pictures and the glyph widths as a boot from it does, and POST
# boots on: 136,840 to 136,844 KiB, in 37 to 39 pieces; while the pictures outlived the setup, 8
# MiB less. The bounds leave some 250 KiB and a few pieces above what was measured, for the
# kernel's own figure moves with where it is placed.
def test_a_boot_from_the_setup_leaves_the_kernel_the_memory_of_a_plain_boot(folder):
    boots = kernel_memories(folder, 256, [(Way.PLAIN, 0), (Way.PLAIN, 1), (Way.SETUP, 0),
                                          (Way.FRAME, 0), (Way.BOOT_OVERRIDE, 0),
                                          (Way.POST_MENU, 0), (Way.LEAVE, 0)])
    plain, again, from_setup, from_frame, from_override, from_post_menu, from_leave = [
        boot.available for boot in boots]
    # A plain boot's map has pieces too: a kernel that lists none counts nothing here.
    assert boots[0].boot_services_pieces > 0
    for from_the_setup in boots[2:5] + boots[6:]:
        assert from_the_setup.boot_services_pieces <= 64
    assert boots[5].boot_services_pieces <= 32
    assert abs(plain - again) <= 512
    assert max(plain, again) - from_setup <= 1024
    assert max(plain, again) - from_frame <= 1024
    assert max(plain, again) - from_override <= 1024
    assert max(plain, again) - from_post_menu <= 768
    assert max(plain, again) - from_leave <= 1024
    # What the firmware and the driver hold as the option starts, by the board's log: measured, 292
    # to 380 KiB more after a boot from the setup (556 with its blocks in the pool), 44 to 64 after
    # the POST menu's and 204 to 216 after leaving the setup (8,300 while the pictures outlived it,
    # and the largest run was 7.5 MiB shorter). The largest run is just as long after every way,
    # and the one beside it, where Debian's kernel puts its file, 0 to 230 KiB shorter than a plain
    # boot's 16,880 to 17,050 KiB (8,220 to 9,660 with the setup's blocks in the pool, too short at
    # 160 MiB).
    for boot in boots[2:]:
        assert boot.largest_free_run >= boots[0].largest_free_run - 64
        assert boot.second_free_run >= boots[0].second_free_run - 512
    for boot, bound in zip(boots[2:], (640, 640, 640, 256, 512)):
        assert boots[0].free - boot.free <= bound
