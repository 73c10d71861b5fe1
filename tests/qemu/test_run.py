"""./run, started as a user would start it."""

import hashlib
import os
import re
import shutil
import socket
import struct
import subprocess
import time
import uuid

import pytest

from harness import BUILD, GLOBAL, ROOT, Disk
from harness.certificates import new_certificate
from harness.crash import describe_crash
from harness.machine import BOARD_STARTED, POST_STARTED, TIMEOUT, end_process
from harness.nvram import Nvram
from harness.qmp import Qmp
from qemu import trusted_signers
from qemu.state import STOCK_VARIABLES, State

AUTHENTICATED = 0x27  # Secure Boot's variables: non-volatile, runtime, time-based authentication.
IMAGE_SECURITY = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"


@pytest.mark.parametrize("arguments", [["--frobnicate"], ["--disk", "absent.img"], ["--usb"]])
def test_a_bad_option_gets_one_line(folder, arguments):
    result = subprocess.run([ROOT / "run", *arguments], cwd=folder, capture_output=True, text=True)
    assert result.returncode != 0
    assert re.fullmatch(r"run: .*\n", result.stdout + result.stderr)


def log_tails(folder):
    """The ends of the machine's logs, for a failure that cannot be run again at will."""
    return "\n".join(f"--- {log.name} ends:\n{log.read_text('latin-1')[-1500:]}"
                     for log in sorted(folder.glob("*.log")))


def wait_for_text(path, pattern, process):
    deadline = time.monotonic() + TIMEOUT
    text = ""
    while not (match := re.search(pattern, text)):
        assert not describe_crash(text)
        assert process.poll() is None and time.monotonic() < deadline, \
            f"no {pattern} in {path}\n{log_tails(path.parent)}"
        time.sleep(0.05)
        text = path.read_text("latin-1") if path.exists() else ""
    return match


def test_two_machines_boot_side_by_side_from_any_folder(folder):
    Disk.create_bootable(folder / "own, disk.img", "OWN")
    runs = {"SWIFT SSD": ["--state", "SWIFT SSD"],
            "OWN": ["--state", "OWN", "--disk", "own, disk.img", "--", "-m", "256"]}
    processes = {}
    try:
        for label, arguments in runs.items():
            with open(folder / f"{label}.txt", "w") as output:
                processes[label] = subprocess.Popen([ROOT / "run", "--headless", *arguments],
                                                    cwd=folder, stdout=output, stderr=output)
        addresses = set()
        for label, process in processes.items():
            addresses.add(wait_for_text(folder / f"{label}.txt", r"127\.0\.0\.1:\d+", process)[0])
            wait_for_text(folder / label / "debug.log", f"booted from {label}", process)
        assert len(addresses) == 2

        again = subprocess.run([ROOT / "run", "--state", "OWN"], cwd=folder, capture_output=True,
                               text=True, timeout=TIMEOUT)
        assert again.returncode != 0 and "another machine is using" in again.stderr
    finally:
        for process in processes.values():
            end_process(process)


def replace_db(folder):
    """Keys of the user's own, with a db that holds their certificate alone, as many guides do."""
    State(folder).prepare()
    nvram = Nvram(State(folder).variables)
    for name, vendor in (("PK", GLOBAL), ("KEK", GLOBAL), ("db", IMAGE_SECURITY)):
        certificate = new_certificate(folder, name, der=True)
        nvram.set(name, trusted_signers.signature_list(certificate), vendor, AUTHENTICATED)


def start_from_a_template_with_other_keys(folder):
    folder.mkdir()
    shutil.copyfile(STOCK_VARIABLES.with_name("OVMF_VARS_4M.ms.fd"), folder / "vars.fd")


def powered_on(folder, state, output, *arguments):
    """./run, once it has started QEMU; and what it said."""
    with open(output, "w") as written:
        process = subprocess.Popen([ROOT / "run", "--headless", "--state", state, *arguments],
                                   cwd=folder, stdout=written, stderr=written)
    wait_for_text(output, r"127\.0\.0\.1:\d+", process)
    return process, output.read_text()


@pytest.mark.parametrize("lock_out", [replace_db, start_from_a_template_with_other_keys])
def test_run_warns_of_a_db_that_locks_the_board_out_and_can_trust_the_build(folder, lock_out):
    state = folder / "machine"
    lock_out(state)
    nvram = Nvram(state / "vars.fd")
    theirs = nvram.get("db", IMAGE_SECURITY)
    process, said = powered_on(folder, state, folder / "locked.txt")
    try:
        warning = said.find("run: Secure Boot is on")
        assert 0 <= warning < said.index("Powering on"), said
        assert "./run --trust-build" in said[warning:]
        # The stock boot manager alone: it refuses the disks' unsigned loaders, and the board never
        # started.
        wait_for_text(state / "console.log", "Access Denied", process)
        assert BOARD_STARTED not in (state / "debug.log").read_text("latin-1")
    finally:
        end_process(process)

    trusted = subprocess.run([ROOT / "run", "--trust-build", "--state", state], cwd=folder,
                             capture_output=True, text=True, timeout=TIMEOUT)
    assert trusted.returncode == 0, trusted.stderr
    # Appended: the keys that were there stay, and Secure Boot stays on.
    ours = trusted_signers.signature_list((BUILD / "firmware.der").read_bytes())
    assert nvram.get("db", IMAGE_SECURITY) == theirs + ours
    assert trusted_signers.secure_boot_enforced(state / "vars.fd")

    process, said = powered_on(folder, state, folder / "trusted.txt")
    try:
        assert "Secure Boot" not in said
        wait_for_text(state / "debug.log", POST_STARTED, process)
    finally:
        end_process(process)


_X509_SHA256 = uuid.UUID("3BD2A492-96C0-4079-B420-FCF98EF103ED")


def hash_list(certificate):
    """One signature list that forbids the certificate by the SHA-256 of its to-be-signed part,
    revoked at any time (a time of zeros)."""
    signed = trusted_signers.to_be_signed(certificate)
    entry = uuid.uuid4().bytes_le + hashlib.sha256(signed).digest() + bytes(16)
    return struct.pack("<16sIII", _X509_SHA256.bytes_le, 28 + len(entry), 0, len(entry)) + entry


def forbid_the_build(folder, forbidden_list):
    """Keys of the user's own, and the build's certificate in dbx as well as in db, as a revocation
    leaves them."""
    State(folder).prepare()
    nvram = Nvram(State(folder).variables)
    for name in ("PK", "KEK"):
        certificate = new_certificate(folder, name, der=True)
        nvram.set(name, trusted_signers.signature_list(certificate), GLOBAL, AUTHENTICATED)
    nvram.set("dbx", forbidden_list((BUILD / "firmware.der").read_bytes()), IMAGE_SECURITY,
              AUTHENTICATED)


# A revocation lists the certificate itself or the hash of its to-be-signed part; the firmware
# refuses the build on either.
@pytest.mark.parametrize("forbidden_list", [trusted_signers.signature_list, hash_list],
                         ids=["certificate", "hash"])
def test_run_warns_of_a_dbx_that_forbids_the_build_and_trust_build_says_it_cannot_mend_that(
        folder, forbidden_list):
    state = folder / "machine"
    forbid_the_build(state, forbidden_list)
    process, said = powered_on(folder, state, folder / "forbidden.txt")
    try:
        warning = said.find("run: Secure Boot is on, and the dbx")
        assert 0 <= warning < said.index("Powering on"), said
        assert f"deleting {state}" in said[warning:]
        wait_for_text(state / "console.log", "Access Denied", process)
        assert BOARD_STARTED not in (state / "debug.log").read_text("latin-1")
    finally:
        end_process(process)

    before = (state / "vars.fd").read_bytes()
    trusted = subprocess.run([ROOT / "run", "--trust-build", "--state", state], cwd=folder,
                             capture_output=True, text=True, timeout=TIMEOUT)
    assert trusted.returncode != 0
    assert re.fullmatch(r"run: .*takes nothing out of dbx.*\n", trusted.stderr), trusted.stderr
    assert f"delete {state}" in trusted.stderr
    assert (state / "vars.fd").read_bytes() == before


@pytest.mark.parametrize("option", ["-vga", "--vga"], ids=["one_dash", "two_dashes"])
def test_a_machine_without_a_display_boots_on(folder, option):
    Disk.create_bootable(folder / "own.img", "OWN")
    state = folder / "machine"
    process, _ = powered_on(folder, state, folder / "said.txt", "--disk", "own.img", "--qmp",
                            "qmp.sock", "--", option, "none")
    try:
        log = wait_for_text(state / "debug.log", "booted from OWN", process).string
        # The front end booted it: the stock firmware alone would boot the disk as well.
        assert POST_STARTED in log[:log.index("booted from OWN")], log
        # Through the folder, since a socket's path is short.
        folder_fd = os.open(folder, os.O_RDONLY)
        with socket.socket(socket.AF_UNIX) as connection:
            connection.connect(f"/proc/self/fd/{folder_fd}/qmp.sock")
            os.close(folder_fd)
            with pytest.raises(RuntimeError, match="no console"):
                Qmp(connection).execute("screendump", filename=str(folder / "screen.ppm"))
    finally:
        end_process(process)
