#!/usr/bin/python3
"""Tests of room_sheet.py: which steps a camera's way gives, the PNG reader
and writer, and sheets of a real room (rm_kit_demo, whose door leads to
rm_playground at step 661 of kit_demo_door.replay).

    room_sheet_test.py GEMLASH_BINARY
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_sheet as rs  # noqa: E402

GEMLASH = None
KIT_DEMO = os.path.join(rs.cw.SOURCE, "tests", "replays", "kit_demo_door.replay")
W, H = 384, 216


def walk(points, every=8):
    """A camera's (step, x, y) every `every` steps, moving evenly from each
    (step, x, y) point to the next."""
    out = []
    for (s0, x0, y0), (s1, x1, y1) in zip(points, points[1:]):
        for s in range(s0, s1, every):
            f = (s - s0) / (s1 - s0)
            out.append((s, round(x0 + f * (x1 - x0)), round(y0 + f * (y1 - y0))))
    out.append(points[-1])
    return out


class ChooseSteps(unittest.TestCase):
    def test_the_steps_along_a_camera_way(self):
        cases = [
            # Right along the ground, 2 px a step: every half screen (192 px
            # in 96 steps), and the end, half a screen past the last.
            ("across", [(20, 0, 0), (500, 960, 0)], [20, 116, 212, 308, 404, 500]),
            # Up a climb, 11.4 px a look: half a screen's height (108 px) in
            # ten looks, and the end 57 px (over a quarter screen) past the last.
            ("up", [(20, 0, 400), (300, 0, 0)], [20, 100, 180, 260, 300]),
            # An end within a quarter screen of the last one taken takes its place.
            ("short end", [(20, 0, 0), (150, 250, 0)], [20, 150]),
            # Out and back: the way back shows nothing new, but the end is shown.
            ("out and back", [(20, 0, 0), (116, 192, 0), (212, 0, 0)], [20, 116, 212]),
            # A long room: six, with the first and the last.
            ("long", [(20, 0, 0), (1940, 3840, 0)], [20, 404, 788, 1172, 1556, 1940]),
            # An arena the camera stays in: six steps spread over the run.
            ("arena", [(20, 0, 0), (30, 40, 10), (520, 0, 0)], [20, 120, 220, 320, 420, 520]),
        ]
        for name, points, want in cases:
            with self.subTest(name):
                self.assertEqual(rs.choose_steps(walk(points), W, H), want)

    def test_a_very_short_run_gives_what_it_has(self):
        self.assertEqual(rs.choose_steps([(20, 0, 0)], W, H), [20])
        self.assertEqual(rs.choose_steps([(20, 0, 0), (22, 0, 0)], W, H), [20, 21, 22])
        self.assertEqual(rs.choose_steps([], W, H), [])


class Png(unittest.TestCase):
    def test_pictures_come_back_as_written(self):
        few = [bytes([x * 40, y * 40, 7]) for y in range(4) for x in range(6)]
        many = [bytes([x, y, 9]) for y in range(16) for x in range(24)]
        cases = [("palette", 6, 4, few), ("rgb", 24, 16, many)]
        for name, w, h, pixels in cases:
            rows = [b"".join(pixels[y * w : (y + 1) * w]) for y in range(h)]
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "p.png")
                rs.write_png(path, w, h, rows)
                self.assertEqual(rs.read_png(path), (w, h, rows))

    def test_a_file_that_is_no_png_is_named(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "x.png")
            with open(path, "wb") as f:
                f.write(b"GIF89a")
            with self.assertRaises(rs.SheetError) as e:
                rs.read_png(path)
            self.assertIn("x.png: not a PNG file", str(e.exception))

    def test_screens_are_framed_three_to_a_row(self):
        red, blue, ink = b"\xff\0\0", b"\0\0\xff", b"\x14\x0c\x1c"
        screens = [(2, 1, [red * 2])] * 3 + [(2, 1, [blue * 2])]
        w, h, rows = rs.compose(screens, ink)
        self.assertEqual((w, h), (3 * (2 + 4), 2 * (1 + 4)))
        self.assertEqual(rows[2][3 * 2 : 3 * 4], red * 2)  # first screen
        self.assertEqual(rows[7][3 * 2 : 3 * 4], blue * 2)  # fourth, next row
        self.assertEqual(rows[7][3 * 8 : 3 * 10], ink * 2)  # an empty cell


class RealRoom(unittest.TestCase):
    def sheet(self, *args):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "sheet.png")
            said = io.StringIO()
            with contextlib.redirect_stdout(said), contextlib.redirect_stderr(said):
                code = rs.main(["--gemlash", GEMLASH, "--out", out, *args, KIT_DEMO])
            picture = rs.read_png(out) if os.path.exists(out) else None
            return code, said.getvalue(), picture

    def test_the_steps_chosen_make_a_sheet_of_their_screens(self):
        code, said, picture = self.sheet()
        self.assertEqual(code, 0, said)
        steps = [int(s) for s in said.split("at steps ")[1].split(", ")]
        self.assertEqual(steps[0], 20)
        self.assertLess(steps[-1], 661, "the last screen is before the door's wipe")
        w, h, _ = picture
        columns = min(3, len(steps))
        self.assertEqual((w, h), (columns * 388, -(-len(steps) // 3) * 220))

    def test_steps_by_hand(self):
        code, said, picture = self.sheet("--steps", "300,20")
        self.assertEqual(code, 0, said)
        self.assertIn("rm_kit_demo at steps 20, 300", said)
        w, h, rows = picture
        self.assertEqual((w, h), (2 * 388, 220))
        self.assertEqual(rows[0][:6], rs.ink(os.path.join(rs.cw.SOURCE, "assets", "palette.txt")) * 2)

    def test_screens_that_show_no_room_write_nothing(self):
        cases = [
            ("655", ["step 655: a wipe is over the screen"]),
            ("700", ["step 700: the game is in rm_playground, not rm_kit_demo"]),
        ]
        for steps, says in cases:
            with self.subTest(steps):
                code, said, picture = self.sheet("--steps", steps)
                self.assertEqual(code, 1, said)
                for s in says:
                    self.assertIn(s, said)
                self.assertIsNone(picture)


if __name__ == "__main__":
    GEMLASH = sys.argv.pop(1)
    unittest.main()
