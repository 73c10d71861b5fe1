"""Finds a crash in the debug log and maps its addresses to source lines."""

import re
import subprocess

from qemu.state import BUILD

_IMAGE = re.compile(r"^image (\w+) at (0x\w+), (0x\w+) bytes", re.MULTILINE)
_CRASH = re.compile(r"^CRASH (.*?)^HALTED", re.MULTILINE | re.DOTALL)
_FRAME = re.compile(r"^  (at|from) (0x\w+)", re.MULTILINE)


def _source_lines(address, images):
    for name, base, size in reversed(images):
        if 0 <= address - base < size:
            lookup = ["addr2line", "-Cfip", "-e", BUILD / f"{name}.elf", hex(address - base)]
            lines = subprocess.run(lookup, capture_output=True, text=True).stdout.strip()
            return f"{name}+{address - base:#x} " + lines.replace("\n", "\n    ")
    return f"{address:#x} (in none of our images)"


def describe_crash(log):
    """The crash with its call stack, or None when there was none."""
    crash = _CRASH.search(log)
    if not crash:
        return None
    images = [(name, int(base, 16), int(size, 16))
              for name, base, size in _IMAGE.findall(log, 0, crash.start())]
    lines = [crash[1].partition("\n")[0]]
    for kind, address in _FRAME.findall(crash[1]):
        # A return address lies just after the call, possibly on the next line.
        lines.append(f"  {kind} {_source_lines(int(address, 16) - (kind == 'from'), images)}")
    return "\n".join(lines)
