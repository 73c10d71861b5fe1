#!/usr/bin/python3
"""Checks an ELF file linked with src/platform/freestanding/image.ld and makes it an EFI image."""

import argparse
import re
import subprocess
import sys
from pathlib import Path

from image import pe
from image.elf import Elf

IMAGE_SECTIONS = {".text", ".rodata", ".data", ".bss"}
LINKER_SECTIONS = {".dynamic", ".dynstr", ".dynsym", ".gnu.hash", ".hash", ".rela.dyn", ".rela.plt"}

# Thread-local storage and system calls need Linux; timer interrupts overwrite the red zone.
FORBIDDEN = re.compile(r"%fs:|\tsyscall|-0x[0-9a-f]+\(%rsp\)")


def forbidden_instructions(path):
    """Yields a line for each instruction that cannot run inside the firmware."""
    listing = subprocess.run(["objdump", "-dC", "--no-show-raw-insn", "--no-addresses", path],
                             check=True, capture_output=True, text=True).stdout
    for match in FORBIDDEN.finditer(listing):
        line_start = listing.rfind("\n", 0, match.start()) + 1
        instruction = listing[line_start:listing.index("\n", match.start())].strip()
        if not instruction.startswith("lea"):
            name_start = listing.rfind("\n<", 0, line_start) + 1
            yield f"{listing[name_start:listing.index(chr(10), name_start)]} {instruction}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("elf", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--type", choices=pe.SUBSYSTEMS, required=True)
    parser.add_argument("--hii", type=Path, help="an HII package list to carry as a resource")
    arguments = parser.parse_args()

    elf = Elf(arguments.elf.read_bytes())
    problems = [*forbidden_instructions(arguments.elf)]
    problems += [f"the section {section.name} has no place in the image" for section in elf.sections
                 if section.name not in IMAGE_SECTIONS | LINKER_SECTIONS]
    if problems:
        sys.exit("\n  ".join([f"{arguments.elf} cannot run inside the firmware:", *problems[:20]]))
    hii = arguments.hii.read_bytes() if arguments.hii else None
    arguments.output.write_bytes(pe.convert(elf, IMAGE_SECTIONS, arguments.type, hii))


if __name__ == "__main__":
    main()
