#!/usr/bin/python3
"""Composes one replay that plays a chain of rooms from their own replays.

Each room's input is cut at the step the next room of the chain is built, as
the headless game's room log shows when the chain so far is played from its
first room, and the next room's input follows. The last replay runs whole and
its expectations close the composed one, after one `expect entered ROOM = 1`
per room of the chain (no room built twice: no death, no restart).

    compose_world.py --world beach           # tests/replays/beach_world.replay
    compose_world.py --out X.replay A.replay B.replay ...

A world's chain is its rooms in the room order (rooms/*.tmj, order 1000 +
100 * world + n, the boss room last), each played by the one replay in
tests/replays/ that names the room and expects the next one (visited or
room; of several, the one named after the room: forest_26.replay or
forest_26_door.replay); the boss room's next room is rm_map.

A boss fight runs on the random numbers the run arrives with, which differ
from those of the fight's own replay: when the last replay (one that expects
a boss `defeated` and its `..._health` global at 0) fails at the end of the
chain, build/tools/fight/gemlash_fight plays the fight anew from the state
the chain brings, and its input takes the place of the replay's.

The composed replay is written, then run once with its expectations: exit 0
when it holds, 1 when a room's replay does not reach the next room or the
composed replay fails, 2 on a faulty replay or a missing room. Uses only the
standard library.
"""

import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import textwrap

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORLDS = {"beach": 1, "forest": 2, "desert": 3, "snow": 4, "castle": 5}
WORLD_DESCRIPTIONS = {
    "beach": "the whole beach from rm_beach_1 to the world map, played in save slot 1",
    "forest": "the whole forest from rm_forest_1 to the world map, played in save slot 1",
}
# Head lines a composed replay takes from its first replay; they must agree.
SHARED_HEAD = ("seed", "touch", "hands", "display")


class ChainError(Exception):
    """A fault of the chain: exit code 1 for a run that went wrong, 2 for data."""

    def __init__(self, message, code=2):
        super().__init__(message)
        self.code = code


class RoomReplay:
    """The parts of a replay file the composer needs, as written."""

    def __init__(self, path, text):
        self.path = path
        self.name = os.path.basename(path)
        self.room = None
        self.head = {}  # seed, touch, hands, display: the line's words after the key
        self.steps = None
        self.sets = []  # (name, value) as written
        self.files = []  # (name, [lines])
        self.input = []  # the input blocks' lines, as written
        self.expects = []  # the expect lines, as written
        self._parse(text)

    def _parse(self, text):
        block = None
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.strip()
            if block is not None:
                if line.split("#")[0].strip() == "end":
                    block = None
                elif block == "input":
                    self.input.append(line)
                else:
                    block.append(line)
                continue
            body = line.split("#")[0].strip() if not line.startswith("expect message") else line
            if not body:
                continue
            key, _, rest = body.partition(" ")
            rest = rest.strip()
            if key == "room":
                self.room = rest
            elif key in SHARED_HEAD:
                self.head[key] = rest
            elif key == "steps":
                self.steps = int(rest)
            elif key == "set":
                name, value = rest.split()
                self.sets.append((name, value))
            elif key == "file":
                self.files.append((rest, []))
                block = self.files[-1][1]
            elif key == "input":
                block = "input"
            elif key == "expect":
                self.expects.append(body)
            else:
                raise ChainError(f"{self.path}:{number}: unknown line '{key}'")
        if block is not None:
            raise ChainError(f"{self.path}: a block has no 'end'")
        if not self.room:
            raise ChainError(f"{self.path}: the replay names no room")

    @classmethod
    def read(cls, path):
        with open(path) as f:
            return cls(path, f.read())

    def expects_next(self, room):
        return any(e.split()[1:3] in (["visited", room], ["room", room]) for e in self.expects)


RUN_LINE = re.compile(r"^(\d+)(\s.*)?$")


def input_steps(lines):
    """The steps of an input block's lines (comments and blank lines have none)."""
    total = 0
    for line in lines:
        m = RUN_LINE.match(line)
        if m:
            total += int(m.group(1))
    return total


def cut_input(lines, steps):
    """The lines that play the first `steps` steps: the line that holds the
    last of them shortened, the rest dropped; nothing held fills up to `steps`
    when the lines are shorter."""
    out = []
    left = steps
    for line in lines:
        if left == 0:
            break
        m = RUN_LINE.match(line)
        if not m:
            out.append(line)
            continue
        count = int(m.group(1))
        if count > left:
            line = str(left) + (m.group(2) or "")
            count = left
        out.append(line)
        left -= count
    if left > 0:
        out.append(f"{left} -")
    return out


def head_lines(first, replays):
    lines = [f"room {first.room}"]
    for key in SHARED_HEAD:
        for r in replays:
            if r.head.get(key) != first.head.get(key):
                raise ChainError(
                    f"{r.path}: its {key} is not the first replay's ({first.name}); "
                    "a chain is played with one"
                )
        if key in first.head:
            lines.append(f"{key} {first.head[key]}".rstrip())
    sets, files = {}, {}
    for r in replays:
        for name, value in r.sets:
            if sets.setdefault(name, (value, r.name))[0] != value:
                raise ChainError(f"{r.path}: sets {name} to {value}, {sets[name][1]} to another")
        for name, text in r.files:
            if name in files:
                raise ChainError(f"{r.path}: file {name} is given by {files[name][1]} too")
            files[name] = (text, r.name)
    lines += [f"set {name} {value}" for name, (value, _) in sets.items()]
    for name, (text, _) in files.items():
        lines += [f"file {name}"] + ["  " + t for t in text] + ["end"]
    return lines


def replay_text(comment, head, inputs, expects, steps=None):
    lines = ["# " + c if c else "#" for c in comment] + head
    if steps is not None:
        lines.append(f"steps {steps}")
    lines += ["input"] + inputs + ["end"] + expects
    return "\n".join(lines) + "\n"


class Runner:
    """Runs the headless game on a replay, logging the rooms built."""

    def __init__(self, gemlash, extra):
        self.gemlash = gemlash
        self.extra = extra

    def run(self, text):
        with tempfile.TemporaryDirectory(prefix="compose-") as tmp:
            path = os.path.join(tmp, "chain.replay")
            with open(path, "w") as f:
                f.write(text)
            return self.run_file(path)

    def run_file(self, path):
        """The exit code, what the game said, and (step, room) per room built."""
        with tempfile.TemporaryDirectory(prefix="compose-") as tmp:
            log = os.path.join(tmp, "rooms.txt")
            cmd = [self.gemlash, "--replay", path, "--room-log", log] + self.extra
            p = subprocess.run(cmd, capture_output=True, text=True)
            rooms = []
            if os.path.exists(log):
                with open(log) as f:
                    for line in f:
                        step, room = line.split()
                        rooms.append((int(step), room))
            return p.returncode, p.stderr.strip(), rooms


def compose(replays, runner, comment, fighter=None):
    """The composed replay's text and its steps; raises ChainError where the
    chain breaks."""
    if not replays:
        raise ChainError("no replays to chain")
    first, last = replays[0], replays[-1]
    head = head_lines(first, replays)
    inputs = []
    entered = 0  # the step the current room was built at
    for i, r in enumerate(replays[:-1]):
        nxt = replays[i + 1].room
        inputs.append(f"# {r.room} ({r.name}), from step {entered + 1}")
        own = r.input if r.steps is None else cut_input(r.input, r.steps)
        code, err, rooms = runner.run(replay_text([], head, inputs + own, []))
        if code == 2:
            raise ChainError(f"{r.name}: the chain so far does not run: {err}")
        after = [(s, room) for s, room in rooms if s > entered]
        if not after:
            end = rooms[-1][1] if rooms else "?"
            raise ChainError(
                f"{r.name}: played after the rooms before it, the hero never leaves {r.room} "
                f"(the run ends in {end} at step {entered + input_steps(own)})",
                1,
            )
        step, room = after[0]
        if room != nxt:
            what = "built again (a death, or a restart)" if room == r.room else f"left for {room}"
            raise ChainError(
                f"{r.name}: played after the rooms before it, {r.room} is {what} at step "
                f"{step}, {step - entered} steps in, instead of reaching {nxt}",
                1,
            )
        inputs += cut_input(own, step - entered)
        entered = step
    own = [f"# {last.room} ({last.name}), from step {entered + 1}"] + last.input
    steps = None if last.steps is None else entered + last.steps
    expects = [f"expect entered {r.room} = 1" for r in replays]
    ends = [e.split()[2] for e in last.expects if e.split()[1] == "room"]
    expects += [f"expect entered {room} = 1" for room in ends]
    expects += last.expects
    code, err, _ = runner.run(replay_text([], head, inputs + own, expects, steps))
    fight = fight_of(last)
    if code == 1 and fight and fighter:
        # A fight runs on the random numbers the run arrives with: played
        # anew from the state the chain brings.
        chain = replay_text([], head, inputs, [])
        lines, why = fighter.fight(chain, last, *fight)
        if lines is None:
            raise ChainError(f"{last.name}: fails after the rooms before it ({err}), "
                             f"and the fight could not be played anew: {why}", 1)
        note = (f"{last.room}: the fight played anew by gemlash_fight from step "
                f"{entered + 1} ({last.name} holds from a fresh start only)")
        own = ["# " + line for line in textwrap.wrap(note, 76)] + lines
        steps = None
    text = replay_text(comment, head, inputs + own, expects, steps)
    return text, steps if steps is not None else entered + input_steps(own)


def fight_of(r):
    """The boss's kind and health global, for a replay that defeats a boss."""
    kinds = [e.split()[2] for e in r.expects if e.split()[1] == "defeated"]
    health = [e.split()[2] for e in r.expects
              if e.split()[1] == "global" and e.split()[2].endswith("_health")]
    return (kinds[0], health[0]) if kinds and health else None


class Fighter:
    """Runs gemlash_fight on the chain up to the boss room."""

    def __init__(self, binary, rooms):
        self.binary = binary
        self.env = dict(os.environ, GEMLASH_ROOMS=rooms)

    # The search's turn and how far it looks ahead, tried in this order: a
    # fight it loses one way it often wins another.
    SEARCHES = (("8", "60"), ("6", "90"), ("10", "45"))

    def fight(self, chain_text, guess, boss, health):
        whys = []
        with tempfile.TemporaryDirectory(prefix="compose-") as tmp:
            chain = os.path.join(tmp, "chain.replay")
            with open(chain, "w") as f:
                f.write(chain_text)
            for window, ahead in self.SEARCHES:
                cmd = [self.binary, "--health", health, "--boss", boss, "--window", window,
                       "--ahead", ahead, chain, guess.path]
                p = subprocess.run(cmd, capture_output=True, text=True, env=self.env)
                if p.returncode == 0:
                    return p.stdout.splitlines(), ""
                said = p.stderr.strip().splitlines()
                whys.append(f"turns of {window} steps, {ahead} ahead: " +
                            (said[-1] if said else f"exit {p.returncode}"))
                if p.returncode == 2:
                    break
        return None, "; ".join(whys)




def room_orders(rooms_dir):
    orders = {}
    for path in glob.glob(os.path.join(rooms_dir, "*.tmj")):
        with open(path) as f:
            data = json.load(f)
        for p in data.get("properties", []):
            if p.get("name") == "order" and isinstance(p.get("value"), (int, float)):
                orders[os.path.basename(path)[: -len(".tmj")]] = int(p["value"])
    return orders


def world_chain(world, rooms_dir, replays_dir):
    """The world's rooms in the room order, each with its one replay."""
    base = 1000 + 100 * WORLDS[world]
    orders = room_orders(rooms_dir)
    rooms = sorted((o, r) for r, o in orders.items() if base < o < base + 100)
    if not rooms:
        raise ChainError(f"{rooms_dir}: no rooms of the {world} in the room order")
    replays = [
        RoomReplay.read(p)
        for p in sorted(glob.glob(os.path.join(replays_dir, "*.replay")))
        if not p.endswith("_world.replay")
    ]
    chain = []
    for i, (_, room) in enumerate(rooms):
        nxt = rooms[i + 1][1] if i + 1 < len(rooms) else "rm_map"
        named = [r for r in replays if r.room == room]
        fits = [r for r in named if r.expects_next(nxt)]
        if len(fits) > 1:  # a room's other ways through: its own replay is named after it
            own = (room[len("rm_"):] + ".replay", room[len("rm_"):] + "_door.replay")
            fits = [r for r in fits if r.name in own]
        if len(fits) != 1:
            seen = ", ".join(r.name for r in named) or "none"
            raise ChainError(
                f"{room}: wants one replay that expects {nxt} (visited or room), or of "
                f"several the one named after the room; the room's replays: {seen}"
            )
        chain.append(fits[0])
    return chain


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--world", choices=sorted(WORLDS))
    ap.add_argument("--out", help="the composed replay (default with --world: "
                    "tests/replays/<world>_world.replay)")
    build = os.path.join(SOURCE, "build")
    ap.add_argument("--gemlash", default=os.path.join(build, "gemlash"))
    ap.add_argument("--fight", default=os.path.join(build, "tools", "fight", "gemlash_fight"))
    ap.add_argument("--rooms", default=os.path.join(SOURCE, "rooms"))
    ap.add_argument("--replays", default=os.path.join(SOURCE, "tests", "replays"))
    ap.add_argument("replay", nargs="*", help="the room replays in order (without --world)")
    a = ap.parse_args(argv)
    if bool(a.world) == bool(a.replay):
        ap.error("give --world or the replays, not both")
    if not a.world and not a.out:
        ap.error("--out is needed with a list of replays")
    runner = Runner(a.gemlash, ["--rooms", a.rooms])
    try:
        if a.world:
            chain = world_chain(a.world, a.rooms, a.replays)
            out = a.out or os.path.join(a.replays, f"{a.world}_world.replay")
            what = WORLD_DESCRIPTIONS.get(a.world, f"the whole {a.world}")
        else:
            chain = [RoomReplay.read(p) for p in a.replay]
            out = a.out
            what = f"the rooms from {chain[0].room} to {chain[-1].room}"
        comment = textwrap.wrap(
            f"One run through {what}: the rooms' own replays, each cut at the step "
            "the next room is built, in one run that carries health, lives, gems and "
            "the random numbers from room to room. Made by tools/replays/compose_world.py "
            "from " + ", ".join(r.name for r in chain) + "; after changing a room or "
            "its replay, make it again (docs/REPLAYS.md).",
            76,
        )
        text, steps = compose(chain, runner, comment, Fighter(a.fight, a.rooms))
    except ChainError as e:
        print(f"compose_world: {e}", file=sys.stderr)
        return e.code
    with open(out, "w") as f:
        f.write(text)
    code, err, _ = runner.run_file(out)
    if code != 0:
        print(f"compose_world: wrote {out}, which fails: {err}", file=sys.stderr)
        return 1
    print(f"compose_world: wrote {out} ({steps} steps), and it holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
