"""Takes constants, enums and plain structs from a C++ header, so that a layout is written once.

Declarations of any other shape are passed over; using one is then an error in the forms source.
"""

import re
import uuid

from .layout import Type, array_of, struct_of

_DECLARATION = re.compile(
    r"""constexpr\s+\w+\s+(?P<constant>\w+)(?:\[\])?\s*=\s*(?P<value>[^;]+);
      | enum\s+class\s+(?P<enum>\w+)\s*:\s*(?P<base>\w+)\s*\{(?P<enumerators>[^}]*)\}
      | struct\s+(?P<packed>\[\[gnu::packed\]\]\s+)?(?P<struct>\w+)\s*\{(?P<members>[^{}]*)\}""",
    re.VERBOSE,
)
_MEMBER = re.compile(r"\s*(\w+)\s+(\w+)(?:\[(\w+)\])?\s*")


def _literal(text, scope):
    text = text.strip()
    if match := re.fullmatch(r'"([-0-9A-Fa-f]{36})"_guid', text):
        return uuid.UUID(match.group(1))
    if match := re.fullmatch(r'u?"([^"\\]*)"', text):
        return match.group(1)
    if re.fullmatch(r"-?(0x[0-9A-Fa-f]+|0|[1-9]\d*)", text):
        return int(text, 0)
    return scope.constants.get(text)


def _import_enum(name, base, enumerators, scope):
    if base not in scope.types:
        return
    base = scope.types[base]
    scope.types[name] = Type(name, base.size, base.alignment, base.signed)
    value = -1
    for enumerator in filter(str.strip, enumerators.split(",")):
        label, _, literal = enumerator.partition("=")
        value = _literal(literal, scope) if literal else value + 1
        if value is None:
            return
        scope.constants[f"{name}.{label.strip()}"] = value


def _import_struct(name, packed, declarations, scope):
    members = []
    for declaration in filter(str.strip, declarations.split(";")):
        match = _MEMBER.fullmatch(declaration)
        if not match or match.group(1) not in scope.types:
            return
        member_type = scope.types[match.group(1)]
        if match.group(3):
            count = _literal(match.group(3), scope)
            if count is None:
                return
            member_type = array_of(member_type, count)
        members.append((match.group(2), member_type))
    scope.types[name] = struct_of(name, members, packed)


def import_header(source, scope):
    for match in _DECLARATION.finditer(re.sub(r"//[^\n]*", "", source)):
        if match["enum"]:
            _import_enum(match["enum"], match["base"], match["enumerators"], scope)
        elif match["struct"]:
            _import_struct(match["struct"], bool(match["packed"]), match["members"], scope)
        elif (value := _literal(match["value"], scope)) is not None:
            scope.constants[match["constant"]] = value
