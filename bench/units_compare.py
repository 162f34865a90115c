#!/usr/bin/env python3
"""Rafterline's driver against GNU units: the same construction calculations
through both, the values checked against each other, the CPU time of each.

units_compare.py --cli PATH [--units PATH] [--count N] [--seed S] [--repeat N]
                  [--runs N]

1. Agreement and throughput: COUNT seeded calculations (feet-inch-fraction
   sums, differences and products, areas, metric conversions, volumes) go
   through one `rafterline-cli --batch` process and one `units -t` process.
   Every display line is read back into a number and a unit, and must agree
   with units within what the display can show: half its smallest fraction
   (1/32 inch at sixteenths), half a millimetre for meters, half a unit in
   the last place of a decimal. Each process's CPU time (user + system, from
   wait4) is divided by the number of calculations; both run REPEAT times in
   turns and the medians count.
2. Driver start: one calculation from process start to exit, rafterline-cli
   against units doing one conversion, RUNS times each in turns, median wall
   time of each and their ratio (and the same for CPU time).

Exit status: 0 every value agrees, 1 some do not (the first are listed),
2 bad usage or a program that failed.
"""

import argparse
import os
import random
import re
import statistics
import sys
import tempfile
import time
from fractions import Fraction

# The driver's default fraction accuracy: sixteenths of an inch.
ACCURACY = Fraction(1, 16)
DENOMINATORS = (2, 4, 8, 16)
# The driver's main field: eight places, one of them the decimal point.
DISPLAY_DIGITS = 7
# Metric lengths are shown to the millimetre.
METER_DECIMALS = 3

# The display's unit words, and each unit as units spells it with its
# dimension and its size in the dimension's base unit (inch, square foot,
# cubic foot) exactly.
INCH_PER_METER = Fraction(10000, 254)
UNITS = {
    ("FEET", "INCH"): ("in", 1, 1),
    ("INCH",): ("in", 1, 1),
    ("FEET",): ("ft", 1, 12),
    ("YD",): ("yd", 1, 36),
    ("M",): ("m", 1, INCH_PER_METER),
    ("SQ", "FEET"): ("ft^2", 2, 1),
    ("SQ", "YD"): ("yd^2", 2, 9),
    ("SQ", "M"): ("m^2", 2, (INCH_PER_METER / 12)**2),
    ("CU", "FEET"): ("ft^3", 3, 1),
    ("CU", "YD"): ("yd^3", 3, 27),
    ("CU", "M"): ("m^3", 3, (INCH_PER_METER / 12)**3),
}
BASE_UNIT = {1: "in", 2: "ft^2", 3: "ft^3"}
KEY_OF_UNIT = {"in": "Inch", "ft": "Feet", "yd": "Yds", "m": "Meter"}
UNIT_DIMENSION = {name: dimension for name, dimension, _ in UNITS.values()}


class Calculation:
    def __init__(self, keys, have, shows, dimension=None):
        self.keys = keys  # driver tokens
        self.have = have  # units expression
        # The unit the display must show, as units spells it; None when the
        # calculator chooses (a volume of inches and feet shows cubic yards).
        self.shows = shows
        self.dimension = dimension or UNIT_DIMENSION[shows]

    def want(self):
        return BASE_UNIT[self.dimension]


def fif(rng, max_feet=99):
    """A feet-inch-fraction length: driver tokens and a units expression."""
    feet = rng.randint(0, max_feet)
    inch = rng.randint(0, 11)
    keys, have = [], []
    if feet or not inch:
        keys += [str(feet), "Feet"]
        have.append(f"{feet} ft")
    if inch:
        keys += [str(inch), "Inch"]
        have.append(f"{inch} in")
    if rng.random() < 0.7:
        d = rng.choice(DENOMINATORS)
        n = rng.randrange(1, d, 2)
        if not inch:
            keys += ["0", "Inch"]
        keys += [str(n), "\\", str(d)]
        have.append(f"{n}|{d} in")
    return keys, "(" + " + ".join(have) + ")"


def decimal(rng, low, high, places):
    value = round(rng.uniform(low, high), places)
    text = f"{value:.{places}f}".rstrip("0").rstrip(".")
    return text if text not in ("", "0") else "1"


def fif_sum(rng):
    a_keys, a = fif(rng)
    b_keys, b = fif(rng)
    op = rng.choice("+-")
    return Calculation(a_keys + [op] + b_keys + ["="], f"{a} {op} {b}", "in")


def fif_product(rng):
    a_keys, a = fif(rng, 40)
    k = decimal(rng, 0.5, 20, rng.choice((0, 1, 2)))
    op = rng.choice(("x", "/"))
    return Calculation(a_keys + [op, k, "="], f"{a} {'*' if op == 'x' else '/'} {k}", "in")


def area(rng):
    a_keys, a = fif(rng, 60)
    b_keys, b = fif(rng, 60)
    return Calculation(a_keys + ["x"] + b_keys + ["="], f"{a} * {b}", "ft^2")


def metric_to_fif(rng):
    m = decimal(rng, 0.01, 300, 3)
    return Calculation([m, "Meter", rng.choice(("Feet", "Inch"))], f"{m} m", "in")


def to_meters(rng):
    if rng.random() < 0.5:
        keys, have = fif(rng)
    else:
        unit = rng.choice(("ft", "yd", "in"))
        value = decimal(rng, 0.1, 500, 2)
        keys, have = [value, KEY_OF_UNIT[unit]], f"{value} {unit}"
    return Calculation(keys + ["Meter"], have, "m")


def meters_to_yards(rng):
    m = decimal(rng, 0.1, 900, 2)
    return Calculation([m, "Meter", "Yds"], f"{m} m", "yd")


def volume(rng):
    sides = [fif(rng, 30) for _ in range(3)]
    keys, have = [], []
    for i, (k, h) in enumerate(sides):
        keys += (["x"] if i else []) + k
        have.append(h)
    shows = rng.choice((None, "yd^3", "m^3"))
    keys.append("=")
    if shows:
        keys.append({"yd^3": "Yds", "m^3": "Meter"}[shows])
    return Calculation(keys, " * ".join(have), shows, 3)


def metric_volume(rng):
    sides = [decimal(rng, 0.1, 12, 2) for _ in range(3)]
    keys = [sides[0], "Meter", "x", sides[1], "Meter", "x", sides[2], "Meter", "="]
    want = rng.choice(("m^3", "yd^3", "ft^3"))
    if want != "m^3":
        keys.append({"yd^3": "Yds", "ft^3": "Feet"}[want])
    return Calculation(keys, " * ".join(f"{s} m" for s in sides), want)


KINDS = (fif_sum, fif_sum, fif_product, area, metric_to_fif, to_meters, meters_to_yards, volume,
         metric_volume)


def calculations(count, seed):
    rng = random.Random(seed)
    return [rng.choice(KINDS)(rng) for _ in range(count)]


class Shown:
    """A display line read back: the unit shown, and the value and how far off
    it may be in the dimension's base unit."""

    def __init__(self, value, unit, dimension, tolerance):
        self.value, self.unit, self.dimension = value, unit, dimension
        self.tolerance = tolerance


def fraction_field(text):
    parts = [p for p in text.replace(" ", "").split("/") if p]
    if not parts:
        return Fraction(0)
    if len(parts) != 2:
        raise ValueError(f"fraction field {text!r}")
    return Fraction(int(parts[0]), int(parts[1]))


def read_display(line):
    fields = line.rstrip("\n").split("|")
    if len(fields) != 6:
        raise ValueError(f"not a display line: {line!r}")
    _, label, main, frac, annunciators, _ = fields
    words = tuple(re.findall(r"CU|SQ|FEET|YD|INCH|M", annunciators))
    if words not in UNITS:
        raise ValueError(f"unit words {annunciators.strip()!r}")
    unit, dimension, size = UNITS[words]
    text = main.strip()
    negative = text.startswith("-")
    text = text.lstrip("- ")
    if "-" in text:  # feet-inch: "7- 3"
        feet, inch = text.split("-")
        value = 12 * Fraction(int(feet)) + int(inch) + fraction_field(frac)
        tolerance = ACCURACY / 2
    elif unit == "in":
        value = Fraction(int(text.rstrip("."))) + fraction_field(frac)
        tolerance = ACCURACY / 2
    else:
        if frac.strip():
            raise ValueError(f"a fraction beside a decimal: {line!r}")
        value = Fraction(text.rstrip("."))
        shown_places = len(text.split(".")[1]) if "." in text else 0
        digits = sum(c.isdigit() for c in text) + negative
        # A decimal is rounded to the display's width (meters to the
        # millimetre); trailing zeros are not shown, so a short one is exact
        # to the width. The sign may take a place.
        places = DISPLAY_DIGITS - sum(c.isdigit() for c in text.split(".")[0]) - negative
        if unit == "m":
            places = min(places, METER_DECIMALS)
        if digits >= DISPLAY_DIGITS:
            places = shown_places
        tolerance = Fraction(1, 2 * 10**max(places, 0))
    return Shown((-value if negative else value) * size, unit, dimension, tolerance * size)


def spawn(argv, stdin_path, stdout_path):
    actions = [(os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"error: {' '.join(argv)} ended with status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def compare(args, work):
    calcs = calculations(args.count, args.seed)
    keys_path, pairs_path = os.path.join(work, "keys.txt"), os.path.join(work, "pairs.txt")
    with open(keys_path, "w") as f:
        f.writelines(" ".join(c.keys) + "\n" for c in calcs)
    with open(pairs_path, "w") as f:
        f.writelines(f"{c.have}\n{c.want()}\n" for c in calcs)
    cli_out, units_out = os.path.join(work, "cli.out"), os.path.join(work, "units.out")
    cli_cpus, units_cpus = [], []
    for _ in range(args.repeat):  # in turns, so that other load falls on both alike
        cli_cpus.append(spawn([args.cli, "--batch"], keys_path, cli_out)[1])
        units_cpus.append(spawn([args.units, "-t", "-o", "%.17g"], pairs_path, units_out)[1])
    cli_cpu, units_cpu = statistics.median(cli_cpus), statistics.median(units_cpus)
    with open(cli_out) as f:
        shown = f.readlines()
    with open(units_out) as f:
        expected = f.readlines()
    if len(shown) != len(calcs) or len(expected) != len(calcs):
        sys.exit(f"error: {len(calcs)} calculations, {len(shown)} display lines, "
                 f"{len(expected)} units answers")

    bad = []
    for calc, line, answer in zip(calcs, shown, expected):
        try:
            display = read_display(line)
            exact = Fraction(answer.strip())
        except ValueError as e:
            bad.append((calc, line, answer, str(e)))
            continue
        if display.dimension != calc.dimension or calc.shows not in (None, display.unit):
            bad.append((calc, line, answer, f"unit {display.unit}, expected {calc.shows}"))
        # units prints 17 significant digits: its own last place is slack too.
        elif abs(display.value - exact) > display.tolerance + abs(exact) * Fraction(1, 10**14):
            bad.append((calc, line, answer, f"off by {float(display.value - exact):.6g}"))

    n = len(calcs)
    print(f"Calculations: {n} (seed {args.seed}); values that agree: {n - len(bad)}")
    for calc, line, answer, why in bad[:10]:
        print(f"  DIFFERS: {' '.join(calc.keys)}\n    rafterline-cli {line.strip()}\n"
              f"    units {calc.have} -> {answer.strip()} {calc.want()} ({why})")
    print(f"CPU per calculation (user + system of one process for all; median of "
          f"{args.repeat} runs, min-max):")
    for name, cpus in (("rafterline-cli --batch", cli_cpus), ("units -t", units_cpus)):
        print(f"  {name:22} {statistics.median(cpus) / n * 1e6:8.2f} us  "
              f"({min(cpus) / n * 1e6:.2f}-{max(cpus) / n * 1e6:.2f})")
    print(f"  ratio rafterline/units {cli_cpu / units_cpu:8.3f}")
    return not bad


def driver_start(args, work):
    calculation = ["5", "Feet", "3", "Inch", "+", "2", "Feet", "="]
    programs = {
        "rafterline-cli": [args.cli] + calculation,
        "units": [args.units, "-t", "5 ft + 3 in + 2 ft", "in"],
        # The floor: what starting any program and waiting for it costs here.
        "true": ["/bin/true"],
    }
    out = os.path.join(work, "start.out")
    times = {name: [] for name in programs}
    cpu = {name: [] for name in programs}
    for i in range(args.runs + 1):  # the first round warms the caches, uncounted
        for name, argv in programs.items():
            wall, used = spawn(argv, os.devnull, out)
            if i:
                times[name].append(wall * 1e3)
                cpu[name].append(used * 1e3)
    print(f"Driver start, one calculation from start to exit, {args.runs} runs each in turns"
          f" (wall time; CPU user + system beside it, less swayed by other load):")
    for name, t in times.items():
        print(f"  {name:15} median {statistics.median(t):7.2f} ms   min {min(t):7.2f}"
              f"   max {max(t):7.2f}   CPU median {statistics.median(cpu[name]):6.2f} ms")
    ratio = statistics.median(times["rafterline-cli"]) / statistics.median(times["units"])
    cpu_ratio = statistics.median(cpu["rafterline-cli"]) / statistics.median(cpu["units"])
    print(f"  ratio rafterline/units median {ratio:.3f} (goal at most 0.5: "
          f"{'met' if ratio <= 0.5 else 'NOT met'}); CPU {cpu_ratio:.3f}")
    print("  (a busy machine adds the same delay to both starts and pulls the wall ratio"
          " towards 1; compare with /bin/true)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True, help="rafterline-cli to measure")
    parser.add_argument("--units", default="/usr/bin/units")
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=7315)
    parser.add_argument("--repeat", type=int, default=5, help="batch runs of each")
    parser.add_argument("--runs", type=int, default=51, help="driver start runs of each")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        agree = compare(args, work)
        print()
        driver_start(args, work)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main())
