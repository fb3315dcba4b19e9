"""Where vexlo's pictures go: to standard output with '-', never two to one
file, and into files that are whole or not there: a failed write leaves the
old file, a symbolic link in the picture's place is replaced rather than
followed, a name no file can have refuses only its row, and an interrupted
run leaves no temporary file."""
import csv
import io
import os
import resource
import signal
import stat
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b"", cwd=None, **options):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, cwd=cwd, **options)


def files_under(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file() or p.is_symlink())


@pytest.mark.parametrize("option, data", [("--png", "12AB"), ("--svg", "12AB"), ("--png", "(01)09501101530003"),
                                          ("--svg", "~d009x")])
def test_a_picture_to_standard_output_is_the_file_it_would_write(tmp_path, option, data):
    to_file = run("--tilde", "-s", "gs1-bracketed" if "(" in data else "auto", option, "p", data, cwd=tmp_path)
    to_output = run("--tilde", "-s", "gs1-bracketed" if "(" in data else "auto", option, "-", data, cwd=tmp_path)
    assert to_output.returncode == 0, to_output.stderr
    # The picture takes the place of the line of texts.
    assert to_output.stdout == (tmp_path / "p").read_bytes()
    assert to_output.stderr == to_file.stderr
    assert files_under(tmp_path) == ["p"]


def test_a_refused_item_writes_no_picture_to_standard_output():
    result = run("--png", "-", "caf\u00e9")
    assert (result.returncode, result.stdout) == (1, b"")
    assert result.stderr == b"vexlo: character U+00E9 at position 4 has no Code 128 symbol\n"


def test_gs1_problems_still_go_to_standard_error():
    result = run("-s", "gs1-bracketed", "--svg", "-", "(01)09506000134353")
    assert result.returncode == 0
    assert result.stdout.startswith(b"<svg ")
    assert b"[csum]" in result.stderr


@pytest.mark.parametrize("args, stdin, message", [
    (["--png", "-", "--svg", "-", "AB"], b"",
     "--png - and --svg - would both write standard output: give one of them a file"),
    (["--png", "same.x", "--svg", "same.x", "AB"], b"", "--png and --svg would both write 'same.x': nothing is written"),
    (["--png", "same.x", "--svg", "./same.x", "AB"], b"",
     "--png and --svg would both write './same.x': nothing is written"),
    (["--png", "-"], b"A\nB\n",
     "--png - writes one picture to standard output: give one DATA argument, or a name template for the batch"),
    (["--csv", "--svg", "-"], b"a\nA\n",
     "--svg - writes one picture to standard output: give one DATA argument, or a name template for the batch"),
])
def test_pictures_that_would_share_a_place_are_usage_errors(tmp_path, args, stdin, message):
    result = run(*args, stdin=stdin, cwd=tmp_path)
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == "vexlo: " + message
    assert result.stdout == b""
    assert files_under(tmp_path) == []


def test_a_png_is_not_written_to_a_terminal():
    import pty
    leader, follower = pty.openpty()
    try:
        result = subprocess.run([TOOL, "--png", "-", "AB"], stdout=follower, stderr=subprocess.PIPE, timeout=10)
    finally:
        os.close(leader)
        os.close(follower)
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == (
        "vexlo: --png - writes the PNG to standard output, which is a terminal: redirect it to a file or a program")


def limited_file_size(limit):
    """For preexec_fn: files may grow to `limit` bytes; a write beyond fails
    with EFBIG instead of a signal, as a full disk fails it with ENOSPC."""
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return apply


@pytest.mark.parametrize("option", ["--png", "--svg"])
def test_a_failed_write_leaves_the_old_file_and_nothing_else(tmp_path, option):
    picture = tmp_path / "label"
    picture.write_bytes(b"old")
    result = run(option, "label", "A" * 300, cwd=tmp_path, preexec_fn=limited_file_size(100))
    assert result.returncode == 3
    assert result.stderr.decode() == "vexlo: cannot write 'label': File too large\n"
    assert picture.read_bytes() == b"old"
    assert files_under(tmp_path) == ["label"]


def test_a_failed_write_in_a_batch_stops_it_leaving_no_part(tmp_path):
    result = run("--svg", "{n}.svg", cwd=tmp_path, stdin=b"A\n" + b"B" * 300 + b"\nC\n",
                 preexec_fn=limited_file_size(2000))
    assert result.returncode == 3
    assert files_under(tmp_path) == ["1.svg"]


def test_a_symbolic_link_in_the_pictures_place_is_replaced_not_followed(tmp_path):
    (tmp_path / "elsewhere").write_bytes(b"keep")
    (tmp_path / "out").mkdir()
    (tmp_path / "out" / "1.png").symlink_to(tmp_path / "elsewhere")
    (tmp_path / "out" / "2.png").symlink_to(tmp_path / "missing")
    result = run("--png", "out/{n}.png", "-f", "hex", stdin=b"A\nB\n", cwd=tmp_path)
    assert result.returncode == 0, result.stderr
    assert (tmp_path / "elsewhere").read_bytes() == b"keep"
    assert not (tmp_path / "missing").exists()
    for name in ("1.png", "2.png"):
        path = tmp_path / "out" / name
        assert not path.is_symlink() and path.read_bytes().startswith(b"\x89PNG")


def test_a_new_picture_has_the_umasks_permissions_and_a_replaced_one_keeps_its_own(tmp_path):
    (tmp_path / "kept.svg").write_bytes(b"old")
    os.chmod(tmp_path / "kept.svg", 0o640)
    result = run("--svg", "kept.svg", "--png", "new.png", "AB", cwd=tmp_path,
                 preexec_fn=lambda: os.umask(0o027))
    assert result.returncode == 0, result.stderr
    assert stat.S_IMODE(os.stat(tmp_path / "kept.svg").st_mode) == 0o640
    assert stat.S_IMODE(os.stat(tmp_path / "new.png").st_mode) == 0o640
    assert (tmp_path / "kept.svg").read_bytes().startswith(b"<svg ")


def test_a_device_is_written_as_it_is(tmp_path):
    result = run("--svg", "/dev/null", "AB")
    assert result.returncode == 0, result.stderr
    assert stat.S_ISCHR(os.stat("/dev/null").st_mode)


@pytest.mark.parametrize("args, stdin, refused, files", [
    # A part of the name longer than the file system allows: that row only.
    (["--png", "{data}.png"], b"A\n" + b"B" * 300 + b"\nC\n", 2, ["A.png", "C.png"]),
    (["--csv", "--column", "d", "--svg", "x/{n}-{name}.svg"], b"d,name\nA,a\nB," + b"n" * 252 + b"\nC,c\n", 2,
     ["x/1-a.svg", "x/3-c.svg"]),
], ids=["data", "column"])
def test_a_name_no_file_can_have_refuses_its_row_and_the_batch_goes_on(tmp_path, args, stdin, refused, files):
    (tmp_path / "x").mkdir()
    result = run("-f", "csv", *args, stdin=stdin, cwd=tmp_path)
    assert result.returncode == 1, result.stderr
    errors = result.stderr.decode().splitlines()
    assert len(errors) == 2 and errors[1] == f"vexlo: 1 of {3 if b'C' in stdin else 2} items refused"
    assert errors[0].startswith(f"vexlo: {'row' if '--csv' in args else 'line'} {refused}: the picture's name")
    assert errors[0].endswith("bytes, more than the 255 the file system allows")
    assert files_under(tmp_path) == files
    rows = list(csv.reader(io.StringIO(result.stdout.decode(), newline="")))
    assert rows[refused][-1] == errors[0].split(": ", 2)[2]


@pytest.fixture(scope="module")
def file_system_shim(tmp_path_factory):
    """file_system_shim.c built, for LD_PRELOAD."""
    shim = tmp_path_factory.mktemp("shim") / "file_system_shim.so"
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", str(shim),
                    os.path.join(os.path.dirname(__file__), "file_system_shim.c"), "-ldl"], check=True)
    return shim


def shimmed(shim, **settings):
    # A sanitizer's runtime need not come first among the libraries loaded.
    return dict(os.environ, LD_PRELOAD=str(shim), ASAN_OPTIONS="verify_asan_link_order=0", **settings)


@pytest.mark.parametrize("args, stdin, rejected, setup, files", [
    # The file system's names cannot hold the character, which only the rename tells.
    # The SVG, written first, is taken back.
    (["--csv", "--png", "{n}-{name}.png", "--svg", "{n}.svg"], "d,name\nA,a\nB,\u00e9\nC,c\n".encode(),
     "2-\u00e9.png", None, ["1-a.png", "1.svg", "3-c.png", "3.svg"]),
    # A folder has the name.
    (["--png", "{data}"], b"A\nB\nC\n", "B", "B", ["A", "C"]),
], ids=["character", "folder"])
def test_a_name_the_file_system_rejects_at_its_rename_refuses_its_row(tmp_path, file_system_shim, args, stdin,
                                                                     rejected, setup, files):
    if setup:
        (tmp_path / setup).mkdir()
    result = run("-f", "csv", *args, stdin=stdin, cwd=tmp_path,
                 env=shimmed(file_system_shim, VEXLO_SHIM_REJECT="\u00e9"))
    assert result.returncode == 1, result.stderr
    error = "Is a directory" if setup else "Invalid or incomplete multibyte or wide character"
    reason = f"cannot write the picture '{rejected}': {error}"
    context = "row" if "--csv" in args else "line"
    assert result.stderr.decode().splitlines() == [f"vexlo: {context} 2: {reason}", "vexlo: 1 of 3 items refused"]
    rows = list(csv.reader(io.StringIO(result.stdout.decode(), newline="")))
    assert [row[-1] for row in rows[1:]] == ["", reason, ""]
    # The refused row keeps no picture, and no temporary file is left.
    assert files_under(tmp_path) == files


@pytest.mark.parametrize("number", [signal.SIGINT, signal.SIGTERM])
def test_an_interrupted_run_leaves_no_temporary_file(tmp_path, file_system_shim, number):
    result = run("--png", "{n}.png", stdin=b"A\nB\n", cwd=tmp_path,
                 env=shimmed(file_system_shim, VEXLO_SHIM_SIGNAL=str(int(number))))
    # Ended by the signal, as its default action ends a program.
    assert result.returncode == -number
    assert os.listdir(tmp_path) == []
