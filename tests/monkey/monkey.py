#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Random users at the keyboard of vespra and piktor, headless, under a sanitizer build.

Each seed makes one run: a start (one of START_NAMES: a program, the screen it steers into
with a fixed prefix of keys, the files around it), then random keys, mouse moves, clicks and
waits, then one of three endings: the script simply runs out, {QUIT}, or keys that try the
program's own way out. Every run must end by itself with status 0, within the time limit,
with no sanitizer report, and leave the user's VESPRA.CFG whole, with no temporary beside it.

  monkey.py --seeds 1000                            seeds 1..1000 over every start
  monkey.py --bin BUILD/bin --seeds 1000            the same with the sanitizer build in BUILD
  monkey.py --bin BUILD/bin --first 5000 --seeds 10 seeds 5000..5009
  monkey.py --bin BUILD/bin --start viewer --seeds 50
  monkey.py --bin BUILD/bin --script FILE           the fixed key scripts of FILE (below)
  monkey.py --show 1234                             print the start and keys of seed 1234

A script file holds one run per line: START<TAB>KEYS[<TAB>ARGS] ("#" starts a comment). The
seed picks the start as seed modulo the number of starts, so any range of seeds covers them all.
Failures are listed with the folder kept for them (--keep) and a line to run them again.
"""

import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

# ---------------------------------------------------------------- starts

VIEWER_ARGS = ["-C", "-s3", "-bn", "-m9", "-B160", "-t3000", "JUPITER.GIF"]

# name: program, prefix keys (a list: the seed picks one), command-line arguments (a list of
# lists: the seed picks one), what the current folder holds (a kind make_home knows), and whether the
# data folder keeps its VESPRA.CFG.
STARTS = {
    "status": dict(program="vespra", prefixes=[" "], home="config"),
    "status-nocfg": dict(program="vespra", prefixes=[" {ENTER}"], data_config=False),
    "floppy": dict(program="vespra", prefixes=[" ", " {ENTER}", " {ENTER}{ENTER}"], home="floppy"),
    "gallery": dict(program="vespra", home="odd-pictures",
                    prefixes=[" P{WAIT 1}V", " PFJUPITER{ENTER}{WAIT 2}V", " PFM31{ENTER}{WAIT 2}V"]),
    "help": dict(program="vespra", prefixes=[" H", " P{WAIT 1}H", " P{WAIT 1}{F1}"]),
    "find": dict(program="vespra", prefixes=[" P{WAIT 1}F", " P{WAIT 1}{ESC}F"]),
    "panel": dict(program="vespra",
                  prefixes=[" PFJUPITER{ENTER}{WAIT 2}{ENTER}", " PFSIR{ENTER}{WAIT 2}{ENTER}",
                            " PFMOON{ENTER}{WAIT 2}{ENTER}", " PFM42{ENTER}{WAIT 2}{LCLICK}"]),
    "animation": dict(program="vespra",
                      prefixes=[" P{WAIT 1}A{ENTER}NN", " P{WAIT 1}A{ENTER}YY", " P{WAIT 1}A0.0001{ENTER}YN",
                                " P{WAIT 1}A9999{ENTER}NY"]),
    "print": dict(program="vespra", prefixes=[" P{WAIT 1}D{ENTER}", " OO{ESC}P{WAIT 1}D{ENTER}"]),
    "viewer": dict(program="vespra", home="odd-pictures",
                   prefixes=[" PFJUPITER{ENTER}{WAIT 2}V{ENTER}", " PFMOON{ENTER}{WAIT 2}V{ENTER}",
                             " PFSATURN{ENTER}{WAIT 2}V{ENTER}"]),
    "piktor-dir": dict(program="piktor", prefixes=["", "{WAIT 1}"], home="pictures"),
    "piktor-dialogue": dict(program="piktor", prefixes=["O", "M", "S", "D"], home="pictures"),
    "piktor-show": dict(program="piktor", prefixes=["1{ENTER}", "24{ENTER}", "3-1{ENTER}", "27-34{ENTER}"],
                        home="pictures"),
    "piktor-slides": dict(program="piktor", prefixes=[""], home="pictures",
                          args=[VIEWER_ARGS, ["-C", "-t2", "*.GIF"], ["-C", "-s4", "-t1", "-d", "M*.GIF"],
                                ["-C", "-t3", "-bn", "?????.GIF"]]),
    # Its exit codes 1-3 tell a command line in error, no file named, no file found.
    "piktor-args": dict(program="piktor", prefixes=["", "1{ENTER}"], home="pictures", random_args=True,
                        statuses=(0, 1, 2, 3)),
}
START_NAMES = list(STARTS)

ADAPTERS = ["vga", "vga", "vga", "ega", "ega64", "mcga", "cga", "herc"]
# The ends of the calendar, the Gregorian reform, a leap day, the turn of a year.
CLOCKS = ["9999-12-31 23:59:59", "9999-12-31 12:00:00", "0001-01-01 00:00:00", "1582-10-04 23:59:59",
          "1582-10-15 00:00:00", "2000-02-29 12:00:00", "2026-12-31 23:59:58", "1980-01-01 00:00:00"]
# Where the printer port writes: a file mostly; a full device, a folder that is not there, a
# command that fails, one that takes everything; unset, PNG pages in the current folder.
PRINTERS = ["file", "file", "file", "file", "/dev/full", "/nonexistent/folder/lpt1.prn", "|false", "|cat", None]

# ---------------------------------------------------------------- the random user



def named_keys():
    """Every named key of the presenter's key script, read from its table."""
    source = open(os.path.join(HERE, "..", "..", "pc", "host", "keyscript.cpp"), encoding="utf-8").read()
    table = source[source.index("kNamedKeys"):]
    table = table[:table.index("}};")]
    return re.findall(r'\{"([A-Z0-9]+)",', table)


NAMED_KEYS = named_keys()
# Keys a user of these programs presses most.
COMMON_KEYS = "ENTER ESC ENTER ESC UP DOWN LEFT RIGHT BKSP HOME END PGUP PGDN".split()
MODIFIERS = ["CTRL", "SHIFT", "ALT"]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
PRINTABLE = "".join(chr(c) for c in range(0x20, 0x7F) if chr(c) != "{")
# Words typed into the entry fields, so that random runs also reach what valid entries open.
WORDS = ["jupiter", "SIR", "M31", "NGC104", "YBS1215", "LMC", "ALP ORI", "moon", "sun", "pluto",
         "new york", "den", "rome", "+40.4521", "-105.0000", "+89.5959", "-179.5959", "03-15-44B",
         "12-31-9999", "01-01-4000B", "02-29-2000", "+1", "-100000", "23:59:59", "12.5", "EST",
         "GMT+14", "GMT-12", "PDT", "0.0001", "9999", "1.023", "270", "0", "20", "-1", "99999999",
         "*.gif", "*.*", "C:\\", "..", ".", "PICTURES\\", "A:", "B:\\", "\\\\", "1-26", "2,4,6",
         "a" * 100, "9" * 40, "1e30", "-0", "NaN", "x", "C:\\DEV\\ZERO", "C:\\DEV\\", "C:\\PROC\\*.*",
         "C:\\TMP\\*.*"]


class Picker:
    """Random choices from one seed, the same on every machine and Python version."""

    def __init__(self, seed):
        self.r = random.Random(seed)

    def below(self, n):
        return min(n - 1, int(self.r.random() * n))

    def pick(self, items):
        return items[self.below(len(items))]

    def chance(self, p):
        return self.r.random() < p

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)


def typed(text):
    """Text as script characters: '{' is typed through its own token."""
    return "".join("{{}" if c == "{" else c for c in text)


def one_event(p, program):
    roll = p.r.random()
    if roll < 0.22:
        return p.pick(LETTERS) if p.chance(0.7) else p.pick(LETTERS).lower()
    if roll < 0.34:
        return typed(p.pick(PRINTABLE))
    if roll < 0.40:
        return typed(p.pick(WORDS))
    if roll < 0.58:
        return "{" + p.pick(COMMON_KEYS) + "}"
    if roll < 0.68:
        mods = [m for m in MODIFIERS if p.chance(0.4)]
        return "{" + "".join(m + "+" for m in mods) + p.pick(NAMED_KEYS) + "}"
    if roll < 0.72:
        mods = [m for m in MODIFIERS if p.chance(0.5)] or [p.pick(MODIFIERS)]
        key = p.pick(LETTERS + "0123456789-=[];',./`\\")
        return "{" + "+".join(mods) + "+" + key + "}"
    if roll < 0.80:
        big = p.chance(0.1)
        span = 5000 if big else 200
        return "{MOUSE %d %d}" % (p.between(-span, span), p.between(-span, span))
    if roll < 0.86:
        return p.pick(["{LCLICK}", "{RCLICK}", "{LCLICK}"])
    if roll < 0.94:
        w = p.r.random()
        if w < 0.7:
            seconds = p.pick(["0.01", "0.05", "0.1", "0.3", "0.5", "1", "2"])
        elif w < 0.97:
            seconds = p.pick(["3", "5", "10", "25"])
        else:
            # Long enough for the viewer's 3000-second picture and every slide.
            seconds = p.pick(["70", "300", "3100"]) if program == "piktor" else p.pick(["70", "300"])
        return "{WAIT %s}" % seconds
    if roll < 0.985:
        return "{NOW}" + one_event(p, program) if p.chance(0.9) else "{NOW}"
    return "{SHOT}"


VESPRA_SWITCHES = ["/LAP", "/lap", "/VGA", "/EGA", "/EGA64", "/MCGA", "/CGA", "/HERC", "/PATH=.", "/PATH=NOWHERE\\",
                   "/PATH=" + "X" * 200, "/path=\\", "/VIEW=PIKTOR.EXE", "/XYZ", "/", "/PATH=", "/VIEW="]


def piktor_switch(p):
    letter = p.pick(["B", "C", "L", "b", "d", "m", "s", "sx", "sy", "t", "x", "", "-"])
    value = p.pick(["", "0", "1", "3", "4", "9", "12", "20", "100", "255", "256", "999", "1000", "3599",
                    "65535", "65536", "-1", "y", "n", "*.GIF", "M*", "..", "C:\\", "9" * 30, "abc"])
    return "-" + letter + value


def random_args(p, program):
    if program == "vespra":
        return [p.pick(VESPRA_SWITCHES) for _ in range(p.between(1, 3))]
    args = [piktor_switch(p) for _ in range(p.between(0, 5))]
    if p.chance(0.5):
        args.append(p.pick(["JUPITER.GIF", "*.GIF", "HUGE.GIF", "CUT.GIF", "NONE.GIF", "M*.GIF", "*.*"]))
    return args


def body(p, program):
    events = []
    for _ in range(p.between(10, 260)):
        e = one_event(p, program)
        # Now and then the same input again and again, as a user holding a key.
        events.append(e * p.between(2, 20) if p.chance(0.06) and not e.startswith("{WAIT") else e)
    return "".join(events)


def ending(p, program):
    kind = p.below(3)
    if kind == 0:
        return ""   # the script runs out: the presenter ends the run at the next idle point
    if kind == 1:
        return "{QUIT}"
    if program == "vespra":
        # From the chart: the menu, the status screen, and its exit question.
        return "{ESC}{ESC}{ESC}{ESC}" + p.pick(["S", "{ESC}S"]) + "{WAIT 2}{ESC}{ESC}" + p.pick(["QE", "QS", "{ESC}E"])
    return "{ESC}{ESC}{ENTER}{ESC}Q" + p.pick(["", "Y", "{ENTER}"])


class Run:
    def __init__(self, label, start, keys, adapter="vga", clock="2026-12-22 21:00:00", args=None,
                 extdriver=True, home_seed=0, printer="file"):
        self.label, self.start, self.keys, self.home_seed = label, start, keys, home_seed
        self.printer = printer
        self.adapter, self.clock, self.extdriver = adapter, clock, extdriver
        s = STARTS[start]
        self.program = s["program"]
        self.args = args if args is not None else []


def run_of_seed(seed):
    start = START_NAMES[seed % len(START_NAMES)]
    p = Picker(seed)
    s = STARTS[start]
    prefix = p.pick(s["prefixes"])
    args = p.pick(s["args"]) if "args" in s else []
    if s.get("random_args") or (s["program"] == "vespra" and p.chance(0.15)):
        args = random_args(p, s["program"])
    adapter = p.pick(ADAPTERS)
    clock = "2026-12-22 21:00:00"
    if p.chance(0.1):
        clock = p.pick(CLOCKS)
    elif p.chance(0.3):
        clock = "%04d-%02d-%02d %02d:%02d:%02d" % (p.between(1601, 2999), p.between(1, 12), p.between(1, 28),
                                                   p.between(0, 23), p.between(0, 59), p.between(0, 59))
    # The named snapshot tells that the program took the whole body before it ended.
    keys = prefix + body(p, s["program"]) + "{SHOT body-typed}" + ending(p, s["program"])
    return Run("seed %d" % seed, start, keys, adapter, clock, args, extdriver=p.chance(0.8),
               home_seed=p.below(1 << 30), printer=p.pick(PRINTERS))


# ---------------------------------------------------------------- running one

SANITIZER_MARKS = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                             r"SUMMARY: (Address|Undefined|Leak)Sanitizer|AddressSanitizer:DEADLYSIGNAL")
CONFIG_TEMPORARY = re.compile(r"^\.VESPRA\.CFG\.[A-Za-z0-9]{6}$", re.I)


def config_is_whole(data):
    """A VESPRA.CFG as the program writes it: thirteen lines, each ended by CR LF."""
    return data.endswith(b"\r\n") and data.count(b"\r\n") == 13 and b"\n" not in data.replace(b"\r\n", b"")


class Shared:
    """The data every run reads: one copy, read-only, checked unchanged at the end."""

    def __init__(self, base, data):
        self.data = os.path.join(base, "data")
        shutil.copytree(data, self.data)
        self.config = open(os.path.join(self.data, "VESPRA.CFG"), "rb").read()
        self.pictures = os.path.join(self.data, "pictures")
        for root, dirs, files in os.walk(self.data):
            for f in files:
                os.chmod(os.path.join(root, f), 0o444)
        self.digest = self.hash()

    def hash(self):
        h = hashlib.sha256()
        for root, dirs, files in sorted(os.walk(self.data)):
            dirs.sort()
            for f in sorted(files):
                path = os.path.join(root, f)
                h.update(path.encode() + b"\0" + open(path, "rb").read())
        return h.hexdigest()


def data_folder(shared, folder, with_config):
    """A data folder of links to the shared copy, with or without VESPRA.CFG."""
    os.makedirs(folder)
    for name in os.listdir(shared.data):
        if with_config or name != "VESPRA.CFG":
            os.symlink(os.path.join(shared.data, name), os.path.join(folder, name))


def odd_pictures(shared):
    """Pictures that are not whole or not sane, made from a good one: name -> bytes."""
    good = open(os.path.join(shared.pictures, "JUPITER.GIF"), "rb").read()
    table = 13 + (3 << ((good[10] & 7) + 1) if good[10] & 0x80 else 0)   # the image descriptor

    def sized(width, height, screen=None):
        b = bytearray(good)
        b[6:10] = struct.pack("<HH", *(screen or (width, height)))
        b[table + 5:table + 9] = struct.pack("<HH", width, height)
        return bytes(b)

    far = bytearray(good)
    far[table + 1:table + 5] = struct.pack("<HH", 65000, 65000)
    interlaced = bytearray(good)
    interlaced[table + 9] |= 0x40
    return {"CUT.GIF": good[:13], "HALF.GIF": good[:len(good) // 2], "EMPTY.GIF": b"",
            "HUGE.GIF": sized(65535, 65535), "ZERO.GIF": sized(0, 0), "TALL.GIF": sized(1, 65535, (320, 240)),
            "FAR.GIF": bytes(far), "INTER.GIF": bytes(interlaced), "NOISE.GIF": good[:20] + bytes(range(256)) * 8}


def make_home(kind, home, folder, shared, p):
    """The current folder of a run: "config" the user's own VESPRA.CFG; "pictures" the shipped
    pictures and odd ones; "odd-pictures" a picture folder of odd pictures under the names of
    the shipped ones, half the time; "floppy" the program and its data on drive A:, some of the
    files missing, and an empty drive B:."""
    if kind == "config":
        with open(os.path.join(home, "VESPRA.CFG"), "wb") as f:
            f.write(shared.config)
    elif kind == "pictures":
        for name in os.listdir(shared.pictures):
            if name.endswith(".GIF"):
                os.symlink(os.path.join(shared.pictures, name), os.path.join(home, name))
        for name, data in odd_pictures(shared).items():
            with open(os.path.join(home, name), "wb") as f:
                f.write(data)
    elif kind == "odd-pictures" and p.chance(0.5):
        pictures = os.path.join(home, "PICS")
        os.makedirs(pictures)
        odd = list(odd_pictures(shared).values())
        for i, name in enumerate(sorted(os.listdir(shared.pictures))):
            if name.endswith(".GIF"):
                with open(os.path.join(pictures, name), "wb") as f:
                    f.write(odd[i % len(odd)])
            elif name.endswith(".TXT"):
                with open(os.path.join(pictures, name), "wb") as f:
                    f.write(p.pick([b"", b"x" * 5000, bytes(range(256)) * 4, b"\r\n" * 100, b"\x1a"]))
        return ["/PATH=PICS"]
    elif kind == "floppy":
        for name in os.listdir(shared.data):
            keep = name in ("VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT") or p.chance(0.6)
            if keep and name != "pictures":
                os.symlink(os.path.join(shared.data, name), os.path.join(home, name))
            elif keep:
                os.symlink(shared.pictures, os.path.join(home, "PICTURES"))
        os.makedirs(os.path.join(folder, "drive-b"))
    return []


def run_one(run, binaries, shared, base, timeout):
    """Runs it; returns (problems, folder, seconds, whether the program took all the random keys)."""
    folder = tempfile.mkdtemp(prefix="run-", dir=base)
    home, shots, logs = (os.path.join(folder, n) for n in ("home", "shots", "logs"))
    for d in (home, shots, logs):
        os.makedirs(d)
    s = STARTS[run.start]
    data = os.path.join(folder, "data")
    if s.get("home") == "floppy":
        os.makedirs(data)   # nothing shows through from the data folder
    else:
        data_folder(shared, data, s.get("data_config", True))
    extra_args = make_home(s.get("home"), home, folder, shared, Picker(run.home_seed))
    keyfile = os.path.join(folder, "keys.txt")
    with open(keyfile, "w") as f:
        f.write(run.keys)

    env = {k: v for k, v in os.environ.items() if not k.startswith("PC_")}
    env.update({
        "PC_VIDEO": "headless", "PC_KEYS_FILE": keyfile, "PC_SHOTS": shots, "PC_CLOCK": run.clock,
        "PC_DATA": data, "PC_ADAPTER": run.adapter,
        "ASAN_OPTIONS": "log_path=%s/asan:detect_leaks=1:halt_on_error=1:abort_on_error=0" % logs,
        "UBSAN_OPTIONS": "log_path=%s/ubsan:print_stacktrace=1:halt_on_error=1" % logs,
    })
    if not run.extdriver:
        env["PC_EXTDRIVER"] = "off"
    if run.printer:
        env["PC_PRINTER"] = os.path.join(folder, "printer.prn") if run.printer == "file" else run.printer
    if s.get("home") == "floppy":
        env["PC_DRIVE_A"] = home
        env["PC_DRIVE_B"] = os.path.join(folder, "drive-b")
    program = os.path.join(binaries, run.program)
    started = time.monotonic()
    out = open(os.path.join(folder, "stdout.txt"), "wb")
    err = open(os.path.join(folder, "stderr.txt"), "wb")
    child = subprocess.Popen([program] + run.args + extra_args, cwd=home, env=env, stdin=subprocess.DEVNULL,
                             stdout=out, stderr=err, start_new_session=True)
    problems = []
    try:
        status = child.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        # The program and a viewer it started.
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()
        status = None
        problems.append("hang: still running after %d seconds" % timeout)
    seconds = time.monotonic() - started
    out.close()
    err.close()
    try:
        os.killpg(child.pid, 0)
        os.killpg(child.pid, signal.SIGKILL)
        problems.append("a process of the run was still alive after it ended")
    except ProcessLookupError:
        pass

    if status is not None and status not in s.get("statuses", (0,)):
        problems.append("exit status %d" % status if status > 0 else "killed by signal %d" % -status)
    stderr = open(os.path.join(folder, "stderr.txt"), "rb").read().decode("utf-8", "replace")
    reports = [os.path.join(logs, n) for n in sorted(os.listdir(logs))]
    for path in reports:
        text = open(path, "rb").read().decode("utf-8", "replace")
        first = next((l for l in text.splitlines() if SANITIZER_MARKS.search(l)), text.strip()[:200])
        problems.append("sanitizer report %s: %s" % (os.path.basename(path), first.strip()))
    # The built-in printer names each page it writes; anything else on stderr is a finding.
    said = [l for l in stderr.splitlines() if l.strip() and not l.startswith("Printed page: ")]
    if SANITIZER_MARKS.search(stderr):
        problems.append("sanitizer report on stderr")
    elif said:
        problems.append("stderr: " + said[0][:200])

    for name in os.listdir(home):
        if CONFIG_TEMPORARY.match(name):
            problems.append("a temporary of VESPRA.CFG was left: " + name)
    config = os.path.join(home, "VESPRA.CFG")
    if os.path.exists(config):
        if not config_is_whole(open(config, "rb").read()):
            problems.append("VESPRA.CFG is not whole")
    elif s.get("home") == "config":
        problems.append("the user's VESPRA.CFG is gone")
    return problems, folder, seconds, os.path.exists(os.path.join(shots, "body-typed.png"))


# ---------------------------------------------------------------- the driver

def read_scripts(path):
    runs = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) < 2 or fields[0] not in STARTS:
            sys.exit("%s:%d: not START<TAB>KEYS[<TAB>ARGS]" % (path, number))
        args = fields[2].split() if len(fields) > 2 else (STARTS[fields[0]].get("args") or [[]])[0]
        runs.append(Run("%s:%d" % (os.path.basename(path), number), fields[0], fields[1], args=args))
    return runs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", help="folder of the sanitizer-built vespra and piktor (default: build/sanitized/bin"
                                  " of the repository, built first when it is not there)")
    ap.add_argument("--data", default=SOURCE_DATA, help="the data folder (default: the repository's)")
    ap.add_argument("--seeds", type=int, default=0, help="how many seeds")
    ap.add_argument("--first", type=int, default=1, help="the first seed (default 1)")
    ap.add_argument("--start", action="append", choices=START_NAMES,
                    help="only seeds of this start (repeatable)")
    ap.add_argument("--script", action="append", default=[], help="a file of fixed key scripts")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="runs at once (at most 6)")
    ap.add_argument("--timeout", type=int, default=120, help="seconds before a run counts as a hang")
    ap.add_argument("--keep", help="folder for the runs that fail (default: a new one in /tmp)")
    ap.add_argument("--keep-all", action="store_true", help="keep the folders of the runs that pass too")
    ap.add_argument("--show", type=int, help="print the run of this seed and stop")
    ap.add_argument("--list-starts", action="store_true", help="print the names of the starts and stop")
    a = ap.parse_args()

    if a.list_starts:
        print(";".join(START_NAMES))
        return 0
    if a.show is not None:
        r = run_of_seed(a.show)
        print("start %s  program %s %s  PC_ADAPTER=%s  PC_CLOCK='%s'  PC_PRINTER=%s%s" % (
            r.start, r.program, " ".join(r.args), r.adapter, r.clock, r.printer,
            "" if r.extdriver else "  PC_EXTDRIVER=off"))
        print(r.keys)
        return 0
    if not a.bin:
        root = os.path.normpath(os.path.join(HERE, "..", ".."))
        build = os.path.join(root, "build", "sanitized")
        a.bin = os.path.join(build, "bin")
        if not all(os.access(os.path.join(a.bin, p), os.X_OK) for p in ("vespra", "piktor")):
            print("building vespra and piktor with the sanitizers in %s" % build, flush=True)
            if subprocess.call([os.path.join(HERE, "build_sanitized.sh"), "cmake", root, build, "c++", "cc"]) != 0:
                return 1
    a.bin = os.path.abspath(a.bin)
    for program in ("vespra", "piktor"):
        if not os.access(os.path.join(a.bin, program), os.X_OK):
            ap.error("no %s in %s" % (program, a.bin))

    runs = []
    seed = a.first
    while len([r for r in runs if r.label.startswith("seed")]) < a.seeds:
        if not a.start or START_NAMES[seed % len(START_NAMES)] in a.start:
            runs.append(run_of_seed(seed))
        seed += 1
    for path in a.script:
        runs += read_scripts(path)
    if not runs:
        ap.error("nothing to run: give --seeds or --script")

    base = tempfile.mkdtemp(prefix="monkey-")
    keep = a.keep or tempfile.mkdtemp(prefix="monkey-failures-")
    failures, counts, typed_all, slowest = [], {}, {}, (0, "")
    try:
        shared = Shared(base, a.data)
        jobs = max(1, min(6, a.jobs))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            futures = {pool.submit(run_one, r, a.bin, shared, base, a.timeout): r for r in runs}
            for future in concurrent.futures.as_completed(futures):
                r = futures[future]
                problems, folder, seconds, whole = future.result()
                counts[r.start] = counts.get(r.start, 0) + 1
                typed_all[r.start] = typed_all.get(r.start, 0) + whole
                slowest = max(slowest, (seconds, r.label))
                if problems or a.keep_all:
                    kept = os.path.join(keep, r.label.replace(" ", "-").replace(":", "-"))
                    shutil.move(folder, kept)
                    if not problems:
                        continue
                    failures.append((r, problems, kept))
                    print("FAIL %s (%s): %s\n     kept in %s" % (r.label, r.start, "; ".join(problems), kept),
                          flush=True)
                else:
                    shutil.rmtree(folder, ignore_errors=True)
        if shared.hash() != shared.digest:
            failures.append((None, ["the data folder was changed"], shared.data))
            print("FAIL: a run changed the data folder")
    finally:
        if not any(f[2] == os.path.join(base, "data") for f in failures):
            shutil.rmtree(base, ignore_errors=True)
    # Runs per start, and how many of them took every random key before the program ended.
    print("%d runs: %s; slowest %.1f s (%s); %d failed" % (
        len(runs), ", ".join("%s %d/%d" % (k, typed_all[k], counts[k]) for k in START_NAMES if k in counts),
        slowest[0], slowest[1], len(failures)))
    for r, problems, kept in failures:
        if r and r.label.startswith("seed"):
            print("  again: %s --bin %s --first %s --seeds 1 --start %s" % (
                sys.argv[0], a.bin, r.label.split()[1], r.start))
    if not failures and not a.keep_all:
        shutil.rmtree(keep, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
