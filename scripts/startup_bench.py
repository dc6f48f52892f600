#!/usr/bin/env python3
"""Start-up cost of the window game beside a minimal SDL2 program.

    xvfb-run -a -s "-screen 0 1366x768x24" python3 scripts/startup_bench.py [BUILD_DIR] [WxH]

Each program is launched five times in turn (interleaved, so a busy moment of
the machine hits all of them alike). For each launch: the time from starting
the process to its first frame on screen (the "[debug] first frame presented"
line both programs write), then, 10 s after the start, its resident memory
and its number of threads. Prints the medians, one row per program, as a
Markdown table for docs/PERFORMANCE.md.

WxH is the minimal program's window, by default 1152 x 648, the game's window
on a 1366 x 768 screen; give the game's window size for other screens (1536 x
864 on 1920 x 1080), since the window's own pixels are part of the memory.
"""
import os
import select
import statistics
import subprocess
import sys
import time

RUNS = 5
SETTLE_SECONDS = 10
FIRST_FRAME = b"first frame presented"


def programs(build, window):
    game = os.path.join(build, "gemlash")
    room = ["--room", "rm_playground"]
    return [
        ("minimal SDL2 program (software renderer, %s window)" % window,
         [os.path.join(build, "bench", "gemlash_minimal_sdl"), window]),
        ("gemlash --renderer software", [game, "--renderer", "software"] + room),
        ("gemlash (automatic renderer choice)", [game, "--renderer", "auto"] + room),
    ]


def status_field(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split()[1]
    return "0"


def launch(cmd):
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    start = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    seen, buf = None, b""
    while seen is None and time.monotonic() - start < SETTLE_SECONDS:
        ready, _, _ = select.select([p.stderr], [], [], 0.5)
        if not ready:
            if p.poll() is not None:
                break
            continue
        chunk = os.read(p.stderr.fileno(), 4096)
        if not chunk:
            break
        buf += chunk
        if FIRST_FRAME in buf:
            seen = time.monotonic() - start
    # Keep draining the pipe so the program never blocks on it.
    while time.monotonic() - start < SETTLE_SECONDS:
        ready, _, _ = select.select([p.stderr], [], [], 0.2)
        if ready and not os.read(p.stderr.fileno(), 4096):
            break
    alive = p.poll() is None
    rss_kb = int(status_field(p.pid, "VmRSS")) if alive else 0
    threads = int(status_field(p.pid, "Threads")) if alive else 0
    p.terminate()
    try:
        p.wait(5)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    if seen is None or not alive:
        sys.exit("%s: no first frame (stderr: %s)" % (" ".join(cmd), buf.decode(errors="replace")))
    return seen * 1000, rss_kb / 1024, threads


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    window = argv[2] if len(argv) > 2 else "1152x648"
    if not os.environ.get("DISPLAY"):
        sys.exit("run under xvfb-run (or another X display)")
    rows = programs(build, window)
    results = {name: [] for name, _ in rows}
    for _ in range(RUNS):
        for name, cmd in rows:
            results[name].append(launch(cmd))
    print("| program | launch to first frame | resident memory at 10 s | threads |")
    print("|---|---|---|---|")
    for name, _ in rows:
        ms = statistics.median(r[0] for r in results[name])
        mb = statistics.median(r[1] for r in results[name])
        th = statistics.median(r[2] for r in results[name])
        print("| %s | %.0f ms | %.1f MB | %d |" % (name, ms, mb, th))


if __name__ == "__main__":
    main(sys.argv)
