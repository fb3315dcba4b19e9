"""font/61-vexlo-code128.conf, the fontconfig rule shipped with the font:
whatever hinting the system chose, fc-match gives "Vexlo Code 128" none,
so that no program snaps its glyph advances to whole pixels; other fonts
keep the system's choice."""
import os
import re
import shutil
import subprocess

import pytest

FONT = os.environ["VEXLO_FONT"]
RULE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "font", "61-vexlo-code128.conf")
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SYSTEM = "/usr/share/fontconfig/conf.avail"


def matched(tmp_path, system_choice, family):
    """hinting, hintstyle and autohint of `family` under a configuration of
    the two fonts, the system's choice and then the rule, as conf.d orders them."""
    fonts = tmp_path / "fonts"
    fonts.mkdir(exist_ok=True)
    for font in (FONT, TEXT_FONT):
        shutil.copy(font, fonts)
    conf = tmp_path / "fonts.conf"
    conf.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>{fonts}</dir><cachedir>{tmp_path / "cache"}</cachedir>
<include>{SYSTEM}/{system_choice}</include><include>{os.path.abspath(RULE)}</include></fontconfig>
""")
    out = subprocess.run(["fc-match", "-v", family], env=dict(os.environ, FONTCONFIG_FILE=str(conf)),
                         check=True, capture_output=True, text=True).stdout
    assert re.search(rf'^\tfamily: "{family}"', out, re.MULTILINE), out
    return {name: value for name, value in re.findall(r"^\t(hinting|hintstyle|autohint): (\w+)", out, re.MULTILINE)}


# The system's choice, and what it gives a font the rule leaves alone.
CHOICES = [("10-hinting-full.conf", {"hinting": "True", "hintstyle": "3"}),
           ("10-hinting-medium.conf", {"hinting": "True", "hintstyle": "2"}),
           ("10-hinting-slight.conf", {"hinting": "True", "hintstyle": "1"}),
           ("10-autohint.conf", {"autohint": "True"})]


@pytest.mark.parametrize("system_choice, others", CHOICES, ids=[choice for choice, _ in CHOICES])
def test_the_font_is_never_hinted_and_other_fonts_keep_the_systems_choice(tmp_path, system_choice, others):
    assert matched(tmp_path, system_choice, "Vexlo Code 128") == {"hinting": "False", "hintstyle": "0",
                                                                   "autohint": "False"}
    text_font = matched(tmp_path, system_choice, "DejaVu Sans")
    assert {name: text_font[name] for name in others} == others
