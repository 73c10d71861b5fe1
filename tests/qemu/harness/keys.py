"""Key names and characters as QEMU's key codes, on a US keyboard."""

_NAMES = {"enter": "ret", "escape": "esc", "space": "spc", "del": "delete", "pageup": "pgup",
          "pagedown": "pgdn"}
_PLAIN = dict(zip("`-=[]\\;',./ \n\t", [
    "grave_accent", "minus", "equal", "bracket_left", "bracket_right", "backslash", "semicolon",
    "apostrophe", "comma", "dot", "slash", "spc", "ret", "tab"]))
_SHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))


def key_codes(key):
    """The keys to hold for a character ("A", "+"), a name ("f10") or a chord ("ctrl-f2")."""
    if len(key) > 1:
        return [_NAMES.get(name, name) for name in key.lower().split("-")]
    if key.isupper() or key in _SHIFTED:
        return ["shift", *key_codes(_SHIFTED.get(key, key.lower()))]
    return [_PLAIN.get(key, key)]
