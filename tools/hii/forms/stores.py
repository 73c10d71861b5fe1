"""Variable stores, their fields and their default contents."""

import uuid
from dataclasses import dataclass, field
from typing import Optional

from ..source import Position, SourceError
from .layout import Type

EFI, BUFFER, NAME_VALUE = "efi", "buffer", "namevalue"
MAX_NAME_LENGTH = 39


@dataclass(frozen=True)
class SpecialRecord:
    flags: int
    type: int
    paths: str


@dataclass(eq=False)
class Store:
    symbol: str
    position: Position
    kind: str
    guid: uuid.UUID
    name: str
    layout: Type
    attributes: int
    flags: int  # of the engine's variable record
    id: Optional[int]
    index: Optional[int]  # in the setup data's variable table
    special: Optional[SpecialRecord]
    prebuilt: bool
    # Default bytes by offset. A manufacturing default falls back on the standard one.
    standard: dict = field(default_factory=dict)
    manufacturing: dict = field(default_factory=dict)

    @property
    def has_defaults(self):
        return bool(self.standard or self.manufacturing)

    def default_image(self, manufacturing=False):
        values = {**self.standard, **self.manufacturing} if manufacturing else self.standard
        return bytes(values.get(offset, 0) for offset in range(self.layout.size))


@dataclass(frozen=True)
class Field:
    store: Store
    offset: int
    type: Type
    member: str = ""  # the outermost member; a name/value store knows the field by it

    @property
    def key(self):
        return self.store, self.offset, self.type.size

    def encode(self, value, position):
        """The field's bytes for a constant: a number, a list of numbers or a text."""
        element = self.type.element
        if element and isinstance(value, str):
            data = value.encode("utf-16-le" if element.size == 2 else "utf-8")
        elif element and isinstance(value, list):
            data = b"".join(encode_integer(item, element, position) for item in value)
        elif self.type.is_scalar:
            data = encode_integer(value, self.type, position)
        else:
            raise SourceError(position, "the value does not suit the field")
        if len(data) > self.type.size:
            raise SourceError(position, "the value is too long for the field")
        return data.ljust(self.type.size, b"\0")

    def set_default(self, data, manufacturing=False):
        values = self.store.manufacturing if manufacturing else self.store.standard
        values.update(enumerate(data, self.offset))


def encode_integer(value, scalar, position):
    if not isinstance(value, int):
        raise SourceError(position, "expected a number")
    try:
        return value.to_bytes(scalar.size, "little", signed=scalar.signed)
    except OverflowError:
        raise SourceError(position, f"{value} does not fit into {scalar.name}") from None
