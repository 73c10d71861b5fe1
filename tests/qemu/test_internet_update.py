"""The update over the internet, against a real name server, DHCP server and web server."""

import random
import subprocess
import time

import pytest
from PIL import ImageChops

from harness import concentrator
from harness.internet_update import (INDEX, NO_DOWNLOAD, NO_INDEX, NO_LINK, NO_SERVER,
                                     accept_download, connect_by_dhcp, connect_by_fixed_address,
                                     connect_by_pppoe, expect_failure, offer, open_network_page,
                                     start_again)
from harness.network import ROUTER, Network
from harness.setup import wait_for_dialog
from harness.updater import signed_image, wait_for_version
from image import signing

CRC_OFFSET = 14
# In the progress box: the line of the percentage, or of what has come in, and the bar.
RECEIVED_LINE = (300, 395, 700, 430)
BAR = (300, 450, 700, 480)


@pytest.fixture
def network(machine):
    machine.add_usb_drive()
    with Network(machine) as network:
        yield network


def archive(network, image):
    (network.folder / "NEW.CAP").write_bytes(image)
    (network.folder / "new.zip").unlink(missing_ok=True)
    subprocess.run(["zip", "-q", "new.zip", "NEW.CAP"], cwd=network.folder, check=True)
    return (network.folder / "new.zip").read_bytes()


@pytest.mark.parametrize("link", ["dhcp", "pap", "chap"])
def test_an_image_is_downloaded_copied_and_flashed(machine, network, link):
    image = signed_image(4100)
    machine.usb_drives[0].write("NEW.CAP", signed_image(4050))
    offer(network, archive(network, image))
    network.start_name_server(with_dhcp=link == "dhcp")
    network.start_web_server()
    open_network_page(machine)
    if link == "dhcp":
        connect_by_dhcp(machine)
    else:
        network.start_access_concentrator(link)
        connect_by_pppoe(machine)
    wait_for_dialog(accept_download(machine), "Do you really want to update BIOS?")
    if link != "dhcp":
        frames = list(concentrator.read_capture(network.folder / "link.pcap"))
        assert not {frame[12:14] for frame in frames} & {b"\x08\x00", b"\x08\x06"}
        assert 1500 < max(map(len, frames)) <= 1514
        assert "secret" not in machine.log() and "73 65 63" not in machine.log()

    assert wait_for_version(machine.press("enter")) == 4100
    machine.power_off()
    assert machine.usb_drives[0].files() == ["NEW.CAP"]
    assert machine.usb_drives[0].read("NEW.CAP") == image


@pytest.mark.parametrize("link", ["dhcp", "pap", "chap"])
def test_ordinary_servers_as_they_come_serve_a_whole_update(machine, network, link):
    """Debian's Apache compresses text, and Debian's pppoe-server offers no service by the name
    that the client asks for first."""
    offer(network, archive(network, signed_image(4100)))
    network.start_name_server(with_dhcp=link == "dhcp")
    network.start_apache()
    headers, _ = network.fetch(INDEX, **{"Accept-Encoding": "gzip, deflate"})
    assert headers["Content-Encoding"] == "gzip"
    if link != "dhcp":
        network.start_pppoe_server(link)
    open_network_page(machine)
    if link == "dhcp":
        connect_by_dhcp(machine)
    else:
        connect_by_pppoe(machine)
    wait_for_dialog(accept_download(machine), "Do you really want to update BIOS?")
    assert wait_for_version(machine.press("enter")) == 4100
    assert "identity" in network.log("access")
    if link != "dhcp":
        assert "no offer of service BIOS, asking for any service" in machine.log()


def test_an_archive_that_a_program_writes_comes_in_chunks_and_is_flashed(machine, network, folder):
    """As from a download script or a proxy: Apache has no length to send, and sends chunks. The
    progress box then tells how much has come in."""
    offer(network, b"", "cgi")
    zipped = archive(network, signed_image(4100))
    network.publish_program("/cgi/new.zip", zipped)
    network.start_name_server(with_dhcp=True)
    network.start_apache()
    headers, body = network.fetch("/cgi/new.zip")
    assert headers["Transfer-Encoding"] == "chunked" and "Content-Length" not in headers
    assert body == zipped
    # Slow enough to be watched: about ten seconds.
    network.limit_rate(f"{len(zipped) * 8 // 10}bit")
    accept_download(connect_by_dhcp(open_network_page(machine)))

    received = r'Setup: download progress "(\d+)\.(\d) MB received"'
    first = machine.wait_for_log(received)
    shown = machine.screenshot(folder / "received.png")
    later = machine.wait_for_log(received)
    assert (int(later[1]), int(later[2])) > (int(first[1]), int(first[2]))
    # The line under the message changes, and the bar stays empty.
    changed = machine.wait_for_change(shown, RECEIVED_LINE)
    changed.save(folder / "more_received.png")
    assert not ImageChops.difference(changed.crop(BAR), shown.crop(BAR)).getbbox()

    wait_for_dialog(machine, "Do you really want to update BIOS?")
    assert wait_for_version(machine.press("enter")) == 4100


def download_over_a_slow_pppoe_link(machine, network, image):
    """Starts the download of `image` over Debian's pppoe-server at 400 kbit/s."""
    offer(network, archive(network, image))
    network.start_name_server(with_dhcp=False)
    network.start_web_server()
    network.start_pppoe_server("pap")
    network.limit_rate("400kbit")
    accept_download(connect_by_pppoe(open_network_page(machine))).wait_for_log("MediaDataSize")
    # Well into the body, which takes about a minute.
    time.sleep(10)


@pytest.mark.parametrize("seconds", [10, 20])
def test_a_link_that_drops_for_a_while_in_mid_download_carries_the_update_on(machine, network,
                                                                              seconds):
    """The server's retransmissions back off: after 20 seconds, the next may come 35 after the
    last segment that passed."""
    download_over_a_slow_pppoe_link(machine, network, signed_image(4100))
    network.break_link()
    time.sleep(seconds)
    network.mend_link()
    wait_for_dialog(machine, "Do you really want to update BIOS?")
    assert "cut short" not in machine.log()
    assert wait_for_version(machine.press("enter")) == 4100


def test_a_server_that_is_gone_is_reported_within_a_minute_and_a_retry_then_works(machine,
                                                                                   network):
    download_over_a_slow_pppoe_link(machine, network, signed_image(4100))
    network.break_link()
    broken = time.monotonic()
    expect_failure(machine, NO_DOWNLOAD)
    assert time.monotonic() - broken < 60
    assert "HTTP body cut short" in machine.log()

    # The retry is about the server, not the modem: over the slow link alone its download takes a
    # minute, and more than two on a busy host.
    network.mend_link()
    network.lift_rate_limit()
    wait_for_dialog(accept_download(connect_by_pppoe(start_again(machine))),
                    "Do you really want to update BIOS?")
    assert wait_for_version(machine.press("enter")) == 4100


def test_a_name_server_that_never_answers_arp_gives_way_to_the_fallback(machine, network):
    network.start_name_server(with_dhcp=True)
    network.start_web_server()
    offer(network, b"")
    connect_by_fixed_address(open_network_page(machine), "198.51.100.10", "255.255.255.0", ROUTER,
                             "198.51.100.99")
    machine.wait_for_log("Setup: network offers .*/new.zip")
    assert "query[A] upload.tavo.test from 198.51.100.10" in network.log("dnsmasq")


def test_a_dead_network_or_server_and_a_wrong_password_are_reported(machine, network):
    network.start_access_concentrator("pap")
    open_network_page(machine)
    started = time.monotonic()
    expect_failure(connect_by_dhcp(machine), NO_LINK)
    assert time.monotonic() - started > 10

    expect_failure(connect_by_pppoe(start_again(machine), "wrong"), NO_SERVER)
    machine.wait_until(lambda: "terminated" in network.log("concentrator"), "the session's end")

    network.stop("concentrator")
    network.start_name_server(with_dhcp=True)
    expect_failure(connect_by_dhcp(start_again(machine)), NO_SERVER)

    network.start_web_server()
    expect_failure(connect_by_dhcp(start_again(machine)), NO_INDEX)


def test_a_bad_download_writes_and_starts_nothing(machine, network, folder):
    network.start_name_server(with_dhcp=True)
    network.start_web_server()
    factory_flash = machine.state.flash.read_bytes()
    earlier = signed_image(4050)
    machine.usb_drives[0].write("NEW.CAP", earlier)

    # The progress bar moves, and then the server goes away.
    offer(network, random.Random(1).randbytes(1 << 20), "slow")
    accept_download(connect_by_dhcp(open_network_page(machine))).wait_for_log("MediaDataSize")
    progress_box = (200, 300, 824, 500)
    machine.wait_for_change(machine.screenshot(), progress_box)
    machine.wait_for_change(machine.screenshot(folder / "progress.png"), progress_box)
    network.stop("nginx")
    expect_failure(machine, NO_DOWNLOAD)

    network.start_web_server()
    damaged = bytearray(archive(network, signed_image(4100)))
    damaged[CRC_OFFSET] ^= 1
    offer(network, damaged)
    expect_failure(accept_download(connect_by_dhcp(start_again(machine))), NO_DOWNLOAD)
    assert "Check CRC32 error" in machine.log()
    assert machine.usb_drives[0].files() == ["NEW.CAP"]
    assert machine.usb_drives[0].read("NEW.CAP") == earlier

    signing.create_key_if_absent(folder / "stranger.pem")
    offer(network, archive(network, signed_image(4100, key=folder / "stranger.pem")))
    wait_for_dialog(accept_download(connect_by_dhcp(start_again(machine))), "LumoFlash")
    assert "The image's signature is not valid." in machine.log()
    assert "image flash_driver" not in machine.log()
    machine.power_off()
    assert machine.state.flash.read_bytes() == factory_flash
