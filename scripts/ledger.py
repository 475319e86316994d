"""The currency ledger of a game run, read from its trace (deepbore --trace FILE),
and the player's progress as a saved store holds it. Shared by scripts/soak and
scripts/kill-test. The ledger lines are the same in the trace and on the
console (read_trace, read_console).

The currency manager writes one information line per load and per change, and
one per save of a change (src/hangar/CurrencyManager.h):

    Ledger: cause=load balance=1250
    Ledger: cause=bounty delta=250 balance=1500
    Ledger: saved balance=1500            (or "unsaved": the save failed)

The game reset sets the currency to 1000 on its own; its line "GameResetter:
resetting the player's progress" stands in the ledger as a change of cause
"reset" to that balance.
"""

import json
import os

PREFIX = "Ledger:"
RESET_LINE = "GameResetter: resetting the player's progress"
STARTING_CURRENCY = 1000
CHANGE_CAUSES = ("bounty", "upgrade", "unlock", "offline", "reset")


def read_trace(path):
    """The trace's records in order. A last line cut short by the end of the
    process is left out."""
    records = []
    if not os.path.exists(path):
        return records
    with open(path, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            try:
                records.append(json.loads(line))
            except json.JSONDecodeError:
                break
    return records


def read_console(path):
    """The game's console output (stdout and stderr together) as trace-like
    records: each log line "[12:00:00.000] [info] text" becomes {"kind": "info",
    "text": text, "frame": its line number}; other lines are left out."""
    records = []
    with open(path, encoding="utf-8", errors="replace") as console:
        for number, line in enumerate(console, 1):
            if not line.startswith("["):
                continue
            _, _, rest = line.partition("] [")
            level, _, text = rest.partition("] ")
            if level in ("info", "error"):
                records.append({"kind": level, "text": text.rstrip("\n"), "frame": number})
    return records


class Follower:
    """Follows a file as the game writes it: new() returns the lines completed
    since the last call (none while the file does not exist)."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = ""

    def new(self):
        if self.file is None:
            if not os.path.exists(self.path):
                return []
            self.file = open(self.path, encoding="utf-8", errors="replace")
        lines = []
        while True:
            chunk = self.file.readline()
            if not chunk:
                return lines
            self.partial += chunk
            if not self.partial.endswith("\n"):
                return lines
            lines.append(self.partial)
            self.partial = ""

    def close(self):
        if self.file is not None:
            self.file.close()


def entries(records):
    """The ledger lines as dicts: {"kind": "load"|"change"|"saved"|"unsaved",
    "cause", "delta", "balance", "frame"}. The reset comes as a change whose
    delta is filled in by walk()."""
    found = []
    for record in records:
        if record.get("kind") != "info":
            continue
        text = record.get("text", "")
        if text.startswith(RESET_LINE):
            found.append({"kind": "change", "cause": "reset", "delta": None,
                          "balance": STARTING_CURRENCY, "frame": record.get("frame")})
            continue
        if not text.startswith(PREFIX):
            continue
        entry = {"frame": record.get("frame"), "text": text}
        for word in text[len(PREFIX):].split():
            key, equals, value = word.partition("=")
            if equals:
                entry[key] = int(value) if key in ("delta", "balance") else value
            else:
                entry["kind"] = key
        if "cause" in entry:
            entry["kind"] = "load" if entry["cause"] == "load" else "change"
        found.append(entry)
    return found


class Walk:
    """The ledger walked from its first load: start, the changes in order, the
    final balance, and every line that does not add up."""

    def __init__(self, ledger):
        self.problems = []
        self.changes = []          # the change entries, in order
        self.committed = 0         # how many of them have their "saved" line
        self.unsaved = 0
        self.start = None
        self.balance = None
        self.sum_of_deltas = 0
        self.loads = 0
        pending = None
        for entry in ledger:
            kind = entry.get("kind")
            if kind == "load":
                self.loads += 1
                if self.start is None:
                    self.start = self.balance = entry["balance"]
                elif entry["balance"] != self.balance:
                    self.problems.append(
                        f"frame {entry['frame']}: a reload finds {entry['balance']}, the ledger says {self.balance}")
                    self.balance = entry["balance"]
                continue
            if self.balance is None:
                self.problems.append(f"frame {entry['frame']}: a ledger line before the first load")
                self.start = self.balance = entry.get("balance", 0)
            if kind == "change":
                if pending is not None and pending["cause"] != "reset":
                    self.problems.append(f"frame {entry['frame']}: a change before the save of the one before it")
                if entry["cause"] == "reset":
                    entry["delta"] = STARTING_CURRENCY - self.balance
                elif entry["cause"] not in CHANGE_CAUSES:
                    self.problems.append(f"frame {entry['frame']}: unknown cause {entry['cause']!r}")
                if self.balance + entry["delta"] != entry["balance"]:
                    self.problems.append(
                        f"frame {entry['frame']}: {self.balance} {entry['delta']:+d} is not {entry['balance']}")
                self.balance = entry["balance"]
                self.sum_of_deltas += entry["delta"]
                self.changes.append(entry)
                # The reset has no save line of its own: its store reaches the disk
                # with the next save, whoever makes it.
                pending = entry
            elif kind in ("saved", "unsaved"):
                if pending is None or pending["cause"] == "reset" or entry["balance"] != pending["balance"]:
                    self.problems.append(f"frame {entry['frame']}: a save line without its change: {entry['text']}")
                if kind == "unsaved":
                    self.unsaved += 1
                self.committed = len(self.changes)
                pending = None
            else:
                self.problems.append(f"frame {entry['frame']}: an unknown ledger line: {entry.get('text')}")
        if self.start is None:
            self.problems.append("no ledger line at all (no currency load)")
        # A change still waiting for its save: the process ended during it.
        self.pending = pending if pending is not None and pending["cause"] != "reset" else None

    def counts(self):
        """How many changes of each cause."""
        counts = {}
        for change in self.changes:
            counts[change["cause"]] = counts.get(change["cause"], 0) + 1
        return counts


def progress(data_dir):
    """What the saved store in data_dir holds: (currency, upgrade levels bought
    in all, drills unlocked besides the first). Reads prefs.json as the game
    leaves it; a missing key counts as a new player's."""
    path = os.path.join(data_dir, "prefs.json")
    values = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as store:
            values = json.load(store)["values"]
    currency = values.get("Currency", {}).get("int", STARTING_CURRENCY)
    levels = values.get("OfflineIncomeUpgradeIndex", {}).get("int", 0)
    unlocked = 0
    for key, entry in values.items():
        if not key.startswith("DrillData"):
            continue
        record = json.loads(entry["string"])
        levels += sum(record.get(name, 0) for name in
                      ("CurrentShieldUpgradeIndex", "CurrentCoolantUpgradeIndex", "CurrentSteerUpgradeIndex"))
        if record.get("IsUnlocked") and record.get("ID") != 0:
            unlocked += 1
    return currency, levels, unlocked


def states(start, changes):
    """The progress after each prefix of the changes, from start (a progress()
    tuple): states[k] is what the store holds once the first k are saved."""
    currency, levels, unlocked = start
    result = [start]
    for change in changes:
        currency = change["balance"]
        if change["cause"] == "upgrade":
            levels += 1
        elif change["cause"] == "unlock":
            unlocked += 1
        elif change["cause"] == "reset":
            levels, unlocked = 0, 0
        result.append((currency, levels, unlocked))
    return result


def corrupt_files(data_dir):
    """The files the store set aside as unreadable."""
    return sorted(name for name in os.listdir(data_dir) if ".corrupt-" in name)
