"""What Debian's kernel counts as available in its first "Memory:" line, read from its log on the
serial console when it was started with KERNEL_OPTIONS.

Until later in its start the kernel holds the firmware's boot-services memory back, range by range
as the firmware's map gives them, and does not count it as available. A range that already holds
something that the kernel reserved before, though, it leaves alone, and counts as available save
for that: the firmware's memory attributes table lands in a large range on some boots and in a
small one on others, and the count then differs by that large range. Such a range is counted as
held here, as all the others are.
"""

import re

# The firmware's memory map as the kernel was given it, and each range that it reserves.
KERNEL_OPTIONS = "efi=debug memblock=debug"

PAGE = 4096
KIB = 1024
_MEMORY_LINE = re.compile(r"Memory: (\d+)K/\d+K available")
_BOOT_SERVICES_RANGE = re.compile(
    r"efi: mem\d+: \[Boot (?:Code|Data) *\|.*range=\[0x([0-9a-f]+)-0x([0-9a-f]+)\]")
_RESERVED = re.compile(r"memblock_reserve: \[0x([0-9a-f]+)-0x([0-9a-f]+)\] ([\w.]+)")
_HOLDS_BACK = "efi_reserve_boot_services"


class UnreadableLog(Exception):
    pass


def _ranges(pattern, lines):
    return [(int(match[1], 16), int(match[2], 16) + 1, *match.groups()[2:])
            for line in lines if (match := pattern.search(line))]


def _pages(start, end):
    """The pages that a range of bytes touches."""
    return set(range(start // PAGE, (end + PAGE - 1) // PAGE))


def available_kib(log):
    """The kernel's count, less the boot-services memory that it counted as available."""
    lines = log.splitlines()
    memory_line = next((number for number, line in enumerate(lines) if _MEMORY_LINE.search(line)),
                       None)
    if memory_line is None:
        raise UnreadableLog('the kernel wrote no "Memory:" line')
    counted = int(_MEMORY_LINE.search(lines[memory_line])[1])
    before = lines[:memory_line]
    boot_services = _ranges(_BOOT_SERVICES_RANGE, before)
    reserved = _ranges(_RESERVED, before)
    held_back = [(start, end) for start, end, by in reserved if by == _HOLDS_BACK]
    if not boot_services or not held_back:
        raise UnreadableLog(f"the kernel was not started with {KERNEL_OPTIONS}")
    first_held_back = next(index for index, (*_, by) in enumerate(reserved) if by == _HOLDS_BACK)
    reserved_before = set().union(*(_pages(start, end)
                                    for start, end, _ in reserved[:first_held_back]))
    left_alone = set().union(*(_pages(start, end) - reserved_before
                               for start, end in boot_services if (start, end) not in held_back))
    return counted - len(left_alone) * PAGE // KIB
