"""Data types: what a store holds and where."""

from dataclasses import dataclass, field
from typing import Optional


@dataclass(eq=False)
class Type:
    name: str  # as C++ spells it
    size: int
    alignment: int = 1
    signed: bool = False
    element: Optional["Type"] = None  # of an array
    members: dict = field(default_factory=dict)  # of a struct: name -> (offset, type)

    @property
    def count(self):
        return self.size // self.element.size

    @property
    def is_scalar(self):
        return not self.element and not self.members


def array_of(element, count):
    return Type(element.name, element.size * count, element.alignment, element=element)


def struct_of(name, members, packed=True):
    """`members` are (name, type) pairs, in order."""
    result = Type(name, 0)
    for member_name, member_type in members:
        alignment = 1 if packed else member_type.alignment
        result.size += -result.size % alignment
        result.members[member_name] = (result.size, member_type)
        result.size += member_type.size
        result.alignment = max(result.alignment, alignment)
    result.size += -result.size % result.alignment
    return result


def builtin_types():
    """Under their names in the forms language and in C++."""
    types = {}
    for size in (1, 2, 4, 8):
        for short, name in (
            (f"u{size * 8}", f"uint{size * 8}_t"),
            (f"i{size * 8}", f"int{size * 8}_t"),
        ):
            types[short] = types[name] = Type(name, size, size, signed=short[0] == "i")
    types["char16"] = types["char16_t"] = Type("char16_t", 2, 2)
    return types
