"""The driver's own strings: `<topic>.strings` files and their translations."""

import re
import uuid
from dataclasses import dataclass, field
from pathlib import Path

from . import packages
from .source import QUOTED, Position, SourceError, match_lines, unquote

PACKAGE_LIST_GUID = uuid.UUID("6f1c0a52-93d7-4b86-a1e4-5c2b7d80e913")
_NAME = r"([A-Z][A-Za-z0-9]*)"
_PLACEHOLDER = re.compile(r"%[-0-9.]*l?[adgrsuxXc]")


@dataclass
class String:
    id: int
    name: str
    topic: str
    position: Position
    texts: dict = field(default_factory=dict)  # by language

    @property
    def english(self):
        return self.texts[packages.SOURCE_LANGUAGE]


def check_placeholders(english, translation, position):
    """Arguments are passed by position, so a translation must keep them all, in order."""
    if _PLACEHOLDER.findall(english) != _PLACEHOLDER.findall(translation):
        raise SourceError(position, "the placeholders differ from those of the English text")


def has_words(text):
    return any(c.isalpha() for c in _PLACEHOLDER.sub("", text))


class StringTable:
    def __init__(self, folder):
        self.topics = []
        self._by_name = {}
        self._by_id = {}
        for path in sorted(Path(folder).glob("*.strings")):
            self._read_topic(path)
        for path in sorted(Path(folder).glob("translations/*.strings")):
            self._read_translations(path)

    def _read_topic(self, path):
        self.topics.append(path.stem)
        pattern = rf"(\d+|0x[0-9A-Fa-f]+)\s+{_NAME}\s+({QUOTED})"
        for position, (number, name, text) in match_lines(path, pattern, 'id Name "text"'):
            string_id = int(number, 16 if number.startswith("0x") else 10)
            if not 0 < string_id < 0xFFFF:
                raise SourceError(position, f"id {number} is out of range")
            for what, other in (
                ("id", self._by_id.get(string_id)),
                ("name", self._by_name.get(name)),
            ):
                if other:
                    raise SourceError(
                        position, f"the {what} of {name} is taken at {other.position}"
                    )
            texts = {packages.SOURCE_LANGUAGE: unquote(text, position)}
            string = String(string_id, name, path.stem, position, texts)
            self._by_id[string_id] = self._by_name[name] = string

    def _read_translations(self, path):
        language = path.stem
        if language not in packages.LANGUAGES:
            raise SourceError(Position(str(path), 1), f"{language} is not one of the languages")
        for position, (name, text) in match_lines(path, rf"{_NAME}\s+({QUOTED})", 'Name "text"'):
            string = self._by_name.get(name)
            if not string:
                raise SourceError(position, f"there is no string named {name}")
            if language in string.texts:
                raise SourceError(position, f"{name} is translated twice")
            string.texts[language] = unquote(text, position)
            check_placeholders(string.english, string.texts[language], position)

    def strings(self):
        return [string for _, string in sorted(self._by_id.items())]

    def untranslated(self, language):
        return [s for s in self.strings() if language not in s.texts and has_words(s.english)]

    def header(self, topic):
        constants = "".join(
            f"inline constexpr uint16_t k{s.name} = {s.id};\n"
            for s in self.strings()
            if s.topic == topic
        )
        return (
            f"// Generated from {topic}.strings.\n#pragma once\n\n#include <cstdint>\n\n"
            f"namespace StringId {{\n{constants}}}  // namespace StringId\n"
        )

    def package_list(self):
        def texts(language):
            return {s.id: s.texts.get(language, s.english) for s in self.strings()}

        return packages.package_list(
            PACKAGE_LIST_GUID, [packages.string_package(l, texts(l)) for l in packages.LANGUAGES]
        )
