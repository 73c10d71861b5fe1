"""./run, started as a user would start it."""

import re
import subprocess
import time

import pytest

from harness import ROOT, Disk
from harness.crash import describe_crash
from harness.machine import TIMEOUT, end_process


@pytest.mark.parametrize("arguments", [["--frobnicate"], ["--disk", "absent.img"], ["--usb"]])
def test_a_bad_option_gets_one_line(folder, arguments):
    result = subprocess.run([ROOT / "run", *arguments], cwd=folder, capture_output=True, text=True)
    assert result.returncode != 0
    assert re.fullmatch(r"run: .*\n", result.stdout + result.stderr)


def wait_for_text(path, pattern, process):
    deadline = time.monotonic() + TIMEOUT
    text = ""
    while not (match := re.search(pattern, text)):
        assert not describe_crash(text)
        assert process.poll() is None and time.monotonic() < deadline, f"no {pattern} in {path}"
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
