"""Translates expressions into IFR's postfix opcodes. Nothing is folded: the engine computes."""

from ..source import SourceError
from . import ifr, stores
from .ifr import Op, opcode, u16
from .scope import dotted_name

_WORDS = {
    "version": 0x28, "true": 0x46, "false": 0x47, "zero": 0x52, "one": 0x53, "ones": 0x54,
    "undefined": 0x55, "this": 0x58,
}  # fmt: skip
_UNARY = {"!": 0x17, "~": 0x37}
_BINARY = {
    "&&": 0x15, "||": 0x16, "==": 0x2F, "!=": 0x30, ">": 0x31, ">=": 0x32, "<": 0x33, "<=": 0x34,
    "&": 0x35, "|": 0x36, "<<": 0x38, ">>": 0x39, "+": 0x3A, "-": 0x3B, "*": 0x3C, "/": 0x3D,
    "%": 0x3E,
}  # fmt: skip
# name: opcode, operands, whether a constant format byte comes before them
_FUNCTIONS = {
    "lower": (0x20, 1, False),
    "upper": (0x21, 1, False),
    "match": (0x2A, 2, False),
    "question": (0x41, 1, False),
    "to_uint": (0x48, 1, False),
    "to_string": (0x49, 1, True),
    "to_boolean": (0x4A, 1, False),
    "mid": (0x4B, 3, False),
    "find": (0x4C, 3, True),
    "token": (0x4D, 3, False),
    "string": (0x4F, 1, False),
    "length": (0x56, 1, False),
    "dup": (0x57, 1, False),
    "span": (0x59, 3, True),
    "catenate": (0x5E, 2, False),
}
_WIDTHS = {"u8": 1, "u16": 2, "u32": 4, "u64": 8}
_MAX_LIST_VALUES = (ifr.MAX_OPCODE_SIZE - 6) // 2


def _constant(value, size=None):
    value %= 2**64
    size = size or next(n for n in (1, 2, 4, 8) if value < 1 << 8 * n)
    return [opcode(Op.UINT8 + ifr.size_code(size), value.to_bytes(size, "little"))]


def _operands(node, count):
    if len(node.children) != count:
        raise SourceError(node.position, f"{node.value} takes {count} arguments")
    return node.children


class ExpressionCompiler:
    def __init__(self, model, form_set, strings):
        self._model = model
        self._scope = model.scope
        self._form_set = form_set
        self._strings = strings

    def compile(self, node):
        """The opcodes of a whole expression."""
        return ifr.expression(self._value(node))

    def store_info(self, field):
        """How an opcode addresses a field: by offset, or by the string id of its name."""
        if field.store.kind == stores.NAME_VALUE:
            return self._strings.shared(field.member, translate=False)
        return field.offset

    def _values(self, nodes):
        return [code for node in nodes for code in self._value(node)]

    def _value(self, node):
        if node.is_name(*_WORDS):
            return [opcode(_WORDS[node.value])]
        if node.is_name(*self._strings.named):
            return self._string(node)
        if node.kind != "list" and self._scope.is_constant(node):
            is_text = isinstance(self._scope.value(node), str)
            return self._string(node) if is_text else _constant(self._scope.integer(node))
        if node.kind == "operator":
            return self._operator(node)
        if node.kind == "call":
            return self._call(node)
        if node.is_name(*self._form_set.rules):
            return [opcode(Op.RULE_REF, bytes([self._form_set.rules[node.value]]))]
        return self._question_value(node)

    def _string(self, node):
        return [opcode(Op.STRING_REF1, u16(self._strings.id(node, translate=False)))]

    def _question_value(self, node):
        question = self._model.question_for(node, self._form_set)
        if not question:
            raise SourceError(node.position, f"{dotted_name(node) or 'this'} is not a value")
        if question.form_set is self._form_set:
            return [opcode(Op.QUESTION_REF1, u16(question.id))]
        location = u16(0) + question.form_set.guid.bytes_le
        return _constant(question.id, 2) + [opcode(Op.QUESTION_REF3, location)]

    def _operator(self, node):
        if node.value == "?":
            condition, when_true, when_false = node.children
            return self._values([condition, when_false, when_true]) + [opcode(Op.CONDITIONAL)]
        if len(node.children) == 1:
            if node.value == "-":
                return _constant(0) + self._values(node.children) + [opcode(_BINARY["-"])]
            return self._values(node.children) + [opcode(_UNARY[node.value])]
        if node.value == "in":
            return self._membership(*node.children)
        if node.value in ("==", "!=") and (short := self._short_comparison(*node.children)):
            return short + ([opcode(Op.NOT)] if node.value == "!=" else [])
        return self._values(node.children) + [opcode(_BINARY[node.value])]

    def _plain_question(self, node):
        """A question that the short comparisons may name.

        On a special variable they would turn the control into a special one.
        """
        question = self._model.question_for(node, self._form_set)
        if not question or question.form_set is not self._form_set:
            return None
        return None if question.field and self._model.is_special(question.field.store) else question

    def _short_comparison(self, left, right):
        if not (question := self._plain_question(left)):
            return None
        if other := self._plain_question(right):
            return [opcode(Op.EQ_ID_ID, u16(question.id, other.id))]
        value = self._scope.value(right) if self._scope.is_constant(right) else None
        if isinstance(value, int) and 0 <= value <= 0xFFFF:
            return [opcode(Op.EQ_ID_VAL, u16(question.id, value))]
        return None

    def _membership(self, left, right):
        question = self._model.question_for(left, self._form_set)
        if not question or right.kind != "list" or len(right.children) > _MAX_LIST_VALUES:
            raise SourceError(
                left.position, f"expected question in [up to {_MAX_LIST_VALUES} values]"
            )
        values = [self._scope.integer(item, 0, 0xFFFF) for item in right.children]
        if self._plain_question(left):
            return [opcode(Op.EQ_ID_VAL_LIST, u16(question.id, len(values), *values))]
        codes = [opcode(_WORDS["false"])]
        for value in values:
            codes += self._question_value(left) + _constant(value)
            codes += [opcode(_BINARY["=="]), opcode(_BINARY["||"])]
        return codes

    def _call(self, node):
        if node.value in _WIDTHS:
            size = _WIDTHS[node.value]
            return _constant(
                self._scope.integer(_operands(node, 1)[0], 0, (1 << 8 * size) - 1), size
            )
        if node.value in _FUNCTIONS:
            code, count, has_format = _FUNCTIONS[node.value]
            operands = list(_operands(node, count + has_format))
            payload = bytes([self._scope.integer(operands.pop(0), 0, 0xFF)]) if has_format else b""
            return self._values(operands) + [opcode(code, payload)]
        special_forms = {
            "get": self._get_or_set,
            "set": self._get_or_set,
            "map": self._map,
            "question_at": self._question_at,
            "opcode": self._any_opcode,
        }
        if node.value not in special_forms:
            raise SourceError(node.position, f"{node.value} is not a function")
        return special_forms[node.value](node)

    def _get_or_set(self, node):
        is_set = node.value == "set"
        target, *value = _operands(node, 1 + is_set)
        field = self._model.field(target)
        if not field.type.is_scalar:
            raise SourceError(node.position, "an expression can only access a number")
        self._model.use_store(field.store, self._form_set)
        payload = u16(field.store.id, self.store_info(field)) + bytes(
            [ifr.size_code(field.type.size)]
        )
        return self._values(value) + [opcode(Op.SET if is_set else Op.GET, payload)]

    def _map(self, node):
        if len(node.children) % 2 == 0:
            raise SourceError(node.position, "map takes a value and pairs of match and result")
        value, *pairs = node.children
        inner = [code for item in pairs for code in self.compile(item)]
        return self._value(value) + [opcode(Op.MAP, scope=True), *inner, opcode(Op.END)]

    def _question_at(self, node):
        question_id, device_path = _operands(node, 2)
        path_id = self._strings.id(device_path, translate=False)
        return self._value(question_id) + [opcode(Op.QUESTION_REF3, u16(path_id))]

    def _any_opcode(self, node):
        if not node.children:
            raise SourceError(node.position, "opcode takes a code and its operands")
        code, *operands = node.children
        return self._values(operands) + [opcode(self._scope.integer(code, 0, 0xFF))]
