"""The folder that holds what a machine keeps between two runs, and its logs."""

import hashlib
import os
import shutil
from pathlib import Path

from qemu import trusted_signers

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("HALOX_BUILD") or ROOT / "build" / "firmware")
CERTIFICATE = BUILD / "firmware.der"  # Of the key that signs the board's program and the driver.

STOCK_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
STOCK_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")


class State:
    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.variables = self.folder / "vars.fd"
        self.flash = self.folder / "flash.img"
        self.debug_log = self.folder / "debug.log"
        self.console_log = self.folder / "console.log"

    def prepare(self):
        """Makes what is absent. The flash medium is also renewed when the build has changed, but
        not otherwise: an update that was flashed inside the machine stays."""
        self.folder.mkdir(parents=True, exist_ok=True)
        if not self.variables.exists():
            shutil.copyfile(STOCK_VARIABLES, self.variables)
            if CERTIFICATE.exists():
                trusted_signers.enrol(self.variables, CERTIFICATE.read_bytes())

        built = (BUILD / "flash.img").read_bytes()
        build_id = hashlib.sha256(built).hexdigest()
        origin = self.folder / "flash.origin"
        if not (self.flash.exists() and origin.exists() and origin.read_text() == build_id):
            self.flash.write_bytes(built)
            origin.write_text(build_id)
