#!/usr/bin/env python3
"""Places the zombies, figures and props of the nine story levels into assets/levels/story_N.json.

Run from the repository root after the level shapes change (it keeps everything else in the files
and replaces only the placements of the templates named below). Later levels get more of
everything. Deterministic: the same files give the same placements.
"""
import json
import random
import sys
from pathlib import Path

OURS = {
    "zombie_walker", "zombie_runner", "zombie_hat", "zombie_skeleton", "zombie_hanging", "gallows",
    "figure_posed", "figure_walking", "figure_hanging", "figure_seated", "figure_fallen",
    "tnt_box", "crate", "crate_wood", "crate_hard", "crates_fixed", "brick_wall", "brick_wall_low",
    "fire", "barrel_burnable", "crate_burnable",
}
# Room each item needs along x (m), and whether it must stand on nearly level ground.
WIDTH = {
    "zombie_walker": 1.2, "zombie_runner": 1.2, "zombie_hat": 1.2, "zombie_skeleton": 1.2,
    "zombie_hanging": 2.6, "figure_posed": 1.6, "figure_walking": 1.4, "figure_hanging": 1.6,
    "figure_seated": 1.6, "figure_fallen": 2.2, "tnt_box": 2.0, "crate": 1.8, "crate_wood": 2.0,
    "crate_hard": 2.0, "crates_fixed": 3.0, "brick_wall": 4.0, "brick_wall_low": 3.5,
    "fire": 3.5, "barrel_burnable": 1.6,
}
# The older ragdoll figures and the hanging zombies come after the rest, into the room that is left
# (add_extras), so that the zombies, boxes and walls of every level stay where the balance put them.
FIGURES = False  # in plan_section; the extras below place them instead
MONSTER_TRUCK = 5  # the car of story level 5
HANGING = False
EXTRA_ROOM = 4.0  # metres kept clear around a figure or a gallows
LEVEL_GROUND = {"tnt_box", "crate", "crate_wood", "crate_hard", "crates_fixed", "brick_wall", "brick_wall_low",
                "fire", "barrel_burnable", "figure_seated", "figure_fallen", "zombie_hanging", "figure_posed"}


# What the car must break or push aside to go on.
BLOCKERS = {"crate_wood", "crate_hard", "crates_fixed", "brick_wall", "brick_wall_low", "barrel_burnable", "fire"}


def height_at(level, x):
    for piece in level["ground"]:
        if piece[0][0] <= x <= piece[-1][0]:
            for (x0, y0), (x1, y1) in zip(piece, piece[1:]):
                if x0 <= x <= x1:
                    return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else y0
    return None


def fits(level, x, width, flat, blocker=False):
    lo, hi = x - width / 2, x + width / 2
    if blocker:
        # A car meets a crate or a wall at speed only after a run-up that does not climb: the bot
        # (and a player) pushes a box up a slope until the tank or the patience runs out.
        back = [height_at(level, lo - d) for d in (0, 3, 6, 9, 12)]
        if any(y is None for y in back) or back[0] - min(back) > 0.35:
            return False
    for r in level.get("ramps", []):
        if lo < r["x"] + r["length"] + 3 and hi > r["x"] - 3:
            return False
    ys = [height_at(level, lo + (hi - lo) * i / 4) for i in range(5)]
    if any(y is None for y in ys):
        return False  # over a gap
    if flat and max(ys) - min(ys) > 0.25 * width:
        return False
    return level["finish"] - 15 > hi and lo > 8


def plan_section(n, k, rng):
    """What one section of level n (section index k) holds, in the order met."""
    items = []
    zombies = 2 + n // 2 + rng.randint(0, 1)
    kinds = ["zombie_walker"]
    if n >= 1:
        kinds += ["zombie_hat"]
    if n >= 2:
        kinds += ["zombie_skeleton"]
    if n >= 3:
        kinds += ["zombie_runner"]
    for _ in range(zombies):
        items.append(rng.choice(kinds))
    if HANGING and n >= 1 and k % 3 == 1:
        items.append("zombie_hanging")
    # A blast under the car throws it over; one box every other section is enough to meet them.
    if k % 2 == 0:
        items.append("tnt_box")
    crates = ["crate", "crate_wood"] if n >= 1 else ["crate"]
    if n >= 3:
        crates.append("crate_hard")
    if n == MONSTER_TRUCK:
        # Its tall wheels meet a crate before the body does, and only the body breaks wood: a
        # wooden crate would be a ramp that throws the truck over. Plain crates break under wheels.
        crates = ["crate"]
    for _ in range(1 + n // 3):
        items.append(rng.choice(crates))
    if n >= 2 and k % 3 == 2:
        items.append("crates_fixed")
    if n >= 2 and k % (3 if n >= 6 else 4) == 1 and k >= 3:
        items.append("brick_wall" if n >= 6 else "brick_wall_low")
    if n >= 4 and k % 5 == 3:
        items.append("fire")
    if FIGURES and n >= 1 and k % 4 == 2:
        items.append(["figure_posed", "figure_walking", "figure_hanging", "figure_seated", "figure_fallen"][(k // 4 + n) % 5])
    rng.shuffle(items)
    return items


def place(level, start, end, items, rng):
    out = []
    x = start + rng.uniform(0, 3)
    # Spread over the whole stretch: a car that meets a tight crowd rides up on it and flips.
    pitch = (end - x) / max(1, len(items))
    for name in items:
        w = WIDTH.get(name, 2.0)
        while x + w < end and not fits(level, x + w / 2, w, name in LEVEL_GROUND, name in BLOCKERS):
            x += 1.5
        if x + w >= end:
            break
        cx = round(x + w / 2, 2)
        if name == "zombie_hanging":
            out.append({"template": "gallows", "x": cx})
        if name == "fire":
            # Something to catch fire rolls just before it.
            out.append({"template": "barrel_burnable", "x": round(cx - 1.6, 2)})
        out.append({"template": name, "x": cx})
        x += max(w + 1.5, pitch * rng.uniform(0.7, 1.1))
    return out


def add_extras(level, n, rng):
    """One figure or hanging zombie in every other section from level 1, where room is left."""
    taken = [p["x"] for p in level["placements"]] + [p["x"] for s in level["sections"] for p in s["placements"]]
    kinds = ["figure_posed", "figure_hanging", "zombie_hanging", "figure_walking", "figure_seated", "figure_fallen"]
    for k, sec in enumerate(level["sections"]):
        if n < 1 or k % 2 != 1:
            continue
        name = kinds[(k // 2 + n) % len(kinds)]
        w = WIDTH[name]
        end = level["sections"][k + 1]["x"] if k + 1 < len(level["sections"]) else level["finish"] - 10
        x = sec["x"] + 10 + rng.uniform(0, 6)
        while x + w < end:
            cx = round(x + w / 2, 2)
            if fits(level, cx, w, name in LEVEL_GROUND) and all(abs(cx - t) > EXTRA_ROOM + w / 2 for t in taken):
                if name == "zombie_hanging":
                    sec["placements"].append({"template": "gallows", "x": cx})
                sec["placements"].append({"template": name, "x": cx})
                taken.append(cx)
                break
            x += 1.5


def main(root):
    for n in range(9):
        path = root / "assets" / "levels" / f"story_{n}.json"
        level = json.loads(path.read_text())
        rng = random.Random(1000 + n)
        level["placements"] = [p for p in level["placements"] if p["template"] not in OURS]
        # A first zombie and crate before the first section, so every run meets them at once.
        first = level["sections"][0]["x"] if level["sections"] else level["finish"]
        level["placements"] += place(level, 14, min(first, 38), ["zombie_walker", "crate", "zombie_walker"], rng)
        for k, sec in enumerate(level["sections"]):
            sec["placements"] = [p for p in sec["placements"] if p["template"] not in OURS]
            end = level["sections"][k + 1]["x"] if k + 1 < len(level["sections"]) else level["finish"] - 10
            sec["placements"] += place(level, sec["x"] + 10, end + 8, plan_section(n, k, rng), rng)
        add_extras(level, n, random.Random(5000 + n))
        path.write_text(json.dumps(level, indent=1) + "\n")
        counts = {}
        for p in level["placements"] + [p for s in level["sections"] for p in s["placements"]]:
            if p["template"] in OURS:
                counts[p["template"]] = counts.get(p["template"], 0) + 1
        print(path.name, sum(v for k, v in counts.items() if k.startswith("zombie")), "zombies", counts)


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path("."))
