#!/usr/bin/python3
"""Makes a room's sheet: its screens along its replay, three to a row.

    room_sheet.py tests/replays/forest_7.replay        # docs/levels/rm_forest_7.png
    room_sheet.py --out x.png --steps 20,240,600 tests/replays/forest_7.replay

The replay is played by the headless game. One screen is taken where the hero
enters the room (step 20, after the intro pose), then one wherever the camera
has moved half a screen's width or height from every screen taken so far,
and one at the last step before the door's wipe (or the run's end); of more
than six, the first, the last and four spread between them. A room the
camera never moves half a screen in (a boss's arena) is shown at six steps
spread over its run instead. `--steps` gives the steps by hand.

Every screen is checked before the sheet is written: the hero in view, no
screen nearly of one colour (blank or black), no two screens the same. Exit
0 when the sheet is written, 1 when a check fails (nothing written unless
--force), 2 on a faulty replay or a run that does not play. Uses only the
standard library (its own PNG reader and writer) and the game.
"""

import argparse
import concurrent.futures
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose_world as cw  # noqa: E402

COLUMNS = 3
MOST = 6  # screens on a sheet: three by two
FIRST_STEP = 20  # the hero stands after the intro pose
FRAME = 2  # px of ink round each screen
# A screen is new ground half a screen's width or height from each one taken.
NEW_GROUND = 0.5
SAMPLE_EVERY = 8  # steps between looks at the camera while choosing
HERO = "obj_player"
HERO_MARGIN = 20  # px; the hero's origin is his middle, 12 px below his head
# What draws a wipe or a fade to black over the room.
WIPES = ("sys_transition", "sys_map_transition", "sys_ending_transition", "obj_fade",
         "obj_custom_room_transition", "obj_game_over_transition")
# A screen whose commonest colour covers more than this is blank or black.
MOST_OF_ONE_COLOUR = 0.9


class SheetError(Exception):
    """Exit code 1 for a check that fails, 2 for faulty data or a failed run."""

    def __init__(self, message, code=2):
        super().__init__(message)
        self.code = code


# ---------------------------------------------------------------- PNG


def _chunks(data, path):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SheetError(f"{path}: not a PNG file")
    pos = 8
    while pos + 8 <= len(data):
        (n,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        yield kind, data[pos + 8 : pos + 8 + n]
        pos += 12 + n


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows): rows of RGB bytes, from an 8-bit RGB, RGBA or
    palette PNG without interlacing (alpha dropped)."""
    with open(path, "rb") as f:
        data = f.read()
    header, idat, palette = None, b"", None
    for kind, body in _chunks(data, path):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise SheetError(f"{path}: a PNG without a header")
    w, h, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 3: 1}.get(colour)
    if depth != 8 or channels is None or interlace or (colour == 3 and not palette):
        raise SheetError(f"{path}: only 8-bit RGB, RGBA or palette PNGs without interlacing")
    raw = zlib.decompress(idat)
    stride = w * channels
    if len(raw) < h * (stride + 1):
        raise SheetError(f"{path}: the image data is short")
    rows, prev = [], bytearray(stride)
    for y in range(h):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for x in range(channels, stride):
                line[x] = (line[x] + line[x - channels]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                corner = prev[x - channels] if x >= channels else 0
                line[x] = (line[x] + _paeth(left, prev[x], corner)) & 255
        elif kind != 0:
            raise SheetError(f"{path}: row {y} has an unknown filter {kind}")
        prev = line
        if colour == 3:
            rgb = bytearray()
            for i in line:
                rgb += palette[3 * i : 3 * i + 3]
        elif colour == 6:
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
        else:
            rgb = line
        rows.append(bytes(rgb))
    return w, h, rows


def write_png(path, w, h, rows):
    """An 8-bit PNG of RGB rows: with a palette when the picture has at most
    256 colours (the game's art is drawn from a small palette), RGB otherwise."""
    colours = {}
    for row in rows:
        for x in range(0, len(row), 3):
            colours.setdefault(row[x : x + 3], len(colours))
            if len(colours) > 256:
                break
    chunks = []
    if len(colours) <= 256:
        header = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        chunks.append((b"PLTE", b"".join(colours)))
        lines = [bytes(colours[r[x : x + 3]] for x in range(0, len(r), 3)) for r in rows]
    else:
        header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
        lines = rows
    data = zlib.compress(b"".join(b"\0" + line for line in lines), 9)
    chunks = [(b"IHDR", header)] + chunks + [(b"IDAT", data), (b"IEND", b"")]
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        for kind, body in chunks:
            f.write(struct.pack(">I", len(body)) + kind + body)
            f.write(struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def ink(palette_path):
    """The palette's darkest colour, `ink`, which frames the screens."""
    with open(palette_path) as f:
        for line in f:
            parts = line.split()  # key, colour, name
            if len(parts) >= 3 and parts[2] == "ink" and parts[1].startswith("#"):
                return bytes.fromhex(parts[1][1:7])
    raise SheetError(f"{palette_path}: no colour named ink")


def compose(screens, frame_colour, columns=COLUMNS):
    """The sheet of (w, h, rows) screens, `columns` to a row, each framed by
    FRAME px of frame_colour; the cells of a short last row stay that colour.
    Returns (width, height, rows)."""
    cw_ = max(s[0] for s in screens) + 2 * FRAME
    ch = max(s[1] for s in screens) + 2 * FRAME
    cols = min(columns, len(screens))
    nrows = -(-len(screens) // cols)
    width, height = cols * cw_, nrows * ch
    sheet = [bytearray(frame_colour * width) for _ in range(height)]
    for i, (w, h, rows) in enumerate(screens):
        left = (i % cols) * cw_ + FRAME
        top = (i // cols) * ch + FRAME
        for y in range(h):
            sheet[top + y][3 * left : 3 * (left + w)] = rows[y]
    return width, height, [bytes(r) for r in sheet]


# ---------------------------------------------------------------- choosing


def apart(a, b, view_w, view_h):
    """How far apart two camera positions (step, x, y) are, in screens: the
    larger of the moves across (in widths) and down (in heights)."""
    return max(abs(a[1] - b[1]) / view_w, abs(a[2] - b[2]) / view_h)


def choose_steps(views, view_w, view_h, most=MOST):
    """The steps to show, from the camera's (step, x, y) in step order: the
    first, each that is half a screen or more from every one taken so far
    (new ground along the route), and the last, which takes the place of the
    one before when it is within a quarter of a screen of it. A camera that
    never moves half a screen gives `most` steps spread over the run."""
    if not views:
        return []
    taken = [views[0]]
    for v in views[1:]:
        if all(apart(v, t, view_w, view_h) >= NEW_GROUND for t in taken):
            taken.append(v)
    end = views[-1]
    if len(taken) == 1:
        return spread(views[0][0], end[0], most)
    if end[0] != taken[-1][0]:
        if apart(end, taken[-1], view_w, view_h) < NEW_GROUND / 2:
            taken[-1] = end
        else:
            taken.append(end)
    return thin([v[0] for v in taken], most)


def spread(first, last, n):
    """n steps from first to last, evenly apart (fewer when the run is short)."""
    if n <= 1 or last <= first:
        return [last]
    return sorted({first + round(i * (last - first) / (n - 1)) for i in range(n)})


def thin(steps, most):
    """At most `most` of the steps: the first, the last and evenly between."""
    if len(steps) <= most:
        return steps
    picks = spread(0, len(steps) - 1, most)
    return [steps[i] for i in picks]


# ---------------------------------------------------------------- running


class Game:
    """Plays a replay's head and input for a number of steps in the headless
    game, without its expectations."""

    def __init__(self, gemlash, rooms, replay, jobs):
        self.gemlash = gemlash
        self.rooms = rooms
        self.replay = replay
        self.jobs = jobs
        self.head = [
            "hands right" if line == "hands both" else line  # one run, the right hand's
            for line in cw.head_lines(replay, [replay])
        ]

    def _replay_text(self, steps):
        return cw.replay_text([], self.head, self.replay.input, [], steps)

    def run(self, steps, screenshot=None, room_log=False):
        """The dump of the game's state after `steps` steps (and the rooms
        built, with room_log), writing the last frame to `screenshot`."""
        with tempfile.TemporaryDirectory(prefix="room-sheet-") as tmp:
            path = os.path.join(tmp, "run.replay")
            with open(path, "w") as f:
                f.write(self._replay_text(steps))
            dump = os.path.join(tmp, "dump.json")
            log = os.path.join(tmp, "rooms.txt")
            cmd = [self.gemlash, "--replay", path, "--rooms", self.rooms, "--dump", dump]
            if screenshot:
                cmd += ["--screenshot", screenshot]
            if room_log:
                cmd += ["--room-log", log]
            try:
                p = subprocess.run(cmd, capture_output=True, text=True)
            except OSError as e:
                raise SheetError(f"{self.gemlash}: cannot run the game ({e})")
            if p.returncode != 0 or not os.path.exists(dump):
                raise SheetError(f"{self.replay.name}: the run of {steps} steps fails: "
                                 f"{p.stderr.strip() or p.returncode}")
            with open(dump) as f:
                state = json.load(f)
            if room_log:
                with open(log) as f:
                    state["rooms_built"] = [(int(s), r) for s, r in (l.split() for l in f)]
            return state

    def run_all(self, steps, shots_dir=None):
        """{step: dump} for every step, the runs side by side; with shots_dir,
        each run's last frame is saved as shots_dir/<step>.png."""

        def one(s):
            shot = os.path.join(shots_dir, f"{s}.png") if shots_dir else None
            return s, self.run(s, shot)

        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            return dict(pool.map(one, steps))


def last_step_in_room(game, total):
    """The last step the run spends in its first room, as first built: the
    step before the next room (or the same one again) is built."""
    state = game.run(total, room_log=True)
    built = [s for s, _ in state["rooms_built"] if s > 0]
    return (built[0] - 1 if built else state["step"]), state


def in_play(state, room):
    """The room on screen, without a door's or a death's wipe over it."""
    return state["room"] == room and not any(i["kind"] in WIPES for i in state["instances"])


def hero_in_view(state):
    """The hero well inside the screen, HERO_MARGIN px from its edges, not
    cut off at one."""
    v = state["view"]
    for i in state["instances"]:
        if i["kind"] == HERO:
            m = HERO_MARGIN
            return (v["x"] + m <= i["x"] <= v["x"] + v["width"] - m
                    and v["y"] + m <= i["y"] <= v["y"] + v["height"] - m)
    return False


def faults(shots, states, room):
    """What is wrong with the screens: {step: (w, h, rows)} with their dumps."""
    found = []
    seen = {}
    for step, (w, h, rows) in shots.items():
        state = states[step]
        if state["room"] != room:
            found.append(f"step {step}: the game is in {state['room']}, not {room}")
        elif not in_play(state, room):
            found.append(f"step {step}: a wipe is over the screen")
        if not hero_in_view(state):
            found.append(f"step {step}: the hero is not well in view")
        counts = {}
        for row in rows:
            for x in range(0, len(row), 3):
                c = row[x : x + 3]
                counts[c] = counts.get(c, 0) + 1
        common = max(counts.values()) / (w * h)
        if common > MOST_OF_ONE_COLOUR:
            found.append(f"step {step}: {common:.0%} of the screen is one colour (blank or black)")
        key = b"".join(rows)
        if key in seen:
            found.append(f"steps {seen[key]} and {step}: the same screen twice")
        seen.setdefault(key, step)
    return found


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("replay", help="the room's replay (tests/replays/...)")
    ap.add_argument("--out", help="the sheet (default docs/levels/<room>.png)")
    ap.add_argument("--steps", help="the steps to show, by hand: 20,300,640")
    ap.add_argument("--most", type=int, default=MOST, help="screens at most (default 6)")
    ap.add_argument("--force", action="store_true", help="write the sheet even if a check fails")
    build = os.path.join(cw.SOURCE, "build")
    ap.add_argument("--gemlash", default=os.path.join(build, "gemlash"))
    ap.add_argument("--rooms", default=os.path.join(cw.SOURCE, "rooms"))
    ap.add_argument("--palette", default=os.path.join(cw.SOURCE, "assets", "palette.txt"))
    ap.add_argument("-j", "--jobs", type=int, default=6, help="games run side by side")
    a = ap.parse_args(argv)
    if a.most < 1 or a.jobs < 1:
        ap.error("--most and --jobs take a whole number from 1")
    try:
        replay = cw.RoomReplay.read(a.replay)
        game = Game(a.gemlash, a.rooms, replay, a.jobs)
        total = replay.steps if replay.steps is not None else cw.input_steps(replay.input)
        last, end_state = last_step_in_room(game, max(total, 1))
        room = end_state["rooms_built"][0][1] if end_state["rooms_built"] else replay.room
        if a.steps:
            try:
                steps = sorted({int(s) for s in a.steps.split(",")})
            except ValueError:
                raise SheetError(f"--steps takes whole numbers with commas, not {a.steps}")
            if steps[0] < 1:
                raise SheetError("--steps: the first step is 1")
        else:
            first = min(FIRST_STEP, last)
            looks = sorted(set(range(first, last, SAMPLE_EVERY)) | {last})
            states = game.run_all(looks)
            views = [
                (s, states[s]["view"]["x"], states[s]["view"]["y"])
                for s in looks
                if in_play(states[s], room) and hero_in_view(states[s])
            ]
            if not views:
                raise SheetError(f"{replay.name}: no step of the run shows {room} in play")
            v = states[views[0][0]]["view"]
            steps = choose_steps(views, v["width"], v["height"], a.most)
        with tempfile.TemporaryDirectory(prefix="room-sheet-") as tmp:
            states = game.run_all(steps, tmp)
            shots = {s: read_png(os.path.join(tmp, f"{s}.png")) for s in steps}
        found = faults(shots, states, room)
        for f in found:
            print(f"room_sheet: {replay.name}: {f}", file=sys.stderr)
        if found and not a.force:
            raise SheetError(f"{replay.name}: no sheet written (--force writes it anyway)", 1)
        out = a.out or os.path.join(cw.SOURCE, "docs", "levels", f"{room}.png")
        w, h, rows = compose([shots[s] for s in steps], ink(a.palette))
        write_png(out, w, h, rows)
    except (SheetError, cw.ChainError) as e:
        print(f"room_sheet: {e}", file=sys.stderr)
        return e.code
    except OSError as e:
        print(f"room_sheet: {e}", file=sys.stderr)
        return 2
    print(f"room_sheet: wrote {out} ({w} x {h}): {room} at steps "
          + ", ".join(map(str, steps)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
