"""Runs the programs of tests/fuzz in earnest: fuzzing.py SECONDS PROGRAM, after building it."""

import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BUILD = ROOT / "build/fuzz"

# A simulated power cycle leaves memory behind, so no process lives longer than this.
ROUND_SECONDS = 120
HANG_SECONDS = 30
# One input frees little, and reusing memory early saves most of the page faults.
ENVIRONMENT = {"ASAN_OPTIONS": "quarantine_size_mb=16", **os.environ}


def all_programs():
    return sorted(source.stem for source in (ROOT / "tests/fuzz").glob("*_fuzzer.cpp"))


def fuzz(program, seconds):
    """Whether the program found nothing in that time. Its corpus is kept for the next run."""
    corpus, artifacts, log = (BUILD / kind / program for kind in ("corpus", "artifacts", "logs"))
    for folder in corpus, artifacts, log.parent:
        folder.mkdir(parents=True, exist_ok=True)
    inputs = [corpus, BUILD / "seeds" / program, *ROOT.glob(f"tests/fuzz/findings/{program}")]

    start = time.monotonic()
    passed = True
    with log.open("w") as output:
        while passed and (left := round(start + seconds - time.monotonic())) > 0:
            command = [BUILD / program, f"-max_total_time={min(left, ROUND_SECONDS)}",
                       f"-timeout={HANG_SECONDS}", f"-artifact_prefix={artifacts}/",
                       "-detect_leaks=0", "-print_final_stats=1", *inputs]
            passed = subprocess.run(command, stdout=output, stderr=output,
                                    env=ENVIRONMENT).returncode == 0

    text = log.read_text(errors="replace")
    runs = sum(map(int, re.findall(r"number_of_executed_units: (\d+)", text)))
    print(f"{program}: {runs} inputs in {time.monotonic() - start:.0f} s", flush=True)
    if not passed:
        findings = re.findall(r"^(?:SUMMARY|simulator):.*|Test unit written to.*", text, re.MULTILINE)
        print(*findings, f"The report is in {log}", sep="\n", flush=True)
    return passed


if __name__ == "__main__":
    sys.exit(0 if fuzz(sys.argv[2], int(sys.argv[1])) else 1)
