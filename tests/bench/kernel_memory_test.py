"""The kernel's count of available memory must not depend on where the firmware's tables land."""

import unittest

from kernel_memory import UnreadableLog, available_kib

# A firmware map of two boot-services data ranges, 4 MiB and 8 KiB, and one of code, as the kernel
# prints it, and what it reserves of them.
_MAP = """\
[    0.000000] efi: mem00: [Conventional|   |  |  |  |  |  |  |  |  |  |   |WB|WT|WC|UC] \
range=[0x0000000000100000-0x00000000007fffff] (7MB)
[    0.000000] efi: mem01: [Boot Data   |   |  |  |  |  |  |  |  |  |  |   |WB|WT|WC|UC] \
range=[0x0000000000800000-0x0000000000bfffff] (4MB)
[    0.000000] efi: mem02: [Boot Data   |   |  |  |  |  |  |  |  |  |  |   |WB|WT|WC|UC] \
range=[0x0000000000c00000-0x0000000000c01fff] (0MB)
[    0.000000] efi: mem03: [Boot Code   |   |  |  |  |  |  |  |  |  |  |   |WB|WT|WC|UC] \
range=[0x0000000000c02000-0x0000000000c0ffff] (0MB)
[    0.000000] memblock_reserve: [0x{table:016x}-0x{table_end:016x}] efi_memattr_init+0x73/0x97
"""
_HELD_BACK = ("[    0.000000] memblock_reserve: [0x{:016x}-0x{:016x}] "
              "efi_reserve_boot_services+0x7d/0xcf\n")
_MEMORY = ("[    0.100000] Memory: {}K/252468K available (14343K kernel code, 2338K rwdata, "
           "9140K rodata, 2824K init, 17336K bss, 106340K reserved, 0K cma-reserved)\n")
# Printed later, when the kernel has taken the runtime ranges and any it left alone.
_RUNTIME_MAP = """\
[    0.590000] efi: mem05: [Boot Data   |RUN|  |  |  |  |  |  |  |  |  |   |WB|WT|WC|UC] \
range=[0x0000000000800000-0x0000000000bfffff] (4MB)
"""
_RANGES = {"large": (0x800000, 0xBFFFFF), "small": (0xC00000, 0xC01FFF),
           "code": (0xC02000, 0xC0FFFF)}
# What the kernel would count if it held back every boot-services range.
_ALL_HELD_BACK_KIB = 100_000


def _log(table_in, table_size=0x430, table_pages=1, later=""):
    """A boot on which the memory attributes table, of that size, lies 24 bytes into that range;
    the kernel leaves the range alone and counts it as available, save for the table's pages and
    for the `later` ones that it then takes for itself."""
    start, end = _RANGES[table_in]
    table = start + 0x18
    table_end = table + table_size - 1
    counted = (_ALL_HELD_BACK_KIB + (end + 1 - start) // 1024 - table_pages * 4 -
               len(later.splitlines()) * 4)
    held_back = "".join(_HELD_BACK.format(*_RANGES[name]) for name in _RANGES if name != table_in)
    return (_MAP.format(table=table, table_end=table_end) + held_back + later +
            _MEMORY.format(counted) + _RUNTIME_MAP)


class AvailableMemoryTest(unittest.TestCase):
    def test_a_range_left_alone_for_the_kernel_s_own_table_counts_as_held(self):
        for table_in, table_size, table_pages in [("large", 0x430, 1), ("small", 0x430, 1),
                                                  ("code", 0x430, 1), ("large", 0x1FF0, 3)]:
            with self.subTest(table_in=table_in, table_size=table_size):
                self.assertEqual(available_kib(_log(table_in, table_size, table_pages)),
                                 _ALL_HELD_BACK_KIB)

    def test_what_the_kernel_takes_later_from_a_range_left_alone_stays_taken(self):
        # A boot that holds the range back takes that page from elsewhere, and no more counts it.
        later = ("[    0.000000] memblock_reserve: [0x0000000000bff000-0x0000000000bfffff] "
                 "memblock_alloc_range_nid+0x10a/0x1a0\n")
        self.assertEqual(available_kib(_log("large", later=later)), _ALL_HELD_BACK_KIB - 4)

    def test_a_boot_on_which_every_range_was_held_back_is_taken_as_counted(self):
        log = (_MAP.format(table=0x200018, table_end=0x200447) +
               "".join(_HELD_BACK.format(*span) for span in _RANGES.values()) +
               _MEMORY.format(_ALL_HELD_BACK_KIB))
        self.assertEqual(available_kib(log), _ALL_HELD_BACK_KIB)

    def test_a_log_without_the_map_or_the_count_is_refused(self):
        whole = _log("large")
        without_reserves = "".join(line + "\n" for line in whole.splitlines()
                                   if "memblock_reserve" not in line)
        for log in [whole.split("Memory:")[0], without_reserves, ""]:
            with self.assertRaises(UnreadableLog):
                available_kib(log)


if __name__ == "__main__":
    unittest.main()
