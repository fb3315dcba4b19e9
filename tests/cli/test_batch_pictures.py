"""vexlo --png and --svg in batches: name templates, names made safe or
refused, clashes found before anything is written, and pictures with the
same bytes as when each item is drawn alone."""
import os
import subprocess

import pytest

TOOL = os.environ["VEXLO_TOOL"]


def run(*args, stdin=b"", cwd=None):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, cwd=cwd)


def files_under(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


@pytest.mark.parametrize("args, stdin, files", [
    (["--png", "{n:04}.png"], b"A\nB\nC\n", ["0001.png", "0002.png", "0003.png"]),
    # A refused item draws nothing, and the next keeps its number.
    (["--png", "p{n}.png", "--svg", "s{n}.svg"], b"A\n\nC\n", ["p1.png", "p3.png", "s1.svg", "s3.svg"]),
    (["--svg", "{data}.svg"], b"A/B\nC:D\nE\\F\nG*?<>|\"H\n~d009\n", [
        "A_B.svg", "C_D.svg", "E_F.svg", "G______H.svg", "~d009.svg"]),
    # {data} is the data as given, escapes and all; control bytes become _.
    (["--svg", "{data}.svg", "--tilde"], b"~d009x\na\x01b\x7f\n", ["a_b_.svg", "~d009x.svg"]),
    (["--csv", "--column", "gtin", "--png", "out/{sku}-{gtin}.png"],
     b"sku,gtin\nA-1,0950600013435\n\"B/2\",950600013442\n",
     ["out/A-1-0950600013435.png", "out/B_2-950600013442.png"]),
    (["--csv", "--png", "{n:02}_{name}.png"], b"id,name\n7,Bolt M6\n8,.\n", ["01_Bolt M6.png", "02_..png"]),
])
def test_templates_name_each_picture(tmp_path, args, stdin, files):
    (tmp_path / "out").mkdir()
    result = run("-s", "gtin14" if "gtin" in args else "auto", *args, stdin=stdin, cwd=tmp_path)
    assert result.returncode == (1 if b"\n\n" in stdin else 0), result.stderr
    assert files_under(tmp_path) == files


def test_each_picture_has_the_bytes_it_has_when_drawn_alone(tmp_path):
    items = ["Hello", "12345678", "(01)09501101530003(17)251231", "a~d009b"]
    batch = run("--tilde", "--module-width", "3", "--height", "40", "--png", "b{n}.png", "--svg", "b{n}.svg",
                stdin="".join(item + "\n" for item in items).encode(), cwd=tmp_path)
    assert batch.returncode == 0, batch.stderr
    for n, item in enumerate(items, 1):
        alone = run("--tilde", "--module-width", "3", "--height", "40", "--png", "a.png", "--svg", "a.svg", item,
                    cwd=tmp_path)
        assert alone.returncode == 0
        assert (tmp_path / f"b{n}.png").read_bytes() == (tmp_path / "a.png").read_bytes()
        assert (tmp_path / f"b{n}.svg").read_bytes() == (tmp_path / "a.svg").read_bytes()


@pytest.mark.parametrize("template, refused, files", [
    ("labels/{dir}/{n}.png", "row 2: the picture's name 'labels/../2.png' leads out of the folder 'labels/'",
     ["labels/3.png", "labels/x/1.png"]),
    ("{dir}/{n}.png", "row 2: the picture's name '../2.png' leads out of the folder '.'", ["3.png", "x/1.png"]),
    # "." twice is ".."; an empty field before a '/' would make the name absolute.
    ("{dir}{dir}/{n}.png", "row 3: the picture's name '../3.png' leads out of the folder '.'",
     ["..../2.png", "xx/1.png"]),
    ("{sub}/{n}.png", "row 2: the picture's name '/2.png' leads out of the folder '.'", ["x/1.png", "x/3.png"]),
])
def test_a_name_leading_out_of_the_folder_refuses_that_row(tmp_path, template, refused, files):
    for folder in ("labels/x", "x", "xx", "...."):
        (tmp_path / folder).mkdir(parents=True)
    result = run("--csv", "--column", "data", "-f", "hex", "--png", template,
                 stdin=b"dir,data,sub\nx,A,x\n..,B,\n.,C,x\n", cwd=tmp_path)
    assert result.returncode == 1
    number = int(refused.split()[1].rstrip(":"))
    rows = [b"CA 41 42 CC\tA\n", b"CA 42 43 CC\tB\n", b"CA 43 44 CC\tC\n"]
    rows[number - 1] = b"\t\n"
    assert result.stdout == b"".join(rows)
    assert result.stderr.decode().splitlines() == ["vexlo: " + refused, "vexlo: 1 of 3 items refused"]
    assert files_under(tmp_path) == files


@pytest.mark.parametrize("args, stdin, message", [
    (["--png", "{data}.png"], b"A\nB\nA\n", "lines 1 and 3 would both write 'A.png'"),
    (["--png", "same.png"], b"A\nB\n", "lines 1 and 2 would both write 'same.png'"),
    (["--png", "{n}.x", "--svg", "./{n}.x"], b"A\n", "line 1 would write './1.x'"),
    (["--csv", "--column", "b", "--svg", "d/{a}/{b}.svg"], b"a,b\n,x\n.,x\n",
     "rows 1 and 2 would both write 'd/./x.svg'"),
])
def test_two_items_writing_one_file_stop_the_batch_before_any_write(tmp_path, args, stdin, message):
    result = run(*args, stdin=stdin, cwd=tmp_path)
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == (
        f"vexlo: {message}: nothing is written (put {{n}} in the picture names)")
    assert result.stdout == b""
    assert files_under(tmp_path) == []
