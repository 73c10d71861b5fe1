"""The steps of an update over the internet."""

from harness.setup import wait_for_page
from harness.updater import open_updater

INDEX = "/pub/TAVO/mb/idx/AM4/private/HALOX-K720M-R.idx"
NO_LINK, NO_SERVER, NO_INDEX, NO_DOWNLOAD = range(4)
INTERNET_BUTTON = (120, 244)


def offer(network, content, folder="pub"):
    releases = ((4010, "old"), (4100, "new"), (4050, "older"))
    network.publish(INDEX, "".join(
        f"<version>{version}\r\n<release-date>14/11/2025\r\n<path>\\{folder}\\{name}.zip\r\n"
        for version, name in releases).encode())
    network.publish(f"/{folder}/new.zip", content)


def open_network_page(machine):
    open_updater(machine.enter_setup()).press("right", "enter", "enter")
    return wait_for_page(machine, "network connection")


def connect_by_dhcp(machine):
    return machine.press("enter", "enter")


def connect_by_pppoe(machine, password="secret"):
    machine.press("right", "enter", "enter").type("user").press("down").type(password)
    return machine.settle().click(700, 550)


def connect_by_fixed_address(machine, station, mask, gateway, name_server):
    machine.press("right", "right", "enter", "enter")
    for address in (station, mask, gateway, name_server):
        for octet in address.split("."):
            machine.type(octet).press("tab")
    return machine.settle().click(700, 550)


def accept_download(machine):
    machine.wait_for_log("Setup: network offers .*/new.zip")
    return machine.settle().press("enter")


def expect_failure(machine, kind):
    assert int(machine.wait_for_log(r"Setup: network message (\d)")[1]) == kind
    return machine.settle()


def start_again(machine):
    """From a message of the network page, through the updater's internet button."""
    wait_for_page(machine.press("enter"), "flash updater")
    return wait_for_page(machine.click(*INTERNET_BUTTON), "network connection")
