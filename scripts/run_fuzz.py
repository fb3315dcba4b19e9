#!/usr/bin/python3
"""Runs every fuzz target of a build side by side, each for the same time,
and says in a line how each went.

    run_fuzz.py TARGETS SECONDS FOLDER

TARGETS is the build's fuzz-targets.tsv (name, program, seed folder). New
inputs go to FOLDER/corpus-NAME, so the committed seeds stay as they are;
each target's output to FOLDER/NAME.log, and an input that fails it to
FOLDER/artifacts/. A target that fails shows that input and the first
lines of its report; the exit status is 1 when any did.
"""
import os
import re
import subprocess
import sys
import time

REPORT_LINES = 8
# Where a sanitizer's or libFuzzer's report begins.
REPORT_START = re.compile(r"==\d+==ERROR|ERROR: libFuzzer|runtime error:|^SUMMARY: |ALARM: ")
ARTIFACT = re.compile(r"Test unit written to (\S+)")
RUNS = re.compile(r"^stat::number_of_executed_units: *(\d+)", re.MULTILINE)
NEW = re.compile(r"^stat::new_units_added: *(\d+)", re.MULTILINE)


def targets(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                name, program, seeds = (line.rstrip("\n").split("\t") + [""])[:3]
                yield name, program, seeds


def report(name, program, seeds, status, log_path, seconds):
    """The lines that tell how a target's run went."""
    with open(log_path, encoding="utf-8", errors="replace") as f:
        log = f.read()
    if status == 0:
        runs = RUNS.search(log)
        new = NEW.search(log)
        return [f"{name}: {runs.group(1) if runs else '?'} runs in {seconds:.0f} s,"
                f" {new.group(1) if new else '?'} new inputs{'' if seeds else ' (no seeds)'},"
                f" no failure (log: {log_path})"]
    lines = log.splitlines()
    start = next((i for i, line in enumerate(lines) if REPORT_START.search(line)), max(len(lines) - REPORT_LINES, 0))
    artifact = ARTIFACT.search(log)
    result = [f"{name}: FAILED after {seconds:.0f} s (status {status}; log: {log_path})"]
    result += ["    " + line for line in lines[start:start + REPORT_LINES]]
    if artifact:
        result.append(f"  the input: {artifact.group(1)}; run it again with: {program} {artifact.group(1)}")
    return result


def main():
    listing, seconds, folder = sys.argv[1], sys.argv[2], sys.argv[3]
    artifacts = os.path.join(folder, "artifacts")
    os.makedirs(artifacts, exist_ok=True)
    running = []
    for name, program, seeds in targets(listing):
        corpus = os.path.join(folder, f"corpus-{name}")
        os.makedirs(corpus, exist_ok=True)
        log_path = os.path.join(folder, f"{name}.log")
        command = [program, f"-max_total_time={seconds}", "-max_len=10000", "-timeout=10",
                   "-print_final_stats=1", f"-artifact_prefix={artifacts}/{name}-", corpus]
        if seeds:
            command.append(seeds)
        with open(log_path, "w", encoding="utf-8") as log:
            running.append((name, program, seeds, log_path, time.monotonic(),
                            subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)))
    if not running:
        print(f"no fuzz target in {listing}", file=sys.stderr)
        return 1
    print(f"{len(running)} fuzz targets side by side, {seconds} s each:", ", ".join(r[0] for r in running),
          flush=True)
    failed = False
    # Each target's line as it ends, so that a crash shows at once.
    while running:
        for entry in list(running):
            name, program, seeds, log_path, started, process = entry
            status = process.poll()
            if status is None:
                continue
            running.remove(entry)
            failed = failed or status != 0
            print("\n".join(report(name, program, seeds, status, log_path, time.monotonic() - started)),
                  flush=True)
        time.sleep(0.2)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
