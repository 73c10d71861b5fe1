"""Writes one form set: its form package, its string packages and its pages."""

import struct
import uuid
from contextlib import contextmanager

from .. import packages
from . import ifr, stores
from .expressions import ExpressionCompiler
from .form_writer import FormWriter
from .ifr import IfrWriter, Op, u16
from .records import ACCESS_RULES, MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS
from .strings import FormStrings

_PLATFORM_SETUP_CLASS = uuid.UUID("93039971-8545-4b04-b45e-32eb8326040e")
_EXTENSION_GUID = uuid.UUID("b8e3f0c4-17a5-4d62-8c9b-3e6f52a1d7c0")
_CLASS_EXTENSION, _SUBCLASS_EXTENSION = 3, 4


class FormSetWriter:
    def __init__(self, model, form_set):
        self.model = model
        self.form_set = form_set
        self.strings = FormStrings(model.scope)
        self.expressions = ExpressionCompiler(model, form_set, self.strings)

    def write(self):
        """One pass. The first finds the pinned string ids and the fields that need a hidden
        question, so only the second gives the final result."""
        self.ifr = IfrWriter()
        self.pages = []
        self.outermost_condition = 0
        self.strings.restart()
        with self.model.arguments(self.form_set.statement) as args:
            self._read_attributes(args)
            body = args.body()
            self._declare_labels(body)
            with self.ifr.scope(Op.FORM_SET, self._header(args)):
                self._write_declarations()
                self._write_statements(body)

    def _read_attributes(self, args):
        args.name()
        args.node("guid")
        args.flag("live")
        self.form_class = args.integer("class", 0)
        self.subclass = args.integer("subclass", 0)
        self.access = args.choice("access", ACCESS_RULES, 0)
        self._restricted = args.node("restricted")
        self._sparse = args.flag("sparse")
        self.languages = args.text("languages", ";".join(packages.LANGUAGES)).split(";")
        for language in set(self.languages) - set(packages.LANGUAGES):
            raise self.form_set.statement.error(f"{language} is not one of the languages")

    def _declare_labels(self, statements):
        for statement in statements:
            if statement.keyword == "label":
                with self.model.arguments(statement) as args:
                    self.strings.declare(args.name(), args.next("a text"))
            self._declare_labels(statement.body or [])

    def _header(self, args):
        texts = u16(self.strings.id(args.next("a title")), self.strings.id(args.node("help")))
        class_guid = args.guid("class_guid", _PLATFORM_SETUP_CLASS)
        return self.form_set.guid.bytes_le + texts + b"\1" + class_guid.bytes_le

    def _write_declarations(self):
        for extension, value in (
            (_CLASS_EXTENSION, self.form_class),
            (_SUBCLASS_EXTENSION, self.subclass),
        ):
            self.ifr.add(Op.GUID, _EXTENSION_GUID.bytes_le + bytes([extension]) + u16(value))
        for default_store in (STANDARD_DEFAULTS, MANUFACTURING_DEFAULTS):
            self.ifr.add(Op.DEFAULT_STORE, u16(self.strings.id(None), default_store))
        for store in self.form_set.stores:
            self._write_store(store)

    def _write_store(self, store):
        guid = store.guid.bytes_le
        size_and_name = u16(store.layout.size) + store.name.encode() + b"\0"
        if store.kind == stores.BUFFER:
            self.ifr.add(Op.VARSTORE, guid + u16(store.id) + size_and_name)
        elif store.kind == stores.EFI:
            attributes = struct.pack("<I", store.attributes)
            self.ifr.add(Op.VARSTORE_EFI, u16(store.id) + guid + attributes + size_and_name)
        else:
            self.ifr.add(Op.VARSTORE_NAME_VALUE, u16(store.id) + guid)

    def _write_statements(self, statements):
        for statement in statements:
            if statement.keyword in ("const", "store", "initial", "label"):
                continue
            with self.model.arguments(statement) as args:
                if statement.keyword == "form":
                    self.pages.append(
                        FormWriter(self, self.model.declared_by(statement)).write(args)
                    )
                elif statement.keyword in ifr.CONDITIONS:
                    with self.condition_of(statement, args):
                        self._write_statements(args.body())
                else:
                    raise statement.error(f"{statement.keyword} cannot stand outside a form")

    @contextmanager
    def condition(self, code, expression):
        enclosing = self.outermost_condition
        self.outermost_condition = enclosing or self.ifr.offset
        with self.ifr.scope(code):
            self.ifr.extend(expression)
            yield
        self.outermost_condition = enclosing

    def condition_of(self, statement, args):
        expression = self.expressions.compile(args.next("a condition"))
        return self.condition(ifr.CONDITIONS[statement.keyword], expression)

    def restriction(self, access, statement):
        """The condition that does what an access rule does."""
        if not self._restricted or access == ACCESS_RULES["always"]:
            raise statement.error(
                "inside a condition, inherited access needs restricted= on the form set"
            )
        code = Op.GRAY_OUT_IF if access == ACCESS_RULES["grey"] else Op.SUPPRESS_IF
        return self.condition(code, self.expressions.compile(self._restricted))

    def form_package(self):
        return packages.package(packages.FORMS_PACKAGE, bytes(self.ifr.data))

    def package_list(self):
        string_packages = [
            self.strings.package(language, self.model.translations.get(language, {}), self._sparse)
            for language in self.languages
        ]
        return packages.package_list(self.form_set.guid, [self.form_package(), *string_packages])
