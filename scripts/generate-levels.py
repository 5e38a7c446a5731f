#!/usr/bin/env python3
"""Writes data/levels/Level_Runner_<n>.json (n = 1..30) and Level_Runner_1WithoutTutorial.json from the level
pattern below. The files are what the game reads; edit this script and run it again to change the pattern, or
tune a file by hand afterwards (and say so in its commit).

    scripts/generate-levels.py [data/levels]

Pattern: a start zone of 12 units (runner at z 0, board at z -4.25), then sections of 36 units. Section-relative:
a gate row at +6 (x = -2 and +2), animals and bushes over +10..+24 (the small animal at +16 in the good gate's
lane, at +20 in the fire-rate gate's lane on levels 1-3), a speed belt at +9 (from level 7), a patrolling enemy at
+18 (from level 5), a shooting enemy at +22 right of the centre (from level 10), a second gate row at +26 (from level 8), three coins at +27.5..+30.5, the
section gate's stat adder on the belt at +30 and the section gate at +33. After the last section: the end-game
trigger, 10 units later the wall (rows of 3 blocks, 3 units apart), the finish line 4 units after the last row, then
the podium.

Tuned with the built-in player (--autoplay): an animal flees as soon as the runner is as near as its shots reach,
so each section's sure kill is its small animal, standing straight ahead of the runner that has just taken the
row's good gate, and its health, 1 + L/6 in the pattern, is 1 + (L - 1) // 6 so that one shot of the column's usual
level kills it. A gate lock has 2 E(L) health (3 E(L) in the pattern) so that the column breaks it on the way.
"""

import json
import os
import sys

START_ZONE = 12.0
SECTION = 36.0
SHOOTER_X = 2.5  # off the centre line, where it would shield the small animal behind it
BELT_X = 0.0
# 3 E(L) in the pattern: a lock that strong still stood when the runner reached it, so its gate could not be taken.
LOCK_HEALTH = 2.0
GATE_X = 2.0
LANE = 4.0
# Animals and bushes, section-relative, in the order they fill: the small animal first, then the bush (from level
# 3), the patrolling animal and a standing one.
# The small animal's x is the lane of the gate a player takes (see small_lane).
SLOTS = [(0.0, 16.0), (2.5, 24.0), (-2.5, 24.0), (2.5, 10.0)]


def effect(level):
    return 1.5 + 0.75 * (level - 1)


def sections(level):
    return 1 if level <= 3 else 2 if level <= 12 else 3


def wall_health(level):
    if level == 1:
        return [1, 1, 1, 1, 2, 2]
    if level <= 8:
        return [1, 1, 1, 2, 2, 2, 3, 3, 3, 4]
    return [1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5]


def budget(level):
    if level <= 4:
        return 250
    if level <= 12:
        return 650
    if level <= 20:
        return 1250
    return 2200


def creatures(level):
    return 2 if level <= 3 else 3 if level <= 12 else 4


def whole(v):
    """Rounded half up (the health fields that take whole numbers)."""
    return int(v + 0.5)


def num(v):
    """Whole numbers as integers, the rest rounded to 2 places (the files stay short and exact)."""
    r = round(v, 2)
    return int(r) if r == int(r) else r


def gate(level, x, stat, good, per_hit_set):
    E = effect(level)
    table = {
        ("FireRate", True): (10, 30),
        ("FireRate", False): (-20, 10),
        ("Range", True): (10, 30),
        ("Range", False): (-15, 5),
        ("Coin", True): (20, 60 + 10 * level),
        ("Year", True): (10, 30 + 4 * level),
    }
    initial, maximum = table[(stat, good)]
    return {
        "X": num(x),
        "Stat": stat,
        "Quality": "Good" if good else "Bad",
        "Change": "Set" if per_hit_set else "Damage",
        "InitialAmount": initial,
        "MaxEffect": maximum,
        "ChangePerHit": 1,
        "Link": "",
        "Lock": None,
    }


def animal(level, kind, x, z, health, weight):
    left, right = (-LANE, LANE)
    return {
        "Kind": kind,
        "X": num(x),
        "Z": num(z),
        "Health": num(health),
        "Weight": num(weight),
        "LeftBorderX": left,
        "RightBorderX": right,
    }


def small_lane(level, bad):
    """Where the section's small animal stands: in the lane of the first row's good gate (the fire-rate one while
    both are good), far enough behind the row that it takes fright only once the runner has passed it."""
    if bad is None:
        return -GATE_X, 20.0
    return (GATE_X if bad == 0 else -GATE_X), 16.0


def level_record(level, name, tutorial):
    E = effect(level)
    n_sections = sections(level)
    set_gates = level <= 3
    rows, section_gates, enemies, animals, bushes, coins, belts = [], [], [], [], [], [], []
    for s in range(n_sections):
        base = START_ZONE + SECTION * s
        # First row: fire rate against range; from level 4 one of them is bad, alternating by section.
        bad = s % 2 if level >= 4 else None
        row = [gate(level, -GATE_X, "FireRate", bad != 0, set_gates), gate(level, GATE_X, "Range", bad != 1, set_gates)]
        if level >= 6:
            good = row[1] if bad == 0 else row[0]
            good["Lock"] = {"Health": max(1, whole(LOCK_HEALTH * E)), "Blockers": 4, "CollideDamage": 20}
        rows.append({"Z": num(base + 6), "Gates": row})
        if level >= 8:
            second = [gate(level, -GATE_X, "Coin", True, set_gates), gate(level, GATE_X, "Year", True, set_gates)]
            if level >= 12:
                # Linked across the rows: taking the first row's left gate also closes the second row's year gate.
                row[0]["Link"] = "Section%d" % (s + 1)
                second[1]["Link"] = "Section%d" % (s + 1)
            rows.append({"Z": num(base + 26), "Gates": second})

        count = creatures(level)
        weight = budget(level) / count
        health = max(2.0, num(3 * E))
        small_health = 1 + (level - 1) // 6
        for i in range(count):
            x, dz = SLOTS[i]
            if i == 0:
                x, dz = small_lane(level, bad)
            z = base + dz
            if i == 0:
                kind, h = "Small", small_health
            elif i == 2 and level >= 2:
                kind, h = "Patrolling", health
            else:
                kind, h = "Standing", health
            if i == 1 and level >= 3:
                hidden = animal(level, kind, 0, 0, h, weight)  # stands at the bush's place
                bushes.append({"X": num(x), "Z": num(z), "Health": max(1, whole(2 * E)), "HiddenAnimal": hidden})
            else:
                animals.append(animal(level, kind, x, z, h, weight))
        if level >= 7:
            belts.append({"X": BELT_X, "Z": num(base + 9), "Width": 1.6, "Length": 8, "SpeedToAdd": 1})
        if level >= 5:
            enemies.append({"Kind": "Patrolling", "X": 0, "Z": num(base + 18), "Health": whole(4 * E), "Damage": 20,
                            "PatrolRange": 3, "PatrolDuration": 3, "ShootingRange": 8, "Cooldown": 2})
        if level >= 10:
            enemies.append({"Kind": "Shooting", "X": SHOOTER_X, "Z": num(base + 22), "Health": whole(4 * E), "Damage": 20,
                            "PatrolRange": 3, "PatrolDuration": 3, "ShootingRange": 8, "Cooldown": 2})
        for i in range(3):
            coins.append({"X": 0, "Z": num(base + 27.5 + 1.5 * i)})
        section_gates.append({"Z": num(base + 33), "AdderZ": num(base + 30), "CollectableBudget": budget(level)})

    end = START_ZONE + SECTION * n_sections
    trigger = end + 2
    wall_z = trigger + 10
    health = wall_health(level)
    last_row = wall_z + 3 * (len(health) - 1)
    finish = last_row + 4
    podium = finish + 3
    return {
        "Name": name,
        "TrackLength": num(podium + 5),
        "Runner": {"X": 0, "Z": 0},
        "Board": {"X": 0, "Z": -4.25},
        "SwerveTutorialPoints": [{"X": -2, "Z": 2}, {"X": 2, "Z": 4}] if tutorial else [],
        "GateRows": rows,
        "SectionGates": section_gates,
        "Enemies": enemies,
        "Hazards": [],
        "Animals": animals,
        "Bushes": bushes,
        "Coins": coins,
        "SpeedBelts": belts,
        "EndGameTrigger": {"Z": num(trigger)},
        "Wall": {"Z": num(wall_z), "RowSpacing": 3, "Columns": [-3, 0, 3], "Health": health},
        "FinishLine": {"Z": num(finish)},
        "Podium": {"X": 0, "Z": num(podium)},
        "Belt": {"StartZ": num(START_ZONE), "Length": num(SECTION * n_sections)},
    }


def write(folder, name, record):
    path = os.path.join(folder, "Level_%s.json" % name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, indent=2)
        f.write("\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "levels")
    for level in range(1, 31):
        write(folder, "Runner_%d" % level, level_record(level, "Runner_%d" % level, level == 1))
    write(folder, "Runner_1WithoutTutorial", level_record(1, "Runner_1WithoutTutorial", False))


if __name__ == "__main__":
    main()
