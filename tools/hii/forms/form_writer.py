"""Writes one form, and builds its page record on the way."""

import uuid
from contextlib import ExitStack, contextmanager

from ..source import SourceError
from . import ifr
from .ifr import Op, opcode, u16
from .questions import WRITERS
from .records import ACCESS_RULES, STANDARD_DEFAULTS, Control, ControlFlag, Kind, Page, PageFlag

_STANDARD_MAP_METHOD = uuid.UUID("3bd2f4ec-e524-46e4-a9d8-510117425562")
_CHECK_KINDS = {"inconsistentif": Kind.INCONSISTENT_IF, "nosubmitif": Kind.NO_SUBMIT_IF}
_NO_STORE = (0, 0xFFFF)
_DYNAMIC_LIST_KEY = 0xFFFF
# The front end calls back an action with this key at every tick.
_POLLED_ACTION_KEY = 11


class FormWriter:
    def __init__(self, set_writer, form):
        self.model = set_writer.model
        self.ifr = set_writer.ifr
        self.strings = set_writer.strings
        self.expressions = set_writer.expressions
        self._set = set_writer
        self._form = form
        self._page = None
        self._access = 0
        self._locked = False
        self._ordinal = 0

    def write(self, args):
        args.name()
        args.node("id")
        title = self.strings.id(args.next("a title"))
        parent = args.node("parent")
        flags = args.flags({"hidden": PageFlag.HIDDEN, "modal": PageFlag.MODAL})
        self._page = Page(
            self._form, title, flags, args.flag("toplevel"), parent and self.model.form(parent)
        )
        self._access = args.choice("access", ACCESS_RULES, self._set.access)
        with self._form_scope(args):
            if flags & PageFlag.MODAL:
                self._write_tag(Op.MODAL_TAG)
            self._write_statements(args.body())
            if self._form is self._form.form_set.forms[0]:
                self._write_hidden_questions()
        return self._page

    def _form_scope(self, args):
        method = args.guid("method", _STANDARD_MAP_METHOD if args.flag("map") else None)
        if method == _STANDARD_MAP_METHOD:
            self._page.flags |= PageFlag.STANDARD_MAP
        payload = u16(self._form.id, self._page.title)
        return (
            self.ifr.scope(Op.FORM_MAP, payload + method.bytes_le)
            if method
            else self.ifr.scope(Op.FORM, payload)
        )

    def new_control(self, kind, question=None):
        """The record of the opcode that is written next."""
        control = Control(kind, self.ifr.offset, self._set.outermost_condition, self._ordinal)
        if question:
            control.question_id, control.variable = question.id, question.field
        if self._locked:
            control.flags |= ControlFlag.READ_ONLY
        self._page.controls.append(control)
        return control

    @contextmanager
    def control_scope(self, code, payload):
        """Every control opens a scope, if only an empty one: a favourite is known by the number
        of scope opcodes before it, which is unique only then."""
        with self.ifr.scope(code, payload):
            first_inner = self.ifr.opcode_count
            yield
        self._ordinal += self.ifr.opcode_count - first_inner

    def question_header(self, control, question, flags=0):
        bound = question.field
        store = (bound.store.id, self.expressions.store_info(bound)) if bound else _NO_STORE
        return u16(control.prompt, control.help, question.id, *store) + bytes([flags])

    def mark_mapped(self, control):
        if self._page.flags & PageFlag.STANDARD_MAP:
            control.flags |= ControlFlag.MAPPED

    def _write_statements(self, statements):
        for statement in statements:
            if statement.keyword == "label":
                continue
            with self.model.arguments(statement) as args:
                self._write_statement(statement, args)

    def _write_statement(self, statement, args):
        simple = {
            "subtitle": self._write_subtitle,
            "text": self._write_text,
            "resetbutton": self._write_reset_button,
            "rule": self._write_rule,
            "locked": self._write_lock,
            "raw": self.write_raw,
        }
        if statement.keyword in WRITERS:
            self._write_question(statement, args)
        elif statement.keyword in ifr.CONDITIONS:
            with self._set.condition_of(statement, args):
                self._write_statements(args.body())
        elif statement.keyword in ifr.CHECKS:
            self.write_check(statement, args)
        elif statement.keyword in simple:
            simple[statement.keyword](args)
        else:
            raise statement.error(f"{statement.keyword} cannot stand in a form")

    def _write_question(self, statement, args):
        access = args.choice("access", ACCESS_RULES)
        inherited = 0 if statement.keyword == "goto" else self._access
        with ExitStack() as conditions:
            # An access rule would override the conditions, so a condition stands in for it.
            if access is None and inherited and self._set.outermost_condition:
                conditions.enter_context(self._set.restriction(inherited, statement))
                inherited = 0
            key = self._enter_special_condition(args, conditions)
            control = WRITERS[statement.keyword](
                self, self.model.declared_by(statement), args
            ).write()
        control.access = inherited if access is None else access
        if control.kind == Kind.ACTION and key == _POLLED_ACTION_KEY:
            control.refresh_countdown = 1

    def _enter_special_condition(self, args, conditions):
        if marker := args.node("list"):
            key = _DYNAMIC_LIST_KEY
        elif marker := args.node("special"):
            key = self.model.scope.integer(
                args.node("key", required=True), 0, _DYNAMIC_LIST_KEY - 2
            )
        else:
            return None
        if not self.model.is_special(self.model.field(marker).store):
            raise SourceError(marker.position, "the store is not a special one")
        question = self.model.question_for(marker, self._form.form_set)
        comparison = [opcode(Op.EQ_ID_VAL, u16(question.id, key))]
        conditions.enter_context(self._set.condition(Op.SUPPRESS_IF, comparison))
        return key

    def _write_statement_control(self, kind, code, args, tail):
        control = self.new_control(kind)
        control.prompt = self.strings.id(args.optional())
        help_id = self.strings.id(args.node("help"))
        control.help = 0 if kind == Kind.SUBTITLE else help_id
        control.access = args.choice("access", ACCESS_RULES, 0)
        payload = u16(control.prompt, help_id) + tail()
        if body := kind == Kind.SUBTITLE and args.body():
            with self.ifr.scope(code, payload):
                self._write_statements(body)
        else:
            with self.control_scope(code, payload):
                pass

    def _write_subtitle(self, args):
        self._write_statement_control(Kind.SUBTITLE, Op.SUBTITLE, args, lambda: b"\0")

    def _write_text(self, args):
        self._write_statement_control(
            Kind.TEXT, Op.TEXT, args, lambda: u16(self.strings.id(args.optional()))
        )

    def _write_reset_button(self, args):
        store = args.integer("store", STANDARD_DEFAULTS)
        self._write_statement_control(Kind.RESET_BUTTON, Op.RESET_BUTTON, args, lambda: u16(store))

    def _write_rule(self, args):
        control = self.new_control(Kind.RULE)
        control.question_id = self._form.form_set.rules[args.name()]
        with self.control_scope(Op.RULE, bytes([control.question_id])):
            control.condition_offset = self.ifr.offset
            self.ifr.extend(self.expressions.compile(args.next("an expression")))

    def _write_tag(self, code):
        self.new_control(Kind.TAG)
        self.ifr.add(code)

    def _write_lock(self, _):
        self._locked = True
        self._write_tag(Op.LOCKED)

    def write_check(self, statement, args, owner=None):
        control = self.new_control(_CHECK_KINDS[statement.keyword])
        if owner or not control.condition_offset:
            control.condition_offset = control.opcode_offset
        control.opcode_offset = 0
        open_scope = self.ifr.scope if owner else self.control_scope
        with open_scope(
            ifr.CHECKS[statement.keyword], u16(self.strings.id(args.next("a message")))
        ):
            self.ifr.extend(self.expressions.compile(args.next("a condition")))

    def write_raw(self, args):
        self.ifr.extend([bytes(self.model.scope.integer(node, 0, 0xFF) for node in args.rest())])

    def _write_hidden_questions(self):
        hidden = [question for question in self._form.form_set.questions if not question.statement]
        if not hidden:
            return
        with self._set.condition(Op.SUPPRESS_IF, [opcode(Op.TRUE)]):
            for question in hidden:
                control = self.new_control(Kind.NUMERIC, question)
                control.prompt = control.help = self.strings.id(None)
                size = question.field.type.size
                limits = bytes([ifr.size_code(size)]) + bytes(size) + b"\xff" * size + bytes(size)
                with self.control_scope(
                    Op.NUMERIC, self.question_header(control, question) + limits
                ):
                    pass
