#!/usr/bin/env python3
"""The real program natively on Wayland under the compositors GNOME and KDE
run, mutter and KWin, each nested in an Xvfb display of its own at an output
scale, so that xdotool's keys and clicks reach it through a real seat.

    dbus-run-session -- tests/desktop_host.py mutter|kwin SCALE LINTERP

Checks what a user of that desktop meets: the app id, title and fixed size
the program sends (its Wayland wire log); y = 4 for the example typed from
the start; the diagram's lines solid and dark in the window's own buffer,
scaled as the compositor scales it to the output; an error box over the window that keeps the
keyboard when the main window is clicked, Enter still closing it, and what
was typed kept; Alt+F4 ending the program with status 0.
LINTERP_DESKTOP_SHOTS=DIR keeps there what the output showed when it was
measured, and with the error box open.
Exits 77 (skipped), saying why, only when the compositor or a tool it needs
is missing or the compositor cannot start."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import Display  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The output in logical pixels; the nested window shows it SCALE times larger.
OUTPUT = (800, 600)
SOCKET = "linterp-host"
# The diagram in the form's pixels: the y axis, the x axis and the sloped
# line from (x1,y1) to (x2,y2).
Y_AXIS = (72, 16, 112)  # x, top, bottom
X_AXIS = (112, 72, 192)  # y, left, right
SLOPE = ((88, 80), (176, 32))
# Darker than this, on the window's light grey, is a line a user sees.
DARK = 110
# The wire log: objects are "wl_surface@13" up to libwayland 1.22, "#13" after.
OBJ = r"[@#]"


def skip(why):
    print(f"desktop: skipped: {why}")
    sys.exit(77)


class Failure(Exception):
    pass


class Host:
    """A compositor nested in Xvfb, and the program on it."""

    def __init__(self, compositor, scale, folder):
        self.compositor, self.scale, self.folder = compositor, scale, folder
        self.processes = []
        run = os.path.join(folder, "run")
        os.makedirs(run, mode=0o700)
        config = os.path.join(folder, "config")
        # Fractional scales are an experimental feature of mutter; its
        # settings come from a key file here, never from the user's dconf.
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w") as keyfile:
            keyfile.write("[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n")
        # KWin's nested window shows the output pixel for pixel; mutter's shows
        # it shrunk to its logical size.
        self.x_scale = 1 if compositor == "mutter" else scale
        width, height = (round(side * self.x_scale) for side in OUTPUT)
        self.screen = (width + 64, height + 64)
        self.display = Display(f"{self.screen[0]}x{self.screen[1]}x24")
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=folder, XDG_RUNTIME_DIR=run,
                        XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(folder, "data"),
                        XDG_CACHE_HOME=os.path.join(folder, "cache"), GSETTINGS_BACKEND="keyfile",
                        XDG_SESSION_TYPE="wayland",
                        XDG_CURRENT_DESKTOP="GNOME" if compositor == "mutter" else "KDE")
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.log = os.path.join(folder, "compositor.log")
        self.app_log = os.path.join(folder, "app.log")
        self.program = None
        self.kwin_major = 0

    def start(self, command, log, env=None):
        with open(log, "w") as out:
            process = subprocess.Popen(command, env=env or self.env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def stop(self):
        self.display.stop(self.processes)

    def start_compositor(self):
        width, height = (round(side * self.scale) for side in OUTPUT)
        if self.compositor == "mutter":
            env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width}x{height}",
                       MUTTER_DEBUG_DUMMY_MONITOR_SCALES=str(self.scale))
            # Xwayland stays: it carries the program's clipboard to xclip.
            process = self.start(["mutter", "--nested", "--wayland", f"--wayland-display={SOCKET}"], self.log, env)
        else:
            process = self.start([self.kwin(), f"--x11-display={self.display.name}", f"--socket={SOCKET}",
                                  f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--scale={self.scale}",
                                  "--xwayland", "--no-lockscreen"], self.log)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)
        for _ in range(300):
            if os.path.exists(socket):
                time.sleep(1)  # its output and seat, announced once it runs
                if process.poll() is None:
                    if self.compositor == "kwin" and self.kwin_major >= 6:
                        self.scale_kwin_output()
                    return
            if process.poll() is not None:
                break
            time.sleep(0.1)
        with open(self.log) as log:
            tail = log.read()[-1500:]
        skip(f"{self.compositor} cannot start here:\n{tail}")

    def kscreen(self, *args):
        if not shutil.which("kscreen-doctor"):
            skip("kscreen-doctor is not installed (Debian package kscreen): KWin 6's output cannot be scaled")
        env = dict(self.env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
        del env["DISPLAY"]
        done = subprocess.run(["kscreen-doctor", *args], env=env, capture_output=True, text=True, timeout=30)
        return re.sub(r"\x1b\[[0-9;]*m", "", done.stdout + done.stderr)

    def scale_kwin_output(self):
        """KWin 6 makes its nested window --scale times larger but leaves
        the output at scale 1 (KWin 5 scales it): kscreen-doctor sets it."""
        listed = self.kscreen("-o")
        found = re.search(r"Output: \d+ (\S+).*?Scale: ([\d.]+)", listed, re.S)
        if not found:
            raise Failure(f"kscreen-doctor lists no output:\n{listed}")
        if abs(float(found.group(2)) - self.scale) < 0.01:
            return
        self.kscreen(f"output.{found.group(1)}.scale.{self.scale:g}")
        for _ in range(50):
            now = re.search(r"Scale: ([\d.]+)", self.kscreen("-o"))
            if now and abs(float(now.group(1)) - self.scale) < 0.01:
                time.sleep(0.5)
                return
            time.sleep(0.2)
        raise Failure(f"KWin's output did not take the scale {self.scale:g}")

    def kwin(self):
        # Debian 12's kwin_wayland carries a file capability that a container
        # may refuse to run; a copy has none and runs the same.
        def version(binary):
            return subprocess.run([binary, "--version"], env=self.env, capture_output=True, text=True,
                                  check=True).stdout

        binary = "kwin_wayland"
        try:
            said = version(binary)
        except (OSError, subprocess.CalledProcessError):
            binary = os.path.join(self.folder, "kwin_wayland")
            shutil.copy(shutil.which("kwin_wayland"), binary)
            said = version(binary)
        major = re.search(r"kwin (\d+)", said)
        self.kwin_major = int(major.group(1)) if major else 0
        return binary

    def start_program(self, linterp):
        env = dict(self.env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        del env["DISPLAY"]
        self.program = self.start([linterp], self.app_log, env)
        self.wait_for(lambda: self.toplevels() and self.keyboard() == self.toplevels()[0][1],
                      "the window never showed and took the keyboard")
        time.sleep(0.5)

    # The wire log.
    def wire(self):
        with open(self.app_log, errors="replace") as log:
            return log.read()

    def toplevels(self):
        """(toplevel, surface, parent) of each window made, in order."""
        text = self.wire()
        surfaces = dict(re.findall(rf"get_xdg_surface\(new id xdg_surface{OBJ}(\d+), wl_surface{OBJ}(\d+)\)", text))
        made = re.findall(rf"xdg_surface{OBJ}(\d+)\.get_toplevel\(new id xdg_toplevel{OBJ}(\d+)\)", text)
        return [(toplevel, surfaces.get(xdg), self.parent(text, toplevel)) for xdg, toplevel in made]

    @staticmethod
    def parent(text, toplevel):
        found = re.findall(rf"xdg_toplevel{OBJ}{toplevel}\.set_parent\(xdg_toplevel{OBJ}(\d+)\)", text)
        return found[-1] if found else None

    def focus_of(self, device):
        """The surface that has the pointer or the keyboard now, or None."""
        now = None
        for kind, surface in re.findall(rf"{device}{OBJ}\d+\.(enter|leave)\(\d+, (?:wl_surface{OBJ})?(\w+)", self.wire()):
            now = surface if kind == "enter" else None
        return now

    def keyboard(self):
        return self.focus_of("wl_keyboard")

    def pointer(self):
        return self.focus_of("wl_pointer")

    def alive(self, after):
        if self.program.poll() is not None:
            raise Failure(f"the program ended (status {self.program.returncode}) after {after}")

    def wait_for(self, condition, failure, seconds=15):
        for _ in range(int(seconds * 10)):
            if condition():
                return
            if self.program and self.program.poll() is not None:
                break
            time.sleep(0.1)
        raise Failure(failure)

    # Input, in the output's logical pixels.
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def move(self, x, y):
        self.xdotool("mousemove", round(x * self.x_scale), round(y * self.x_scale))
        time.sleep(0.3)

    def point_at(self, x, y):
        """Moves the pointer there; the surface it is over and where on it."""
        self.move(x, y)
        surface = self.pointer()
        at = re.findall(rf"wl_pointer{OBJ}\d+\.(?:enter\(\d+, wl_surface{OBJ}\d+, |motion\(\d+, )([-\d.]+), ([-\d.]+)\)",
                        self.wire())
        return surface, (tuple(map(float, at[-1])) if at else None)

    def locate(self, surface):
        """Where that window's surface starts on the output: the pointer goes
        over a grid until it is on the surface, which says where on itself."""
        for y in range(40, OUTPUT[1], 60):
            for x in range(40, OUTPUT[0], 60):
                over, at = self.point_at(x, y)
                if over == surface and at:
                    return x - at[0], y - at[1]
        raise Failure("the pointer never found the window")

    def geometry(self, toplevel):
        """The window's own rectangle on its surface, as it last set it."""
        text = self.wire()
        xdg = re.findall(rf"xdg_surface{OBJ}(\d+)\.get_toplevel\(new id xdg_toplevel{OBJ}{toplevel}\)", text)[0]
        found = re.findall(rf"xdg_surface{OBJ}{xdg}\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)", text)
        return tuple(map(int, found[-1])) if found else None

    def type_text(self, text):
        self.xdotool("type", "--delay", 40, text)

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.15)

    def copy_field(self):
        """The focused field's text, copied as a user would and read back
        through the compositor: from its Xwayland, or under KWin as a
        clipboard manager reads it."""
        self.keys("ctrl+a", "ctrl+c")
        time.sleep(0.5)
        if self.compositor == "kwin":
            # KWin hands the clipboard to X only while an X window is active,
            # but lets a clipboard manager read it (wlr data control).
            read = subprocess.run(["wl-paste", "--no-newline"], env=dict(self.env, WAYLAND_DISPLAY=SOCKET),
                                  capture_output=True, text=True, timeout=5)
            return read.stdout if read.returncode == 0 else ""
        # Xwayland's display is one not ours; the compositor keeps its
        # authority file in the runtime folder.
        run = self.env["XDG_RUNTIME_DIR"]
        authorities = [os.path.join(run, name) for name in os.listdir(run) if "auth" in name.lower()] or [""]
        for name in sorted(os.listdir("/tmp/.X11-unix")):
            display = ":" + name.lstrip("X")
            if display == self.display.name:
                continue
            for authority in authorities:
                read = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-display", display],
                                      env=dict(self.env, XAUTHORITY=authority), capture_output=True, text=True,
                                      timeout=5)
                if read.returncode == 0 and read.stdout:
                    return read.stdout
        return ""

    def keep_shot(self, what):
        """The nested output as the compositor shows it, kept for a person
        to look at when LINTERP_DESKTOP_SHOTS names a folder."""
        keep = os.environ.get("LINTERP_DESKTOP_SHOTS")
        if keep:
            name = f"{self.compositor}-{self.scale:g}-{what}.png"
            subprocess.run(["import", "-silent", "-window", "root", os.path.join(keep, name)], env=self.env, check=True)


def window_buffer(host, surface):
    """The pixels the window last gave the compositor, read from the shared
    memory the program draws into: (width, height, grey levels by row, buffer
    pixels per logical pixel)."""
    text = host.wire()
    attached = list(re.finditer(rf"wl_surface{OBJ}{surface}\.attach\(wl_buffer{OBJ}(\d+)", text))
    if not attached:
        raise Failure("the window never attached a buffer")
    buffer, made = attached[-1].group(1), text[:attached[-1].start()]  # ids are reused: the last made before
    pool, offset, width, height, stride, fmt = re.findall(
        rf"wl_shm_pool{OBJ}(\d+)\.create_buffer\(new id wl_buffer{OBJ}{buffer}, (\d+), (\d+), (\d+), (\d+), (\d+)\)",
        made)[-1]
    offset, width, height, stride = map(int, (offset, width, height, stride))
    if fmt not in ("0", "1"):
        raise Failure(f"the window's buffer has format {fmt}, not 32-bit RGB")
    size = int(re.findall(rf"create_pool\(new id wl_shm_pool{OBJ}{pool}, fd \d+, (\d+)\)", made)[-1])
    pages = (size + 4095) // 4096 * 4096
    images = []
    pid = host.program.pid
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            span, *_, name = line.split(maxsplit=5)
            low, high = (int(end, 16) for end in span.split("-"))
            if "memfd:" not in name or "shm" not in name or high - low != pages:
                continue
            with open(f"/proc/{pid}/mem", "rb") as memory:
                memory.seek(low + offset)
                pixels = memory.read(stride * height)
            # Little-endian ARGB: blue, green, red, alpha.
            images.append([bytes((pixels[row * stride + 4 * x] + pixels[row * stride + 4 * x + 1]
                                  + pixels[row * stride + 4 * x + 2]) // 3 for x in range(width))
                           for row in range(height)])
    if not images:
        raise Failure("the window's buffer is not in the program's memory")
    destination = re.findall(rf"wp_viewport{OBJ}\d+\.set_destination\((\d+), (\d+)\)", text)
    scales = re.findall(rf"wl_surface{OBJ}{surface}\.set_buffer_scale\((\d+)\)", text)
    ratio = width / int(destination[-1][0]) if destination else int(scales[-1]) if scales else 1
    return width, height, images, ratio


def resample(grey, width, height, factor, smooth):
    """The buffer as a compositor shows it, scaled by factor: the nearest
    pixel, or each output pixel the average of what it covers."""
    out_w, out_h = int(width * factor), int(height * factor)
    if factor == 1:
        return out_w, out_h, grey
    if not smooth:
        return out_w, out_h, [bytes(grey[min(height - 1, int((y + 0.5) / factor))][min(width - 1, int((x + 0.5) / factor))]
                                    for x in range(out_w)) for y in range(out_h)]

    def weights(n, limit):  # the source pixels output pixel n covers, and how much
        start, end = n / factor, (n + 1) / factor
        return [(i, min(end, i + 1) - max(start, i)) for i in range(int(start), min(limit, int(end) + 1))
                if min(end, i + 1) > max(start, i)]

    columns = [weights(x, width) for x in range(out_w)]
    rows = []
    for y in range(out_h):
        across = weights(y, height)
        total = sum(w for _, w in across)
        mixed = [sum(grey[i][x] * w for i, w in across) / total for x in range(width)]
        rows.append(bytes(round(sum(mixed[i] * w for i, w in col) / sum(w for _, w in col)) for col in columns))
    return out_w, out_h, rows


def check_lines(host, surface, toplevel):
    """The diagram as the output shows it: the window's own buffer, scaled as
    the compositor scales it to the output (by the nearest pixel and by
    averaging, as compositors do), each line a run of dark pixels with no gap."""
    width, height, images, ratio = window_buffer(host, surface)
    s = host.scale
    factor = 1 if abs(s - ratio) < 0.01 else s / ratio
    gx, gy, gw, gh = host.geometry(toplevel) or (0, 0, 409, 289)
    # Only the top left of the window, where the diagram is below any title
    # bar: quicker, and clear of the desktop's dark blue around it.
    crop_w, crop_h = min(width, round((gx + 240) * ratio)), min(height, round((gy + 180) * ratio))
    for grey in images:
        grey = [row[:crop_w] for row in grey[:crop_h]]
        for smooth in (False, True):
            shown = resample(grey, crop_w, crop_h, factor, smooth)
            how = "averaged" if smooth else "nearest"
            measure(shown, (round((gx + 2) * s), round((gy + 2) * s)), s,
                    f"a {width}x{height} buffer ({ratio:g} per pixel) shown at {s:g}, {how}")


def longest_run(lines, along, dark):
    """The longest run of dark pixels along any of the lines, as (line,
    start, end); dark(line, position) says whether a pixel is."""
    best = None
    for line in lines:
        start = None
        for at in range(along.start, along.stop + 1):
            if at < along.stop and dark(line, at):
                start = at if start is None else start
            elif start is not None:
                if best is None or at - start > best[2] - best[1]:
                    best = (line, start, at)
                start = None
    return best


def measure(shown, corner, s, how):
    width, height, grey = shown
    left, top = corner

    def dark(x, y):
        return 0 <= x < width and 0 <= y < height and grey[y][x] < DARK

    y_axis = longest_run(range(left, width), range(top, height), dark)
    x_axis = longest_run(range(top, height), range(left, width), lambda y, x: dark(x, y))
    want_y, want_x = (Y_AXIS[2] - Y_AXIS[1]) * s, (X_AXIS[2] - X_AXIS[1]) * s
    problems = []
    if not y_axis or y_axis[2] - y_axis[1] < 0.95 * want_y:
        problems.append(f"the y axis: its longest dark run is {y_axis[2] - y_axis[1] if y_axis else 0} pixels "
                        f"of {want_y:.0f}")
    if not x_axis or x_axis[2] - x_axis[1] < 0.95 * want_x:
        problems.append(f"the x axis: its longest dark run is {x_axis[2] - x_axis[1] if x_axis else 0} pixels "
                        f"of {want_x:.0f}")
    if problems:
        raise Failure(f"the diagram's lines are broken or faint in {how}: " + "; ".join(problems))
    # The form's origin, from where its axes are; then the sloped line,
    # column by column: a dark pixel within a pixel and a half of it.
    ox, oy = y_axis[0] - Y_AXIS[0] * s, x_axis[0] - X_AXIS[0] * s
    (ax, ay), (bx, by) = SLOPE
    gaps = []
    first, last = round(ox + ax * s) + 2, round(ox + bx * s) - 2
    for x in range(first, last + 1):
        t = (x - ox - ax * s) / ((bx - ax) * s)
        y = oy + (ay + t * (by - ay)) * s
        if not any(dark(x, row) for row in range(int(y - s - 1), int(y + s + 2))):
            gaps.append(x)
    if gaps:
        raise Failure(f"the sloped line has {len(gaps)} light columns of {last - first + 1} in {how}")
    along = sorted(min(grey[row][x] for x in range(y_axis[0] - 1, y_axis[0] + 2)) for row in range(y_axis[1], y_axis[2]))
    print(f"desktop: {how}: axes {y_axis[2] - y_axis[1]} and {x_axis[2] - x_axis[1]} pixels long, "
          f"the sloped line whole over {last - first + 1} columns; the y axis grey {along[len(along) // 2]}")


def walk(host, linterp):
    host.start_compositor()
    host.start_program(linterp)
    text = host.wire()
    source = {}
    with open(os.path.join(os.path.dirname(linterp), "product.env")) as product:
        for line in product:
            name, _, value = line.strip().partition("=")
            source[name] = value.strip("'\"")
    for wanted in (f'set_app_id("{source["LINTERP_APP_ID"]}")', f'set_title("{source["LINTERP_NAME"]}")',
                   "set_min_size(409, 289)", "set_max_size(409, 289)"):
        if wanted not in text:
            raise Failure(f"the program never sent {wanted}")
    print(f"desktop: {host.compositor} at scale {host.scale}: app id, title, 409x289 fixed")

    main_toplevel, main_surface, _ = host.toplevels()[0]
    check_lines(host, main_surface, main_toplevel)
    host.keep_shot("window")
    at = host.locate(main_surface)

    # The example typed from the start, as a user of this desktop would.
    subprocess.run([os.path.join(HERE, "..", "scripts", "type-example.sh")], env=host.env, check=True)
    time.sleep(0.5)
    host.keys("Tab")
    result = host.copy_field()
    if result != "4":
        raise Failure(f"y shows '{result}' for x = 2.5 on the line through (1, 1) and (3, 5), not 4")
    print("desktop: typed y1, x1, x2, y2, x from the start: y = 4")

    # x2 spoiled: y, 差 值, x, y2, x2 back, then 差 值 again opens a box.
    host.keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    host.type_text("abc")
    host.keys("Tab", "Tab", "Tab", "space")
    host.wait_for(lambda: len(host.toplevels()) > 1, "no error box opened for x2 = abc")
    box_toplevel, box_surface, parent = host.toplevels()[-1]
    host.wait_for(lambda: host.keyboard() == box_surface, "the error box never took the keyboard")
    time.sleep(0.5)
    if parent != main_toplevel:
        raise Failure("the error box does not say that the main window is its parent")
    # mutter places a window over its parent, and keeps the keyboard with
    # it, only when told it is a dialog; Qt before 6.8 cannot say so (README).
    untold_mutter = host.compositor == "mutter" and not re.search(r'bind\(\d+, "xdg_wm_dialog_v1"', host.wire())
    gx, gy, gw, gh = host.geometry(main_toplevel) or (0, 0, 409, 289)
    centre = (at[0] + gx + gw / 2, at[1] + gy + gh / 2)
    over, _ = host.point_at(*centre)
    if over == box_surface:
        print("desktop: the error box stands over the window and has the keyboard")
    elif untold_mutter:
        print("desktop: known: the error box opens beside the window, not over it (this Qt cannot tell mutter "
              "it is a dialog); it has the keyboard")
    else:
        raise Failure(f"the error box is not over the window: the window's centre {centre} shows "
                      + ("the window itself" if over == main_surface else "no window of the program"))
    host.keep_shot("box")

    # A click on the main window, where the box leaves it showing (mutter
    # 48 gives it no pointer while the box is open: the click goes nowhere).
    clicked = None
    for fx, fy in ((0.5, 0.03), (0.05, 0.5), (0.95, 0.5), (0.5, 0.97), (0.05, 0.05), (0.05, 0.95)):
        point = (at[0] + gx + gw * fx, at[1] + gy + gh * fy)
        over = host.point_at(*point)[0]
        if over != box_surface:
            clicked = "the main window" if over == main_surface else "the main window (given no pointer while the box is open)"
            break
    if clicked:
        host.xdotool("click", "1")
        time.sleep(1.5)
        host.alive("a click on the main window behind the box")
        if host.keyboard() == box_surface:
            print(f"desktop: a click on {clicked} leaves the keyboard with the box")
        elif untold_mutter:
            # mutter gives the keyboard to a window only for an input event's
            # serial, and this Qt asks with the click's release: see README.
            # The keys that switch windows still reach the box.
            host.keys("alt+Tab")
            time.sleep(1)
            if host.keyboard() != box_surface:
                raise Failure("after a click on the main window, Alt+Tab did not give the keyboard back to the box")
            print(f"desktop: known: a click on {clicked} takes the keyboard; Alt+Tab gives it back to the box")
        else:
            raise Failure("after a click on the main window the error box lost the keyboard to "
                          + ("the main window" if host.keyboard() == main_surface else "nothing"))
    else:
        print("desktop: the error box covers the window: no part of it to click")
    host.keys("Return")
    host.wait_for(lambda: re.search(rf"xdg_toplevel{OBJ}{box_toplevel}\.destroy\(\)", host.wire()),
                  "Enter did not close the error box after a click on the main window")
    host.wait_for(lambda: host.keyboard() == main_surface, "the main window never took the keyboard back")
    time.sleep(0.3)
    kept = host.copy_field()
    if kept != "abc":
        raise Failure(f"after the box, x2 shows '{kept}', not what was typed")
    print("desktop: Enter closes the box; x2 keeps abc")

    host.keys("alt+F4")
    try:
        status = host.program.wait(5)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs 5 s after Alt+F4") from None
    if status != 0:
        raise Failure(f"Alt+F4 ended the program with status {status}")
    print("desktop: Alt+F4 closes it with status 0")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("mutter", "kwin"):
        sys.exit(f"usage: {sys.argv[0]} mutter|kwin SCALE LINTERP")
    compositor, scale, linterp = sys.argv[1], float(sys.argv[2]), os.path.abspath(sys.argv[3])
    binary = "mutter" if compositor == "mutter" else "kwin_wayland"
    needed = [(binary, "mutter" if compositor == "mutter" else "kwin-wayland"), ("Xvfb", "xvfb"),
              ("xdotool", "xdotool"), ("xclip", "xclip"), ("import", "imagemagick"), ("Xwayland", "xwayland"),
              ("wl-paste", "wl-clipboard")]
    for tool, package in needed:
        if not shutil.which(tool):
            skip(f"{tool} is not installed (Debian package {package})")
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("needs a D-Bus session (run under dbus-run-session)")
    with tempfile.TemporaryDirectory(prefix="linterp-desktop-") as folder:
        host = Host(compositor, scale, folder)
        try:
            walk(host, linterp)
        except Failure as failure:
            print(f"desktop: {compositor} at scale {scale}: FAILED: {failure}")
            with open(host.app_log, errors="replace") as log:
                tail = [line for line in log if "->" not in line and "wl_" not in line][-15:]
            print("".join(tail))
            sys.exit(1)
        finally:
            host.stop()


if __name__ == "__main__":
    main()
