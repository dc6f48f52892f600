#!/usr/bin/python3
"""The web version in a real browser: Debian's Chromium, headless, driven by
Selenium, on a page served from this machine.

  0. without a touch screen the page starts the keyboard build, and a key
     leads on from the title;
  1. with one, the page starts the touch build (the browser reports a touch screen) and
     draws the title screen into its canvas (read back pixel by pixel);
  2. taps lead through the title into a level;
  3. a few seconds of play on the on-screen buttons move the hero, and the
     on-screen pause button pauses and resumes; turned upright, the page
     asks to turn and the game pauses;
  4. the save slot and the options survive a reload of the page.

Usage: browser_test.py SITE_DIR   (build-web/site of scripts/build-web.sh)
Exit code 0 when everything held, 1 naming what did not, 2 when the browser
or the site is missing.
"""
import functools
import http.server
import json
import os
import sys
import threading
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    print("browser test: python3-selenium is missing (scripts/install-deps.sh --web)")
    sys.exit(2)

CHROMIUM, DRIVER = "/usr/bin/chromium", "/usr/bin/chromedriver"
WINDOW = (1152, 648)


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print("ok:", what)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def handle(self):
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass  # a reload drops the downloads under way


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    def __init__(self, url, touch=True):
        opts = webdriver.ChromeOptions()
        opts.binary_location = CHROMIUM
        for a in ("--headless=new", "--no-sandbox", "--window-size=%d,%d" % WINDOW):
            opts.add_argument(a)
        self.url = url
        self.driver = webdriver.Chrome(service=Service(DRIVER), options=opts)
        if touch:
            self.touch_screen()
        self.driver.get(url)

    def touch_screen(self):
        """A touch screen, as a phone's browser reports it."""
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})

    def load(self, query):
        self.driver.get(self.url + query)

    def reopen(self):
        """Closes the page and opens the game again in a new tab of the same
        browser, which keeps only what the page stored. (A page loaded in the
        same tab after a touch of two fingers would get mouse events for its
        touches from the emulated touch screen.)"""
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        fresh = self.driver.current_window_handle
        self.driver.switch_to.window(old)
        self.driver.close()
        self.driver.switch_to.window(fresh)
        self.touch_screen()
        self.driver.get(self.url)

    def close(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        text = self.js("return window.Module && Module.gemlashRunning"
                       " ? Module.UTF8ToString(Module._gemlash_dump()) : ''")
        return json.loads(text) if text else None

    def wait(self, what, test, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            s = self.state()
            if s and test(s):
                return s
            time.sleep(0.2)
        raise Failed("timed out waiting for " + what)

    def to_page(self, s, gx, gy):
        """A GUI point as a page point: the game letterboxes its picture in the
        canvas by a whole factor, and the GUI layer covers the same picture."""
        cw, ch = self.js("return [Module.canvas.clientWidth, Module.canvas.clientHeight]")
        vw, vh = round(s["view"]["width"]), round(s["view"]["height"])
        factor = max(1, min(cw // vw, ch // vh))
        left, top = (cw - vw * factor) // 2, (ch - vh * factor) // 2
        return (left + gx * vw * factor / s["gui"]["width"],
                top + gy * vh * factor / s["gui"]["height"])

    def touch(self, s, points, hold=0.1):
        """Fingers down at the GUI points together, held, then lifted: real
        touch events, dispatched by the browser's own input pipeline."""
        fingers = []
        for n, (gx, gy) in enumerate(points):
            px, py = self.to_page(s, gx, gy)
            fingers.append({"x": px, "y": py, "id": n})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": fingers})
        time.sleep(hold)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    def canvas_pixels(self):
        """The canvas as the page shows it: width, height, RGBA bytes."""
        return self.js("""
            const c = Module.canvas, d = c.getContext('2d').getImageData(0, 0, c.width, c.height);
            return [c.width, c.height, Array.from(d.data)];""")


def first(s, kind):
    for i in s["instances"]:
        if i["kind"] == kind:
            return i
    return None


def title_is_drawn(page, s):
    w, h, rgba = page.canvas_pixels()
    check(w > 0 and h > 0, "the canvas has a size (%dx%d)" % (w, h))
    colours = set()
    lit = 0
    for i in range(0, len(rgba), 4 * 7):  # every 7th pixel is plenty
        colours.add(tuple(rgba[i:i + 3]))
        lit += sum(rgba[i:i + 3]) > 60
    # The logo's letters run through the palette's ramps over the title's sky.
    check(len(colours) >= 12, "the title screen is drawn: %d colours" % len(colours))
    check(lit > len(rgba) // (4 * 7) // 2, "most of the canvas is lit, not black bars")


def room_to_page(s, x, y):
    """A room position (a level-select button) in GUI pixels."""
    v, g = s["view"], s["gui"]
    return ((x - v["x"]) * g["width"] / v["width"], (y - v["y"]) * g["height"] / v["height"])


def no_world_opens(page, s):
    """Taps the world the map's marker stands on, twice (select, enter); true
    when the map stays, as it does while this build holds no world's first room."""
    m = first(s, "obj_world_map")["fields"]
    if m["player_x"] < 0:
        return False
    for _ in range(2):
        page.touch(page.state(), [(m["player_x"], m["player_y"] - 6)])
        time.sleep(0.5)
    time.sleep(1.5)
    s2 = page.state()
    return s2["room"] == "rm_map" and not first(s2, "obj_custom_room_transition")


def into_a_level(page):
    """Taps through the title screen and whatever menus the build has until a
    level with the hero is running. Returns the level's state."""
    route = []
    end = time.time() + 150
    while time.time() < end:
        s = page.state()
        if s is None:
            time.sleep(0.2)
            continue
        if first(s, "obj_player") and first(s, "obj_virtual_jump"):
            print("route:", " -> ".join(route + [s["room"]]))
            return s
        room = s["room"]
        if not route or route[-1] != room:
            route.append(room)
        if room == "rm_map" and first(s, "obj_world_map") and no_world_opens(page, s):
            # No world is built yet: the level select's test rooms lead into a level.
            print("note: no world of this build opens from the map; on by the level select")
            page.load("?room=level_select")
            page.wait("the level select", lambda s: s["room"] == "level_select")
            continue
        if room == "level_select":
            for b in s["instances"]:
                if b["kind"] == "objLevelSelectButton" and b["fields"]["text"] == "test rooms":
                    page.touch(s, [room_to_page(s, b["x"], b["y"] + 10)])
                    time.sleep(0.6)
            continue
        # A touch menu button to tap, in the order a new player takes them.
        for kind in ("obj_mobilebutton_play", "obj_mobilebutton_fileselect",
                     "obj_mobilebutton_play1"):
            b = first(s, kind)
            if b and b.get("visible", True):
                page.touch(s, [(b["x"], b["y"])])
                time.sleep(0.6)
                break
        else:
            # The title screen, a cinematic or the map: a tap in the middle.
            page.touch(s, [(s["gui"]["width"] / 2, s["gui"]["height"] / 2)])
            time.sleep(0.6)
    raise Failed("no level was reached; the taps went " + " -> ".join(route))


def play(page, s):
    hero = first(s, "obj_player")
    start_x = hero["x"]
    right, jump = first(s, "obj_virtual_right"), first(s, "obj_virtual_jump")
    # The hero's height, watched from the page while the fingers play.
    page.js("""
        window.highest = 1e9;
        window.watch = setInterval(function () {
          const s = JSON.parse(Module.UTF8ToString(Module._gemlash_dump()));
          for (const i of s.instances)
            if (i.kind === 'obj_player') window.highest = Math.min(window.highest, i.y);
        }, 50);""")
    # Run right with the left thumb, then jump with the right while running.
    page.touch(s, [(right["x"], right["y"])], hold=1.0)
    page.touch(s, [(right["x"], right["y"]), (jump["x"], jump["y"])], hold=0.4)
    page.touch(s, [(right["x"], right["y"])], hold=0.6)
    page.js("clearInterval(window.watch)")
    check(page.js("return window.highest") < hero["y"] - 24,
          "the on-screen jump button jumped (%g above the ground)"
          % (hero["y"] - page.js("return window.highest")))
    s2 = page.state()
    hero2 = first(s2, "obj_player")
    check(hero2 is not None, "the hero is still there after the run")
    check(hero2["x"] > start_x + 60,
          "the on-screen right button ran the hero right (%g -> %g)" % (start_x, hero2["x"]))
    check(first(s2, "obj_virtual_jump")["fields"]["fade_alpha"] > 0.1,
          "the on-screen buttons are shown while touched")


def read_saved(page, name):
    return page.js("""
        try { return Module.FS.readFile('/gemlash/' + arguments[0], {encoding: 'utf8'}); }
        catch (e) { return null; }""", name)


def pause_and_resume(page, s):
    """The on-screen pause button pauses the game and, pressed again, resumes
    it; resuming writes the options."""
    button = first(s, "obj_virtual_pause")
    stored = page.js("return Module.gemlashStored || 0")
    page.touch(s, [(button["x"], button["y"])])
    paused = page.wait("the pause", lambda s: s["globals"]["pause"] == 1, 5)
    check(first(paused, "obj_pause_menu_mobile") is not None,
          "the on-screen pause button opened the touch pause menu")
    page.touch(paused, [(button["x"], button["y"])])
    page.wait("the game to resume", lambda s: s["globals"]["pause"] == 0, 5)
    print("ok: the same button resumed the game")
    end = time.time() + 10
    while time.time() < end and page.js("return Module.gemlashStored || 0") <= stored:
        time.sleep(0.1)
    check(page.js("return Module.gemlashStored || 0") > stored and read_saved(page, "options.ini"),
          "resuming wrote options.ini and it was copied to IndexedDB")


def turned_upright(page, s):
    """A phone turned upright covers the game with a notice and pauses it."""
    def screen(width, height, orientation, angle):
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True,
            "screenOrientation": {"type": orientation, "angle": angle}})
    screen(WINDOW[1], WINDOW[0], "portraitPrimary", 0)
    paused = page.wait("the pause", lambda s: s["globals"]["pause"] == 1, 5)
    check(page.js("return getComputedStyle(document.getElementById('turn')).display") == "block",
          "a phone turned upright is asked to turn, and the game pauses")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    time.sleep(0.5)
    button = first(paused, "obj_virtual_pause")
    page.touch(page.state(), [(button["x"], button["y"])])
    page.wait("the game to resume", lambda s: s["globals"]["pause"] == 0, 5)
    check(page.js("return getComputedStyle(document.getElementById('turn')).display") == "none",
          "turned back, the notice goes and the pause button resumes")


def saves_survive_a_reload(page):
    """The slot the way in made (a new game's intro marks it) and the options
    are read back from IndexedDB after a reload, and the file select shows
    the slot played."""
    slot, options = read_saved(page, "saves.ini"), read_saved(page, "options.ini")
    check(slot is not None and "[file1]" in slot and "intro" in slot,
          "the way in saved slot 1 (%r)" % slot)
    page.reopen()
    page.wait("the title screen after the reload", lambda s: s["room"] == "rm_title_screen")
    check(read_saved(page, "saves.ini") == slot, "saves.ini came back after the reload")
    check(read_saved(page, "options.ini") == options, "options.ini came back after the reload")
    end = time.time() + 60
    while time.time() < end:
        s = page.state()
        menu = first(s, "obj_fileselect_menu_mobile")
        if menu:
            check(menu["fields"]["file_1_intro_cutscene"] == 1,
                  "the file select shows slot 1 played, not a new game")
            return
        b = first(s, "obj_mobilebutton_play")
        page.touch(s, [(b["x"], b["y"])] if b and b.get("visible", True)
                   else [(s["gui"]["width"] / 2, s["gui"]["height"] / 2)])
        time.sleep(0.6)
    raise Failed("the file select was not reached after the reload")


def keyboard_without_a_touch_screen(url):
    """A browser without a touch screen gets the keyboard build, and a key
    leads on from the title screen."""
    page = Page(url, touch=False)
    try:
        s = page.wait("the title screen", lambda s: s["room"] == "rm_title_screen")
        check(s["globals"]["mobile"] == 0, "no touch screen: the keyboard build")
        time.sleep(0.5)
        check(page.js("return Module.SDL2.audioContext.state") == "suspended",
              "no sound before the first key")
        page.driver.find_element("id", "canvas").send_keys("z")
        page.wait("the title menu", lambda s: first(s, "obj_title_screen")["fields"]["canProceed"] == 0, 5)
        print("ok: a key press leads on from the title screen")
        check(page.js("return Module.SDL2.audioContext.state") == "running",
              "the first key started the sound")
    finally:
        page.close()


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print("usage: browser_test.py SITE_DIR (with index.html: scripts/build-web.sh)")
        return 2
    for path in (CHROMIUM, DRIVER):
        if not os.path.exists(path):
            print("browser test: %s is missing (scripts/install-deps.sh --web)" % path)
            return 2
    server = serve(sys.argv[1])
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    started = time.time()
    try:
        keyboard_without_a_touch_screen(url)
    except Failed as f:
        print("FAILED:", f)
        return 1
    page = Page(url)
    try:
        s = page.wait("the title screen", lambda s: s["room"] == "rm_title_screen")
        check(s["globals"]["mobile"] == 1, "a touch screen starts the touch build")
        time.sleep(1)  # the prompt and the logo settle
        title_is_drawn(page, s)
        check(page.js("return Module.SDL2.audioContext.state") == "suspended",
              "no sound before the player has touched the page")
        level = into_a_level(page)
        check(page.js("return Module.SDL2.audioContext.state") == "running",
              "the first touch started the sound")
        play(page, level)
        pause_and_resume(page, page.state())
        turned_upright(page, page.state())
        saves_survive_a_reload(page)
    except Failed as f:
        print("FAILED:", f)
        for e in page.driver.get_log("browser")[-20:]:
            print("  browser:", e["level"], e["message"][:200])
        return 1
    finally:
        page.close()
        server.shutdown()
    print("browser test passed in %.0f s" % (time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
