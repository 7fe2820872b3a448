#!/usr/bin/env python3
"""Drives every story level with the bot over a ladder of upgrades and prints how far each run got.

The loop each story level should show: a fresh install fails, each step of upgrades goes further,
and a plausible set of upgrades reaches the finish. Runs are headless and deterministic, several at
once. Usage:
  python3 assets/levels/balance.py --exe BUILD/src/undead-miles [--levels 0,3] [--jobs 4]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
RESULTS = {0: "finish", 1: "empty", 2: "stood"}

# Upgrade steps per story level: (fuel, nitro, engine, wheels). Fuel level 1 is a fresh install.
# Levels run 0..5 for every kind.
LADDER = [
    ("fresh", (1, 0, 0, 0)),
    ("fuel 2", (2, 0, 0, 0)),
    ("fuel 3", (3, 0, 0, 0)),
    ("f3 n1 e1 w1", (3, 1, 1, 1)),
    ("f4 n2 e2 w2", (4, 2, 2, 2)),
    ("f5 n3 e3 w3", (5, 3, 3, 3)),
    ("f5 n4 e4 w4", (5, 4, 4, 4)),
    ("max", (5, 5, 5, 5)),
]


def finish_x(n):
    with open(os.path.join(HERE, f"story_{n}.json")) as f:
        return float(json.load(f)["finish"])


def run(exe, n, ups, frames):
    fuel, nitro, engine, wheels = ups
    with tempfile.TemporaryDirectory(prefix="um-balance-") as d:
        out = os.path.join(d, "summary.json")
        cmd = [exe, "--headless", "--data-dir", os.path.join(d, "data"), "--scene", "Game", "--bot",
               "--frames", str(frames), "--pref", f"open_cars=int:{n}",
               "--pref", f"upgrades{n}0=int:{fuel}", "--pref", f"upgrades{n}1=int:{nitro}",
               "--pref", f"upgrades{n}2=int:{engine}", "--pref", f"upgrades{n}4=int:{wheels}",
               "--pref", "nitro_tut_save=int:1", "--summary", out]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        try:
            with open(out) as f:
                s = json.load(f)
        except (OSError, ValueError):
            return None, None
        r = s.get("run", {})
        return r.get("result"), r.get("car", {}).get("x")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default="/tmp/build-balance/src/undead-miles")
    ap.add_argument("--levels", default="0,1,2,3,4,5,6,7,8")
    ap.add_argument("--steps", default=",".join(str(i) for i in range(len(LADDER))))
    ap.add_argument("--frames", type=int, default=7200)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    levels = [int(v) for v in a.levels.split(",")]
    steps = [LADDER[int(v)] for v in a.steps.split(",")]
    jobs = {}
    with ThreadPoolExecutor(a.jobs) as pool:
        for n in levels:
            for name, ups in steps:
                jobs[(n, name)] = pool.submit(run, a.exe, n, ups, a.frames)
    print("level finish | " + " | ".join(f"{name:>13}" for name, _ in steps))
    for n in levels:
        fx = finish_x(n)
        cells = []
        for name, _ in steps:
            res, x = jobs[(n, name)].result()
            if x is None:
                cells.append(f"{'error':>13}")
            else:
                tag = "WIN" if res == 0 else RESULTS.get(res, "?" if res is None else str(res))
                cells.append(f"{x:7.0f} {tag:>5}")
        print(f"{n:5d} {fx:6.0f} | " + " | ".join(cells))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
