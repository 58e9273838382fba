#!/usr/bin/env python3
"""Random but well-formed play scripts for the headless game, run against a build.

Usage: monkey.py --binary build/sanitize/inkway --runs 200 --out /tmp/monkey [--seed 1]

Each run gets a fresh data folder. A run is kept (script, events, stderr) when it
crashes, hangs, prints a sanitizer report or exits with anything but 0, 2 or 3.
"""
import argparse
import glob
import json
import os
import random
import shutil
import subprocess
import sys

HUD = ["btnReset", "btnShop", "btnSkip", "btnSetting"]
SETTING = ["btnMusic", "btnVibrate", "btnInfo", "btnCloseSetting"]
RATE = ["btnStar1", "btnStar2", "btnStar3", "btnStar4", "btnStar5", "btnRate", "btnNoRate"]
WIN = ["btnContinue", "btnX2Reward"]
SHOP = ["btnWatchAds", "btnCloseShop"] + ["car_%03d" % i for i in range(1, 11)]
CONFIRM = ["btnConfirm", "btnCancel"]
OTHER = ["btnCloseComingSoon"]


def point(rng):
    return [round(rng.uniform(-3.5, 3.5), 2), round(rng.uniform(-6, 6), 2)]


def stroke(rng):
    n = rng.randint(1, 12)
    pts = [point(rng)]
    for _ in range(n):
        x, y = pts[-1]
        pts.append([round(max(-3.5, min(3.5, x + rng.uniform(-2, 2))), 2),
                    round(max(-6, min(6, y + rng.uniform(-2, 2))), 2)])
    return {"stroke": pts, "speed": round(rng.uniform(2, 40), 1)}


def odd_stroke(rng):
    """Strokes a careless finger makes: a dot, a scribble, a flick, off the screen."""
    kind = rng.randrange(5)
    if kind == 0:
        p = point(rng)
        return {"stroke": [p] * rng.randint(2, 6), "speed": 6}
    if kind == 1:
        return {"stroke": [point(rng) for _ in range(rng.randint(50, 200))], "speed": rng.choice([20, 80])}
    if kind == 2:
        return {"stroke": [point(rng), point(rng)], "speed": rng.choice([0.05, 500, 5000])}
    if kind == 3:
        far = [round(rng.uniform(-60, 60), 1), round(rng.uniform(-60, 60), 1)]
        return {"stroke": [point(rng), far, point(rng)], "speed": 30}
    return {"stroke": [point(rng), point(rng)], "speed": 6}


def interrupted(rng):
    """A press, then something that is not a release."""
    steps = [{"press": point(rng)}, {"move": point(rng), "time": round(rng.uniform(0, 0.3), 2)}]
    steps.append(rng.choice([{"restart": True}, {"focus": False}, {"tap": rng.choice(HUD)},
                             {"network": False}, {"clock": "+4h"}, {"press": point(rng)}]))
    steps.append(rng.choice([{"release": True}, {"focus": True}, {"frames": 5}]))
    return steps


def tap_sequence(rng):
    """Taps that mostly hit active objects: an opener before the popup's buttons."""
    r = rng.random()
    if r < 0.35:
        return [{"tap": rng.choice(HUD)}]
    if r < 0.55:
        return [{"tap": "btnSetting"}, {"wait": 1}] + \
               [{"tap": rng.choice(SETTING)} for _ in range(rng.randint(1, 3))]
    if r < 0.75:
        steps = [{"tap": "btnShop"}, {"wait": 1}]
        for _ in range(rng.randint(1, 3)):
            steps.append({"tap": rng.choice(SHOP)})
            if rng.random() < 0.4:
                steps.append({"tap": rng.choice(CONFIRM)})
        return steps
    if r < 0.85:
        return [{"tap": rng.choice(HUD)}]
    return [{"tap": rng.choice(RATE + WIN + CONFIRM + OTHER + SETTING + SHOP)}]


def ad_sequence(rng):
    steps = [{"tap": rng.choice(["btnSkip", "btnSkip", "btnReset"])}] if rng.random() < 0.7 else []
    steps += [{"until": {"kind": "ad", "event": "opened"}, "timeout": round(rng.uniform(0.2, 2), 1)}]
    if rng.random() < 0.3:
        steps.append(rng.choice([{"focus": False}, {"network": False}, {"clock": "+5h"},
                                 {"tap": rng.choice(HUD)}, {"wait": 3}]))
    steps.append({"ad": rng.choice(["reward", "close", "close", {"failToShow": "monkey"}])})
    if rng.random() < 0.3:
        steps.append({"ad": "close"})
    return steps


def step(rng, level_count):
    r = rng.random()
    if r < 0.18:
        return [stroke(rng)]
    if r < 0.22:
        return [odd_stroke(rng)]
    if r < 0.25:
        return interrupted(rng)
    if r < 0.35:
        out = [{"press": point(rng)}]
        for _ in range(rng.randint(0, 4)):
            out.append({"move": point(rng), "time": round(rng.uniform(0, 0.5), 2)})
        if rng.random() < 0.85:
            out.append({"release": True})
        return out
    if r < 0.40:
        return [{"release": True}]
    if r < 0.58:
        return tap_sequence(rng)
    if r < 0.64:
        return [{"network": rng.random() < 0.6}]
    if r < 0.70:
        return [{"focus": False}, {"wait": round(rng.uniform(0, 1), 2)}, {"focus": True}] \
            if rng.random() < 0.7 else [{"focus": rng.random() < 0.5}]
    if r < 0.75:
        return [{"clock": rng.choice(["+4h", "+30m", "+10s", "+24h", "+1h", "2026-03-01T00:00:00"])}]
    if r < 0.78:
        return [{"restart": True}]
    if r < 0.84:
        return ad_sequence(rng)
    if r < 0.88:
        fmt = rng.choice(["banner", "interstitial", "rewarded", "appOpen"])
        if rng.random() < 0.5:
            return [{"adLoad": {"format": fmt, "result": rng.choice(["fill", "fail"])}}]
        return [{"adPaid": {"format": fmt, "micros": rng.randint(0, 10 ** 7),
                            "currency": rng.choice(["USD", "EUR", ""])}}]
    if r < 0.94:
        return [{"frames": rng.randint(0, 30)}]
    return [{"wait": round(rng.uniform(0, 2), 2)}]


LEVELS = sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                      "assets", "levels", "*.json")))


def solution(index):
    with open(LEVELS[index]) as f:
        sol = json.load(f)["solution"]
    return {"stroke": sol["points"], "speed": sol.get("speed", 6)}


def win_sequence(rng, index):
    """The recorded solution, then the panels that only a win opens."""
    steps = [solution(index), {"wait": round(rng.uniform(2, 8), 1)}]
    for _ in range(rng.randint(1, 3)):
        steps.append({"tap": rng.choice(WIN + WIN + RATE + OTHER + ["btnReset"])})
        if rng.random() < 0.5:
            steps += ad_sequence(rng)
        steps.append({"wait": round(rng.uniform(0, 2), 1)})
    return steps


def script(rng):
    start = {"seed": rng.randint(0, 10 ** 6), "network": rng.random() < 0.8}
    prefs = {"level": rng.randint(0, 11)}
    if rng.random() < 0.3:
        prefs["coin"] = rng.choice([0, 5, 100, 10000])
    start["prefs"] = prefs
    if rng.random() < 0.3:
        start["clock"] = rng.choice(["2025-01-11T09:30:00", "2025-12-31T23:59:50", "2026-02-28T23:00:00"])
    if rng.random() < 0.2:
        start["ads"] = {f: rng.choice(["fill", "fail"]) for f in ["banner", "interstitial", "rewarded", "appOpen"]}
    if rng.random() < 0.1:
        start["debug"] = True
    if rng.random() < 0.1:
        start["screen"] = rng.choice([[1080, 1920], [720, 1600], [1536, 2048], [200, 300]])
    steps = [{"wait": round(rng.uniform(0, 1.5), 2)}]
    if rng.random() < 0.85:
        # Most runs wait for the level to be playable so that the HUD taps land.
        steps = [{"until": {"kind": "level", "built": prefs["level"]}, "timeout": 5},
                 {"until": {"kind": "ui", "object": "loadingScreen", "active": False}, "timeout": 5}]
    for _ in range(rng.randint(3, 14)):
        if rng.random() < 0.08 and LEVELS:
            steps += win_sequence(rng, min(prefs["level"], len(LEVELS) - 1))
        else:
            steps += step(rng, 12)
    steps.append({"wait": round(rng.uniform(0, 3), 2)})
    return {"start": start, "steps": steps}


TAPPABLE = set(HUD + SETTING + RATE + WIN + SHOP + CONFIRM + OTHER)
FULLSCREEN = {"interstitial", "rewarded", "appOpen"}


def observed(events_path):
    """What the last run left on screen: the active named buttons, and whether a
    full-screen advert is up."""
    active, ads_up = {}, set()
    try:
        with open(events_path) as f:
            for line in f:
                e = json.loads(line)
                if e.get("kind") == "ui" and "active" in e:
                    active[e["object"]] = e["active"]
                elif e.get("kind") == "ad" and e.get("format") in FULLSCREEN:
                    if e.get("event") == "opened":
                        ads_up.add(e["format"])
                    elif e.get("event") in ("closed", "failedToShow"):
                        ads_up.discard(e["format"])
    except OSError:
        pass
    return sorted(n for n, on in active.items() if on and n in TAPPABLE), sorted(ads_up)


def adaptive_chunk(rng, tappable, ad_up):
    """A few steps chosen from what is on screen now, so taps and advert steps land."""
    steps = []
    if ad_up:
        # Only a rewarded advert pays; the others can only be closed or fail.
        choices = ["reward", "close"] if "rewarded" in ad_up else ["close"]
        steps.append({"ad": rng.choice(choices + [{"failToShow": "monkey"}])})
        if steps[-1]["ad"] == "reward":
            steps.append({"ad": "close"})
        return steps
    for _ in range(rng.randint(1, 4)):
        if tappable and rng.random() < 0.45:
            steps.append({"tap": rng.choice(tappable)})
            steps.append({"wait": round(rng.uniform(0, 1.2), 2)})
            break
        steps += [x for x in step(rng, 12) if not {"tap", "until", "ad"} & x.keys()]
    return steps


SAN_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
               "SUMMARY: UndefinedBehaviorSanitizer", "ThreadSanitizer")


def run_once(args, env, run, path):
    cmd = [args.binary, "--headless", "--script", path, "--events",
           os.path.join(run, "events.jsonl"), "--data-dir", os.path.join(run, "data")]
    try:
        p = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=args.timeout)
        return p.returncode, p.stderr
    except subprocess.TimeoutExpired as e:
        err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return "hang", err


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default="/tmp/monkey")
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--adaptive", type=int, default=0,
                    help="grow each script over this many runs, choosing taps from what is on screen")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    codes = {}
    faults = 0
    for i in range(args.runs):
        rng = random.Random(args.seed * 100003 + i)
        run = os.path.join(args.out, "run%04d" % i)
        shutil.rmtree(run, ignore_errors=True)
        os.makedirs(os.path.join(run, "data"))
        path = os.path.join(run, "script.json")
        sc = script(rng)
        if args.adaptive:
            sc["steps"] = sc["steps"][:2]
        rounds = max(1, args.adaptive)
        for r in range(rounds):
            if args.adaptive and r > 0:
                tappable, ad_up = observed(os.path.join(run, "events.jsonl"))
                sc["steps"] += adaptive_chunk(rng, tappable, ad_up)
            with open(path, "w") as f:
                json.dump(sc, f)
            shutil.rmtree(os.path.join(run, "data"), ignore_errors=True)
            os.makedirs(os.path.join(run, "data"))
            code, err = run_once(args, env, run, path)
            if code not in (0, 3) or any(m in err for m in SAN_MARKERS):
                break
        with open(os.path.join(run, "stderr.txt"), "w") as f:
            f.write(err)
        sanitizer = any(m in err for m in SAN_MARKERS)
        codes[code] = codes.get(code, 0) + 1
        if sanitizer or code not in (0, 2, 3):
            faults += 1
            print("FAULT run%04d code=%s sanitizer=%s" % (i, code, sanitizer), flush=True)
            print("  " + "\n  ".join(err.strip().splitlines()[-6:]), flush=True)
        else:
            shutil.rmtree(run, ignore_errors=True)
    print("runs=%d faults=%d codes=%s" % (args.runs, faults, codes))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
