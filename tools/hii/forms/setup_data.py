"""The setup-data blob: the pages, controls and variables that the engine would otherwise parse."""

import struct
from collections import deque

from ..source import SourceError
from . import stores
from .records import Control, Kind

_SIGNATURE = b"$SETUPDATA"
_HEADER = struct.Struct("<20s16s4x7I4x")
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_CONTROL = struct.Struct("<8xIHHBxHHHH2xIH2xH2xQqHHH2x")
_VARIABLE = struct.Struct("<16s80sIIIH10xH6x")
_SPECIAL = struct.Struct("<16s80sB3xI")
_FORM_SET_ID = struct.Struct("<16sHH")
_PROPERTIES = struct.Struct("<8xHH4x")

_SIGN_ON_STRING, _VERSION_STRING = 3, 4
_NO_PAGE = 0xFFFF
_UNUSED_VARIABLE = _VARIABLE.pack(b"", b"", 0, 0, 0x0006, 0, 0)
# The engine makes up a package for the root page, with one REF for each top-level page.
_FIRST_ROOT_REF, _ROOT_REF_SIZE = 27, 15


def _aligned(data):
    return data + bytes(-len(data) % 8)


def _offset_table(records, base=0):
    offsets, offset = [], base + 4 + 4 * len(records)
    for record in records:
        offsets.append(offset)
        offset += len(record)
    return struct.pack(f"<{len(records) + 1}I", len(records), *offsets) + b"".join(records)


class _VariableTable:
    """A name/value store takes one variable for each of its names."""

    def __init__(self, model, writers):
        self._records = {}
        self._indices = {}
        prebuilt = [store for store in model.stores.values() if store.prebuilt]
        for store in sorted(prebuilt, key=lambda store: store.index is None):
            self._next = store.index
            if store.index is None:
                self._next = max(model.variable_count, max(self._records, default=-1) + 1)
            if store.kind == stores.NAME_VALUE:
                self._add_names(store, writers)
            else:
                self._add(store, "", store.name, 0, store.layout.size)
        self._count = max(model.variable_count, max(self._records, default=-1) + 1)

    def _add_names(self, store, writers):
        name_ids = {
            control.variable.member: writer.expressions.store_info(control.variable)
            for writer in writers
            for page in writer.pages
            for control in page.controls
            if control.variable and control.variable.store is store
        }
        for member, name_id in name_ids.items():
            self._add(store, member, member, name_id, store.layout.members[member][1].size)

    def _add(self, store, member, name, name_id, size):
        if self._next in self._records:
            raise SourceError(store.position, f"variable index {self._next} is used twice")
        self._indices[store, member] = self._next
        self._records[self._next] = _VARIABLE.pack(
            store.guid.bytes_le,
            name.encode("utf-16-le"),
            store.attributes,
            store.id,
            store.flags,
            name_id,
            size,
        )
        self._next += 1

    def index_of(self, field):
        if not field:
            return 0
        if not field.store.prebuilt:
            raise SourceError(
                field.store.position, "a prebuilt form uses this store of a live form set"
            )
        return self._indices[
            field.store, field.member if field.store.kind == stores.NAME_VALUE else ""
        ]

    def encode(self):
        return _offset_table(
            [self._records.get(index, _UNUSED_VARIABLE) for index in range(self._count)]
        )


def _find_parents(pages):
    """A page's parent is the nearest page that leads to it, or else its form set's first form."""
    by_form = {page.form: page for page in pages}
    parents = {page.form: page.parent for page in pages if page.parent or page.top_level}
    visited = set()
    for start in pages:
        first = start.form.form_set.forms[0]
        parents.setdefault(start.form, None if start.form is first else first)
        queue = deque([start])
        while queue:
            page = queue.popleft()
            if page.form not in visited:
                visited.add(page.form)
                for target in (c.target for c in page.controls if c.target in by_form):
                    parents.setdefault(target, page.form)
                    queue.append(by_form[target])
    return parents


class _Builder:
    def __init__(self, model, writers):
        self._model = model
        self._writers = [writer for writer in writers if writer.form_set.prebuilt]
        self._pages = [page for writer in self._writers for page in writer.pages]
        self._page_ids = {page.form: index for index, page in enumerate(self._pages, 1)}
        self._parents = _find_parents(self._pages)
        self._variables = _VariableTable(model, self._writers)
        self._controls = bytearray()

    def _add_control(self, control, page_id):
        values = [control.manufacturing, control.standard]
        width = max(map(len, values + [value for _, value in control.default_entries]))
        condition = control.condition_offset and control.condition_offset - control.opcode_offset
        record = _CONTROL.pack(
            self._variables.index_of(control.variable),
            control.question_id,
            control.device_path,
            len(control.default_entries),
            control.target_question,
            control.kind,
            page_id,
            self._page_ids.get(control.target, _NO_PAGE),
            int(control.flags) | control.access << 1 | control.refresh_countdown << 8,
            control.help,
            control.ordinal,
            control.opcode_offset,
            condition,
            width,
            width,
            control.prompt,
        )
        record += b"".join(value.ljust(width, b"\0") for value in values)
        for store, value in control.default_entries:
            record += struct.pack("<H", store) + value.ljust(width, b"\0")
        offset = len(self._controls)
        self._controls += _aligned(record)
        return offset

    def _page_record(
        self, page_id, controls, form_set_index=0, form_id=0, title=0, parent_id=0, flags=0
    ):
        offsets = [self._add_control(control, page_id) for control in controls]
        header = _PAGE.pack(form_set_index, form_id, title, page_id, parent_id, flags, len(offsets))
        return _aligned(header + struct.pack(f"<{len(offsets)}I", *offsets))

    def _page_records(self):
        top_level = [form for form in self._page_ids if self._parents[form] not in self._page_ids]
        root_controls = [
            Control(Kind.REF, _FIRST_ROOT_REF + _ROOT_REF_SIZE * k, target=form)
            for k, form in enumerate(top_level)
        ]
        records = [self._page_record(0, root_controls)]
        for form_set_index, writer in enumerate(self._writers, 1):
            for page in writer.pages:
                parent_id = self._page_ids.get(self._parents[page.form], 0)
                identity = (form_set_index, page.form.id, page.title, parent_id, page.flags)
                records.append(self._page_record(len(records), page.controls, *identity))
        if not self._controls:
            # The engine copies the first control record for a page that has none.
            self._add_control(Control(Kind.TAG, 0), 0)
        return records

    def _special_records(self):
        special = {s.guid: s.special for s in self._model.stores.values() if s.special}
        return [
            _SPECIAL.pack(
                guid.bytes_le, record.paths.encode("utf-16-le"), record.flags, record.type
            )
            for guid, record in special.items()
        ]

    def _form_set_ids(self):
        sets = [(w.form_set.guid, w.form_class, w.subclass) for w in self._writers]
        return [
            _FORM_SET_ID.pack(guid.bytes_le, *rest)
            for guid, *rest in [(self._model.root_guid, 0, 0), *sets]
        ]

    def build(self):
        page_records = self._page_records()
        page_table_size = 4 + 4 * len(page_records)
        page_table = _HEADER.size + _PROPERTIES.size
        page_table += -(page_table + page_table_size) % 8  # so that the records are aligned
        sections = [
            _PROPERTIES.pack(_SIGN_ON_STRING, _VERSION_STRING).ljust(
                page_table - _HEADER.size, b"\0"
            ),
            _offset_table(page_records, base=page_table),
            bytes(self._controls),
            _aligned(self._variables.encode()),
            b"".join(struct.pack("<I4x", len(writer.form_package())) for writer in self._writers),
            _aligned(_offset_table(self._special_records())),
            _offset_table(self._form_set_ids()),
        ]
        offsets, offset = [], _HEADER.size
        for section in sections:
            offsets.append(offset)
            offset += len(section)
        return _HEADER.pack(_SIGNATURE, self._model.root_guid.bytes_le, *offsets) + b"".join(
            sections
        )


def build_setup_data(model, writers):
    return _Builder(model, writers).build()
