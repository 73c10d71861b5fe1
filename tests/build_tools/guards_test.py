"""The checks that guard the build must really refuse something."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from fontTools.ttLib import TTFont

import check_layering
import list_characters
import make_efi_image

ROOT = Path(__file__).resolve().parents[2]
MAKE_SIGNING_KEY = ROOT / "tools/make_signing_key.py"


class GuardsTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def test_layering(self):
        cases = [("src/text_ui/a.h", '#include "setup_core/host.h"', True),
                 ("src/resources/pages/a.h", '#include "front_end/a.h"', True),
                 ("src/setup_core/a.h", '#include "text_ui/a.h"', False),
                 ("src/toolkit/a.h", '#include "resources/pages/a.h"', False),
                 ("src/toolkit/b.h", '#include "../setup_core/a.h"', False),
                 ("src/front_end/a.h", '#include "board/board.h"', False),
                 ("src/front_end/b.h", '#include "update_client/protocols.h"', True),
                 ("src/front_end/c.h", '#include "update_client/http/http_instance.h"', False),
                 ("src/resources/pages/b.h", '#include "update_client/dns/resolver.h"', False),
                 ("board/a.h", '#include "src/post_boot/a.h"', False),
                 ("board/b.h", "#ifdef SIMULATOR", False)]
        for name, line, _ in cases:
            (self.folder / name).parent.mkdir(parents=True, exist_ok=True)
            (self.folder / name).write_text(line)
        refused = [problem.partition(":")[0]
                   for problem in check_layering.find_problems(self.folder)]
        self.assertCountEqual(refused, [name for name, _, allowed in cases if not allowed])

    def test_instructions_that_need_linux(self):
        source = ("local: mov %fs:0x28, %rax\n call: syscall\n red: mov %rax, -8(%rsp)\n"
                  "sound: mov %rax, 8(%rsp)\n lea -8(%rsp), %rax\n")
        subprocess.run(["as", "-o", self.folder / "a.o"], input=source, text=True, check=True)
        refused = make_efi_image.forbidden_instructions(self.folder / "a.o")
        self.assertEqual([line.split()[0] for line in refused], ["<local>:", "<call>:", "<red>:"])

    def test_the_default_font_has_every_character_of_every_text(self):
        font = TTFont(Path(os.environ["GENERATED_DIR"]) / "fonts/Sans.ttf").getBestCmap()
        for pattern in ("src/**/*.strings", "board/**/*.strings", "board/**/*.forms"):
            for path in ROOT.glob(pattern):
                missing = list_characters.code_points(path.read_text("utf-8")) - font.keys()
                self.assertEqual([chr(code) for code in missing if chr(code).isprintable()], [],
                                 path)

    def test_a_named_signing_key_that_is_missing_is_not_made(self):
        key = self.folder / "release.pem"
        refused = subprocess.run([sys.executable, "-B", MAKE_SIGNING_KEY, key],
                                 capture_output=True, text=True)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn(str(key), refused.stderr)
        self.assertFalse(key.exists())

        made = subprocess.run([sys.executable, "-B", MAKE_SIGNING_KEY, "--create", key],
                              capture_output=True, text=True, check=True)
        self.assertTrue(made.stdout.startswith("0x30, "))
        kept = subprocess.run([sys.executable, "-B", MAKE_SIGNING_KEY, key],
                              capture_output=True, text=True, check=True)
        self.assertEqual(kept.stdout, made.stdout)
