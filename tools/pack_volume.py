#!/usr/bin/python3
"""Packs the firmware volume and the flash medium that starts with it.

The manifest, written by add_firmware_file() in cmake/images.cmake, is a JSON list of files:
{"guid", "type", "name", "pe32", "subtype", "freeform", "raw"}, with "" for what a file lacks.
"""

import argparse
import json
import sys
from pathlib import Path

from image import firmware_volume as fv

FLASH_SIZE = 16 * 1024 * 1024


def pack_file(entry):
    sections = []
    if entry["pe32"]:
        sections.append(fv.section(fv.SECTION_PE32, Path(entry["pe32"]).read_bytes()))
    if entry["freeform"]:
        data = fv.guid(entry["subtype"]) + Path(entry["freeform"]).read_bytes()
        sections.append(fv.section(fv.SECTION_FREEFORM_SUBTYPE_GUID, data))
    if entry["raw"]:
        sections.append(fv.section(fv.SECTION_RAW, Path(entry["raw"]).read_bytes()))
    if entry["name"]:
        sections.append(fv.name_section(entry["name"]))
    return fv.firmware_file(entry["guid"], fv.FILE_TYPES[entry["type"]], sections)


def pack_volume(entries):
    names = [entry["guid"].upper() for entry in entries]
    repeated = {name for name in names if names.count(name) > 1}
    if repeated:
        sys.exit(f"pack_volume: more than one file is named {', '.join(sorted(repeated))}")
    return fv.volume([pack_file(entry) for entry in entries])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("manifest", type=Path)
    parser.add_argument("--volume", type=Path, required=True)
    parser.add_argument("--flash", type=Path, required=True)
    arguments = parser.parse_args()

    volume = pack_volume(json.loads(arguments.manifest.read_text()))
    if len(volume) > FLASH_SIZE:
        sys.exit(f"pack_volume: {len(volume)} bytes do not fit the flash medium")
    arguments.volume.write_bytes(volume)
    arguments.flash.write_bytes(volume.ljust(FLASH_SIZE, fv.ERASED))


if __name__ == "__main__":
    main()
