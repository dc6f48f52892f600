#!/usr/bin/python3
"""Tests of compose_world.py: cutting input, reading replays, and composing a
real chain of the test rooms (rm_kit_demo's door leads to rm_playground,
whose door leads to rm_enemy_test).

    compose_world_test.py GEMLASH_BINARY
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose_world as cw  # noqa: E402

GEMLASH = None
REPLAYS = os.path.join(cw.SOURCE, "tests", "replays")


class CutInput(unittest.TestCase):
    def test_cuts_at_the_step_and_fills_past_the_end(self):
        lines = ["# walk", "10 right", "5 right jump  # up", "", "20 -"]
        cases = [
            (0, []),
            (4, ["# walk", "4 right"]),
            (10, ["# walk", "10 right"]),
            (12, ["# walk", "10 right", "2 right jump  # up"]),
            (35, lines),
            (40, lines + ["5 -"]),
        ]
        for steps, want in cases:
            with self.subTest(steps=steps):
                got = cw.cut_input(lines, steps)
                self.assertEqual(got, want)
                self.assertEqual(cw.input_steps(got), steps)


class ReadReplay(unittest.TestCase):
    def test_keeps_what_a_chain_needs(self):
        r = cw.RoomReplay(
            "x.replay",
            "# a fight\nroom rm_x   # the room\nseed 3\nset file 1\nfile saves.ini\n"
            "  [file1]\n  forest = 1\nend\ninput\n  5 right  # go\n3 -\nend\n"
            "expect visited rm_map\nexpect message a # b\n",
        )
        self.assertEqual(r.room, "rm_x")
        self.assertEqual(r.head, {"seed": "3"})
        self.assertEqual(r.sets, [("file", "1")])
        self.assertEqual(r.files, [("saves.ini", ["[file1]", "forest = 1"])])
        self.assertEqual(r.input, ["5 right  # go", "3 -"])
        self.assertEqual(r.expects, ["expect visited rm_map", "expect message a # b"])
        self.assertTrue(r.expects_next("rm_map"))
        self.assertFalse(r.expects_next("rm_y"))

    def test_faults_name_the_file(self):
        for text, says in [
            ("seed 1\n", "names no room"),
            ("room rm_x\ninput\n1 -\n", "no 'end'"),
            ("room rm_x\nsteer left\n", "x.replay:2: unknown line 'steer'"),
        ]:
            with self.subTest(text=text), self.assertRaises(cw.ChainError) as e:
                cw.RoomReplay("x.replay", text)
            self.assertIn(says, str(e.exception))

    def test_replays_that_disagree_on_the_run_are_refused(self):
        a = cw.RoomReplay("a.replay", "room rm_a\nseed 1\nset file 1\n")
        for text, says in [
            ("room rm_b\nseed 2\n", "its seed is not the first replay's"),
            ("room rm_b\nseed 1\nset file 2\n", "sets file to 2"),
        ]:
            b = cw.RoomReplay("b.replay", text)
            with self.subTest(text=text), self.assertRaises(cw.ChainError) as e:
                cw.head_lines(a, [a, b])
            self.assertIn(says, str(e.exception))


class WorldChain(unittest.TestCase):
    """The rooms in the room order, each with its own replay, from tiny files."""

    def chain(self, rooms, replays):
        with tempfile.TemporaryDirectory() as tmp:
            for room, order in rooms.items():
                with open(os.path.join(tmp, room + ".tmj"), "w") as f:
                    f.write('{"properties": [{"name": "order", "type": "int", "value": %d}]}'
                            % order)
            for name, text in replays.items():
                with open(os.path.join(tmp, name), "w") as f:
                    f.write(text)
            return [r.name for r in cw.world_chain("forest", tmp, tmp)]

    def test_the_room_order_with_each_rooms_own_replay(self):
        rooms = {"rm_forest_2": 1202, "rm_forest_10": 1210, "rm_forest_boss": 1299,
                 "rm_beach_3": 1103, "rm_desert_1": 1301}
        replays = {
            "b.replay": "room rm_forest_10\nexpect visited rm_forest_boss\n",
            "a.replay": "room rm_forest_2\nexpect room rm_forest_10\n",
            "forest_2_other_way.replay": "room rm_forest_2\nexpect visited rm_forest_10\n",
            "forest_2.replay": "room rm_forest_2\nexpect visited rm_forest_10\n",
            "fight.replay": "room rm_forest_boss\nexpect room rm_map\n",
            "death.replay": "room rm_forest_boss\nexpect global life = 0\n",
            "forest_world.replay": "room rm_forest_2\nexpect visited rm_forest_10\n",
        }
        self.assertEqual(self.chain(rooms, replays),
                         ["forest_2.replay", "b.replay", "fight.replay"])
        del replays["forest_2.replay"]
        with self.assertRaises(cw.ChainError) as e:
            self.chain(rooms, replays)  # two ways through rm_forest_2, neither its own
        self.assertIn("rm_forest_2: wants one replay that expects rm_forest_10", str(e.exception))

    def test_a_room_without_a_replay_to_the_next_is_named(self):
        with self.assertRaises(cw.ChainError) as e:
            self.chain({"rm_forest_1": 1201, "rm_forest_2": 1202},
                       {"one.replay": "room rm_forest_1\nexpect visited rm_forest_3\n",
                        "two.replay": "room rm_forest_2\nexpect room rm_map\n"})
        self.assertIn("rm_forest_1: wants one replay that expects rm_forest_2", str(e.exception))
        self.assertIn("the room's replays: one.replay", str(e.exception))


class ComposeRealRooms(unittest.TestCase):
    def setUp(self):
        self.runner = cw.Runner(GEMLASH, [])
        self.kit = cw.RoomReplay.read(os.path.join(REPLAYS, "kit_demo_door.replay"))
        self.playground = cw.RoomReplay.read(os.path.join(REPLAYS, "playground_door.replay"))

    def test_each_room_is_cut_where_the_next_is_built(self):
        text, steps = cw.compose([self.kit, self.playground], self.runner, ["test"])
        whole = cw.input_steps(self.kit.input) + cw.input_steps(self.playground.input)
        self.assertLess(steps, whole, "the kit demo's steps after its door are dropped")
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "chain.replay")
            with open(path, "w") as f:
                f.write(text)
            code, err, rooms = self.runner.run_file(path)
        self.assertEqual(code, 0, err)
        self.assertEqual([r for _, r in rooms], ["rm_kit_demo", "rm_playground", "rm_enemy_test"])
        # The kit demo's part of the input ends on the step the playground is built.
        lines = text.splitlines()
        playground = next(i for i, l in enumerate(lines) if l.startswith("# rm_playground"))
        kit_part = lines[lines.index("input") + 1 : playground]
        self.assertEqual(cw.input_steps(kit_part), rooms[1][0])
        self.assertIn("expect entered rm_kit_demo = 1", lines)
        self.assertIn("expect entered rm_enemy_test = 1", lines)
        self.assertIn("expect sound sd_door", lines)

    def test_a_chain_whose_door_leads_elsewhere_is_refused(self):
        with self.assertRaises(cw.ChainError) as e:
            cw.compose([self.playground, self.kit], self.runner, ["test"])
        self.assertEqual(e.exception.code, 1)
        self.assertIn("left for rm_enemy_test", str(e.exception))
        self.assertIn("instead of reaching rm_kit_demo", str(e.exception))


if __name__ == "__main__":
    GEMLASH = sys.argv.pop(1)
    unittest.main()
