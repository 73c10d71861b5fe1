"""Checks that includes point the way docs/architecture.md draws them: check_layering.py [ROOT]"""

import re
import sys
from pathlib import Path

BASE = {"platform", "support"}
DRIVER_BASE = BASE | {"resources"}

MAY_INCLUDE = {
    "support": set(),
    "platform": {"support"},
    "resources": BASE,
    "setup_core": DRIVER_BASE,
    "text_ui": DRIVER_BASE | {"setup_core"},
    "post_boot": DRIVER_BASE | {"setup_core", "text_ui"},
    "toolkit": DRIVER_BASE,
    "update_client": DRIVER_BASE,
    "front_end": DRIVER_BASE | {"setup_core", "text_ui", "post_boot", "toolkit", "update_client"},
    "board": BASE,
    "simulator": BASE,
    "tests": None,  # Anything; listed so that nothing may include it.
}

# Where a layer may see only the public face of another.
ONLY_THROUGH = {
    # The update client's protocols are all that joins it to the front end.
    ("front_end", "update_client"): {"update_client/protocols.h"},
}

INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)')
CONDITIONAL = re.compile(r"\s*#\s*if")


def layer_of(name):
    """The layer of a path as it is written in an include; None for outside headers."""
    name = name.removeprefix("src/")
    # The page tables name the front end's handlers.
    if name.startswith("resources/pages/"):
        return "front_end"
    # Forms are compiled for the board.
    first = "board" if name.startswith("forms/") else name.partition("/")[0]
    return first if first in MAY_INCLUDE else None


def problem_in(line, layer):
    if CONDITIONAL.match(line) and layer != "simulator":
        return "the driver and the board are the same on both firmwares, without conditions"
    include = INCLUDE.match(line)
    if not include:
        return None
    if ".." in include[1].split("/"):
        return "includes are written from src/ or from the root"
    target = layer_of(include[1])
    if target and target != layer and target not in MAY_INCLUDE[layer]:
        return f"{layer} may not include {target}"
    public = ONLY_THROUGH.get((layer, target))
    if public and include[1].removeprefix("src/") not in public:
        return f"{layer} may include only {', '.join(sorted(public))} of {target}"
    return None


def find_problems(root):
    for folder in ("src", "board", "simulator"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".inc"):
                continue
            name = path.relative_to(root).as_posix()
            layer = layer_of(name)
            if not layer:
                yield f"{name}: belongs to no layer"
                continue
            for number, line in enumerate(path.read_text("utf-8").splitlines(), 1):
                if problem := problem_in(line, layer):
                    yield f"{name}:{number}: {problem}"


if __name__ == "__main__":
    checked = Path(sys.argv[1]) if sys.argv[1:] else Path(__file__).resolve().parents[1]
    sys.exit("\n".join(find_problems(checked)) or 0)
