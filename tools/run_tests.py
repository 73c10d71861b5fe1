"""Runs the checks and the tests, installing missing Debian packages first.

  ./test                      everything, and each fuzzer for a few seconds
  ./test unit [CTEST-ARG...]  format, layering and the tests on the simulator
  ./test qemu [PYTEST-ARG...] the end-to-end tests in QEMU
  ./test fuzz [SECONDS [NAME...]]
                              each fuzzer, or those named, for that long (default: a minute)
  ./test random [EVENTS [SEED...]]
                              that many random keys and pointer actions in the graphical setup for
                              each seed (default: 5000, seeds 1 to 40)
  ./test bench [--runs N] [NAME...]
                              speed and size; see tests/bench/README.md
  ./test tidy [FILE...]       clang-tidy over src/ and board/, or over the files named (a few
                              minutes on all cores)
"""

import collections
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import fuzzing

ROOT = Path(__file__).resolve().parents[1]
CORES = len(os.sched_getaffinity(0))
# Enough for a fuzzer that builds to show that it runs.
BRIEF_FUZZ_SECONDS = "5"
SOURCE_FOLDERS = ["board", "simulator", "src", "tests", "third_party", "tools"]


class Tally:
    def __init__(self):
        self.counts = collections.Counter()
        self.failures = []

    def record(self, name, outcome):
        self.counts[outcome] += 1
        if outcome == "failed":
            self.failures.append(name)

    def prepare(self, name, *command):
        """A step that is no test, and counts only when it fails."""
        succeeded = run(name, *command)
        if not succeeded:
            self.record(name, "failed")
        return succeeded

    def check(self, name, *command):
        self.record(name, "passed" if run(name, *command) else "failed")

    def run_suite(self, name, report, *command):
        """`command` writes the JUnit file `report`."""
        report.unlink(missing_ok=True)
        failed_before = self.counts["failed"]
        succeeded = run(name, *command)
        for case in ElementTree.parse(report).iter("testcase") if report.exists() else ():
            notes = {child.tag for child in case}
            self.record(case.get("name"), "failed" if notes & {"failure", "error"}
                        else "skipped" if "skipped" in notes else "passed")
        if not succeeded and self.counts["failed"] == failed_before:
            self.record(name, "failed")

    def print_summary(self):
        print("".join(f"\nFAILED {name}" for name in self.failures))
        skipped = f", {self.counts['skipped']} skipped" if self.counts["skipped"] else ""
        print(f"{self.counts['passed']} passed, {self.counts['failed']} failed{skipped}")


def run(name, *command):
    print(f"\n=== {name}", flush=True)
    return subprocess.run(command, cwd=ROOT, stdin=subprocess.DEVNULL).returncode == 0


def test_on_simulator(tally, arguments):
    sources = [path for folder in SOURCE_FOLDERS for path in (ROOT / folder).rglob("*")
               if path.suffix in (".c", ".cpp", ".h")]
    tally.check("format", "clang-format", "--dry-run", "--Werror", *sources)
    tally.check("layering", sys.executable, "tools/check_layering.py")
    if tally.prepare("simulator build", "tools/build", "simulator"):
        report = ROOT / "build/simulator/unit.xml"
        tally.run_suite("tests on the simulator", report, "ctest", "--test-dir", "build/simulator",
                        f"-j{CORES}", "--output-on-failure", "--no-tests=error",
                        "--output-junit", report, *arguments)


def test_in_qemu(tally, arguments):
    if tally.prepare("firmware build", "tools/build", "firmware"):
        report = ROOT / "build/firmware/qemu.xml"
        # Each machine keeps one core busy, and its test a part of another.
        tally.run_suite("tests in QEMU", report, sys.executable, "-B", "-m", "pytest", "tests/qemu",
                        f"-n{max(1, CORES * 3 // 4)}", f"--junitxml={report}", *arguments)


def fuzz(tally, arguments):
    seconds, *names = arguments or ["60"]
    programs = [f"{name}_fuzzer" for name in names] or fuzzing.all_programs()
    if not seconds.isdecimal() or not set(programs) <= set(fuzzing.all_programs()):
        sys.exit("test: fuzz takes a number of seconds, then names from tests/fuzz/README.md")
    if tally.prepare("fuzz build", "tools/build", "fuzz", *programs):
        print(f"\n=== fuzzing, {seconds} s each", flush=True)
        with ThreadPoolExecutor(CORES) as pool:
            outcomes = pool.map(lambda program: fuzzing.fuzz(program, int(seconds)), programs)
            for program, passed in zip(programs, outcomes):
                tally.record(program, "passed" if passed else "failed")


# What a run of random input holds at most: the setup, and some megabytes for each machine of a
# thousand events that it has powered off (25,000 events take about 420 MiB).
RANDOM_RUN_BYTES = 256 << 20
RANDOM_BYTES_PER_THOUSAND_EVENTS = 16 << 20


def available_memory():
    with open("/proc/meminfo") as info:
        fields = dict(line.split(":", 1) for line in info)
    return int(fields["MemAvailable"].split()[0]) * 1024


def use_at_random(tally, arguments):
    """Many short runs, as many at once as there is memory for."""
    events, *seeds = arguments or ["5000"]
    seeds = seeds or [str(seed) for seed in range(1, 41)]
    if not all(word.isdecimal() for word in [events, *seeds]):
        sys.exit("test: random takes a number of events, then seeds")
    folder = ROOT / "build/random"
    # A small quarantine, as for the fuzzers: a run frees much, and would otherwise keep 256 MiB.
    environment = {"ASAN_OPTIONS": "quarantine_size_mb=16", **os.environ, "HALOX_EVENTS": events}

    def survives(seed):
        with open(folder / f"seed_{seed}.log", "w") as log:
            return subprocess.run([folder / "random_use_tests"], stdout=log, stderr=log,
                                  env={**environment, "HALOX_SEED": seed}).returncode == 0

    if tally.prepare("random build", "tools/build", "random", "random_use_tests"):
        run_bytes = RANDOM_RUN_BYTES + RANDOM_BYTES_PER_THOUSAND_EVENTS * int(events) // 1000
        at_once = max(1, min(CORES, available_memory() // run_bytes))
        print(f"\n=== random input, {events} events each, {at_once} at once", flush=True)
        with ThreadPoolExecutor(at_once) as pool:
            for seed, passed in zip(seeds, pool.map(survives, seeds)):
                tally.record(f"{folder}/seed_{seed}.log", "passed" if passed else "failed")


def tidy(tally, arguments):
    """Through the simulator build's compile commands, so platform/freestanding/, which only the
    firmware build compiles, is left out."""
    files = [str(Path(name).resolve()) for name in arguments] or [f"{ROOT}/(src|board)/"]
    if tally.prepare("simulator build", "tools/build", "simulator"):
        tally.check("clang-tidy", "run-clang-tidy", "-p", "build/simulator", f"-j{CORES}",
                    "-quiet", *files)


def bench(arguments):
    """No test: it prints its figures and nothing else, so the builds talk to standard error."""
    for command in (["tools/install_packages", "@build", "@test"], ["tools/build", "firmware"]):
        if subprocess.run(command, cwd=ROOT, stdout=sys.stderr).returncode != 0:
            return 1
    return subprocess.run([sys.executable, "-B", ROOT / "tests/bench/bench.py",
                           *arguments]).returncode


def main():
    halves = {"unit": test_on_simulator, "qemu": test_in_qemu}
    commands = {**halves, "fuzz": fuzz, "random": use_at_random, "tidy": tidy, "bench": bench}
    command, *arguments = sys.argv[1:] or [None]
    if command in ("-h", "--help"):
        return print(__doc__, end="")
    if command and command not in commands:
        sys.exit(f"test: {command} is none of {', '.join(commands)}")
    if command == "bench":
        sys.exit(bench(arguments))

    tally = Tally()
    if tally.prepare("packages", "tools/install_packages", "@build", "@test"):
        if command:
            commands[command](tally, arguments)
        else:
            for test in halves.values():
                test(tally, arguments)
            fuzz(tally, [BRIEF_FUZZ_SECONDS])
    tally.print_summary()
    sys.exit(1 if tally.failures else 0)


if __name__ == "__main__":
    main()
