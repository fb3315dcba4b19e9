"""Runs the examples of Markdown pages: every fenced block marked `console`
holds commands after "$ " and, under each, what it prints (standard output
and standard error, as a terminal shows them). A line "..." stands for any
number of lines."""
import re
import subprocess

FENCE = re.compile(r"^(\s*)(```|~~~)(.*)$")
PROMPT = "$ "
ELLIPSIS = "..."
# Printed after each command, so that one shell runs them all, in order,
# and each command's output can be told apart; $? stays the command's.
SEPARATOR = "\x1e"


def console_blocks(text):
    """(line number of the first line, its lines) of each console block."""
    fence, indent, lines, start = None, "", [], 0
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if fence is None:
            if match:
                fence, indent = match.group(2), match.group(1)
                lines, start = ([] if match.group(3).strip() == "console" else None), number + 1
        elif match and match.group(2) == fence and not match.group(3).strip():
            if lines is not None:
                yield start, lines
            fence = None
        elif lines is not None:
            lines.append(line[len(indent):] if line.startswith(indent) else line.lstrip())


def commands(lines):
    """(command, the lines it prints) of a console block."""
    result = []
    for line in lines:
        if line.startswith(PROMPT):
            result.append((line[len(PROMPT):], []))
        elif result:
            result[-1][1].append(line)
        else:
            raise ValueError(f"output before the first command: {line!r}")
    return result


def run(block_commands, folder, env):
    """What each command printed, run one after the other by one bash in folder."""
    script = "".join(f"{command}\n__status=$?; printf '{SEPARATOR}'; (exit $__status)\n"
                     for command, _ in block_commands)
    result = subprocess.run(["bash", "-c", "exec 2>&1\n" + script], cwd=folder, env=env,
                            capture_output=True, timeout=120)
    outputs = result.stdout.decode("utf-8", "backslashreplace").split(SEPARATOR)[:len(block_commands)]
    # The tool's CSV ends lines in CR LF; the page shows lines.
    return [output.replace("\r\n", "\n").splitlines() for output in outputs]


def matches(expected, actual):
    """Whether the printed lines are those shown, "..." taking any number of lines."""
    if not expected:
        return not actual
    if expected[0] == ELLIPSIS:
        return any(matches(expected[1:], actual[skip:]) for skip in range(len(actual) + 1))
    return bool(actual) and actual[0] == expected[0] and matches(expected[1:], actual[1:])
