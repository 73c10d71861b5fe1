"""Drives the reference machine in QEMU. Start at machine.py."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))

from harness.machine import Machine, MachineError  # noqa: E402
from harness.nvram import BOARD, GLOBAL, PASSWORDS, SETUP  # noqa: E402
from qemu.disks import DEFAULT_LOADER, Disk  # noqa: E402
from qemu.state import BUILD, ROOT  # noqa: E402

__all__ = ["BOARD", "BUILD", "DEFAULT_LOADER", "Disk", "GLOBAL", "Machine", "MachineError",
           "PASSWORDS", "ROOT", "SETUP"]
