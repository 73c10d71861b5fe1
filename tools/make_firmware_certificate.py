#!/usr/bin/python3
"""Writes the certificate of the key that the firmware's own programs are signed with, in DER, for
the machine's list of trusted signers. With --create, the key and its certificate are made first
when they are absent; without it, a missing key is an error."""

import argparse
import sys
from pathlib import Path

from image import signing

SUBJECT = "/O=TAVO/CN=HALOX K720M-R firmware"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--create", action="store_true", help="make the key when it is absent")
    parser.add_argument("key", type=Path)
    parser.add_argument("certificate", type=Path, help="PEM; made from the key when absent")
    parser.add_argument("der", type=Path, help="where the certificate goes in DER")
    arguments = parser.parse_args()
    if arguments.create:
        signing.create_key_if_absent(arguments.key)
    elif not arguments.key.is_file():
        sys.exit(f"make_firmware_certificate: there is no key {arguments.key}")
    signing.create_certificate_if_absent(arguments.key, arguments.certificate, SUBJECT)
    der = signing.certificate_der(arguments.certificate)
    if not arguments.der.exists() or arguments.der.read_bytes() != der:
        arguments.der.write_bytes(der)


if __name__ == "__main__":
    main()
