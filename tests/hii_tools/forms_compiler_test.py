import unittest
import uuid

from hii.source import SourceError
from readers import compile_source, read_blob, read_strings

GUID = "11111111-2222-3333-4444-555555555555"
OTHER_GUID = "66666666-2222-3333-4444-555555555555"


def in_form(body, declarations="", attributes=""):
    """The body starts on line 2."""
    return (
        f'{declarations} formset Set "Set" guid="{GUID}" {attributes} {{ store V efi id=1 guid="{GUID}" '
        f'{{ u8 a; u16 b; i16 c; char16 name[4]; u8 order[2]; }} form Main "Main" {{\n{body} }} }}'
    )


class Compiled:
    def __init__(self, source, other_files=None):
        self.compilation = compile_source(source, other_files)
        self.blob = read_blob(self.compilation.setup_data)
        self.package = self.compilation.writers[0].form_package()
        self.controls = self.blob.pages[1].controls

    def assert_bytes(self, test, offset, expected):
        """`..` stands for a byte of a string id."""
        actual = self.package[offset : offset + len(expected.split())].hex(" ")
        test.assertRegex(actual, f"^{expected}$")


class OpcodeTest(unittest.TestCase):
    def test_questions(self):
        header = ".. .. .. .. 07 00 01 00"
        for source, kind, expected in [
            ('checkbox V.a "p" id=7 default=1 reset;', 10, f"06 8e {header} 00 00 10 01 29 02"),
            ('numeric V.b "p" id=7 min=3 max=500 step=5 hex;', 11, f"07 94 {header} 01 00 00 21 03 00 f4 01 05 00"),
            ('numeric V.c "p" id=7 min=-2 max=2 default=-1;', 11, f"07 94 {header} 03 00 00 01 fe ff 02 00 01 00 5b 07 00 00 01 ff ff"),
            ('oneof V.a "p" id=7 default=5 { option "x" 4; option "y"; }', 6, f"05 91 {header} 00 00 00 10 00 ff 00 09 07 .. .. 00 00 04 09 07 .. .. 10 00 05 29 02"),
            ('string V.name "p" id=7 min=1 interactive;', 19, f"1c 90 {header} 05 00 04 01 04 00"),
            ('password V.name "p" id=7 max=3;', 13, f"08 91 {header} 05 00 00 00 00 03 00"),
            ('orderedlist V.order "p" id=7 unique { option "x" 1; }', 15, f"23 8f {header} 0d 00 00 02 01"),
            ('date none "p" id=7;', 4, "1a 8e .. .. .. .. 07 00 00 00 ff ff 00 10"),
            ('goto Main "p" id=7;', 1, "0f 8f .. .. .. .. 07 00 00 00 ff ff 00 01 00 29 02"),
        ]:  # fmt: skip
            with self.subTest(source):
                compiled = Compiled(in_form(source))
                self.assertEqual(compiled.controls[0].kind, kind)
                compiled.assert_bytes(self, compiled.controls[0].opcode, expected)

    def test_expressions(self):
        for expression, expected in [
            ("V.a == 3", "12 06 07 00 03 00 03"),
            ("A != 3", "12 86 07 00 03 00 17 02 29 02"),
            ("A in [1, 2]", "14 0a 07 00 02 00 01 00 02 00"),
            ("A == 0x10000", "40 84 07 00 44 06 00 00 01 00 2f 02 29 02"),
            ("1 - 2 * 3 < 4", "42 83 01 42 03 02 42 03 03 3c 02 3b 02 42 03 04 33 02 29 02"),
            ("true ? one : zero", "46 82 52 02 53 02 50 02 29 02"),
            ('find(1, "a", "b", 0)', "4e 84 .. .. 4e 04 .. .. 42 03 00 4c 03 01 29 02"),
            ("map(get(V.b), 1, 2)", "2b 87 01 00 01 00 01 22 82 42 03 01 42 03 02 29 02 29 02"),
        ]:
            with self.subTest(expression):
                compiled = Compiled(
                    in_form(f'checkbox V.a "p" name=A id=7; grayoutif {expression} {{ text "t"; }}')
                )
                text = compiled.controls[1]
                compiled.assert_bytes(self, text.opcode + text.condition, "19 82 " + expected)


class SetupDataTest(unittest.TestCase):
    def test_pages_hang_under_the_form_that_leads_to_them(self):
        compiled = Compiled(
            f"""formset A "A" guid="{GUID}" class=1 {{
                  form Top "" {{ goto Middle ""; }}
                  form Leaf "" modal {{ goto Top ""; goto Far ""; goto none ""; }}
                  form Middle "" {{ goto Leaf ""; }}
                  form Second "" toplevel {{}}
                }}
                formset Live "" live guid="{GUID[:-1]}0" {{ form Parsed "" {{}} }}
                formset B "B" guid="{OTHER_GUID}" {{ form Far "" {{}} }}"""
        )
        pages = compiled.blob.pages
        self.assertEqual([page.parent for page in pages], [0, 0, 3, 1, 0, 2])
        self.assertEqual([(c.opcode, c.target) for c in pages[0].controls], [(27, 1), (42, 4)])
        self.assertEqual([c.target for c in pages[2].controls if c.kind == 1], [1, 5, 0xFFFF])
        self.assertEqual(pages[2].flags, 0x10)
        self.assertEqual(compiled.blob.form_sets[1:], [(GUID, 1, 0), (OTHER_GUID, 0, 0)])
        self.assertEqual(compiled.blob.lengths[0], len(compiled.package))

    def test_a_control_names_its_outermost_condition_and_a_check_its_own(self):
        compiled = Compiled(
            in_form(
                """disableif false { grayoutif true { numeric V.a "p" { nosubmitif "no" this > 1; } } }
                       text "t";"""
            )
        )
        numeric, check, text = compiled.controls
        self.assertEqual(compiled.package[numeric.opcode + numeric.condition], 0x1E)
        self.assertEqual(
            (check.kind, check.opcode, compiled.package[check.condition]), (22, 0, 0x10)
        )
        self.assertEqual(text.condition, 0)

    def test_defaults_reach_the_records_and_the_default_stores(self):
        compiled = Compiled(
            f"""formset Set "" guid="{GUID}" {{
                  store Setup efi guid="{GUID}" {{ u16 value; }}
                  store Untouched efi guid="{OTHER_GUID}" {{ u8 value; }}
                  form Main "" {{
                    numeric Setup.value "" default=0x1234 manufacturing=1 {{ default 9 store=3; }}
                    numeric Untouched.value "";
                  }} }}"""
        )
        control = compiled.controls[0]
        self.assertEqual((control.standard, control.manufacturing), (b"\x34\x12", b"\1\0"))
        self.assertEqual(control.entries.hex(" ", 2), "0300 0900 0000 3412 2000 0100")
        record = bytes.fromhex("4E 56 41 52 13 00 FF FF FF 82 00 53 65 74 75 70 00")
        guid = uuid.UUID(GUID).bytes_le
        self.assertEqual(compiled.compilation.standard_defaults, record + b"\x34\x12" + guid)
        self.assertEqual(compiled.compilation.manufacturing_defaults, record + b"\1\0" + guid)

    def test_only_a_marked_control_compares_a_special_variable_in_the_short_form(self):
        special = f'store S efi index=9 readonly guid="{OTHER_GUID}" special=2 {{ u16 key; }}'
        compiled = Compiled(
            in_form(
                'goto none "p" special=S.key key=9; suppressif S.key == 9 { text "t"; }'
                'suppressif S.key in [9] { text "l"; }',
                special,
            )
        )
        marked, plain, listed, hidden = compiled.controls
        compiled.assert_bytes(self, marked.opcode + marked.condition, "0a 82 12 06 01 10 09 00")
        compiled.assert_bytes(self, plain.opcode + plain.condition, "0a 82 40 84 01 10")
        compiled.assert_bytes(
            self, listed.opcode + listed.condition, "0a 82 47 82 40 04 01 10 42 03 09 2f 02 16 02"
        )
        self.assertEqual((hidden.question, hidden.variable), (0x1001, 9))
        self.assertEqual(compiled.blob.special, {OTHER_GUID: (1, 2, "")})
        self.assertEqual([compiled.blob.variables[n].flags for n in (8, 9)], [0x0006, 0x1002])

    def test_inherited_access_does_not_override_a_condition(self):
        compiled = Compiled(
            in_form(
                'checkbox V.a "p"; suppressif true { numeric V.b "q"; } goto Main "r";',
                attributes="access=grey restricted=V.a == 1",
            )
        )
        self.assertEqual([control.flags >> 1 & 3 for control in compiled.controls], [2, 0, 0])
        compiled.assert_bytes(self, compiled.controls[1].opcode - 8, "19 82 12 06 00 10 01 00")

    def test_each_name_of_a_name_value_store_is_a_variable(self):
        store = f'store N namevalue guid="{OTHER_GUID}" {{ u8 First; u32 Second; }}'
        compiled = Compiled(in_form('numeric N.First "a"; numeric N.Second "b";', store))
        variables = [compiled.blob.variables[control.variable] for control in compiled.controls]
        self.assertEqual(
            [(v.name, v.size, v.flags) for v in variables],
            [("First", 1, 0x2000), ("Second", 4, 0x2000)],
        )


class SourceTest(unittest.TestCase):
    def test_pins_templates_imports_and_translations(self):
        compiled = Compiled(
            in_form(
                'text "First"; flag S.inner.on "Pinned"@2 help="First";',
                """import "layout.h"; translations "languages";
                    store S efi guid=kGuid layout=OUTER;
                    template flag field { oneof field ... default=Mode.kOn { option "On" Mode.kOn; } }""",
                'languages="en-US;fr-FR"',
            ),
            {
                "layout.h": f"""inline constexpr EFI_GUID kGuid = "{GUID}"_guid;  // struct X {{
                                enum class Mode : uint16_t {{ kOff = 4, kOn }};
                                struct INNER {{ uint8_t pad; Mode on; }};
                                struct [[gnu::packed]] OUTER {{ uint8_t head[3]; INNER inner; }};""",
                "languages/fr-FR.strings": '"Pinned" "Épinglé"',
            },
        )
        text, flag = compiled.controls
        strings = read_strings(compiled.compilation.writers[0].package_list())
        self.assertEqual(flag.prompt, 2)
        self.assertEqual([strings["fr-FR"][c.prompt] for c in (text, flag)], ["First", "Épinglé"])
        compiled.assert_bytes(self, flag.opcode + 10, "05 00")
        self.assertEqual(flag.standard, b"\5\0")

    def test_reports_mistakes_with_file_and_line(self):
        for body, line, expected in [
            ('action "a"\ntext "b";', 3, "is a ; missing"),
            ('text "unclosed;', 2, "unexpected"),
            ('\ncheckbox V.nothing "p";', 3, "no member nothing"),
            ('checkbox V.b "p";', 2, "one byte"),
            ('numeric V.a "p"\n max=256;', 3, "not within"),
            ('numeric V.a "p" max=5 default=6;', 2, "not within 0..5"),
            ('numeric V.a "p" colour=1;', 2, "no attribute colour"),
            ('oneof V.a "p" default=2 { option "x"; }', 2, "none of the options"),
            ('oneof V.a "p" { option "x" 1;\n option "y" 1; }', 3, "two options"),
            ('action "p" id=5;\naction "q" id=5;', 3, "used twice"),
            ('goto Nowhere "p";', 2, "not a form"),
            ('suppressif Unknown == 1 { text "t"; }', 2, "not a value"),
            ('text "a"@9;\ntext "b"@9;', 3, "string id 9"),
            ('goto none "p" list=V.b;', 2, "not a special"),
            ("template loop { loop; } loop;", 2, "without end"),
            ('include "missing.forms";', 2, "cannot find"),
        ]:
            with self.subTest(body), self.assertRaisesRegex(
                SourceError, rf"test.forms:{line}: error: .*{expected}"
            ):
                compile_source(in_form(body))
