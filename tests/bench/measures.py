"""One run of each measure. Each gets an empty folder for its machines."""

import random
import re
import statistics
import subprocess
import sys

from harness import BUILD, ROOT, SETUP, Machine
from harness import internet_update as update
from harness.linux_guest import INIT_STARTED, add_linux_disk, start_linux
from harness.machine import BOARD_STARTED, end_process
from harness.network import Network
from harness.setup import (open_menu, open_start_page_boot_menu, open_under_advanced,
                           wait_for_form, wait_for_page)
from harness.updater import signed_image
from kernel_memory import KERNEL_OPTIONS, available_kib
from qemu.command import machine_command
from timeline import Timeline
from tour import tour_all_pages

KIB, MIB = 1 << 10, 1 << 20
KEY_TAKEN, IDLE = "input: key taken", "input: idle"
PAINTED, BOOTED = "probe: painted", "booted from"


def add_probe(machine, name):
    """One of programs/, which the board then starts before the driver."""
    machine.add_disk("PROBE", {f"{name}.efi": (BUILD / f"{name}.efi").read_bytes()})
    machine.switches.append(f"early_program={name}")


def board_entry(timeline):
    """The yardstick for the host's speed."""
    return timeline.time(timeline.first(BOARD_STARTED))


def time_to_frame(timeline, cause):
    """From the last key up to the line `cause`, until all that follows it has been painted."""
    idle = timeline.first(IDLE, timeline.first(PAINTED, cause))
    return timeline.between(timeline.last(KEY_TAKEN, cause + 1), timeline.last(PAINTED, idle))


def time_to_boot(machine, with_board):
    command = machine_command(machine.state, [disk.path for disk in machine.disks], [],
                              further=["-display", "none"], with_board=with_board)
    with (Timeline(machine) as timeline,
          subprocess.Popen(command, stderr=subprocess.DEVNULL) as qemu):
        try:
            machine.wait_until(lambda: timeline.all(BOOTED), "the disk's program")
        finally:
            end_process(qemu)
    return timeline.time(timeline.first(BOOTED))


def boot_ratio(folder):
    ours, stock = Machine(folder / "ours"), Machine(folder / "stock")
    # The first boot of each fills its NVRAM, and does not count.
    for machine in ours, stock:
        machine.add_boot_disk("ALPHA")
        time_to_boot(machine, with_board=machine is ours)
    ours.nvram.patch("PostTimeout", SETUP, {0: 0})
    return time_to_boot(ours, with_board=True) / time_to_boot(stock, with_board=False)


def setup_open(folder):
    with Machine(folder) as machine, Timeline(machine) as timeline:
        add_probe(machine, "frame_probe")
        machine.power_on().press_during_post("delete")
        wait_for_page(machine, "advanced mode").wait_for_log(PAINTED)
        machine.press("down").settle()
    shown = timeline.first("Setup: page advanced mode")
    return time_to_frame(timeline, shown) / board_entry(timeline)


def key_to_frame(folder):
    presses = 5
    with Machine(folder) as machine, Timeline(machine) as timeline:
        add_probe(machine, "frame_probe")
        open_menu(machine.enter_setup(), "Advanced")
        machine.wait_until(lambda: machine.screenshot() == machine.settle().screenshot(),
                           "the slide to end")
        for _ in range(presses):
            machine.press("down").settle()
    keys = timeline.all(KEY_TAKEN)[-presses:]
    return statistics.median(time_to_frame(timeline, key) for key in keys) / board_entry(timeline)


def rows_scaling(folder):
    with Machine(folder) as machine, Timeline(machine) as timeline:
        add_probe(machine, "frame_probe")
        machine.add_program("long_forms")
        open_under_advanced(machine.enter_setup(), "Long Forms")
        wait_for_form(machine.press("end", "up").settle().press("enter"), "30 Rows")
        wait_for_form(machine.press("esc", "end").settle().press("enter"), "300 Rows")
    short, long = (time_to_frame(timeline, timeline.first(f'Setup: form "{rows} Rows"'))
                   for rows in (30, 300))
    return long / short


def download_scaling(folder):
    with Machine(folder) as machine, Network(machine) as network, Timeline(machine) as timeline:
        machine.add_usb_drive()
        network.start_name_server(with_dhcp=True)
        network.start_web_server()
        update.open_network_page(machine)
        for megabytes in 8, 16:
            # No archive, so it is refused once it is there and nothing gets flashed.
            update.offer(network, random.randbytes(megabytes * MIB))
            update.accept_download(update.connect_by_dhcp(machine))
            update.start_again(update.expect_failure(machine, update.NO_DOWNLOAD))
    short, long = (timeline.between(timeline.last("MediaDataSize", end), end)
                   for end in timeline.all("zipRomSize"))
    return long / short


def linux_memory_kib(machine, with_board):
    """What Debian's kernel counts as available when the disk's loader has started it."""
    with start_linux(machine, 256, with_board) as qemu:
        try:
            machine.wait_for_console(INIT_STARTED)
        finally:
            end_process(qemu)
    return available_kib(machine.state.console_log.read_text("latin-1"))


def held_at_boot_mib(folder):
    ours, stock = Machine(folder / "ours"), Machine(folder / "stock")
    for machine in ours, stock:
        add_linux_disk(machine, kernel_options=KERNEL_OPTIONS)
    return (linux_memory_kib(stock, with_board=False) - linux_memory_kib(ours, with_board=True)) / KIB


def setup_pool_at_boot_mib(folder):
    """What the driver still holds of the pool when a disk starts from the setup's start page."""
    with Machine(folder) as machine:
        add_probe(machine, "pool_probe")
        machine.add_boot_disk("ALPHA")
        open_start_page_boot_menu(machine).press("enter")
        return int(machine.wait_for_log(r"probe: pool at boot (\d+)")[1]) * KIB / MIB


def peak_pool_mib(folder):
    with Machine(folder) as machine:
        add_probe(machine, "pool_probe")
        machine.add_boot_disk("ALPHA")
        machine.add_usb_drive()
        tour_all_pages(machine.enter_setup())
        return int(re.findall(r"probe: pool (\d+)", machine.log())[-1]) * KIB / MIB


def idle_growth_kib(_):
    subprocess.run([ROOT / "tools/build", "random", "idle_growth"], stdout=sys.stderr, check=True)
    return int(subprocess.check_output([ROOT / "build/random/idle_growth"]).split()[-1]) / KIB


def driver_mib(_):
    return (BUILD / "driver.efi").stat().st_size / MIB


def image_mib(_):
    return len(signed_image(version=9999)) / MIB
