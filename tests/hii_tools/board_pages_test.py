"""What the driver takes for granted about the board's pages, and would not survive losing."""

import unittest

from hii.forms.compiler import Compilation
from readers import ROOT, SEARCH_PATH, number, read_blob

MENUS = [10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018]
DEFAULT_FAVOURITES = {
    10009: {1946, 1991, 1810, 1814, 1813, 1817, 1820, 1909},
    10038: {195},
    10010: {502, 2846},
    10015: {39, 2286, 1191},
    10082: {37, 1745},
}
PASSWORD, CHECKS, INTERACTIVE = 13, (9, 22), 0x20


class BoardPagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.compilation = Compilation(ROOT / "board/setup/forms/board.forms", SEARCH_PATH)
        cls.blob = read_blob(cls.compilation.setup_data)
        cls.package = cls.compilation.writers[0].form_package()

    def test_the_menus_are_the_children_of_page_1(self):
        pages = self.blob.pages
        self.assertEqual(self.blob.form_sets[1], ("7b59104a-c00d-4158-87ff-f04d6396a915", 1, 0))
        self.assertEqual([page.form for page in pages[1:] if page.parent == 0], [10001])
        self.assertEqual(
            [page.form for page in pages if page.parent == 1 and not page.flags & 1], MENUS
        )

    def test_favourites_can_be_found(self):
        for page in self.blob.pages[1:]:
            with self.subTest(page.form):
                keys = [control.ordinal for control in page.controls if control.kind not in CHECKS]
                self.assertEqual(len(keys), len(set(keys)))
                prompts = {control.prompt for control in page.controls}
                self.assertLessEqual(DEFAULT_FAVOURITES.get(page.form, set()), prompts)

    def test_variables_are_at_their_fixed_indices(self):
        for index, name, size in [
            (0, "Setup", 459),
            (1, "PlatformLang", 2),
            (5, "ORLNXBSetup", 81),
            (6, "IDESecDev", 144),
            (7, "BootOrder", 2),
            (8, "LegacyDevOrder", 2),
            (18, "DynamicPageCount", 2),
            (23, "DriverOrder", 2),
        ]:
            variable = self.blob.variables[index]
            self.assertEqual(
                (variable.name, variable.size, variable.flags & 0x1000), (name, size, 0x1000)
            )

    def test_passwords_stay_away_from_callbacks_and_the_operating_system(self):
        controls = [c for page in self.blob.pages for c in page.controls if c.kind == PASSWORD]
        shapes = {
            (c.variable, *(number(self.package, c.opcode + at, 2) for at in (10, 13, 15)))
            for c in controls
        }
        self.assertEqual(shapes, {(5, 0, 3, 20), (5, 40, 3, 20), (6, 16, 0, 32), (6, 80, 0, 32)})
        self.assertFalse(any(control.flags & INTERACTIVE for control in controls))
        self.assertEqual([self.blob.variables[index].attributes for index in (3, 5, 6)], [3, 3, 2])
