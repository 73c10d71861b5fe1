"""Measures speed and size, and prints one "name value" line for each figure."""

import argparse
import shutil
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "qemu"))

import measures  # noqa: E402
from harness import BUILD  # noqa: E402

# Name, measure and limit.
FIGURES = [
    ("boot_ratio", measures.boot_ratio, 1.10),
    ("setup_open", measures.setup_open, 0.25),
    ("key_to_frame", measures.key_to_frame, 0.01),
    ("rows_scaling", measures.rows_scaling, 12),
    ("download_scaling", measures.download_scaling, 2.2),
    ("peak_pool_mib", measures.peak_pool_mib, 64),
    ("held_at_boot_mib", measures.held_at_boot_mib, 6),
    ("setup_pool_at_boot_mib", measures.setup_pool_at_boot_mib, 5),
    ("idle_growth_kib", measures.idle_growth_kib, 64),
    ("driver_mib", measures.driver_mib, 3.5),
    ("image_mib", measures.image_mib, 8),
]
DETERMINISTIC = {"idle_growth_kib", "driver_mib", "image_mib"}


def fresh_folder(name):
    folder = BUILD / "bench" / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def main():
    parser = argparse.ArgumentParser(prog="./test bench", description=__doc__)
    parser.add_argument("--runs", type=int, default=5, help="how many the median is taken of")
    parser.add_argument("names", nargs="*", metavar="NAME", help="only these figures")
    options = parser.parse_args()
    if unknown := set(options.names) - {name for name, _, _ in FIGURES}:
        parser.error(f"there is no figure {', '.join(unknown)}")

    # A timeline's thread must not have to wait long for the interpreter.
    sys.setswitchinterval(0.0005)
    for name, measure, limit in FIGURES:
        if options.names and name not in options.names:
            continue
        runs = 1 if name in DETERMINISTIC else options.runs
        values = [measure(fresh_folder(name)) for _ in range(runs)]
        median = statistics.median(values)
        print(f"{name} {median:.4g}", flush=True)
        print(f"  {'within' if median <= limit else 'MISSES'} {limit};"
              f" from {min(values):.4g} to {max(values):.4g}", file=sys.stderr)


if __name__ == "__main__":
    main()
