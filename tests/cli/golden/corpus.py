#!/usr/bin/env python3
"""Writes the golden corpus: one calculation per line, as driver key tokens.

The worked examples come first (examples.txt), then seeded random sequences.
Python's Mersenne Twister gives the same numbers for the same seed on every
version that has random.Random.choices, so the corpus is the same on every
run and both drivers always see identical input.

    corpus.py [--random N] [--seed S]
"""
import argparse
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Digits and the arithmetic keys come up most, as they do in use; Off is rare
# so that most of a sequence happens with the calculator on.
WEIGHTED_TOKENS = [
    *[(str(d), 4.0) for d in range(10)],
    ("00", 1.0),
    ("+", 3.0), ("-", 3.0), ("x", 3.0), ("/", 3.0), ("=", 3.0),
    ("*", 0.3), (".", 1.5), ("%", 1.0),
    ("\\", 1.5), ("Frac", 0.3), ("<==", 1.0), ("BS", 0.3),
    ("Conv", 2.0), ("Store", 1.0), ("Rcl", 1.0), ("M+", 1.0),
    ("Pitch", 0.8), ("Rise", 0.8), ("Run", 0.8), ("Diag", 0.8), ("Hip/V", 0.6),
    ("Miter", 0.6), ("Stair", 0.6), ("Arc", 0.6), ("Circ", 0.6), ("Jack", 0.6),
    ("Feet", 3.0), ("Inch", 3.0), ("Yds", 1.0), ("Meter", 1.0),
    ("Length", 0.7), ("Width", 0.7), ("Height", 0.7),
    ("Sin", 0.7), ("Cos", 0.7), ("Tan", 0.7),
    ("On/C", 0.8), ("Off", 0.15),
]

# Numbers given as one token are pressed digit by digit; they make the long
# entries (eight digits, several points) that single digits rarely reach.
NUMBERS = ["12", "108", "12.5", ".5", "3.25", "45.30.15", "0.001", "360", "99999999",
           "1234567", "7.5", "16", "2000", "000"]

# Keys whose repetition means something: areas and volumes, the memory
# readouts, the preference list, stacked operators, repeated equals.
REPEATABLE = ["Feet", "Inch", "Yds", "Meter", "=", "Rcl", "Store", "Conv", "M+", "+", "-",
              "x", "/", "%", "<==", "Pitch", "Rise", "Run", "Diag", "Circ", "Arc", "Stair",
              "Sin", "On/C", "00", "."]

TOKENS = [t for t, _ in WEIGHTED_TOKENS]
WEIGHTS = [w for _, w in WEIGHTED_TOKENS]


def raw_key(rng):
    return f"key:{rng.randint(-1, 50)}"


def spelled(rng, token):
    # Names are case-blind; now and then another spelling checks that too.
    if not token[0].isalpha() or rng.random() >= 0.03:
        return token
    return rng.choice([token.upper(), token.lower()])


def chunk(rng):
    r = rng.random()
    if r < 0.06:
        second = rng.choices(TOKENS, WEIGHTS)[0]
        return ["Conv", second if rng.random() < 0.8 else rng.choice(TOKENS)]
    if r < 0.12:
        return [rng.choice(REPEATABLE)] * rng.randint(2, 4)
    if r < 0.18:
        return [rng.choice(NUMBERS)]
    if r < 0.185:
        return [raw_key(rng)]
    return [spelled(rng, rng.choices(TOKENS, WEIGHTS)[0])]


def random_sequence(rng):
    length = rng.randint(1, 40)
    seq = []
    while len(seq) < length:
        seq.extend(chunk(rng))
    return seq[:length]


def examples():
    with open(os.path.join(HERE, "examples.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield line


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--random", type=int, default=4000, metavar="N",
                    help="number of random sequences (default 4000)")
    ap.add_argument("--seed", type=int, default=7315)
    args = ap.parse_args()
    out = sys.stdout
    for line in examples():
        out.write(line + "\n")
    rng = random.Random(args.seed)
    for _ in range(args.random):
        out.write(" ".join(random_sequence(rng)) + "\n")


if __name__ == "__main__":
    main()
