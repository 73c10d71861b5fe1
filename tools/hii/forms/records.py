"""The engine's view of a form: the records that its own parser would build from the IFR."""

from dataclasses import dataclass, field
from enum import IntEnum, IntFlag
from typing import Optional

from .model import Form
from .stores import Field

STANDARD_DEFAULTS = 0x0000
MANUFACTURING_DEFAULTS = 0x0020


class Kind(IntEnum):
    TAG = 0
    REF = 1
    TEXT = 3
    DATE = 4
    TIME = 5
    ONE_OF = 6
    SUBTITLE = 8
    INCONSISTENT_IF = 9
    CHECKBOX = 10
    NUMERIC = 11
    PASSWORD = 13
    ORDERED_LIST = 15
    STRING = 19
    NO_SUBMIT_IF = 22
    ACTION = 27
    RESET_BUTTON = 28
    RULE = 29
    TAGGED_CHECKBOX = 31


class ControlFlag(IntFlag):
    VISIBLE = 0x01
    RESET_REQUIRED = 0x08
    READ_ONLY = 0x10
    INTERACTIVE = 0x20
    COMPUTED_DEFAULT = 0x40
    REFRESH_EVENT = 0x10000
    MAPPED = 0x20000


class PageFlag(IntFlag):
    HIDDEN = 0x01
    MODAL = 0x10
    STANDARD_MAP = 0x40


# What a user at the restricted level gets.
ACCESS_RULES = {"conditions": 0, "always": 1, "grey": 2, "hide": 3}


@dataclass
class Control:
    kind: int
    opcode_offset: int  # from the start of the package; 0 for a check
    condition_offset: int = 0  # likewise; 0 for none
    ordinal: int = 0
    prompt: int = 0
    help: int = 0
    question_id: int = 0
    variable: Optional[Field] = None
    device_path: int = 0
    target: Optional[Form] = None
    target_question: int = 0
    flags: int = ControlFlag.VISIBLE
    access: int = 0
    refresh_countdown: int = 0
    standard: bytes = b""
    manufacturing: bytes = b""
    default_entries: list = field(default_factory=list)  # (default-store id, value)


@dataclass
class Page:
    form: Form
    title: int
    flags: int
    top_level: bool
    parent: Optional[Form]  # when the source names one
    controls: list = field(default_factory=list)
