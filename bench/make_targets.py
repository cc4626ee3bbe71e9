#!/usr/bin/env python3
"""Writes N target lines (default 1,000,000) for the qthcalc throughput run: a fixed, seeded mix of
locators, QRA locators and coordinate texts, so every run measures the same work."""
import random
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
rng = random.Random(1977)
L = "ABCDEFGHIJKLMNOPQR"
S = "ABCDEFGHIJKLMNOPQRSTUVWX"
out = []
for i in range(n):
    kind = i % 4
    if kind < 2:
        out.append(rng.choice(L) + rng.choice(L) + str(rng.randrange(10)) + str(rng.randrange(10))
                   + rng.choice(S) + rng.choice(S).lower())
    elif kind == 2:
        out.append(f"{rng.choice('ABCDEFGHJKLMNOPQRSTUVWXYZ')}{rng.choice('ABCDEFGHJKLMN')}"
                   f"{rng.randrange(1, 81):02d}{rng.choice('ABCDEFGHJ')}/{rng.randrange(1, 5)}")
    else:
        out.append(f"{rng.uniform(-180, 180):+.3f}/{rng.uniform(-90, 90):+.3f}")
sys.stdout.write("\n".join(out) + "\n")
