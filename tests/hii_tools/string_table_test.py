import tempfile
import unittest

from hii.source import SourceError
from hii.string_table import StringTable
from readers import read_strings, write_files

TOPIC = '1 Language "English"\n# a comment\n0x12 Count "%d of \\"%s\\"\\r\\n\\u2192"\n20 Blank ""\n'


def load(files):
    with tempfile.TemporaryDirectory() as folder:
        write_files(folder, {"common.strings": TOPIC, **files})
        return StringTable(folder)


class StringTableTest(unittest.TestCase):
    def test_every_id_exists_in_every_language(self):
        table = load({"translations/ja-JP.strings": 'Language "日本語"'})
        languages = read_strings(table.package_list())
        self.assertEqual(len(languages), 9)
        self.assertEqual(languages["ja-JP"], {1: "日本語", 18: '%d of "%s"\r\n→', 20: ""})
        self.assertEqual([string.name for string in table.untranslated("ja-JP")], ["Count"])
        self.assertIn("uint16_t kCount = 18;", table.header("common"))

    def test_reports_mistakes_with_file_and_line(self):
        for name, content, expected in [
            ("more.strings", '\n18 Other "x"', r"more.strings:2: .*id .*common.strings:3"),
            ("more.strings", '30 Count "x"', r"more.strings:1: .*name"),
            ("more.strings", '30 Bad "\\q"', r"more.strings:1: .*escape"),
            ("more.strings", '30 Bad "😀"', r"more.strings:1: .*U\+1F600"),
            ("more.strings", '30 "nameless"', r"more.strings:1: .*expected"),
            ("translations/de-DE.strings", 'Count "%s von %d"', r"de-DE.strings:1: .*placeholders"),
            ("translations/de-DE.strings", 'Gone "x"', r"de-DE.strings:1: .*no string named"),
        ]:
            with self.subTest(content), self.assertRaisesRegex(SourceError, expected):
                load({name: content})
