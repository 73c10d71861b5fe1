"""Writes questions: the opcode, what its scope holds, and the matching control record."""

import struct
import uuid

from ..source import SourceError
from . import ifr
from .ifr import Op, ValueType, u16
from .layout import Type
from .records import MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS, ControlFlag, Kind
from .stores import Field, encode_integer

_TAGGED_CHECKBOX_GUID = uuid.UUID("7fde1bf0-d936-4e50-aef6-56a16d461cb6")
_NO_OFFSET = 0xFFFF
_TICKS_PER_SECOND = 5

# word: bit in the opcode's question flags, bit in the control record
_QUESTION_FLAGS = {
    "readonly": (0x01, ControlFlag.READ_ONLY),
    "interactive": (0x04, ControlFlag.INTERACTIVE),
    "reset": (0x10, ControlFlag.RESET_REQUIRED),
}
_DEFAULT_STORES = {"default": STANDARD_DEFAULTS, "manufacturing": MANUFACTURING_DEFAULTS}
_OPTION_DEFAULT_FLAGS = {STANDARD_DEFAULTS: 0x10, MANUFACTURING_DEFAULTS: 0x20}
_CHECKBOX_DEFAULT_FLAGS = {STANDARD_DEFAULTS: 0x01, MANUFACTURING_DEFAULTS: 0x02}
_SIGNED, _UNSIGNED, _HEXADECIMAL = 0x00, 0x10, 0x20
_CLOCK_STORAGE = {"variable": 0x00, "clock": 0x10, "wakeup": 0x20, "reserved": 0x30}
_OPTION_BACKGROUND = 0xFF000000
_BYTE = Type("uint8_t", 1)


class QuestionWriter:
    """Each kind overrides `payload`, and whatever else it does differently."""

    code = kind = None
    is_stored = True

    def __init__(self, form_writer, question, args):
        self.form = form_writer
        self.ifr = form_writer.ifr
        self.scope = form_writer.model.scope
        self.strings = form_writer.strings
        self.question = question
        self.statement = question.statement
        self.args = args
        self.field = question.field or Field(None, _NO_OFFSET, _BYTE)
        self.control = None
        self.defaults = {}  # default-store id -> node; those not yet written

    def payload(self):
        """What follows the question header."""
        raise NotImplementedError

    def scope_prologue(self):
        pass

    def default_value(self, node):
        """The value's type, its bytes in the opcode and its bytes in the store."""
        data = self.field.encode(self.scope.value(node), node.position)
        return ifr.size_code(len(data)), data, data

    def require_number(self):
        if not self.field.type.is_scalar or not self.field.type.size:
            raise self.statement.error(f"{self.statement.keyword} needs a field that is a number")

    def write(self):
        self.control = self.form.new_control(self.kind, self.question)
        if self.is_stored:
            self.args.next("a field")
            self.defaults = {
                store: node
                for word, store in _DEFAULT_STORES.items()
                if (node := self.args.node(word))
            }
        header = self._header()
        with self.form.control_scope(self.code, header + self.payload()):
            self.scope_prologue()
            self._write_attributes()
            self.write_body(self.args.body())
            self.write_pending_defaults()
        self.control.kind = self.args.integer("kind", self.control.kind)
        return self.control

    def _header(self):
        self.args.node("name")
        self.args.node("id")
        self.control.prompt = self.strings.id(self.args.next("a prompt"))
        self.control.help = self.strings.id(self.args.node("help"))
        flags = 0
        for word, (opcode_bit, record_bit) in _QUESTION_FLAGS.items():
            if self.args.flag(word):
                flags |= opcode_bit
                self.control.flags |= record_bit
        return self.form.question_header(self.control, self.question, flags)

    def _write_attributes(self):
        if self.args.flag("locked"):
            self.ifr.add(Op.LOCKED)
            self.control.flags |= ControlFlag.READ_ONLY
        if interval := self.args.integer("refresh", low=1, high=0xFF):
            self.ifr.add(Op.REFRESH, bytes([interval]))
            self.control.refresh_countdown = min(interval * _TICKS_PER_SECOND, 0xFF)
        if group := self.args.guid("refresh_event"):
            self.ifr.add(Op.REFRESH_ID, group.bytes_le)
            self.control.flags |= ControlFlag.REFRESH_EVENT
        if path := self.args.node("store_device"):
            self.control.device_path = self.strings.id(path, translate=False)
            self.ifr.add(Op.VARSTORE_DEVICE, u16(self.control.device_path))

    def write_body(self, statements):
        for statement in statements:
            with self.form.model.arguments(statement) as args:
                self.write_inner(statement, args)

    def write_inner(self, statement, args):
        if statement.keyword in ifr.CHECKS:
            self.form.write_check(statement, args, owner=self.control)
        elif statement.keyword in ("read", "write"):
            self.ifr.add(Op.READ if statement.keyword == "read" else Op.WRITE)
            self.ifr.extend(self.form.expressions.compile(args.next("an expression")))
            self.form.mark_mapped(self.control)
        elif statement.keyword == "default":
            self._write_default(args.integer("store", STANDARD_DEFAULTS), args.next("a value"))
        elif statement.keyword == "raw":
            self.form.write_raw(args)
        else:
            raise statement.error(f"{statement.keyword} cannot stand in {self.statement.keyword}")

    def write_pending_defaults(self):
        for store, node in self.defaults.items():
            self._write_default(store, node)

    def _write_default(self, store, node):
        if self.scope.is_constant(node):
            self.write_default_opcode(store, *self.default_value(node))
            return
        with self.ifr.scope(Op.DEFAULT, u16(store) + bytes([ValueType.OTHER])), self.ifr.scope(
            Op.VALUE
        ):
            self.ifr.extend(self.form.expressions.compile(node))
        self.control.flags |= ControlFlag.COMPUTED_DEFAULT
        self.control.default_entries.append((store, b""))

    def write_default_opcode(self, store, value_type, in_opcode, stored):
        payload = u16(store) + bytes([value_type]) + in_opcode
        if len(payload) + 2 > ifr.MAX_OPCODE_SIZE:
            raise self.statement.error("the default does not fit into an opcode")
        self.ifr.add(Op.DEFAULT, payload)
        self.control.default_entries.append((store, stored))
        self.record_default(store, stored)

    def record_default(self, store, data):
        if store == STANDARD_DEFAULTS:
            self.control.standard = data
        elif store == MANUFACTURING_DEFAULTS:
            self.control.manufacturing = data
        else:
            return
        if self.question.field:
            self.field.set_default(data, manufacturing=store == MANUFACTURING_DEFAULTS)


class ChoiceWriter(QuestionWriter):
    """A question with options."""

    def __init__(self, *arguments):
        super().__init__(*arguments)
        self.option_type = self.field.type.element or self.field.type
        self.option_values = []

    def option_flags(self, value):
        return 0

    def write_inner(self, statement, args):
        if statement.keyword == "option":
            text, node = args.next("a text"), args.optional()
            value = self.scope.integer(node) if node else (self.option_values or [-1])[-1] + 1
            self._write_option(statement, self.strings.id(text), value)
        elif statement.keyword == "options":
            self._write_range(statement, args)
        elif statement.keyword == "suppressif":
            with self.ifr.scope(Op.SUPPRESS_IF):
                self.ifr.extend(self.form.expressions.compile(args.next("a condition")))
                self.write_body(args.body())
        else:
            super().write_inner(statement, args)

    def _write_range(self, statement, args):
        first, last = (self.scope.integer(args.next("a first and a last value")) for _ in range(2))
        decimals, unit = args.integer("decimals", 0), args.text("unit", "")
        colour = args.integer("colour", high=0xFFFFFFFF)
        for value in range(first, last + 1, args.integer("step", 1, low=1)):
            text = f"{value / 10**decimals:.{decimals}f}{unit}"
            if colour is not None:
                text = f"[:C-{len(text):02X}-{colour:08X}-{_OPTION_BACKGROUND:08X}]{text}"
            self._write_option(statement, self.strings.shared(text, translate=False), value)

    def _write_option(self, statement, text, value):
        if value in self.option_values:
            raise statement.error(f"two options have the value {value}")
        self.option_values.append(value)
        value_type = ifr.size_code(self.option_type.size)
        data = encode_integer(value, self.option_type, statement.position)
        flags = self.option_flags(value) | value_type
        self.ifr.add(Op.ONE_OF_OPTION, u16(text) + bytes([flags, value_type]) + data)


class OneOfWriter(ChoiceWriter):
    code, kind = Op.ONE_OF, Kind.ONE_OF

    def payload(self):
        self.require_number()
        size = self.field.type.size
        return bytes([_UNSIGNED | ifr.size_code(size)]) + bytes(size) + b"\xff" * size + bytes(size)

    def option_flags(self, value):
        flags = 0
        for store, node in list(self.defaults.items()):
            if self.scope.is_constant(node) and self.scope.integer(node) == value:
                flags |= _OPTION_DEFAULT_FLAGS[store]
                self.record_default(store, self.field.encode(value, node.position))
                del self.defaults[store]
        return flags

    def write_pending_defaults(self):
        if not self.option_values:
            raise self.statement.error("oneof needs an option")
        for node in filter(self.scope.is_constant, self.defaults.values()):
            raise SourceError(node.position, "the default is none of the options")
        super().write_pending_defaults()


class OrderedListWriter(ChoiceWriter):
    code, kind = Op.ORDERED_LIST, Kind.ORDERED_LIST

    def payload(self):
        if (
            not self.field.type.element
            or not self.option_type.is_scalar
            or self.field.type.count > 0xFF
        ):
            raise self.statement.error("orderedlist needs an array of up to 255 numbers")
        return bytes([self.field.type.count, self.args.flags({"unique": 0x01, "no_empty": 0x02})])

    def default_value(self, node):
        data = self.field.encode(self.scope.value(node), node.position)
        return ValueType.BUFFER, data, data


class NumericWriter(QuestionWriter):
    code, kind = Op.NUMERIC, Kind.NUMERIC

    def payload(self):
        self.require_number()
        number = self.field.type
        low = -(1 << 8 * number.size - 1) if number.signed else 0
        high = low + (1 << 8 * number.size) - 1
        self.minimum = self.args.integer("min", low, low, high)
        self.maximum = self.args.integer("max", high, self.minimum, high)
        limits = (self.minimum, self.maximum, self.args.integer("step", 1, 0, high))
        display = _HEXADECIMAL if self.args.flag("hex") else _SIGNED if number.signed else _UNSIGNED
        encoded = b"".join(
            encode_integer(limit, number, self.statement.position) for limit in limits
        )
        return bytes([display | ifr.size_code(number.size)]) + encoded

    def default_value(self, node):
        self.scope.integer(node, self.minimum, self.maximum)
        return super().default_value(node)


class CheckboxWriter(QuestionWriter):
    code, kind = Op.CHECKBOX, Kind.CHECKBOX

    def payload(self):
        if self.field.type.size != 1:
            raise self.statement.error("checkbox needs a field of one byte")
        flags = 0
        for store, node in list(self.defaults.items()):
            if not self.scope.is_constant(node):
                continue
            del self.defaults[store]
            if self.scope.integer(node, 0, 1):
                flags |= _CHECKBOX_DEFAULT_FLAGS[store]
                self.record_default(store, b"\1")
            elif self.question.field:
                # The opcode cannot tell "off" from "no default"; only the default stores can.
                self.field.set_default(b"\0", manufacturing=store == MANUFACTURING_DEFAULTS)
        return bytes([flags])

    def scope_prologue(self):
        if self.args.flag("tagged"):
            self.ifr.add(Op.GUID, _TAGGED_CHECKBOX_GUID.bytes_le)
            self.control.kind = Kind.TAGGED_CHECKBOX

    def default_value(self, node):
        data = bytes([self.scope.integer(node, 0, 1)])
        return ValueType.BOOLEAN, data, data


class TextEntryWriter(QuestionWriter):
    def lengths(self):
        element = self.field.type.element
        if not element or element.size != 2:
            raise self.statement.error(f"{self.statement.keyword} needs an array of char16")
        room = min(self.field.type.count, 0xFF)
        maximum = self.args.integer("max", room, 1, room)
        self.width = 2 * maximum
        return self.args.integer("min", 0, 0, maximum), maximum

    def default_value(self, node):
        data = self.scope.text(node).encode("utf-16-le")
        if len(data) > self.width:
            raise SourceError(node.position, "the default is longer than the maximum")
        text_id = self.strings.id(node, translate=False)
        return ValueType.STRING, u16(text_id), data.ljust(self.width, b"\0")


class StringWriter(TextEntryWriter):
    code, kind = Op.STRING, Kind.STRING

    def payload(self):
        return bytes([*self.lengths(), self.args.flags({"multiline": 0x01})])


class PasswordWriter(TextEntryWriter):
    code, kind = Op.PASSWORD, Kind.PASSWORD

    def payload(self):
        return u16(*self.lengths())


class ClockWriter(QuestionWriter):
    value_type = value_format = None

    def payload(self):
        size = struct.calcsize(self.value_format)
        if self.question.field and self.field.type.size != size:
            raise self.statement.error(f"{self.statement.keyword} needs a field of {size} bytes")
        implied = _CLOCK_STORAGE["variable" if self.question.field else "clock"]
        storage = self.args.choice("storage", _CLOCK_STORAGE, implied)
        if storage == _CLOCK_STORAGE["clock"]:
            self.control.refresh_countdown = _TICKS_PER_SECOND
        return bytes([storage])

    def default_value(self, node):
        try:
            data = struct.pack(self.value_format, *self.scope.value(node))
        except (struct.error, TypeError):
            raise SourceError(node.position, "expected a list of three numbers") from None
        return self.value_type, data, data


class DateWriter(ClockWriter):
    code, kind, value_type, value_format = Op.DATE, Kind.DATE, ValueType.DATE, "<HBB"


class TimeWriter(ClockWriter):
    code, kind, value_type, value_format = Op.TIME, Kind.TIME, ValueType.TIME, "<BBB"


class ActionWriter(QuestionWriter):
    code, kind, is_stored = Op.ACTION, Kind.ACTION, False

    def payload(self):
        config = self.args.node("config")
        return u16(self.strings.id(config, translate=False) if config else 0)


class GotoWriter(QuestionWriter):
    code, kind, is_stored = Op.REF, Kind.REF, False

    def __init__(self, *arguments):
        super().__init__(*arguments)
        target = self.args.next("a form")
        self.target = None if target.is_name("none") else self.form.model.form(target)
        self.by_value = None

    def payload(self):
        self.control.target = self.target
        if not self.target:
            return u16(0)
        if node := self.args.node("question"):
            question = self.form.model.question_for(node, self.target.form_set)
            if not question:
                raise SourceError(node.position, "expected a question")
            self.control.target_question = question.id
        path = self.args.node("device_path")
        path_id = self.strings.id(path, translate=False) if path else 0
        form_id, question_id = u16(self.target.id), u16(self.control.target_question)
        guid = self.target.form_set.guid.bytes_le
        if self.args.flag("by_value"):
            self.by_value = question_id + form_id + guid + u16(path_id)
            return b""
        if path:
            return form_id + question_id + guid + u16(path_id)
        if self.target.form_set is not self.question.form_set:
            return form_id + question_id + guid
        return form_id + question_id if self.control.target_question else form_id

    def scope_prologue(self):
        if self.by_value:
            self.write_default_opcode(
                STANDARD_DEFAULTS, ValueType.REF, self.by_value, self.by_value
            )


WRITERS = {
    "oneof": OneOfWriter,
    "orderedlist": OrderedListWriter,
    "numeric": NumericWriter,
    "checkbox": CheckboxWriter,
    "string": StringWriter,
    "password": PasswordWriter,
    "date": DateWriter,
    "time": TimeWriter,
    "action": ActionWriter,
    "goto": GotoWriter,
}
