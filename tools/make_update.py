#!/usr/bin/python3
"""Builds a signed update image of the firmware in a build folder, as the given version."""

import argparse
import datetime
import re
import sys
from pathlib import Path

from image import update_image
from qemu.disks import Disk
from qemu.state import BUILD

_DATE_FORMAT = "%m/%d/%Y"


def version(text):
    if not re.fullmatch(r"[0-9]{4}", text):
        raise argparse.ArgumentTypeError("a version has four digits")
    return text


def date(text):
    return datetime.datetime.strptime(text, _DATE_FORMAT)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("version", type=version)
    parser.add_argument("--date", type=date, default=datetime.date.today(),
                        help="MM/DD/YYYY (default: today)")
    parser.add_argument("--build", type=Path, default=BUILD, help="default: build/firmware")
    parser.add_argument("--key", type=Path, help="default: the one that the build trusts")
    parser.add_argument("--model", default=update_image.MODEL, help="default: %(default)s")
    place = parser.add_mutually_exclusive_group()
    place.add_argument("-o", "--output", type=Path,
                       help=f"default: {update_image.file_name('<version>')} in the build folder")
    place.add_argument("--usb", metavar="IMAGE", type=Path,
                       help="write it onto this drive instead, such as state/usb.img")
    options = parser.parse_args()

    image = update_image.make_image(options.build, options.version,
                                    options.date.strftime(_DATE_FORMAT), options.key, options.model)
    name = update_image.file_name(options.version)
    if options.usb:
        drive = Disk(options.usb) if options.usb.exists() else Disk.create(options.usb, "USB DRIVE")
        drive.write(name, image)
        print(f"{name} is on {options.usb}")
    else:
        output = options.output or options.build / name
        output.write_bytes(image)
        print(output)


if __name__ == "__main__":
    try:
        main()
    except OSError as error:
        sys.exit(f"make_update: {error}")
