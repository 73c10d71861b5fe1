"""Collects the declarations of a source and gives everything its id."""

import itertools
import uuid
from dataclasses import dataclass, field
from typing import Optional

from .. import packages
from ..source import QUOTED, SourceError, match_lines, unquote
from ..string_table import check_placeholders
from . import stores
from .cpp_import import import_header
from .layout import Type, array_of, struct_of
from .scope import Arguments, Scope, dotted_name
from .stores import Field, SpecialRecord, Store
from .syntax import Statement

STORED_QUESTIONS = (
    "oneof",
    "checkbox",
    "numeric",
    "string",
    "password",
    "orderedlist",
    "date",
    "time",
)
QUESTIONS = STORED_QUESTIONS + ("action", "goto")

# Above every rule id: the engine looks both up in the same field.
_FIRST_QUESTION_ID = 0x1000
# The engine gives the lower indices, and 47 to 54, a meaning of their own.
_FIRST_FREE_VARIABLE = 55

_STORE_FLAGS = {"readonly": 0x0002, "cacheonly": 0x0004}
_STORE_KIND_FLAGS = {stores.EFI: 0x1000, stores.NAME_VALUE: 0x2000, stores.BUFFER: 0}
_NON_VOLATILE_BOOT_AND_RUNTIME = 7
_SPECIAL_TYPED, _SPECIAL_FILE, _SPECIAL_PATHS, _SPECIAL_NOTIFY = 1, 2, 4, 8
_DEFAULT_ROOT_GUID = uuid.UUID("2d5e8b71-4c09-4f3a-b6d2-91a7c3e50f48")


@dataclass(eq=False)
class FormSet:
    symbol: str
    statement: Statement
    guid: uuid.UUID
    prebuilt: bool
    forms: list = field(default_factory=list)
    questions: list = field(default_factory=list)
    stores: list = field(default_factory=list)  # declared in it or used by it
    rules: dict = field(default_factory=dict)  # name -> id


@dataclass(eq=False)
class Form:
    symbol: str
    statement: Statement
    form_set: FormSet
    id: Optional[int]


@dataclass(eq=False)
class Question:
    symbol: Optional[str]
    statement: Optional[Statement]  # None: made up so that a condition can read the field
    form_set: FormSet
    id: Optional[int]
    field: Optional[Field]


def _declare(table, name, item, statement):
    if name in table:
        raise statement.error(f"{name} is declared twice")
    table[name] = item
    return item


def _number(items, first, position_of):
    """Gives ids to the items that have none, and checks those that do."""
    taken = set()
    for item in items:
        if item.id in taken:
            raise SourceError(position_of(item), f"id {item.id} is used twice")
        if item.id is not None:
            taken.add(item.id)
    free = (number for number in itertools.count(first) if number not in taken)
    for item in items:
        if item.id is None:
            item.id = next(free)


class Model:
    def __init__(self, statements, loader):
        self.scope = Scope()
        self.imports = []
        self.structs = []
        self.own_constants = []  # the names of those that were not imported
        self.stores = {}
        self.form_sets = {}
        self.forms = {}
        self.questions = {}  # the named ones
        self.translations = {}  # language -> English text -> text
        self.root_guid = _DEFAULT_ROOT_GUID
        self.variable_count = _FIRST_FREE_VARIABLE  # at least
        self._loader = loader
        self._declared = {}  # statement -> its Form or Question
        for statement in statements:
            self._read_top_level(statement)
        _number(self.stores.values(), 1, lambda store: store.position)

    def arguments(self, statement):
        return Arguments(statement, self.scope)

    def declared_by(self, statement):
        return self._declared[statement]

    def _read_top_level(self, statement):
        readers = {
            "import": self._read_import,
            "translations": self._read_translations,
            "const": self._read_constants,
            "struct": self._read_struct,
            "store": self._read_store,
            "initial": self._read_initial,
            "setupdata": self._read_setup_data,
            "formset": self._read_form_set,
        }
        if statement.keyword not in readers:
            raise statement.error(f"{statement.keyword} cannot stand outside a form set")
        readers[statement.keyword](statement)

    def _read_import(self, statement):
        import_header(self._loader.read(self._loader.find(statement)), self.scope)
        self.imports.append(statement.arguments[0].value)

    def _read_translations(self, statement):
        for path in sorted(self._loader.find(statement).glob("*.strings")):
            if path.stem not in packages.LANGUAGES:
                raise statement.error(f"{path.stem} is not one of the languages")
            self._loader.files.append(path)
            table = self.translations.setdefault(path.stem, {})
            for position, texts in match_lines(
                path, rf"({QUOTED})\s+({QUOTED})", '"English" "text"'
            ):
                english, text = (unquote(quoted, position) for quoted in texts)
                check_placeholders(english, text, position)
                table[english] = text

    def _read_constants(self, statement):
        with self.arguments(statement) as args:
            for name in statement.attributes:
                _declare(self.scope.constants, name, self.scope.value(args.node(name)), statement)
                self.own_constants.append(name)

    def _read_setup_data(self, statement):
        with self.arguments(statement) as args:
            self.root_guid = args.guid("guid", self.root_guid)
            self.variable_count = args.integer("variables", self.variable_count)

    def _read_struct(self, statement):
        with self.arguments(statement) as args:
            self._define_struct(args.name(), args.body(), statement)

    def _define_struct(self, name, body, statement):
        members = {}
        for member in body:
            if member.keyword not in self.scope.types:
                raise member.error(f"{member.keyword} is not a type")
            member_type = self.scope.types[member.keyword]
            with self.arguments(member) as args:
                declarator = args.next("a name")
            if declarator.kind == "index":
                declarator, count = declarator.children
                member_type = array_of(member_type, self.scope.integer(count, 1, 0xFFFF))
            if declarator.kind != "name":
                raise member.error("expected a name")
            _declare(members, declarator.value, member_type, member)
        self.structs.append(
            _declare(self.scope.types, name, struct_of(name, members.items()), statement)
        )
        return self.structs[-1]

    def _read_store(self, statement, prebuilt=True):
        with self.arguments(statement) as args:
            symbol = args.name()
            kind = args.name()
            if kind not in _STORE_KIND_FLAGS:
                raise statement.error(f"a store is one of {', '.join(_STORE_KIND_FLAGS)}")
            store = Store(
                symbol=symbol,
                position=statement.position,
                kind=kind,
                guid=args.guid("guid", required=True),
                name=args.text("name", symbol),
                layout=self._store_layout(symbol, args, statement),
                attributes=args.integer("attributes", _NON_VOLATILE_BOOT_AND_RUNTIME),
                flags=_STORE_KIND_FLAGS[kind] | args.flags(_STORE_FLAGS),
                id=args.integer("id", low=1),
                index=args.integer("index"),
                special=self._special_record(args, statement),
                prebuilt=prebuilt,
            )
        if len(store.name) > stores.MAX_NAME_LENGTH or not store.name.isascii():
            raise statement.error(f"a name has at most {stores.MAX_NAME_LENGTH} ASCII characters")
        for other in self.stores.values():
            if (
                other.guid == store.guid
                and other.special
                and store.special not in (None, other.special)
            ):
                raise statement.error(f"{other.symbol} gives this GUID another special meaning")
        return _declare(self.stores, symbol, store, statement)

    def _store_layout(self, symbol, args, statement):
        if node := args.node("layout"):
            if dotted_name(node) not in self.scope.types:
                raise SourceError(node.position, "expected the name of a type")
            return self.scope.types[node.value]
        if body := args.body():
            return self._define_struct(f"{symbol}Store", body, statement)
        return Type("void", 0)

    def _special_record(self, args, statement):
        special_type = args.integer("special", 0)
        paths = args.text("boot_paths", "")
        if len(paths) > stores.MAX_NAME_LENGTH:
            raise statement.error(f"the paths have room for {stores.MAX_NAME_LENGTH} characters")
        flags = args.flags({"boot_file": _SPECIAL_FILE, "notify_first": _SPECIAL_NOTIFY})
        flags |= (_SPECIAL_TYPED if special_type else 0) | (_SPECIAL_PATHS if paths else 0)
        return SpecialRecord(flags, special_type, paths) if flags else None

    def is_special(self, store):
        """Special records go by GUID, so they also catch the store's neighbours."""
        return any(other.special and other.guid == store.guid for other in self.stores.values())

    def _read_initial(self, statement):
        with self.arguments(statement) as args:
            target = self.field(args.next("a field"))
            value = args.next("a value")
        target.set_default(target.encode(self.scope.value(value), value.position))

    def names_field(self, node):
        while node.kind in ("member", "index"):
            node = node.children[0]
        return node.is_name(*self.stores)

    def field(self, node):
        if node.is_name(*self.stores):
            return Field(self.stores[node.value], 0, self.stores[node.value].layout)
        if node.kind not in ("member", "index"):
            raise SourceError(node.position, f"{dotted_name(node) or 'this'} is not a store")
        owner = self.field(node.children[0])
        if node.kind == "member":
            if node.value not in owner.type.members:
                raise SourceError(node.position, f"{owner.type.name} has no member {node.value}")
            offset, member_type = owner.type.members[node.value]
            return Field(
                owner.store, owner.offset + offset, member_type, owner.member or node.value
            )
        if not owner.type.element:
            raise SourceError(node.position, "only an array can be indexed")
        index = self.scope.integer(node.children[1], 0, owner.type.count - 1)
        element = owner.type.element
        return Field(owner.store, owner.offset + index * element.size, element, owner.member)

    # The writer reads these statements again in full; here only names and ids matter.
    def _read_form_set(self, statement):
        args = self.arguments(statement)
        form_set = FormSet(
            args.name(), statement, args.guid("guid", required=True), not args.flag("live")
        )
        _declare(self.form_sets, form_set.symbol, form_set, statement)
        self._collect(args.body(), form_set)
        if not form_set.forms:
            raise statement.error("a form set needs a form")
        _number(form_set.forms, 1, lambda form: form.statement.position)
        _number(
            form_set.questions, _FIRST_QUESTION_ID, lambda question: question.statement.position
        )

    def _collect(self, statements, form_set):
        for statement in statements:
            args = self.arguments(statement)
            if statement.keyword == "store":
                form_set.stores.append(self._read_store(statement, form_set.prebuilt))
            elif statement.keyword in ("const", "initial"):
                self._read_top_level(statement)
            elif statement.keyword == "rule":
                _declare(form_set.rules, args.name(), len(form_set.rules) + 1, statement)
            elif statement.keyword in QUESTIONS:
                self._collect_question(statement, args, form_set)
            else:
                if statement.keyword == "form":
                    form = Form(args.name(), statement, form_set, args.integer("id", low=1))
                    self._declared[statement] = _declare(self.forms, form.symbol, form, statement)
                    form_set.forms.append(form)
                self._collect(args.body(), form_set)

    def _collect_question(self, statement, args, form_set):
        bound = None
        if statement.keyword in STORED_QUESTIONS:
            target = args.next("a field")
            bound = None if target.is_name("none") else self.field(target)
        name = args.node("name")
        question = Question(
            name and dotted_name(name), statement, form_set, args.integer("id", low=1), bound
        )
        if name:
            _declare(self.questions, question.symbol, question, statement)
        self._declared[statement] = question
        self._add_question(question)

    def _add_question(self, question):
        question.form_set.questions.append(question)
        if question.field:
            self.use_store(question.field.store, question.form_set)

    def use_store(self, store, form_set):
        if store not in form_set.stores:
            form_set.stores.append(store)

    def question_for(self, node, form_set):
        """The question that an expression means by a question's name or by a field, or None.

        The engine reads a value only through a control of the same form set, so a field that
        has none gets a hidden one.
        """
        if node.is_name(*self.questions):
            return self.questions[node.value]
        if not self.names_field(node):
            return None
        target = self.field(node)
        for question in form_set.questions:
            if question.field and question.field.key == target.key:
                return question
        if not target.type.is_scalar or not target.type.size:
            raise SourceError(node.position, "an expression can only read a number")
        taken = {question.id for question in form_set.questions}
        free_id = next(n for n in itertools.count(_FIRST_QUESTION_ID) if n not in taken)
        self._add_question(Question(None, None, form_set, free_id, target))
        return form_set.questions[-1]

    def form(self, node):
        if not node.is_name(*self.forms):
            raise SourceError(node.position, f"{dotted_name(node) or 'this'} is not a form")
        return self.forms[node.value]
