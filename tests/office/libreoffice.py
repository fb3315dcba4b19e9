"""LibreOffice as the office tests run it: a private profile; a private
fontconfig configuration holding only the fonts a test names, so that
neither an installed Vexlo font nor a fallback font can draw bars
unnoticed; poppler to turn the PDF into pictures, cut into one band per
symbol; and, for tests that work a document over or run its macros, a
headless LibreOffice driven through UNO (python3-uno)."""
import contextlib
import os
import shutil
import subprocess
import time
import traceback

TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def private_fontconfig(root, fonts):
    """The environment of a fonts.conf whose only font directory holds the
    fonts given, and that directory."""
    folder = root / "fonts"
    folder.mkdir()
    for font in fonts:
        shutil.copy(font, folder)
    conf = root / "fonts.conf"
    conf.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>{folder}</dir><cachedir>{root / "cache"}</cachedir></fontconfig>
""")
    return dict(os.environ, FONTCONFIG_FILE=str(conf)), folder


def pdf_pages(pdf, prefix, dpi=300):
    """The pages of a PDF as greyscale PNG files, rasterised by poppler."""
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-png", str(pdf), str(prefix)], check=True)
    return sorted(prefix.parent.glob(f"{prefix.name}-*.png"))


def symbol_bands(page):
    """A page of symbols set one under the other cut into the bands of rows
    that hold ink, one symbol each, as PNG files beside it (zbar reports a
    content only once per image); each band keeps 10 rows of white around
    its ink."""
    from PIL import Image  # imported here, so that tests without pictures do not need it
    image = Image.open(page).convert("L")
    profile = list(image.resize((1, image.height), Image.BOX).getdata())
    bands, start = [], None
    for y, shade in enumerate(profile + [255]):
        if shade < 255 and start is None:
            start = y
        elif shade == 255 and start is not None:
            band = page.parent / f"{page.stem}-band{len(bands)}.png"
            image.crop((0, max(0, start - 10), image.width, min(image.height, y + 10))).save(band)
            bands.append(band)
            start = None
    return bands


def label_pages(document, sheet):
    """The sheet's page style for one label a page: pages 130 mm wide and
    22 mm high, margins wider than the quiet zones, no header or footer."""
    page = document.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
    page.HeaderIsOn = page.FooterIsOn = False
    page.Width, page.Height = 13000, 2200
    page.LeftMargin = page.RightMargin = 1000
    page.TopMargin = page.BottomMargin = 200


def mapped_files(root, names):
    """The files whose names begin with one of `names` that the LibreOffice
    of the profile under `root` has mapped (libraries it loaded)."""
    found = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                if str(root).encode() not in cmdline.read():
                    continue
            with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
                found |= {path for path in (line.split()[-1] for line in maps if "/" in line)
                          if os.path.basename(path).startswith(tuple(names))}
        except OSError:  # a process that ended meanwhile
            continue
    return found


def profile_url(root):
    return f"file://{root / 'profile'}"


def unopkg(root, *arguments):
    """unopkg on the profile under `root`; it will not run as root for a
    user's profile, so root runs it as nobody, who then owns the profile."""
    command = ["unopkg", *arguments, f"-env:UserInstallation={profile_url(root)}"]
    if os.geteuid() == 0:
        shutil.chown(root / "profile", "nobody")
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "env", f"HOME={root}",
                   *command]
    # unopkg changes back to the folder it was started in, which nobody may
    # not be able to enter (a clone under /root): it starts in `root`.
    return subprocess.run(command, check=True, capture_output=True, text=True, cwd=root).stdout


def install_extension(root, extension):
    """Installs `extension` into the profile under `root` (a folder that
    nobody can enter, with an empty folder "profile")."""
    shutil.copy(extension, root)
    unopkg(root, "add", "--suppress-license", str(root / os.path.basename(extension)))


def properties(**values):
    """UNO's PropertyValue sequence of the arguments."""
    import uno  # imported here, so that tests without UNO do not need it
    return tuple(uno.createUnoStruct("com.sun.star.beans.PropertyValue", name, 0, value, 0)
                 for name, value in values.items())


class Office:
    """A headless LibreOffice with the profile under `root`, driven through
    UNO: `with Office(root, env) as office:` gives office.context and
    office.desktop, and ends LibreOffice when the block is left. (A class,
    not a generator: UNO's exceptions do not take a traceback.)"""

    def __init__(self, root, env):
        self.root, self.env = root, env

    def __enter__(self):
        import uno
        pipe = f"vexlo-office-{os.getpid()}-{time.monotonic_ns()}"
        self.process = subprocess.Popen(
            ["soffice", f"-env:UserInstallation={profile_url(self.root)}", "--headless", "--invisible",
             "--norestore", "--nologo", f"--accept=pipe,name={pipe};urp;"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                self.context = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:  # NoConnectException until LibreOffice listens
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self._end()
                    raise
                time.sleep(0.2)
        self.desktop = self.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                              self.context)
        return self

    def __exit__(self, kind, value, trace):
        # UNO objects still referenced when LibreOffice has ended abort
        # Python as they are released: those of a failure's frames go first.
        if trace is not None:
            traceback.clear_frames(trace)
        with contextlib.suppress(Exception):  # the bridge goes down with LibreOffice
            self.desktop.terminate()
        self._end()

    def _end(self):
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def load(desktop, path, macros):
    """Opens a document hidden; `macros` runs its macros without asking, as
    a user who trusts it does, otherwise LibreOffice's default applies."""
    import uno
    settings = dict(Hidden=True)
    if macros:
        settings["MacroExecutionMode"] = 4  # com.sun.star.document.MacroExecMode.ALWAYS_EXECUTE_NO_WARN
    return desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                        properties(**settings))


def export_pdf(document, path):
    import uno
    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), properties(FilterName="calc_pdf_Export"))
