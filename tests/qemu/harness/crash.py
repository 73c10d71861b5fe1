"""Finds a crash in the debug log and maps its addresses to source lines."""

import re
import subprocess

from qemu.state import BUILD

_IMAGE = re.compile(r"^image (\w+) at (0x\w+), (0x\w+) bytes", re.MULTILINE)
_CRASH = re.compile(r"^CRASH (.*?)^HALTED", re.MULTILINE | re.DOTALL)
_FRAME = re.compile(r"^  (at|from) (0x\w+)", re.MULTILINE)
# How the stock firmware reports an exception that the board does not take, on the console: after
# the board, the console's last line may hold cursor movements before it. The address is whole.
_STOCK_CRASH = re.compile(r"!!!! .*?^RIP  - ([0-9A-F]{16})", re.MULTILINE | re.DOTALL)


def _images(log, end):
    found = _IMAGE.findall(log, 0, end)
    return [(name, int(base, 16), int(size, 16)) for name, base, size in found]


def _crash(log):
    """The board's crash report: its first line, its addresses with their kinds, and our images
    loaded before it; None until the report is whole."""
    crash = _CRASH.search(log)
    if not crash:
        return None
    images = _images(log, crash.start())
    # A return address lies just after the call, possibly on the next line.
    frames = [(kind, int(address, 16) - (kind == "from"))
              for kind, address in _FRAME.findall(crash[1])]
    return crash[1].partition("\n")[0], frames, images


def _image_of(address, images):
    for name, base, size in reversed(images):
        if 0 <= address - base < size:
            return name, base
    return None


def _source_lines(address, images):
    if not (image := _image_of(address, images)):
        return f"{address:#x} (in none of our images)"
    name, base = image
    lookup = ["addr2line", "-Cfip", "-e", BUILD / f"{name}.elf", hex(address - base)]
    lines = subprocess.run(lookup, capture_output=True, text=True).stdout.strip()
    return f"{name}+{address - base:#x} " + lines.replace("\n", "\n    ")


def describe_crash(log):
    """The crash with its call stack, or None when there was none."""
    if not (crash := _crash(log)):
        return None
    title, frames, images = crash
    lines = [f"  {kind} {_source_lines(address, images)}" for kind, address in frames]
    return "\n".join([title, *lines])


def crash_site(log, console):
    """Where the machine crashed, once the report is whole: "ours" when an address of the crash or
    of its callers lies in the board or the driver, "platform" when none does, and None before a
    crash. The stock firmware's own report, on the console, names the crashing address alone."""
    if crash := _crash(log):
        _, frames, images = crash
        addresses = [address for _, address in frames]
    elif stock := _STOCK_CRASH.search(console):
        images = _images(log, len(log))
        addresses = [int(stock[1], 16)]
    else:
        return None
    return "ours" if any(_image_of(address, images) for address in addresses) else "platform"
