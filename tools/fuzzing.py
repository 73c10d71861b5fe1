"""Runs the programs of tests/fuzz in earnest, for ./test fuzz."""

import os
import re
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BUILD = ROOT / "build/fuzz"

HANG_SECONDS = 30
# One input frees little, and reusing memory early saves most of the page faults.
ENVIRONMENT = {"ASAN_OPTIONS": "quarantine_size_mb=16", **os.environ}

_OUTCOME = r"^Done \d+ runs.*|^SUMMARY:.*|^simulator:.*|Test unit written to.*"


def all_programs():
    return sorted(source.stem for source in (ROOT / "tests/fuzz").glob("*_fuzzer.cpp"))


def fuzz(program, seconds):
    """Whether the program found nothing in that time. Its corpus is kept for the next run."""
    corpus, artifacts, log = (BUILD / kind / program for kind in ("corpus", "artifacts", "logs"))
    for folder in corpus, artifacts, log.parent:
        folder.mkdir(parents=True, exist_ok=True)
    inputs = [corpus, BUILD / "seeds" / program, *ROOT.glob(f"tests/fuzz/findings/{program}")]

    command = [BUILD / program, f"-max_total_time={max(seconds, 1)}", f"-timeout={HANG_SECONDS}",
               f"-artifact_prefix={artifacts}/", "-detect_leaks=0", *inputs]
    with log.open("w") as output:
        run = subprocess.run(command, stdout=output, stderr=output, env=ENVIRONMENT)

    outcome = re.findall(_OUTCOME, log.read_text(errors="replace"), re.MULTILINE)
    if run.returncode != 0:
        outcome.append(f"The report is in {log}")
    print(f"{program}: " + "\n  ".join(outcome), flush=True)
    return run.returncode == 0
