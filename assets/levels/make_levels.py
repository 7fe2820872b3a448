#!/usr/bin/env python3
"""Writes the story, free-ride and race level files of this folder.

The levels are data: this script is the designer's tool that lays them out (hills from a few
sine waves, gaps with a ramp before each, sections with scenery), so a change of balance is one
edit here and a re-run. Run it from anywhere: python3 assets/levels/make_levels.py
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
STEP = 1.5          # metres between ground points
START_FLAT = 14     # flat run-up after the start
AFTER_FINISH = 45   # ground after the finish flag


def hills(x, amp, waves, seed):
    y = 0.0
    for i, (wl, a) in enumerate(waves):
        y += a * math.sin(2 * math.pi * x / wl + seed * (i + 1.7))
    return y * amp


def ground_piece(x0, x1, height_at):
    pts = []
    x = x0
    while x < x1:
        pts.append([round(x, 3), round(height_at(x), 3)])
        x += STEP
    pts.append([round(x1, 3), round(height_at(x1), 3)])
    return pts


SCENERY = ["scenery_tree", "scenery_dead_tree", "scenery_rock", "scenery_fence", "scenery_sign", "scenery_tombstone",
           "scenery_bush"]


def max_slope(waves, seed, length):
    """Steepest slope of the unscaled hills over the level, as rise over run."""
    worst = 0.0
    x = 0.0
    while x < length:
        d = (hills(x + 0.5, 1.0, waves, seed) - hills(x - 0.5, 1.0, waves, seed))
        worst = max(worst, abs(d))
        x += 0.5
    return worst


def max_crest(waves, seed, length):
    """Sharpest crest of the unscaled hills (largest downward bend, 1/m)."""
    worst = 0.0
    x = 0.0
    while x < length:
        k = hills(x + 1, 1.0, waves, seed) - 2 * hills(x, 1.0, waves, seed) + hills(x - 1, 1.0, waves, seed)
        worst = max(worst, -k)
        x += 0.5
    return worst


# The sharpest crest allowed: a car at about 15 m/s leaves the ground over a bend sharper than
# g / v^2 (0.044 per metre) and lands nose first in the dip behind it.
MAX_CREST = 0.03


def make_level(name, style, length, slope_deg, waves, seed, gaps, ramps_extra, bottom=-30.0):
    """slope_deg caps the steepest hill: only the front wheel drives, so grip decides what a car climbs."""
    rnd = random.Random(seed)
    base_amp = math.tan(math.radians(slope_deg)) / max_slope(waves, seed, length + AFTER_FINISH)
    base_amp = min(base_amp, MAX_CREST / max_crest(waves, seed, length + AFTER_FINISH))

    def height(x):
        if x < START_FLAT:
            return 0.0
        # Ease the hills in over 30 m after the run-up.
        ease = min(1.0, (x - START_FLAT) / 30.0)
        h = hills(x - START_FLAT, base_amp, waves, seed) - hills(0, base_amp, waves, seed)
        return round(h * ease, 3)

    total = length + AFTER_FINISH
    pieces = []
    ramps = []
    x = -25.0
    for (gx, gw) in gaps:
        if gw > 0:
            # A pit to jump: the ground breaks off after a ramp and goes on past the gap.
            pieces.append(ground_piece(x, gx, height))
            x = gx + gw
        ramps.append({"x": round(gx - 9.0, 2), "length": 7.0, "height": round(1.6 + 0.1 * gw, 2) if gw > 0 else 1.3})
    pieces.append(ground_piece(x, total, height))
    for rx in ramps_extra:
        ramps.append({"x": rx, "length": 6.0, "height": 1.5})

    sections = []
    sx = 40.0
    while sx < length - 10:
        placements = []
        for _ in range(rnd.randint(2, 4)):
            px = round(sx + rnd.uniform(4, 36), 2)
            if any(abs(px - r["x"] - 4) < 6 for r in ramps):
                continue
            if any(gx - 3 < px < gx + gw + 3 for (gx, gw) in gaps):
                continue
            placements.append({"template": rnd.choice(SCENERY), "x": px})
        sections.append({"x": sx, "placements": placements})
        sx += 40.0
    return {
        "name": name,
        "ground_style": style,
        "bottom": bottom,
        "ground": pieces,
        "ramps": ramps,
        "sections": sections,
        "placements": [{"template": "scenery_sign", "x": 8.0}, {"template": "scenery_bush", "x": -12.0}],
        "finish": float(length),
        "killzone": bottom - 10,
    }


# Story level N is driven with car N. Each one is longer and rougher than the one before; the lengths
# follow the cars' speeds so that each needs a few fuel upgrades (fail, upgrade, go further).
STORY = [
    # name, ground style, length, steepest slope (degrees), waves (wavelength, weight), jumps (x, width; a
    # negative width is a ramp over unbroken ground, a positive one a pit to clear), extra ramps
    ("Old Road", 0, 165, 14, [(46, 1.4), (23, 0.5)], [], [70]),
    ("Farm Fields", 0, 320, 15, [(52, 1.6), (25, 0.6)], [(200, 5)], []),
    ("Dust Highway", 1, 540, 16, [(60, 2.0), (27, 0.8)], [(260, -6)], [140]),
    ("Pine Hills", 2, 600, 17, [(48, 2.2), (22, 1.0)], [(200, -6), (400, -7)], []),
    ("Town Outskirts", 3, 620, 18, [(66, 2.4), (30, 1.1)], [(420, -8)], [250, 540]),
    ("Red Canyon", 4, 660, 19, [(58, 2.8), (26, 1.2)], [(300, -8), (560, -9)], []),
    ("Swamp Crossing", 5, 800, 19, [(70, 3.0), (29, 1.3)], [(420, -9), (650, -10)], [260]),
    ("Bone Desert", 1, 880, 19, [(62, 3.2), (24, 1.4)], [(300, -10), (560, -10), (760, -11)], []),
    ("The Last Mile", 0, 1400, 20, [(75, 3.6), (31, 1.5)], [(420, -11), (640, -12), (820, -12)], [300]),
]

FREE = [
    ("Free Ride: Rolling Meadows", 0, 1600, 14, [(90, 2.5), (35, 1.0)], [], [200, 600, 1000]),
    ("Free Ride: Dune Sea", 1, 1800, 16, [(110, 3.5), (40, 1.2)], [(700, -8)], [300, 1200]),
    ("Free Ride: Frozen Peaks", 2, 2000, 18, [(80, 4.0), (30, 1.5)], [(500, -9), (1400, -10)], []),
]

# Race opponents drive at full power, up to about 30 m/s, where every crest is a jump: a race ramp
# stands only where the cars arrive on their wheels, never in the landing of the crest before it.
RACE = [
    ("Race: Quarry Sprint", 4, 400, 14, [(50, 1.2), (22, 0.5)], [], [150]),
    ("Race: Ghost Town", 3, 600, 15, [(60, 1.8), (26, 0.7)], [(300, -5)], []),
    ("Race: Snow Derby", 2, 800, 16, [(70, 2.2), (30, 0.9)], [], [200]),
]


def write(fname, doc):
    with open(os.path.join(HERE, fname), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for i, (name, style, length, slope, waves, gaps, extra) in enumerate(STORY):
        write(f"story_{i}.json", make_level(name, style, length, slope, waves, 11 + i, gaps, extra))
    for i, (name, style, length, slope, waves, gaps, extra) in enumerate(FREE):
        write(f"free_{i}.json", make_level(name, style, length, slope, waves, 101 + i, gaps, extra))
    for i, (name, style, length, slope, waves, gaps, extra) in enumerate(RACE):
        write(f"race_{i}.json", make_level(name, style, length, slope, waves, 201 + i, gaps, extra))


if __name__ == "__main__":
    main()
