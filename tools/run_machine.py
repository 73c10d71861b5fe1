"""Builds the firmware and powers the machine on in QEMU: in a window, or, with no display, on a
loopback VNC address that is printed. Missing Debian packages are installed first."""

import argparse
import fcntl
import os
import subprocess
import sys
from pathlib import Path

from qemu import trusted_signers, variable_store
from qemu.command import machine_command
from qemu.disks import Disk
from qemu.state import CERTIFICATE, ROOT, State

# File name (the drive's model name), volume label and size in MiB.
DEMONSTRATION_DISKS = [("TAVO_Swift_SSD", "SWIFT SSD", 512), ("TAVO_Vault_HDD", "VAULT HDD", 2048),
                       ("TAVO_Spare_HDD", "SPARE HDD", 1024)]


class OneLineParser(argparse.ArgumentParser):
    def error(self, message):
        self.exit(2, f"run: {message}\n")


def existing_image(text):
    if not os.path.isfile(text):
        raise argparse.ArgumentTypeError(f"no such image: {text}")
    return Path(text).resolve()


def parse_options(words):
    parser = OneLineParser(prog="./run", usage="%(prog)s [OPTION]... [-- QEMU-ARGUMENT...]",
                           description=__doc__, allow_abbrev=False)
    parser.add_argument("--state", metavar="DIR", type=Path, default=ROOT / "state",
                        help="holds the NVRAM (vars.fd), the flash medium and debug.log; made when "
                             "absent (default: state/ in the checkout)")
    parser.add_argument("--headless", action="store_true", help="open no window")
    parser.add_argument("--qmp", metavar="SOCKET", help="listen for QMP on this Unix socket")
    parser.add_argument("--disk", metavar="IMAGE", type=existing_image, action="append",
                        help="a raw SATA disk, in place of the demonstration disks; repeatable")
    parser.add_argument("--usb", metavar="IMAGE", type=existing_image, action="append",
                        help="a raw USB drive, in place of the empty one; repeatable")
    parser.add_argument("--build-only", action="store_true", help="build, and start no machine")
    parser.add_argument("--trust-build", action="store_true",
                        help="add the certificate of this build's firmware key to the machine's "
                             "db, and start no machine")
    split = words.index("--") if "--" in words else len(words)
    options = parser.parse_args(words[:split])
    options.further = words[split + 1:]
    return options


def run_tool(name, *arguments):
    if subprocess.run([ROOT / "tools" / name, *arguments], stdin=subprocess.DEVNULL).returncode:
        sys.exit(f"run: tools/{name} failed")


def claim(state):
    """Locks the state folder. QEMU inherits the lock and holds it until it ends."""
    state.folder.mkdir(parents=True, exist_ok=True)
    lock = os.open(state.folder, os.O_RDONLY)
    os.set_inheritable(lock, True)
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit(f"run: another machine is using {state.folder}")


def trust_build(state):
    if trusted_signers.forbids(state.variables, CERTIFICATE.read_bytes()):
        sys.exit(f"run: the dbx of {state.variables} forbids the certificate of this build's "
                 "firmware key, and --trust-build takes nothing out of dbx: with Secure Boot on, "
                 "the firmware refuses the board and the driver whatever db holds. Nothing was "
                 f"changed; delete {state.folder}, or give another --state, for a factory-new "
                 "machine.")
    try:
        trusted_signers.enrol(state.variables, CERTIFICATE.read_bytes())
    except variable_store.StoreFull as error:
        sys.exit(f"run: {error}; delete {state.folder} for a factory-new machine")
    print(f"The db of {state.variables} holds the certificate of this build's firmware key.")


def warn_when_locked_out(state):
    """The firmware refuses the board's program and the driver then, without a word."""
    if not trusted_signers.secure_boot_enforced(state.variables):
        return
    certificate = CERTIFICATE.read_bytes()
    if trusted_signers.forbids(state.variables, certificate):
        print(f"run: Secure Boot is on, and the dbx of {state.variables} forbids the certificate "
              "of this build's firmware key: the firmware will refuse the board and the driver, "
              "and start its own boot manager alone. ./run --trust-build cannot take it out of "
              "dbx; "
              f"deleting {state.folder} gives a factory-new machine.", file=sys.stderr, flush=True)
    elif not trusted_signers.trusts(state.variables, certificate):
        print(f"run: Secure Boot is on, and the db of {state.variables} lacks the certificate of "
              "this build's firmware key: the firmware will refuse the board and the driver, and "
              "start its own boot manager alone. ./run --trust-build adds the certificate; "
              f"deleting {state.folder} gives a factory-new machine.", file=sys.stderr, flush=True)


def demonstration_disks(state):
    return [Disk.create_bootable(state.folder / f"{model}.img", label, megabytes).path
            for model, label, megabytes in DEMONSTRATION_DISKS]


def default_usb_drive(state):
    path = state.folder / "usb.img"
    if not path.exists():
        Disk.create_empty_usb_drive(path)
    return [path]


def main():
    options = parse_options(sys.argv[1:])
    has_display = os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")
    window = (has_display and not options.headless and not options.build_only
              and not options.trust_build)
    run_tool("install_packages", "@build", *(["qemu-system-gui"] if window else []))
    run_tool("build", "firmware")
    if options.build_only:
        return

    state = State(options.state)
    claim(state)
    state.prepare()
    if options.trust_build:
        trust_build(state)
        return
    warn_when_locked_out(state)
    # QEMU takes the first free port and prints it.
    display = ["-display", "gtk"] if window else ["-display", "none", "-vnc", "127.0.0.1:0,to=99"]
    command = machine_command(state, options.disk or demonstration_disks(state),
                              options.usb or default_usb_drive(state), options.qmp,
                              [*display, *options.further])
    print(f"Powering on; Delete enters the setup. The log is {state.debug_log}", flush=True)
    os.execvp(command[0], command)


if __name__ == "__main__":
    try:
        main()
    except OSError as error:
        sys.exit(f"run: {error}")
