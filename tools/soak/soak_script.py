#!/usr/bin/env python3
"""Writes a long play script for a soak run: COUNT levels played one after
another, each with its recorded solution, moving on with the win panel's
continue button (or the level-jump tool where the previous level was not
won; after the last level the game restarts in the same process), with a
reset every fifth level and the shop opened and closed every seventh. FAILS
lists the plays (by position) known not to win in this run; they are given
time and left.

Usage: soak_script.py ASSETS COUNT [FAILS,...] > soak.json
"""
import glob
import json
import os
import sys

assets, count = sys.argv[1], int(sys.argv[2])
fails = {int(x) for x in sys.argv[3].split(",") if x} if len(sys.argv) > 3 else set()
levels = [json.load(open(f)) for f in sorted(glob.glob(os.path.join(assets, "levels", "*.json")))]
n = len(levels)
steps = [{"until": {"kind": "level"}, "timeout": 15},
         {"until": {"kind": "ui", "object": "loadingScreen", "active": False}, "timeout": 15},
         {"wait": 0.5}]
for i in range(count):
    k = i % n
    if i > 0:
        won = i - 1 not in fails
        if k == 0:
            # Past the last level: a fresh start of the game in the same process.
            steps += [{"restart": True}, {"until": {"kind": "level"}, "timeout": 15},
                      {"until": {"kind": "ui", "object": "loadingScreen", "active": False},
                       "timeout": 15}, {"wait": 0.5}]
        elif won:
            steps += [{"tap": "btnContinue"}]
        if k == 0 or not won:
            steps += [{"type": {"object": "txtLevelCheat", "text": str(k + 1)}}, {"tap": "btnCheat"}]
        steps += [{"until": {"kind": "level"}, "timeout": 5}, {"wait": 0.6}]
    if i % 5 == 2:
        steps += [{"stroke": [[-3.0, 4.0], [-2.2, 4.2]], "speed": 8}, {"wait": 0.5},
                  {"tap": "btnReset"}, {"wait": 0.5}]
    if i % 7 == 3:
        steps += [{"tap": "btnShop"}, {"wait": 0.4}, {"tap": "btnCloseShop"}, {"wait": 0.4}]
    sol = levels[k]["solution"]
    steps += [{"stroke": sol["points"], "speed": sol.get("speed", 6)}]
    if i in fails:
        steps += [{"wait": 8}]
    else:
        steps += [{"until": {"kind": "analytics", "name": "win_level%d" % (k + 1)}, "timeout": 15},
                  {"wait": 3.5}]
print(json.dumps({"start": {"debug": True, "screen": [270, 480], "seed": 1, "prefs": {"coin": 100000, "Rated": 5},
                            "ads": {"interstitial": "fail", "appOpen": "fail"}},
                  "steps": steps}))
