#!/usr/bin/env python3
"""Compiles a forms source (see docs/forms.md) into <output>.h, <output>.cpp and <output>.bin."""

import argparse
import json
import sys
from pathlib import Path

from hii.forms import cpp_output
from hii.forms.compiler import Compilation
from hii.source import SourceError, write_if_changed


def write_outputs(compilation, args):
    header = args.output.with_suffix(".h")
    namespace = args.namespace or f"{args.output.name}_forms"
    implementation = cpp_output.implementation(
        compilation, namespace, header.name, not args.external_setup_data
    )
    write_if_changed(header, cpp_output.header(compilation, namespace))
    write_if_changed(args.output.with_suffix(".cpp"), implementation)
    write_if_changed(args.output.with_suffix(".bin"), compilation.setup_data)
    dependencies = " ".join(
        str(path.resolve()).replace(" ", "\\ ") for path in compilation.files_read
    )
    args.output.with_suffix(".d").write_text(f"{header}: {dependencies}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument(
        "-I", dest="search_path", action="append", default=[], help="where to look for files"
    )
    parser.add_argument("-o", "--output", type=Path, help="path of the outputs, without a suffix")
    parser.add_argument("--namespace", help="for the generated C++; <output>_forms by default")
    parser.add_argument(
        "--external-setup-data", action="store_true", help="leave the blob out of the C++"
    )
    parser.add_argument(
        "--untranslated", metavar="LANGUAGE", help="list the texts without a translation"
    )
    args = parser.parse_args()

    compilation = Compilation(args.source, args.search_path)
    if args.output:
        write_outputs(compilation, args)
    if args.untranslated:
        for text in compilation.untranslated(args.untranslated):
            print(json.dumps(text, ensure_ascii=False))


if __name__ == "__main__":
    try:
        main()
    except SourceError as error:
        sys.exit(str(error))
