#!/usr/bin/env python3
"""The two halves of compare.sh that are easier in Python.

    golden.py trace CLI MODEL CORPUS OUT [JOBS]
        runs every corpus line as `CLI --model MODEL --trace TOKENS...`, one
        process a line, and writes stdout, stderr and exit status of each to
        OUT as length-prefixed records (so any bytes survive and two files
        compare with a plain byte comparison).
    golden.py report DIR
        compares DIR/old with DIR/new, prints the counts and the first
        differences; exit status 0 when identical, 1 otherwise.
"""
import concurrent.futures
import os
import re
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

def run_one(cli, model, line):
    try:
        p = subprocess.run([cli, "--model", model, "--trace", *line.split()],
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT_S)
        return p.stdout, p.stderr, str(p.returncode)
    except subprocess.TimeoutExpired as e:
        return e.stdout or b"", e.stderr or b"", "timeout"


def trace(cli, model, corpus, out, jobs):
    lines = corpus_lines(corpus)
    # Threads suffice: each one only waits on its child process.
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool, \
            open(out, "wb") as f:
        for i, (so, se, rc) in enumerate(pool.map(lambda l: run_one(cli, model, l), lines)):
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


def compare_trace(d, model, lines, stats):
    path = f"trace-{model}.rec"
    old_raw = open(os.path.join(d, "old", path), "rb").read()
    new_raw = open(os.path.join(d, "new", path), "rb").read()
    old, new = read_records(os.path.join(d, "old", path)), read_records(os.path.join(d, "new", path))
    stats["trace sequences"] += len(old)
    stats["trace output lines"] += sum(line_count(r["stdout"]) + line_count(r["stderr"])
                                       for r in old)
    if old_raw == new_raw:
        return 0
    bad = [i for i in range(max(len(old), len(new)))
           if i >= len(old) or i >= len(new) or old[i] != new[i]]
    print(f"DIFFERENT --trace, model {model}: {len(bad)} of {len(lines)} sequences")
    for i in bad[:SHOWN_DIFFERENCES]:
        print(f"  sequence {i + 1}: {lines[i]}")
        for side, recs in (("old", old), ("new", new)):
            r = recs[i] if i < len(recs) else {"stdout": b"", "stderr": b"", "exit": "missing"}
            show(f"{side} stdout", r["stdout"])
            if r["stderr"]:
                show(f"{side} stderr", r["stderr"])
            print(f"    {side} exit {r['exit']}")
    return len(bad)


def compare_batch(d, model, lines, stats):
    def load(side):
        base = os.path.join(d, side, f"batch-{model}")
        return (open(base + ".out", "rb").read(), open(base + ".err", "rb").read(),
                open(base + ".rc").read().strip())

    (oo, oe, orc), (no, ne, nrc) = load("old"), load("new")
    stats["batch sequences"] += len(lines)
    stats["batch output lines"] += line_count(oo) + line_count(oe)
    if (oo, oe, orc) == (no, ne, nrc):
        return 0
    print(f"DIFFERENT --batch, model {model}")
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
    stats = {k: 0 for k in ("trace sequences", "trace output lines",
                            "batch sequences", "batch output lines")}
    differences = 0
    for model in MODELS:
        differences += compare_trace(d, model, lines, stats)
        differences += compare_batch(d, model, lines, stats)
    print(f"corpus: {len(lines)} sequences, models {' and '.join(MODELS)}")
    print(f"--trace: {stats['trace sequences']} runs, "
          f"{stats['trace output lines']} output lines compared")
    print(f"--batch: {stats['batch sequences']} sequences, "
          f"{stats['batch output lines']} output lines compared")
    total = stats["trace output lines"] + stats["batch output lines"]
    if differences:
        print(f"RESULT: DIFFERENT ({total} output lines compared)")
        return 1
    print(f"RESULT: IDENTICAL ({total} output lines compared)")
    return 0


def main(argv):
    if len(argv) >= 5 and argv[0] == "trace":
        jobs = int(argv[5]) if len(argv) > 5 else (os.cpu_count() or 2)
        trace(argv[1], argv[2], argv[3], argv[4], jobs)
        return 0
    if len(argv) == 2 and argv[0] == "report":
        return report(argv[1])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
