#!/usr/bin/env python3
"""Compiles the driver's strings into one header per topic and an HII package list."""

import argparse
import sys
from pathlib import Path

from hii.packages import LANGUAGES
from hii.source import SourceError, write_if_changed
from hii.string_table import StringTable


def report_untranslated(table):
    missing = [(l, string) for l in LANGUAGES for string in table.untranslated(l)]
    for language, string in missing:
        print(f"{string.position}: {string.name} has no {language} translation")
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="holds *.strings and translations/")
    parser.add_argument("--headers", type=Path, help="folder for the <topic>.h files")
    parser.add_argument("--package-list", type=Path, help="file for the HII package list")
    parser.add_argument("--check", action="store_true", help="list what is untranslated")
    args = parser.parse_args()

    table = StringTable(args.folder)
    if args.headers:
        for topic in table.topics:
            write_if_changed(args.headers / f"{topic}.h", table.header(topic))
    if args.package_list:
        write_if_changed(args.package_list, table.package_list())
    return report_untranslated(table) if args.check else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except SourceError as error:
        sys.exit(str(error))
