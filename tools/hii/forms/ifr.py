"""IFR opcodes and their encoding."""

import struct
from contextlib import contextmanager
from enum import IntEnum

from ..packages import PACKAGE_HEADER_SIZE

_SCOPE = 0x80
MAX_OPCODE_SIZE = 0x7F


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    LOCKED = 0x0B
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_ID = 0x13
    EQ_ID_VAL_LIST = 0x14
    NOT = 0x17
    RULE = 0x18
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    MAP = 0x22
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    VARSTORE_DEVICE = 0x27
    END = 0x29
    GET = 0x2B
    SET = 0x2C
    READ = 0x2D
    WRITE = 0x2E
    RULE_REF = 0x3F
    QUESTION_REF1 = 0x40
    UINT8 = 0x42
    TRUE = 0x46
    STRING_REF1 = 0x4E
    CONDITIONAL = 0x50
    QUESTION_REF3 = 0x51
    VALUE = 0x5A
    DEFAULT = 0x5B
    DEFAULT_STORE = 0x5C
    FORM_MAP = 0x5D
    GUID = 0x5F
    MODAL_TAG = 0x61
    REFRESH_ID = 0x62


class ValueType(IntEnum):
    # 0 to 3 are the numbers; see size_code.
    BOOLEAN = 4
    TIME = 5
    DATE = 6
    STRING = 7
    OTHER = 8
    BUFFER = 11
    REF = 12


CONDITIONS = {"suppressif": Op.SUPPRESS_IF, "grayoutif": Op.GRAY_OUT_IF, "disableif": Op.DISABLE_IF}
CHECKS = {"inconsistentif": Op.INCONSISTENT_IF, "nosubmitif": Op.NO_SUBMIT_IF}


def size_code(size):
    """How value types and question flags spell a width of 1, 2, 4 or 8 bytes."""
    return size.bit_length() - 1


def u16(*values):
    return struct.pack(f"<{len(values)}H", *values)


def opcode(code, payload=b"", scope=False):
    return bytes([code, len(payload) + 2 | (_SCOPE if scope else 0)]) + payload


def expression(opcodes):
    """Several opcodes are held together by a scope that the first one opens."""
    if len(opcodes) == 1:
        return opcodes
    first = bytes([opcodes[0][0], opcodes[0][1] | _SCOPE]) + opcodes[0][2:]
    return [first, *opcodes[1:], opcode(Op.END)]


class IfrWriter:
    def __init__(self):
        self.data = bytearray()
        self.opcode_count = 0

    @property
    def offset(self):
        """Of the next opcode, from the start of the package."""
        return PACKAGE_HEADER_SIZE + len(self.data)

    def extend(self, opcodes):
        self.data += b"".join(opcodes)
        self.opcode_count += len(opcodes)

    def add(self, code, payload=b""):
        self.extend([opcode(code, payload)])

    @contextmanager
    def scope(self, code, payload=b""):
        self.extend([opcode(code, payload, scope=True)])
        yield
        self.add(Op.END)
