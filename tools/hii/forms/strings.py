"""The strings of one form set."""

import itertools

from .. import packages
from ..source import SourceError
from ..string_table import has_words
from .scope import dotted_name


class FormStrings:
    """Equal texts share an id, except named strings, which a driver may rewrite.

    Pinned ids survive `restart`, so that a second pass never hands them out for another text.
    """

    def __init__(self, scope):
        self._scope = scope
        self._pinned = {}
        self.restart()

    def restart(self):
        self.named = {}
        self._texts = dict(self._pinned)
        self._shared = {}
        self._verbatim = set()
        self._free = (
            n for n in itertools.count(packages.LANGUAGE_NAME_ID + 1) if n not in self._texts
        )

    def _add(self, text):
        string_id = next(self._free)
        self._texts[string_id] = text
        return string_id

    def _pin(self, node):
        string_id = self._scope.integer(node.children[0], packages.LANGUAGE_NAME_ID + 1, 0xFFFE)
        if self._pinned.setdefault(string_id, node.value) != node.value:
            raise SourceError(
                node.position, f'string id {string_id} is "{self._pinned[string_id]}"'
            )
        self._texts[string_id] = node.value
        return string_id

    def declare(self, name, node):
        if name in self.named:
            raise SourceError(node.position, f"{name} is declared twice")
        is_pinned = node.kind == "text" and node.children
        self.named[name] = self._pin(node) if is_pinned else self._add(self._scope.text(node))

    def shared(self, text, translate=True):
        if (text, translate) not in self._shared:
            self._shared[text, translate] = self._add(text)
            if not translate:
                self._verbatim.add(self._shared[text, translate])
        return self._shared[text, translate]

    def id(self, node, translate=True):
        """Of a text, a text constant or a named string. No node stands for the empty text."""
        if node is None:
            return self.shared("")
        if dotted_name(node) in self.named:
            return self.named[node.value]
        if node.kind == "text" and node.children:
            return self._pin(node)
        return self.shared(self._scope.text(node), translate)

    def english(self, string_id):
        return self._texts[string_id]

    def translatable(self):
        return [
            t for n, t in sorted(self._texts.items()) if n not in self._verbatim and has_words(t)
        ]

    def package(self, language, translations, sparse):
        texts = {packages.LANGUAGE_NAME_ID: packages.LANGUAGES[language]}
        # The HII database wants every language of a package list to end at the same id.
        last = max(self._texts, default=0)
        for string_id, english in self._texts.items():
            if english in translations and string_id not in self._verbatim:
                texts[string_id] = translations[english]
            elif not sparse or language == packages.SOURCE_LANGUAGE or string_id == last:
                texts[string_id] = english
        return packages.string_package(language, texts)
