#!/usr/bin/env python3
"""The same mission at any display rate.

Plays tests/app/scripts/same_mission.txt in the mission sandbox, headless, for a
few seeds on planets with heat and slow zones, at display rates of 30 to 240 Hz
and with jittered frame times, and checks that each rate plays the mission of
60 Hz: the same death, on the same step, the same blocks broken, minerals
collected and sections made, the same bounty. Prints the table.

Then a recording: the first game played at 144 Hz with jitter under --record,
played back with --script at 60 Hz (the seed from the recording's first line),
raises the same events on the same steps; replayed under another seed it warns.
And, where xvfb-run is there, a few seconds recorded from a game in a window (real
time, the window's own frame times) replay headless to the same events.

Usage: same_mission_test.py DEEPBORE [--quick]
--quick (the sanitizer build's run) plays two of the games at 30, 60 and 144 Hz and jittered.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATES = [("30 Hz", ["--dt", "0.0333333333"]), ("60 Hz", ["--dt", "0.0166666667"]),
         ("90 Hz", ["--dt", "0.0111111111"]), ("120 Hz", ["--dt", "0.0083333333"]),
         ("144 Hz", ["--dt", "0.0069444444"]), ("240 Hz", ["--dt", "0.0041666667"]),
         ("60 Hz +-50 %", ["--dt", "0.0166666667", "--dt-jitter", "0.5"])]
# (planet, seed, script): steered missions through slow and heat zones, and
# straight ones on the volcanic planet that end in its heat.
GAMES = [("Jotnarra", 10, "same_mission.txt"), ("Jotnarra", 14, "same_mission.txt"),
         ("Infernus", 7, "same_mission.txt"), ("Infernus", 9, "same_mission_straight.txt"),
         ("Infernus", 6, "same_mission_straight.txt")]
COLUMNS = ["death", "step", "blocks", "minerals", "sections", "bounty", "heat zone s", "slow zone s"]
OVER = re.compile(r"Mission 1 over: bounty (\d+), \d+ m; ([0-9.]+) s in heat zones, ([0-9.]+) s in slow zones")


def play(game, work, biome, seed, script, flags):
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", script)
    data = tempfile.mkdtemp(dir=work)
    trace = os.path.join(data, "trace.jsonl")
    args = [game, "--headless", "--mute", "--scene", "MissionSandbox", "--biome", biome, "--seed", str(seed),
            "--data-dir", data, "--script", script, "--trace", trace] + flags
    run = subprocess.run(args, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError("%s exited %d:\n%s%s" % (" ".join(args), run.returncode, run.stdout, run.stderr))
    row = {"death": None, "step": None, "blocks": 0, "minerals": 0, "sections": 0, "bounty": None,
           "heat zone s": None, "slow zone s": None}
    with open(trace) as lines:
        for line in lines:
            record = json.loads(line)
            name = record.get("name", "")
            if record.get("kind") == "event":
                if name in ("onDiedToOverheat", "onDiedToTrap") and row["death"] is None:
                    row["death"] = name[len("onDiedTo"):]
                    row["step"] = record["frame"]
                elif name == "onDrillExploded":
                    break  # the first mission's end: the sandbox starts another
                elif name == "onGroundBlockDestroyed":
                    row["blocks"] += 1
                elif name == "onMineralCollected":
                    row["minerals"] += 1
                elif name == "onNewLevelSectionInitialized":
                    row["sections"] += 1
    # The bounty and the zone times are logged at the mission's end.
    with open(trace) as text:
        found = OVER.search(text.read())
    if found:
        row["bounty"], row["heat zone s"], row["slow zone s"] = int(found.group(1)), found.group(2), found.group(3)
    return row


def events(trace):
    with open(trace) as lines:
        return [(r["frame"], r["name"]) for r in map(json.loads, lines) if r.get("kind") == "event"]


def replay_check(game, work):
    """A recording made at 144 Hz with jitter replays at 60 Hz to the same events."""
    biome, seed, script = GAMES[0]
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", script)
    recording = os.path.join(work, "recording.txt")
    base = [game, "--headless", "--mute", "--scene", "MissionSandbox", "--biome", biome]

    def run(args, trace):
        data = tempfile.mkdtemp(dir=work)
        done = subprocess.run(base + ["--data-dir", data, "--trace", trace] + args, capture_output=True, text=True,
                              timeout=300)
        if done.returncode != 0:
            raise RuntimeError("%s exited %d:\n%s%s" % (" ".join(args), done.returncode, done.stdout, done.stderr))
        return done

    played = os.path.join(work, "played.jsonl")
    run(["--seed", str(seed), "--script", script, "--record", recording, "--dt", "0.0069444444", "--dt-jitter", "0.5"],
        played)
    failures = 0
    with open(recording) as text:
        head = text.read().splitlines()[:2]
    if head[0] != "seed %d" % seed or not head[1].startswith("version "):
        print("FAIL: the recording starts %s, not its seed and version" % head)
        failures += 1
    replayed = os.path.join(work, "replayed.jsonl")
    run(["--script", recording], replayed)
    if events(played) != events(replayed):
        print("FAIL: the recording replays to other events (%d against %d)" % (len(events(replayed)), len(events(played))))
        failures += 1
    else:
        print("ok: a recording at 144 Hz with jitter replays at 60 Hz to the same %d events" % len(events(played)))
    other = run(["--script", recording, "--seed", str(seed + 1)], os.path.join(work, "other.jsonl"))
    if "recorded with seed %d, replaying with seed %d" % (seed, seed + 1) not in other.stderr:
        print("FAIL: a replay under another seed does not warn: %s" % other.stderr)
        failures += 1
    else:
        print("ok: a replay under another seed warns")
    return failures


def window_check(game, work):
    """A recording made in a window, at real time under Xvfb, replays headless to the same events."""
    if shutil.which("xvfb-run") is None:
        print("ok: no xvfb-run here: the window's recording is not checked")
        return 0
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "window_recording.txt")
    recording = os.path.join(work, "window_recording.txt")
    base = [game, "--mute", "--scene", "MissionSandbox", "--biome", "Jotnarra"]
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)  # a real window, on Xvfb's display
    window_trace = os.path.join(work, "window.jsonl")
    done = subprocess.run(["xvfb-run", "-a"] + base + ["--seed", "3", "--data-dir", tempfile.mkdtemp(dir=work),
                                                        "--script", script, "--record", recording, "--trace",
                                                        window_trace], capture_output=True, text=True, timeout=300,
                          env=env)
    if done.returncode != 0:
        print("FAIL: the game in a window exited %d:\n%s%s" % (done.returncode, done.stdout, done.stderr))
        return 1
    replay_trace = os.path.join(work, "window_replayed.jsonl")
    done = subprocess.run(base + ["--headless", "--data-dir", tempfile.mkdtemp(dir=work), "--script", recording,
                                  "--trace", replay_trace], capture_output=True, text=True, timeout=300)
    if done.returncode != 0 or events(window_trace) != events(replay_trace):
        print("FAIL: a recording made in a window replays headless to other events (exit %d)" % done.returncode)
        return 1
    print("ok: a recording made in a window replays headless to the same %d events" % len(events(window_trace)))
    return 0


def main():
    global GAMES, RATES
    game = os.path.abspath(sys.argv[1])
    quick = "--quick" in sys.argv[2:]
    if quick:
        GAMES = GAMES[:1] + GAMES[3:4]
        RATES = [r for r in RATES if r[0] in ("30 Hz", "60 Hz", "144 Hz", "60 Hz +-50 %")]

    failures = 0
    table = []
    with tempfile.TemporaryDirectory() as work:
        for biome, seed, script in GAMES:
            rows = [(rate, play(game, work, biome, seed, script, flags)) for rate, flags in RATES]
            reference = dict(rows)["60 Hz"]
            if reference["death"] is None or reference["bounty"] is None:
                print("FAIL: %s seed %d: the mission did not end in a death and a bounty: %s" % (biome, seed, reference))
                failures += 1
            for rate, row in rows:
                same = all(row[c] == reference[c] for c in COLUMNS)
                table.append((biome, seed, rate, row, same))
                if not same:
                    failures += 1
                    print("FAIL: %s seed %d at %s: %s, at 60 Hz %s" % (biome, seed, rate, row, reference))
    print("| planet | seed | display | " + " | ".join(COLUMNS) + " | same |")
    print("|---|---|---|" + "---|" * len(COLUMNS) + "---|")
    for biome, seed, rate, row, same in table:
        print("| %s | %d | %s | %s | %s |" % (biome, seed, rate, " | ".join(str(row[c]) for c in COLUMNS),
                                            "yes" if same else "NO"))
    print("%d of %d runs play the mission of 60 Hz" % (len(table) - failures, len(table)))
    with tempfile.TemporaryDirectory() as work:
        failures += replay_check(game, work)
        if not quick:
            failures += window_check(game, work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
