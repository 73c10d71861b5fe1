"""Renders an SVG file on black as a 24-bit BMP: render_bmp.py SOURCE OUTPUT"""

import io
import subprocess
import sys

from PIL import Image

source, output = sys.argv[1:]
png = subprocess.run(["rsvg-convert", "--background-color=black", source], check=True,
                     stdout=subprocess.PIPE).stdout
Image.open(io.BytesIO(png)).convert("RGB").save(output, "BMP")
