"""Turns source text into statements: `keyword argument... name=value... ;` or `... { body }`."""

import re
from dataclasses import dataclass, field
from typing import Any, Optional

from ..source import QUOTED, Position, SourceError, unquote

_TOKEN = re.compile(
    rf"""(?P<space>(?:\s|\#[^\n]*)+)
       | (?P<number>0[xX][0-9A-Fa-f]+\b|\d+\b)
       | (?P<name>[A-Za-z_]\w*)
       | (?P<text>{QUOTED})
       | (?P<symbol>\.\.\.|\|\||&&|[=!<>]=|<<|>>|[-+*/%&|!~<>=?:;,.@(){{}}\[\]])""",
    re.VERBOSE,
)

# Loosest first.
_LEVELS = ["||", "&&", "== != in", "< <= > >=", "|", "&", "<< >>", "+ -", "* / %"]
_PRECEDENCE = {symbol: level for level, row in enumerate(_LEVELS) for symbol in row.split()}


@dataclass
class Token:
    kind: str
    text: str
    position: Position
    spaced: bool  # has white space before it


@dataclass
class Node:
    """An expression: number, text, name, member, index, list, call, operator or rest (`...`).

    The one child that a text can have is the string id it is pinned to.
    """

    kind: str
    position: Position
    value: Any = None
    children: tuple = ()

    def is_name(self, *names):
        return self.kind == "name" and self.value in names


@dataclass(eq=False)
class Statement:
    keyword: str
    position: Position
    arguments: list = field(default_factory=list)
    attributes: dict = field(default_factory=dict)
    body: Optional[list] = None

    def error(self, message):
        return SourceError(self.position, message)


def _tokenize(source, file):
    tokens, line, offset, spaced = [], 1, 0, True
    while offset < len(source):
        match = _TOKEN.match(source, offset)
        if not match:
            raise SourceError(Position(file, line), f"unexpected {source[offset:].split()[0]}")
        if match.lastgroup != "space":
            tokens.append(Token(match.lastgroup, match.group(), Position(file, line), spaced))
        spaced = match.lastgroup == "space"
        line += match.group().count("\n")
        offset = match.end()
    return tokens + [Token("end", "the end of the file", Position(file, line), True)] * 2


class _Parser:
    def __init__(self, tokens):
        self._tokens = tokens
        self._next = 0

    def _peek(self, ahead=0):
        return self._tokens[self._next + ahead]

    def _take(self):
        self._next += 1
        return self._tokens[self._next - 1]

    def _accept(self, text):
        return self._take() if self._peek().text == text else None

    def _unexpected(self, expected):
        return SourceError(self._peek().position, f"expected {expected}, not {self._peek().text}")

    def _expect(self, text):
        if not self._accept(text):
            raise self._unexpected(text)

    def _name(self, expected):
        if self._peek().kind != "name":
            raise self._unexpected(expected)
        return self._take()

    def file(self):
        statements = []
        while self._peek().kind != "end":
            statements.append(self._statement())
        return statements

    def _statement(self):
        keyword = self._name("a statement")
        statement = Statement(keyword.text, keyword.position)
        while not self._accept(";"):
            if self._accept("{"):
                statement.body = []
                while not self._accept("}"):
                    statement.body.append(self._statement())
                break
            self._argument(statement)
        return statement

    def _argument(self, statement):
        if self._peek().kind == "name" and self._peek(1).text == "=":
            name = self._take()
            self._take()
            if name.text in statement.attributes:
                raise SourceError(name.position, f"{name.text} is given twice")
            statement.attributes[name.text] = self._expression()
        elif rest := self._accept("..."):
            statement.arguments.append(Node("rest", rest.position))
        else:
            statement.arguments.append(self._expression())

    def _expression(self):
        condition = self._binary(0)
        if not self._accept("?"):
            return condition
        when_true = self._expression()
        self._expect(":")
        return Node("operator", condition.position, "?", (condition, when_true, self._expression()))

    def _binary(self, level):
        left = self._unary()
        while _PRECEDENCE.get(self._peek().text, -1) >= level and not self._at_negative_argument():
            symbol = self._take()
            right = self._binary(_PRECEDENCE[symbol.text] + 1)
            left = Node("operator", symbol.position, symbol.text, (left, right))
        return left

    def _at_negative_argument(self):
        """`a -1` is two arguments; `a - 1` and `a-1` are one."""
        return self._peek().text == "-" and self._peek().spaced and not self._peek(1).spaced

    def _unary(self):
        if self._peek().text not in ("!", "~", "-"):
            return self._postfix(self._primary())
        symbol = self._take()
        return Node("operator", symbol.position, symbol.text, (self._unary(),))

    def _postfix(self, node):
        while not self._peek().spaced:
            if self._accept("."):
                node = Node("member", node.position, self._name("a member").text, (node,))
            elif self._accept("["):
                node = Node("index", node.position, None, (node, self._expression()))
                self._expect("]")
            elif node.kind == "name" and self._accept("("):
                node = Node("call", node.position, node.value, self._list(")"))
            else:
                break
        return node

    def _primary(self):
        token = self._peek()
        if token.kind == "number":
            base = 16 if token.text[:2].lower() == "0x" else 10
            return Node("number", token.position, int(self._take().text, base))
        if token.kind == "name":
            return Node("name", token.position, self._take().text)
        if token.kind == "text":
            return self._text()
        if self._accept("["):
            return Node("list", token.position, None, self._list("]"))
        if not self._accept("("):
            raise self._unexpected("a value or ;")
        inner = self._expression()
        self._expect(")")
        return inner

    def _text(self):
        token = self._take()
        text = unquote(token.text, token.position)
        while self._peek().text == "+" and self._peek(1).kind == "text":
            self._take()
            text += unquote(self._take().text, token.position)
        pin = (self._primary(),) if self._accept("@") else ()
        return Node("text", token.position, text, pin)

    def _list(self, closer):
        items = []
        while not self._accept(closer):
            if items:
                self._expect(",")
            items.append(self._expression())
        return tuple(items)


def parse(source, file):
    return _Parser(_tokenize(source, file)).file()
