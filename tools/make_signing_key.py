#!/usr/bin/python3
"""Prints the bytes of the public half of the key for signing update images, as a C++ initializer
list. With --create, a key is made first when the file is absent; without it, a missing file is an
error, so that a mistyped path never stands for a new key."""

import argparse
import sys
from pathlib import Path

from image import signing


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--create", action="store_true", help="make the key when it is absent")
    parser.add_argument("key")
    arguments = parser.parse_args()
    if arguments.create:
        signing.create_key_if_absent(arguments.key)
    elif not Path(arguments.key).is_file():
        sys.exit(f"make_signing_key: there is no key {arguments.key}")
    print(", ".join(f"0x{byte:02X}" for byte in signing.public_key(arguments.key)))


if __name__ == "__main__":
    main()
