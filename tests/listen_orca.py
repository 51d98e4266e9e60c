#!/usr/bin/env python3
"""What a blind user hears: Orca reads the window while it is used with the
keyboard alone, and what Orca says is taken from speech-dispatcher's log.

    dbus-run-session -- tests/listen_orca.py LINTERP

Everything runs in this D-Bus session: an Xvfb display, an accessibility
bus, speech-dispatcher (its espeak-ng module playing to ALSA's null device)
and Orca, each with its folders in a temporary directory, so the user's own
settings are never read or written. The program runs under zh_CN.UTF-8,
compiled into that directory. Prints what was heard at each step; fails when
a step misses what it must say, says what it must not, or the program ends.
Exits 77 (skipped) when Orca or its speech is not installed, or when an
Orca already runs for this user (the user's own): Orca runs once per user,
and this test never stops another; with LINTERP_ORCA_REQUIRED set (as make
test-orca sets it) those are failures instead.
LINTERP_ORCA_DEBUG=FILE keeps Orca's own debug log there."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import Display  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
NEEDED = {"orca": "orca", "speech-dispatcher": "speech-dispatcher", "Xvfb": "xvfb", "xdotool": "xdotool",
          "localedef": "locales", "pgrep": "procps"}
ESPEAK = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
# Each text Orca hands speech-dispatcher, logged as it arrives.
QUEUED = re.compile(r"Queueing message \|(.*?)\| with priority", re.S)
# Orca's SSML: the <speak> around each text and the marks between its words.
MARKUP = re.compile(r"</?speak>|<mark [^>]*/>")


def skip(why):
    # make test-orca asks for the listening itself: there a skip is a failure.
    if os.environ.get("LINTERP_ORCA_REQUIRED"):
        print(f"orca: FAILED: cannot listen: {why}")
        sys.exit(1)
    print(f"orca: skipped: {why}")
    sys.exit(77)


class Session:
    """Orca, its speech and the program, on a display of their own."""

    def __init__(self, program, folder):
        self.folder = folder
        self.processes = []
        run = os.path.join(folder, "run")
        os.makedirs(run, mode=0o700)
        for sub in ("home", "config", "data", "cache", "orca", "log"):
            os.makedirs(os.path.join(folder, sub))
        locales = os.path.join(folder, "locale")
        subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-locale.sh"), locales, "zh_CN"],
                       check=True, stdout=subprocess.DEVNULL)
        self.display = Display("1024x768x24")
        socket = os.path.join(run, "speechd.sock")
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=os.path.join(folder, "home"), XDG_RUNTIME_DIR=run,
                        XDG_CONFIG_HOME=os.path.join(folder, "config"), XDG_DATA_HOME=os.path.join(folder, "data"),
                        XDG_CACHE_HOME=os.path.join(folder, "cache"), LOCPATH=locales, LANG="zh_CN.UTF-8",
                        LANGUAGE="zh_CN", LC_ALL="zh_CN.UTF-8", SPEECHD_ADDRESS=f"unix_socket:{socket}",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", GTK_A11Y="atspi",
                        NO_AT_BRIDGE="0")
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SPEECHD_CMD"):
            self.env.pop(name, None)
        self.start([BUS_LAUNCHER, "--launch-immediately"])
        self.log = os.path.join(folder, "log", "speech-dispatcher.log")
        self.start(["speech-dispatcher", "--run-single", "--log-level", "5", "--log-dir", os.path.dirname(self.log),
                    "--config-dir", self.speech_config(), "--communication-method", "unix_socket",
                    "--socket-path", socket, "--timeout", "0"])
        self.wait_for(lambda: os.path.exists(socket), "speech-dispatcher never opened its socket")
        debug = os.environ.get("LINTERP_ORCA_DEBUG")
        # Never --replace, which would kill every other Orca of this user.
        self.orca = self.start(["orca", "--user-prefs", os.path.join(folder, "orca")]
                               + (["--debug-file", os.path.abspath(debug)] if debug else []))
        self.wait_for(lambda: self.heard() or self.orca.poll() is not None, "Orca never spoke", seconds=60)
        if self.orca.poll() is not None:
            raise RuntimeError(f"Orca ended at its start, with status {self.orca.returncode}")
        self.settle()
        self.program = self.start([program])
        # No window manager gives the new window the keyboard, as a desktop's would.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--classname", "linterp"], env=self.env,
                                check=True, capture_output=True, text=True, timeout=60).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True, timeout=20)

    def speech_config(self):
        config = os.path.join(self.folder, "speechd")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultModule espeak-ng\n'
                       'DefaultLanguage "zh"\n')
        return config

    def start(self, command):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def wait_for(self, condition, failure, seconds=20):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.1)
        raise RuntimeError(failure)

    def heard(self):
        """Everything spoken since the session began, one text per entry."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [re.sub(r"\s+", " ", MARKUP.sub("", text)).strip() for text in QUEUED.findall(log.read())]
        except FileNotFoundError:
            return []

    def settle(self, quiet=1.0, longest=10):
        """Waits until Orca has been silent for `quiet` seconds."""
        count, since, end = len(self.heard()), time.monotonic(), time.monotonic() + longest
        while time.monotonic() < end:
            time.sleep(0.1)
            now = len(self.heard())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def stop(self):
        self.display.stop(self.processes)


def main():
    for tool, package in NEEDED.items():
        if not shutil.which(tool):
            skip(f"{tool} is not installed (Debian package {package})")
    if not os.path.exists(BUS_LAUNCHER):
        skip("the AT-SPI bus is not installed (Debian package at-spi2-core)")
    if not os.path.exists(ESPEAK):
        skip("speech-dispatcher's espeak-ng module is not installed (Debian package speech-dispatcher-espeak-ng)")
    # Orca runs once per user: another, the user's own or a second run of
    # this test, would make the one started here refuse.
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL).returncode == 0:
        skip("Orca is already running for this user, and only one may run at a time; "
             "this test will not stop it")
    failures = []
    with tempfile.TemporaryDirectory(prefix="linterp-orca-") as folder:
        session = Session(sys.argv[1], folder)
        try:
            for name, heard, missed, wrong in walk(session):
                print(f"orca: {name}: " + " | ".join(heard))
                failures += [f"{name}: did not say {text!r}" for text in missed]
                failures += [f"{name}: said {text!r}" for text in wrong]
            if session.program.poll() is not None:
                failures.append(f"the program ended with status {session.program.returncode}")
            if session.orca.poll() is not None:
                failures.append(f"Orca ended during the walk, with status {session.orca.returncode}")
        finally:
            session.stop()
    for failure in failures:
        print(f"orca: FAILED: {failure}")
    return 1 if failures else 0


# What the program must make Orca say. Role names are Orca's, in Chinese.
FIELD, BUTTON, SELECTED = "文本", "按钮", "已选中"
GROUP = "参数"
EQUAL_ABSCISSAS = "x1与x2相等，无法差值"
NOT_A_NUMBER = "x2 中的“abc”不是一个数：请改正后再试。"
UNFINISHED = "没有计算出新的结果；y 中若有数值，仍是之前的结果。"
# Any of these after 差 值 would mean the focus moved.
FOCUS_MOVED = (FIELD, BUTTON)


def walk(session):
    """The program used with keys alone. For each step: its name, what was
    heard, what it should have said and did not, what it said and should not."""
    results = []

    def step(name, keys=(), text=None, says=(), never=()):
        before = len(session.heard())
        if text is not None:
            session.type(text)
        # One key at a time, as a listener waits to hear where each led:
        # Orca drops a focus that a newer one has already replaced.
        for key in keys:
            session.keys(key)
            session.settle()
        session.settle()
        heard = session.heard()[before:]
        results.append((name, heard, [s for s in says if not any(s in h for h in heard)],
                        [n for n in never if any(n in h for h in heard)]))

    def field(caption):
        return f"{caption} {FIELD}"

    step("start", says=[GROUP, field("y1=")])
    for caption, role in (("x1=", FIELD), ("x2=", FIELD), ("y2=", FIELD), ("x =", FIELD), ("差 值", BUTTON),
                          ("y =", FIELD), ("清 除", BUTTON)):
        step(f"Tab to {caption}", ["Tab"], says=[f"{caption} {role}"])
    step("Tab to y1=, back in the group", ["Tab"], says=[GROUP, field("y1=")])
    # The worked example: y = 4.
    for typed, caption, next_one in (("1", "y1=", field("x1=")), ("1", "x1=", field("x2=")), ("3", "x2=", field("y2=")),
                                     ("5", "y2=", field("x =")), ("2.5", "x =", f"差 值 {BUTTON}")):
        step(f"type {typed} in {caption}, Tab", ["Tab"], text=typed, says=[next_one])
    step("Space on 差 值", ["space"], says=["y = 4"], never=FOCUS_MOVED)
    step("Shift+Tab to x =, y2=, x2=", ["shift+Tab"] * 3,
         says=[field("x ="), f"2.5 {SELECTED}", field("y2="), f"5 {SELECTED}", field("x2="), f"3 {SELECTED}"])
    step("type 1 in x2=, Tab to 差 值", ["Tab"] * 3, text="1", says=[f"差 值 {BUTTON}"])
    step("Space on 差 值: x1 = x2", ["space"], says=[EQUAL_ABSCISSAS], never=FOCUS_MOVED)
    # y is named by its caption, never by the message under it.
    step("Tab to y =", ["Tab"], says=[field("y ="), f"4 {SELECTED}"], never=[EQUAL_ABSCISSAS])
    step("Shift+Tab to x2=", ["shift+Tab"] * 4, says=[field("x2="), f"1 {SELECTED}"])
    step("type abc in x2=, Tab to 差 值", ["Tab"] * 3, text="abc", says=[f"差 值 {BUTTON}"])
    step("Space on 差 值: a box", ["space"], says=[NOT_A_NUMBER, UNFINISHED, f"确定 {BUTTON}"])
    step("Enter closes the box", ["Return"], says=[field("x2="), f"abc {SELECTED}"])
    step("Tab to 清 除", ["Tab"] * 5, says=[f"清 除 {BUTTON}"])
    step("Space on 清 除", ["space"])
    step("Tab to y1=, emptied", ["Tab"], says=[GROUP, field("y1=")], never=[SELECTED])
    return results


if __name__ == "__main__":
    sys.exit(main())
