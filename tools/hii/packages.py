"""Encoders for HII packages and package lists."""

import struct

# The first is the language of the sources, and stands in wherever a translation is missing.
LANGUAGES = {
    "en-US": "English",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "fr-FR": "Français",
    "pt-BR": "Português",
    "ru-RU": "Русский",
    "ja-JP": "日本語",
    "ko-KR": "한국어",
    "zh-CN": "简体中文",
}
SOURCE_LANGUAGE = "en-US"
LANGUAGE_NAME_ID = 1

FORMS_PACKAGE = 0x02
STRINGS_PACKAGE = 0x04
END_PACKAGE = 0xDF
PACKAGE_HEADER_SIZE = 4

_BLOCK_END = 0x00
_BLOCK_UCS2 = 0x14
_BLOCK_SKIP2 = 0x21


def ucs2(text):
    """Text with its terminator."""
    return (text + "\0").encode("utf-16-le")


def package(kind, body):
    return struct.pack("<I", kind << 24 | PACKAGE_HEADER_SIZE + len(body)) + body


def string_package(language, texts):
    """`texts` maps string ids to text; unused ids in between are skipped."""
    tail = bytes(32) + struct.pack("<H", LANGUAGE_NAME_ID) + language.encode("ascii") + b"\0"
    header_size = PACKAGE_HEADER_SIZE + 8 + len(tail)
    body = bytearray(struct.pack("<II", header_size, header_size) + tail)
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            body += struct.pack("<BH", _BLOCK_SKIP2, string_id - next_id)
        body += bytes([_BLOCK_UCS2]) + ucs2(text)
        next_id = string_id + 1
    body.append(_BLOCK_END)
    return package(STRINGS_PACKAGE, bytes(body))


def package_list(guid, packages):
    body = b"".join(packages) + package(END_PACKAGE, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(body)) + body
