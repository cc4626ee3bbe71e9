#!/usr/bin/env python3
"""Writes N seeded random pairs of six-character locators, for qthcalc --pairs (`HOME TARGET`),
or with --rotctl the same pairs as Hamlib rotctl `B lon1 lat1 lon2 lat2` lines at the squares'
centres (the positions qthcalc decodes them to), so both programs get the same paths."""
import random
import sys

args = [a for a in sys.argv[1:] if a != "--rotctl"]
n = int(args[0]) if args else 200_000
rotctl = "--rotctl" in sys.argv
rng = random.Random(int(args[1]) if len(args) > 1 else 1977)
F = "ABCDEFGHIJKLMNOPQR"
S = "ABCDEFGHIJKLMNOPQRSTUVWX"


def locator():
    a, b = rng.randrange(18), rng.randrange(18)
    c, d = rng.randrange(10), rng.randrange(10)
    e, f = rng.randrange(24), rng.randrange(24)
    text = F[a] + F[b] + str(c) + str(d) + S[e].lower() + S[f].lower()
    lon = -180 + a * 20 + c * 2 + (e + 0.5) / 12
    lat = -90 + b * 10 + d + (f + 0.5) / 24
    return text, lon, lat


out = []
for _ in range(n):
    (h, hlon, hlat), (t, tlon, tlat) = locator(), locator()
    out.append(f"B {hlon:.6f} {hlat:.6f} {tlon:.6f} {tlat:.6f}" if rotctl else f"{h} {t}")
sys.stdout.write("\n".join(out) + "\n")
