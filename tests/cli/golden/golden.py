#!/usr/bin/env python3
"""The two halves of compare.sh that are easier in Python.

    golden.py trace CLI MODEL CORPUS OUT [JOBS]
        runs every corpus line as `CLI --model MODEL --trace TOKENS...`, one
        process a line, and writes stdout, stderr and exit status of each to
        OUT as length-prefixed records (so any bytes survive and two files
        compare with a plain byte comparison).
    golden.py tape CLI MODEL CORPUS OUT [JOBS]
        the same with `--tape --tape-out FILE` instead of `--trace`: the
        printed tape rows, and the saved tape file (its date and time record
        made constant) as a third part of each record; with GOLDEN_SETTINGS=1
        also `--settings FILE` and the settings file written.
    golden.py report DIR
        compares DIR/old with DIR/new, prints the counts and the first
        differences; exit status 0 when identical, 1 otherwise.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

MODELS = ("7315", "7355")
SHOWN_DIFFERENCES = 5
# A driver that hangs is a difference, not a reason to wait forever.
TIMEOUT_S = 20

NAMED_KEYS = {
    "+", "-", "*", "x", "/", "=", ".", "%", "00", "\\", "frac", "<==", "bs", "conv", "store",
    "rcl", "m+", "pitch", "rise", "run", "diag", "hip/v", "miter", "stair", "arc", "circ",
    "jack", "meter", "length", "width", "height", "yds", "feet", "inch", "off", "on/c", "sin",
    "cos", "tan",
}


def names_a_key(token):
    t = token.lower()
    return (t in NAMED_KEYS or re.fullmatch(r"key:\+?-?\d+", t) is not None
            or re.fullmatch(r"[0-9.]+", t) is not None)


def corpus_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


# ---- trace ---------------------------------------------------------------

# The saved tape's date and time record: the moment of the run, not its result.
DATE_RECORD = re.compile(rb'^"","\d{4}-\d\d-\d\d","\d\d:\d\d",""', re.M)


# GOLDEN_SETTINGS=1: the tape runs keep their settings in a file of their own,
# compared too (for drivers built with Qt, which have --settings).
WITH_SETTINGS = os.environ.get("GOLDEN_SETTINGS") == "1"


def run_one(cli, model, line, tape_dir=None, index=0):
    options = ["--trace"]
    tape_file = settings_file = None
    if tape_dir is not None:
        tape_file = os.path.join(tape_dir, f"tape-{index}.txt")
        options = ["--tape", "--tape-out", tape_file]
        if WITH_SETTINGS:
            # Each run starts from the settings of a first run, made once.
            settings_file = os.path.join(tape_dir, f"settings-{index}.ini")
            shutil.copyfile(os.path.join(tape_dir, f"seed-{model}.ini"), settings_file)
            options += ["--settings", settings_file]
    try:
        p = subprocess.run([cli, "--model", model, *options, *line.split()],
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT_S)
        out, err, rc = p.stdout, p.stderr, str(p.returncode)
    except subprocess.TimeoutExpired as e:
        out, err, rc = e.stdout or b"", e.stderr or b"", "timeout"
    if tape_file is None:
        return out, err, rc
    saved = b"(none)"
    if os.path.exists(tape_file):
        with open(tape_file, "rb") as f:
            saved = DATE_RECORD.sub(b'"","DATE","TIME",""', f.read())
        os.remove(tape_file)
    out += b"\n-- saved tape --\n" + saved
    if settings_file is not None:
        stored = b"(none)"
        if os.path.exists(settings_file):
            with open(settings_file, "rb") as f:
                stored = f.read()
            os.remove(settings_file)
        out += b"\n-- settings --\n" + stored
    return out, err, rc


def trace(cli, model, corpus, out, jobs, tape=False):
    lines = corpus_lines(corpus)
    tape_dir = os.path.dirname(os.path.abspath(out)) if tape else None
    if tape and WITH_SETTINGS:
        # A first run writes every setting, which is slow, so it is made once;
        # every record's settings start from it, so a difference shows there.
        seed = os.path.join(tape_dir, f"seed-{model}.ini")
        subprocess.run([cli, "--model", model, "--settings", seed, "On/C"],
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT_S)
    # Threads suffice: each one only waits on its child process.
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool, \
            open(out, "wb") as f:
        runs = pool.map(lambda il: run_one(cli, model, il[1], tape_dir, il[0]), enumerate(lines))
        for i, (so, se, rc) in enumerate(runs):
            f.write(f"@@ {i}\nstdout {len(so)}\n".encode() + so
                    + f"stderr {len(se)}\n".encode() + se + f"exit {rc}\n".encode())


def read_records(path):
    data = open(path, "rb").read()
    records, pos = [], 0
    while pos < len(data):
        nl = data.index(b"\n", pos)
        pos = nl + 1
        rec = {}
        for name in ("stdout", "stderr"):
            nl = data.index(b"\n", pos)
            size = int(data[pos:nl].split()[1])
            rec[name] = data[nl + 1:nl + 1 + size]
            pos = nl + 1 + size
        nl = data.index(b"\n", pos)
        rec["exit"] = data[pos:nl].split()[1].decode()
        pos = nl + 1
        records.append(rec)
    return records


# ---- report --------------------------------------------------------------

def show(label, data):
    text = data.decode("utf-8", "replace") if isinstance(data, bytes) else data
    print(f"    {label}:")
    for line in text.splitlines() or ["(empty)"]:
        print(f"      {line}")


def line_count(data):
    return data.count(b"\n") + (1 if data and not data.endswith(b"\n") else 0)


def compare_trace(d, model, lines, stats, kind="trace"):
    path = f"{kind}-{model}.rec"
    old_raw = open(os.path.join(d, "old", path), "rb").read()
    new_raw = open(os.path.join(d, "new", path), "rb").read()
    old, new = read_records(os.path.join(d, "old", path)), read_records(os.path.join(d, "new", path))
    stats[f"{kind} sequences"] += len(old)
    stats[f"{kind} output lines"] += sum(line_count(r["stdout"]) + line_count(r["stderr"])
                                         for r in old)
    if old_raw == new_raw:
        return 0
    bad = [i for i in range(max(len(old), len(new)))
           if i >= len(old) or i >= len(new) or old[i] != new[i]]
    print(f"DIFFERENT --{kind}, model {model}: {len(bad)} of {len(lines)} sequences")
    for i in bad[:SHOWN_DIFFERENCES]:
        print(f"  sequence {i + 1}: {lines[i]}")
        for side, recs in (("old", old), ("new", new)):
            r = recs[i] if i < len(recs) else {"stdout": b"", "stderr": b"", "exit": "missing"}
            show(f"{side} stdout", r["stdout"])
            if r["stderr"]:
                show(f"{side} stderr", r["stderr"])
            print(f"    {side} exit {r['exit']}")
    return len(bad)


def compare_batch(d, model, lines, stats, kind="batch"):
    def load(side):
        base = os.path.join(d, side, f"{kind}-{model}")
        return (open(base + ".out", "rb").read(), open(base + ".err", "rb").read(),
                open(base + ".rc").read().strip())

    (oo, oe, orc), (no, ne, nrc) = load("old"), load("new")
    stats[f"{kind} sequences"] += len(lines)
    stats[f"{kind} output lines"] += line_count(oo) + line_count(oe)
    if (oo, oe, orc) == (no, ne, nrc):
        return 0
    print(f"DIFFERENT --{kind.replace('-', ' --')}, model {model}")
    # A line naming no key prints nothing on stdout, so the n-th output line
    # belongs to the n-th line whose tokens all name keys.
    printing = [l for l in lines if l.split() and all(names_a_key(t) for t in l.split())]
    ol, nl = oo.split(b"\n"), no.split(b"\n")
    bad = [i for i in range(max(len(ol), len(nl)))
           if (ol[i] if i < len(ol) else None) != (nl[i] if i < len(nl) else None)]
    for i in bad[:SHOWN_DIFFERENCES]:
        seq = printing[i] if i < len(printing) else "?"
        print(f"  output line {i + 1} (sequence: {seq})")
        show("old", ol[i] if i < len(ol) else "(none)")
        show("new", nl[i] if i < len(nl) else "(none)")
    if oe != ne:
        print("  stderr differs")
        show("old stderr (head)", b"\n".join(oe.split(b"\n")[:SHOWN_DIFFERENCES]))
        show("new stderr (head)", b"\n".join(ne.split(b"\n")[:SHOWN_DIFFERENCES]))
    if orc != nrc:
        print(f"  exit status: old {orc}, new {nrc}")
    return max(len(bad), 1)


def report(d):
    lines = corpus_lines(os.path.join(d, "corpus.txt"))
    kinds = ("trace", "tape", "batch", "batch-tape")
    stats = {f"{k} {n}": 0 for k in kinds for n in ("sequences", "output lines")}
    differences = 0
    for model in MODELS:
        differences += compare_trace(d, model, lines, stats)
        differences += compare_trace(d, model, lines, stats, "tape")
        differences += compare_batch(d, model, lines, stats)
        differences += compare_batch(d, model, lines, stats, "batch-tape")
    print(f"corpus: {len(lines)} sequences, models {' and '.join(MODELS)}")
    for kind in kinds:
        what = "runs" if kind in ("trace", "tape") else "sequences"
        print(f"--{kind.replace('-', ' --')}: {stats[kind + ' sequences']} {what}, "
              f"{stats[kind + ' output lines']} output lines compared")
    total = sum(stats[k + " output lines"] for k in kinds)
    if differences:
        print(f"RESULT: DIFFERENT ({total} output lines compared)")
        return 1
    print(f"RESULT: IDENTICAL ({total} output lines compared)")
    return 0


def main(argv):
    if len(argv) >= 5 and argv[0] in ("trace", "tape"):
        jobs = int(argv[5]) if len(argv) > 5 else (os.cpu_count() or 2)
        trace(argv[1], argv[2], argv[3], argv[4], jobs, tape=argv[0] == "tape")
        return 0
    if len(argv) == 2 and argv[0] == "report":
        return report(argv[1])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
