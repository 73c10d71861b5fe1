"""Named constants and types, and the checked reading of a statement's arguments."""

import operator
import uuid

from ..source import SourceError
from .layout import builtin_types

_OPERATORS = {
    ("-", 1): operator.neg,
    ("+", 2): operator.add,
    ("-", 2): operator.sub,
    ("*", 2): operator.mul,
    ("|", 2): operator.or_,
    ("<<", 2): operator.lshift,
}


def dotted_name(node):
    """`a.b.c` as text, or None for any other expression."""
    if node.kind == "member" and (owner := dotted_name(node.children[0])):
        return f"{owner}.{node.value}"
    return node.value if node.kind == "name" else None


class Scope:
    def __init__(self):
        self.constants = {}  # integers, texts and GUIDs; enumerators as "Enum.kName"
        self.types = builtin_types()

    def is_constant(self, node):
        """Whether the node is a literal or names a constant. Sums are left to the engine."""
        if node.kind == "operator" and node.value == "-" and len(node.children) == 1:
            return self.is_constant(node.children[0])
        if node.kind == "list":
            return all(map(self.is_constant, node.children))
        return node.kind in ("number", "text") or dotted_name(node) in self.constants

    def value(self, node):
        if node.kind in ("number", "text"):
            return node.value
        if node.kind == "list":
            return [self.value(item) for item in node.children]
        if node.kind == "operator" and (node.value, len(node.children)) in _OPERATORS:
            return _OPERATORS[node.value, len(node.children)](*map(self.integer, node.children))
        name = dotted_name(node)
        if name not in self.constants:
            raise SourceError(node.position, f"{name or 'this'} is not a constant")
        return self.constants[name]

    def integer(self, node, low=-(2**63), high=2**64 - 1):
        value = self.value(node)
        if not isinstance(value, int):
            raise SourceError(node.position, "expected a number")
        if not low <= value <= high:
            raise SourceError(node.position, f"{value} is not within {low}..{high}")
        return value

    def text(self, node):
        value = self.value(node)
        if not isinstance(value, str):
            raise SourceError(node.position, "expected a text")
        return value

    def guid(self, node):
        try:
            return uuid.UUID(str(self.value(node)))
        except ValueError:
            raise SourceError(node.position, "expected a GUID") from None


class Arguments:
    """Hands out a statement's arguments. On leaving `with`, any that is left over is an error."""

    def __init__(self, statement, scope):
        self._statement = statement
        self._scope = scope
        self._arguments = list(statement.arguments)
        self._attributes = dict(statement.attributes)
        self._body = statement.body

    def __enter__(self):
        return self

    def __exit__(self, exception_type, *_):
        if exception_type:
            return
        keyword = self._statement.keyword
        for name, node in self._attributes.items():
            raise SourceError(node.position, f"{keyword} has no attribute {name}")
        for node in self._arguments:
            what = dotted_name(node) or "argument"
            raise SourceError(node.position, f"unexpected {what} in {keyword}; is a ; missing?")
        if self._body:
            raise self._statement.error(f"{keyword} takes no body")

    def next(self, what):
        if not self._arguments:
            raise self._statement.error(f"{self._statement.keyword} needs {what}")
        return self._arguments.pop(0)

    def optional(self):
        return self._arguments.pop(0) if self._arguments else None

    def rest(self):
        rest, self._arguments = self._arguments, []
        return rest

    def name(self):
        node = self.next("a name")
        if node.kind != "name":
            raise SourceError(node.position, "expected a name")
        return node.value

    def body(self):
        body, self._body = self._body, None
        return body or []

    def flag(self, name):
        present = any(node.is_name(name) for node in self._arguments)
        self._arguments = [node for node in self._arguments if not node.is_name(name)]
        return present

    def flags(self, bits):
        """The union of the bits whose words are present."""
        return sum(bit for name, bit in bits.items() if self.flag(name))

    def node(self, name, required=False):
        if required and name not in self._attributes:
            raise self._statement.error(f"{self._statement.keyword} needs {name}=")
        return self._attributes.pop(name, None)

    def integer(self, name, default=None, low=0, high=0xFFFF):
        node = self.node(name)
        return self._scope.integer(node, low, high) if node else default

    def text(self, name, default=None):
        node = self.node(name)
        return self._scope.text(node) if node else default

    def guid(self, name, default=None, required=False):
        node = self.node(name, required)
        return self._scope.guid(node) if node else default

    def choice(self, name, choices, default=None):
        node = self.node(name)
        if node and not node.is_name(*choices):
            raise SourceError(node.position, f"{name} is one of {', '.join(choices)}")
        return choices[node.value] if node else default
