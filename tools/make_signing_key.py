#!/usr/bin/python3
"""Makes a key for signing update images, unless the file exists, and prints the bytes of its public
half as a C++ initializer list."""

import argparse

from image import signing


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("key")
    key = parser.parse_args().key
    signing.create_key_if_absent(key)
    print(", ".join(f"0x{byte:02X}" for byte in signing.public_key(key)))


if __name__ == "__main__":
    main()
