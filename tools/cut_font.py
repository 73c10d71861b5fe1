"""Cuts one face of a font collection down to a list of characters."""

import argparse
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def narrow_the_apostrophe(font):
    """The face is made for Chinese, where the closing quote fills a whole cell."""
    glyphs = font.getBestCmap()
    curly, straight = glyphs[ord("’")], glyphs[ord("'")]
    advance, _ = font["hmtx"][straight]
    outline = font["glyf"][curly]
    font["hmtx"][curly] = (advance, (advance - outline.xMax + outline.xMin) // 2)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("collection", type=Path)
    parser.add_argument("face", type=int)
    parser.add_argument("characters", type=Path, help="lines of U+XXXX")
    parser.add_argument("output", type=Path)
    parser.add_argument("--no-hinting", action="store_true")
    args = parser.parse_args()

    font = TTFont(args.collection, fontNumber=args.face, recalcBBoxes=False, recalcTimestamp=False,
                  lazy=True)
    narrow_the_apostrophe(font)

    options = subset.Options(notdef_outline=True, layout_features=[], hinting=not args.no_hinting)
    options.drop_tables += ["FFTM", "vhea", "vmtx"]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=subset.parse_unicodes(args.characters.read_text()))
    cutter.subset(font)
    font.save(args.output)


if __name__ == "__main__":
    main()
