"""Reads a source with its includes and expands its templates."""

from dataclasses import replace
from pathlib import Path

from .syntax import parse

_MAX_DEPTH = 32


class Loader:
    def __init__(self, search_path=()):
        self._search_path = [Path(folder) for folder in search_path]
        self._templates = {}
        self.files = []  # everything that was read, for the build system

    def load(self, path, depth=0):
        return self._expand(parse(self.read(path), str(path)), depth)

    def read(self, path):
        self.files.append(Path(path))
        return Path(path).read_text(encoding="utf-8")

    def find(self, statement):
        """The path that a statement names, beside its own file or on the search path."""
        if [argument.kind for argument in statement.arguments] != ["text"]:
            raise statement.error(f"{statement.keyword} takes one quoted path")
        name = statement.arguments[0].value
        for folder in [Path(statement.position.file).parent, *self._search_path]:
            if (folder / name).exists():
                return folder / name
        raise statement.error(f"cannot find {name}")

    def _expand(self, statements, depth):
        expanded = []
        for statement in statements:
            if depth > _MAX_DEPTH:
                raise statement.error("includes or templates are nested without end")
            if statement.keyword == "include":
                expanded += self.load(self.find(statement), depth + 1)
            elif statement.keyword == "template":
                self._define(statement)
            elif statement.keyword in self._templates:
                expanded += self._expand(self._instantiate(statement), depth + 1)
            else:
                body = statement.body and self._expand(statement.body, depth)
                expanded.append(replace(statement, body=body))
        return expanded

    def _define(self, statement):
        names = [a.value for a in statement.arguments if a.kind == "name"]
        if not names or len(names) != len(statement.arguments) or statement.body is None:
            raise statement.error("expected template name parameter... { body }")
        if names[0] in self._templates:
            raise statement.error(f"the template {names[0]} is defined twice")
        self._templates[names[0]] = (names[1:], statement.body)

    def _instantiate(self, call):
        parameters, body = self._templates[call.keyword]
        if len(call.arguments) < len(parameters):
            raise call.error(f"{call.keyword} needs {', '.join(parameters)}")
        instance = _Instance(call, parameters)
        statements = [instance.statement(statement) for statement in body]
        if instance.has_rest and not instance.passed_rest_on:
            raise call.error(f"too many arguments for {call.keyword}")
        return statements


class _Instance:
    """One use of a template. What the parameters leave of the call goes where `...` stands."""

    def __init__(self, call, parameters):
        self._call = call
        self._bound = dict(zip(parameters, call.arguments))
        self._rest = call.arguments[len(parameters) :]
        self.has_rest = bool(self._rest or call.attributes or call.body)
        self.passed_rest_on = False

    def _node(self, node):
        if node.kind == "name":
            return self._bound.get(node.value, node)
        return replace(node, children=tuple(map(self._node, node.children)))

    def _argument(self, argument):
        return self._rest if argument.kind == "rest" else [self._node(argument)]

    def statement(self, statement):
        result = replace(
            statement,
            arguments=[
                node for argument in statement.arguments for node in self._argument(argument)
            ],
            attributes={name: self._node(v) for name, v in statement.attributes.items()},
            body=statement.body and [self.statement(inner) for inner in statement.body],
        )
        if any(argument.kind == "rest" for argument in statement.arguments):
            self.passed_rest_on = True
            result.position = self._call.position
            result.attributes.update(self._call.attributes)
            if self._call.body:
                result.body = (result.body or []) + self._call.body
        return result
