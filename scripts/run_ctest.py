#!/usr/bin/python3
"""Runs ctest for a test stage and tells a person at the terminal what goes on.

    run_ctest.py LOG_PREFIX BUILD_DIR JOBS [CTEST_OPTIONS...]

ctest's own output goes whole to LOG_PREFIX.log. On the terminal: a line as
each test fails, a line of progress at most every PROGRESS seconds naming
the tests still running (the office tests run for minutes), and ctest's
closing lines. For each failed test its cause in a few lines (the same
message from many cases once, with their count), and its whole output in a
file of its own, LOG_PREFIX-NAME.log.
"""
import os
import re
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ElementTree

PROGRESS = 30  # seconds between progress lines
CAUSES = 3  # different causes shown for one failed test
CAUSE_LINES = 6  # lines shown for one cause

START = re.compile(r"^\s*Start\s+\d+: (\S+)$")
DONE = re.compile(r"^\s*(\d+)/(\d+) Test\s+#\d+: (\S+) \.*\s*(\*\*\*)?(.*?)\s+([\d.]+) sec$")
CLOSING = re.compile(r"^(\d+% tests passed|Total Test time|No tests were found)")
# pytest: a failed case's section begins "____ test_name[case] ____"; its
# "E" lines say what was asserted and what came instead.
PYTEST_SECTION = re.compile(r"^_{3,} (\S.*?) _{3,}$")
PYTEST_EXPLANATION = re.compile(r"^E( +)(.*)$")
# GoogleTest: "[ RUN      ] Suite.Case", then for each failed check
# "file:line: Failure" and the explanation up to a blank line.
GTEST_CASE = re.compile(r"^\[ RUN +\] (\S+)")
GTEST_FAILURE = re.compile(r"^(.*?):(\d+): Failure$")


def causes(output):
    """(cause, the cases it came from) for a failed test's output, most
    common first; cases whose first line of explanation is the same share
    one cause."""
    found = {}
    lines = output.splitlines()
    case = gtest_case = None
    for i, line in enumerate(lines):
        if match := GTEST_CASE.match(line):
            gtest_case = match.group(1)
        elif match := PYTEST_SECTION.match(line):
            case = match.group(1)
        elif case and (match := PYTEST_EXPLANATION.match(line)):
            # The lines after the first keep their indentation beyond its.
            indent = len(match.group(1))
            explanation = [match.group(2)]
            for follow in lines[i + 1:]:
                more = PYTEST_EXPLANATION.match(follow)
                if not more:
                    break
                explanation.append(follow[1 + min(indent, len(more.group(1))):])
            found.setdefault(explanation[0], (explanation, []))[1].append(case)
            case = None
        elif match := GTEST_FAILURE.match(line):
            explanation = [line]
            for follow in lines[i + 1:i + CAUSE_LINES]:
                if not follow.strip() or follow.startswith("["):
                    break
                explanation.append(follow)
            found.setdefault(explanation[1] if len(explanation) > 1 else line,
                             (explanation, []))[1].append(gtest_case or f"{match.group(1)}:{match.group(2)}")
    if not found:
        tail = [line for line in lines if line.strip()][-CAUSE_LINES:] or ["(it printed nothing)"]
        found[""] = (tail, [])
    return sorted(found.values(), key=lambda item: -len(item[1]))


def failure_report(name, output, log):
    """A few lines on why a test failed."""
    report = [f"--- {name} failed; its whole output: {log}"]
    listed = causes(output)
    for explanation, cases in listed[:CAUSES]:
        if len(cases) > 1:
            report.append(f"  {cases[0]} and {len(cases) - 1} more like it:")
        elif cases:
            report.append(f"  {cases[0]}:")
        report.extend("    " + line for line in explanation[:CAUSE_LINES])
    if len(listed) > CAUSES:
        report.append(f"  and {len(listed) - CAUSES} other causes")
    return report


def outputs(junit):
    """Test name -> its output, from ctest's JUnit file."""
    try:
        tree = ElementTree.parse(junit)
    except (OSError, ElementTree.ParseError):
        return {}
    return {case.get("name"): case.findtext("system-out") or "" for case in tree.iter("testcase")}


def main():
    prefix, build, jobs = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    junit = os.path.abspath(prefix + ".xml")
    command = ["ctest", "--test-dir", build, "-j", jobs, "--output-junit", junit] + sys.argv[4:]
    running, failed = {}, []
    state = {"done": 0, "total": 0}
    lock = threading.Lock()
    finished = threading.Event()

    def progress():
        while not finished.wait(PROGRESS):
            with lock:
                now = time.monotonic()
                names = ", ".join(f"{name} ({now - since:.0f} s)"
                                  for name, since in sorted(running.items(), key=lambda item: item[1]))
                print(f"  {state['done']}/{state['total'] or '?'} tests done, {len(failed)} failed;"
                      f" running: {names or 'none'}", flush=True)

    print(f"ctest, {jobs} at a time; its output: {prefix}.log", flush=True)
    ticker = threading.Thread(target=progress, daemon=True)
    ticker.start()
    with open(prefix + ".log", "w", encoding="utf-8") as log, \
            subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             errors="replace") as ctest:
        closing = False
        for line in ctest.stdout:
            log.write(line)
            line = line.rstrip("\n")
            with lock:
                if match := START.match(line):
                    running[match.group(1)] = time.monotonic()
                elif match := DONE.match(line):
                    state["done"], state["total"] = int(match.group(1)), int(match.group(2))
                    name = match.group(3)
                    running.pop(name, None)
                    if match.group(4):
                        failed.append(name)
                        print(f"  FAILED {name} ({match.group(5)}, {match.group(6)} s)", flush=True)
            closing = closing or bool(CLOSING.match(line))
            if closing and line and not line.startswith(("Errors while", "Output from", "Use \"--rerun")):
                print(line, flush=True)
        status = ctest.wait()
    finished.set()
    texts = outputs(junit)
    for name in failed:
        safe = re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        path = f"{prefix}-{safe}.log"
        with open(path, "w", encoding="utf-8") as f:
            f.write(texts.get(name, ""))
        print("\n".join(failure_report(name, texts.get(name, ""), path)), flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
