#!/usr/bin/env python3
"""The window calls a program makes before its main window first shows, from Wine's relay trace.

    bench/win/count_calls.py [--build DIR] [--runs N] PROGRAM.exe...

Each program is started once by velmator-startup-bench --once, which gives it alone
WINEDEBUG=+relay,+timestamp, in a Wine prefix of its own (DIR/wineprefix-trace, made on first
use) whose RelayInclude lets only the counted functions through, so that the trace costs little
and its times stay near the real ones. Counted are the calls made by the program's own code (the
return address inside its image), from its start up to and including the first ShowWindow that
shows a window activated (SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOW, SW_RESTORE or
SW_SHOWDEFAULT): the main window's first showing, whose own time is left out. The time is the
time inside the calls, summed, the median of N runs (3); the trace's clock has milliseconds, so
a sum over a few calls is rough. "top" counts the calls on top-level windows, and their time.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The functions traced; rows are shown in this order. SendMessageW is traced for its messages.
FUNCTIONS = [
    "user32.SetWindowPos",
    "user32.SetWindowLongW",
    "user32.ShowWindow",
    "user32.InvalidateRect",
    "gdi32.CreateFontIndirectW",
    "user32.CreateWindowExW",
    "user32.SetWindowTextW",
    "user32.RegisterClassExW",
    "user32.RegisterClassW",
    "user32.SetMenu",
    "user32.DrawMenuBar",
    "user32.EnableWindow",
    "user32.SetForegroundWindow",
    "user32.SetFocus",
    "user32.GetClassInfoExW",
    "kernel32.LoadLibraryW",
    "kernel32.LoadLibraryExW",
    "comctl32.InitCommonControls",
    "comctl32.InitCommonControlsEx",
    "user32.LoadIconW",
    "user32.LoadImageW",
    "gdi32.StretchBlt",
    "user32.SendMessageW",
]
# The functions whose first argument is a window.
WINDOW_FIRST = {"SetWindowPos", "SetWindowLongW", "ShowWindow", "InvalidateRect",
                "SetWindowTextW", "SetMenu", "DrawMenuBar", "EnableWindow", "SetForegroundWindow",
                "SetFocus", "WM_SETICON", "WM_SETFONT", "WM_SETTEXT", "other messages"}
# Messages counted among the SendMessageW calls.
MESSAGES = {0x0080: "WM_SETICON", 0x0030: "WM_SETFONT", 0x000C: "WM_SETTEXT"}
SHOWING = {1, 3, 5, 9, 10}
WS_CHILD = 0x40000000

LINE = re.compile(
    r"^(?P<time>\d+\.\d+):(?P<thread>[0-9a-f]+):(?P<kind>Call|Ret ) (?P<dll>\w+)\.(?P<name>\w+)"
    r"\((?P<args>.*)\)(?: retval=(?P<retval>[0-9a-f]+))? ret=(?P<ret>[0-9a-f]+)$"
)
STAMP = re.compile(r"^(\d+\.\d+):")


def split_args(text):
    """The arguments of a traced call; a text argument (L"...") may hold commas."""
    args, current, quoted, escaped = [], "", False, False
    for c in text:
        if quoted:
            escaped = c == "\\" and not escaped
            quoted = not (c == '"' and not escaped)
        elif c == '"':
            quoted = True
        elif c == ",":
            args.append(current)
            current = ""
            continue
        current += c
    return args + [current]


def image_range(exe):
    """The addresses of the program's image, from its PE header."""
    data = Path(exe).read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    optional = pe + 24
    base = struct.unpack_from("<I", data, optional + 28)[0]
    size = struct.unpack_from("<I", data, optional + 56)[0]
    return base, base + size


def wine_run(prefix, *command, env=None, stderr=None):
    return subprocess.run(
        [str(ROOT / "scripts/wine-run"), "--prefix", str(prefix), *command],
        env=env,
        stdout=subprocess.PIPE,
        stderr=stderr,
        text=True,
        check=False,
    )


def trace(build, prefix, exe):
    env = dict(os.environ, VELMATOR_VIRTUAL_DISPLAY="1",
               VELMATOR_CHILD_WINEDEBUG="+relay,+timestamp")
    bench = build / "bench/win/velmator-startup-bench.exe"
    with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as log:
        run = wine_run(prefix, str(bench), "--once", str(Path(exe).resolve()), env=env, stderr=log)
        if run.returncode != 0:
            sys.exit(f"count_calls: {exe} did not start: {run.stdout}")
        log.seek(0)
        return log.read().splitlines()


class Row:
    def __init__(self):
        self.count = 0
        self.top = 0
        self.ms = 0.0
        self.top_ms = 0.0


class Frame:
    def __init__(self, name, start, counted, top, created_top):
        self.name, self.start, self.counted = name, start, counted
        self.top, self.created_top = top, created_top
        self.inner = 0.0  # the time of counted calls inside this one


def count(lines, image):
    """Rows by function (and message), and the time from the program's start to the showing.

    A row's time is the time inside its calls less that of counted calls inside them (a move
    of the main window that moves another window as it is answered, say), so rows add up."""
    low, high = image
    rows = {}
    top_level = set()
    stacks = {}  # thread -> frames of the calls not returned yet
    first = None
    for line in lines:
        if first is None and (stamp := STAMP.match(line)):
            first = float(stamp[1])
        m = LINE.match(line)
        if not m:
            continue
        t = float(m["time"])
        stack = stacks.setdefault(m["thread"], [])
        if m["kind"] == "Call":
            args = split_args(m["args"])
            name = m["name"]
            if name == "SendMessageW":
                name = MESSAGES.get(int(args[1], 16), "other messages")
            top = name in WINDOW_FIRST and int(args[0].split()[0], 16) in top_level
            created_top = name == "CreateWindowExW" and not int(args[3], 16) & WS_CHILD
            counted = low <= int(m["ret"], 16) < high
            if counted and name == "ShowWindow" and int(args[1], 16) in SHOWING:
                # Counted, its time left out: it ends only after the first paint.
                row = rows.setdefault(name, Row())
                row.count += 1
                row.top += top
                return rows, t - first
            stack.append(Frame(name, t, counted, top, created_top))
            continue
        if not stack:
            continue
        f = stack.pop()
        if f.created_top and m["retval"]:
            top_level.add(int(m["retval"], 16))
        duration = (t - f.start) * 1000
        if stack:
            stack[-1].inner += duration if f.counted else f.inner
        if not f.counted:
            continue
        row = rows.setdefault(f.name, Row())
        row.count += 1
        row.top += f.top
        row.ms += duration - f.inner
        row.top_ms += duration - f.inner if f.top else 0
    sys.exit("count_calls: the trace has no showing of the main window")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build/win32"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("programs", nargs="+")
    options = parser.parse_args()
    build = Path(options.build).resolve()
    prefix = build / "wineprefix-trace"
    include = ";".join(FUNCTIONS)
    setting = wine_run(prefix, "wine", "reg", "add", r"HKCU\Software\Wine\Debug", "/v",
                       "RelayInclude", "/t", "REG_SZ", "/d", include, "/f",
                       stderr=subprocess.DEVNULL)
    if setting.returncode != 0:
        sys.exit("count_calls: the trace prefix could not be set up")

    results = []
    for exe in options.programs:
        runs = [count(trace(build, prefix, exe), image_range(exe)) for _ in range(options.runs)]
        rows = runs[0][0]
        for name, row in rows.items():
            row.ms = median([r[0].get(name, Row()).ms for r in runs])
            row.top_ms = median([r[0].get(name, Row()).top_ms for r in runs])
        results.append((Path(exe).name, rows, median([r[1] for r in runs]) * 1000))
    names = [n.split(".")[1] for n in FUNCTIONS if not n.endswith("SendMessageW")]
    names += list(MESSAGES.values()) + ["other messages"]
    width = 34
    print(f"calls made by the program up to its main window's first showing, with the time in "
          f"them (medians of {options.runs} traced runs)")
    print(f"{'call':<22}" + "".join(f"{name:>{width}}" for name, _, _ in results))
    for name in names:
        if not any(rows.get(name) for _, rows, _ in results):
            continue
        cells = []
        for _, rows, _ in results:
            row = rows.get(name, Row())
            top = f" ({row.top} top, {row.top_ms:.0f} ms)" if row.top else ""
            cells.append(f"{row.count} {row.ms:.0f} ms{top}")
        print(f"{name:<22}" + "".join(f"{c:>{width}}" for c in cells))
    rest = [ms - sum(row.ms for row in rows.values()) for _, rows, ms in results]
    print(f"{'outside these calls':<22}" + "".join(f"{f'{ms:.0f} ms':>{width}}" for ms in rest))
    print(f"{'start to the showing':<22}" + "".join(f"{f'{ms:.0f} ms':>{width}}"
                                                   for _, _, ms in results))


def median(values):
    return sorted(values)[len(values) // 2]


if __name__ == "__main__":
    main()
