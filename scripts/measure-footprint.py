#!/usr/bin/env python3
"""Start-up and idle figures of the three titles, for two build folders side by side in one run.

usage: scripts/measure-footprint.py BEFORE_BUILD AFTER_BUILD [--runs N] [--idle-seconds S] [--display]
                                    [--headless-minutes M ...]

BEFORE_BUILD is any build folder with the three programs in bin/ (for example build/release, which
scripts/play.sh makes). AFTER_BUILD must be a Release build with the benchmarks, as the README's benchmark
commands make it:
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTITLES_BENCH=ON -DBUILD_TESTING=OFF
  cmake --build build/bench
The demo discs come from AFTER_BUILD's make_demo_* programs; the probe (bench/libfootprint_probe.so) and the
yardstick (bench/plain_sdl_window) from AFTER_BUILD.
Figures per title and build:
  --help       shared objects loaded, peak resident memory, time to exit
  first frame  shared objects, peak resident memory, time from launch to the first SDL_RenderPresent, and the
               same time of a plain SDL2 program opening a window (medians of interleaved runs)
  idle         user+system CPU seconds of a run left alone for S seconds, start-up included
  headless     peak resident memory of headless runs of M virtual minutes (with --headless-minutes)
SDL's dummy drivers are used unless --display is given (then the X server of $DISPLAY). Every run has an
instance scope of its own, so that a copy of a title a person has open does not stop the measured one; a row
with no figures is followed by what its runs said.
"""
import argparse
import contextlib
import itertools
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TITLES = ["lumora", "pebbrin", "vorrit"]


def demo_arguments(title, demo):
    data = os.path.join(demo, "data" if title == "lumora" else "disc")
    return ["--disc", os.path.join(demo, "disc"), "--data", data, "--config-dir", os.path.join(demo, "config")]


def environment(display):
    env = dict(os.environ)
    if not display:
        env.update({"SDL_VIDEODRIVER": "dummy", "DISPLAY": env.get("DISPLAY") or ":99"})
    env["SDL_AUDIODRIVER"] = "dummy"
    return env


@contextlib.contextmanager
def own_instance(env):
    """`env` for one run of its own: the titles' single-instance names are held per scope (TITLES_INSTANCE_SCOPE,
    as the tests set it), so a run never meets a copy a person has open, nor another measured run. The run's
    runtime folder, with whatever the run left in it, goes when the run is over."""
    runtime = tempfile.mkdtemp(prefix="footprint-runtime-")
    try:
        yield dict(env, TITLES_INSTANCE_SCOPE=f"footprint-{os.getpid()}-{next(RUN_NUMBERS)}",
                   XDG_RUNTIME_DIR=runtime)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


RUN_NUMBERS = itertools.count()


def last_words(stderr):
    """The last line a run wrote on stderr, to say why it gave no figures."""
    lines = [line for line in stderr.decode(errors="replace").splitlines() if line.strip()]
    return lines[-1] if lines else "nothing on stderr"


def probe_run(command, env, probe, why_not, timeout=60):
    """One launch under the probe: (what, ms, peak KiB, shared objects), or None with the reason added to
    `why_not`."""
    with tempfile.NamedTemporaryFile("r", suffix=".probe") as out, own_instance(env) as run_env:
        run_env.update({"LD_PRELOAD": probe, "FOOTPRINT_OUT": out.name, "FOOTPRINT_T0_NS": str(time.time_ns())})
        try:
            done = subprocess.run(command, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=timeout)
            reason = f"exit code {done.returncode}: {last_words(done.stderr)}"
        except subprocess.TimeoutExpired:
            reason = f"no frame within {timeout} s"
        lines = out.read().split()
    if len(lines) < 4:
        why_not.add(reason)
        return None
    return lines[0], float(lines[1]), int(lines[2]), int(lines[3])


def timed(command, env, interrupt_after=None):
    """(user+system CPU seconds, peak resident KiB) of one child, as GNU time reports them; with
    `interrupt_after` the child is asked to close (SIGINT) after that many seconds."""
    # Runs in parallel never meet as instances of one another: each has an instance scope of its own.
    with tempfile.NamedTemporaryFile("r", suffix=".time") as out, own_instance(env) as run_env:
        wrapper = ["/usr/bin/time", "-f", "%U %S %M", "-o", out.name]
        if interrupt_after is not None:
            wrapper += ["timeout", "--foreground", "--preserve-status", "-s", "INT", str(interrupt_after)]
        subprocess.run(wrapper + command, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        fields = out.read().split()[-3:]
    if len(fields) < 3:
        return float("nan"), -1
    return float(fields[0]) + float(fields[1]), int(fields[2])


def check_builds(before, after):
    """The first thing the two build folders lack, as a sentence; None when both serve."""
    for folder, role in ((before, "BEFORE_BUILD"), (after, "AFTER_BUILD")):
        for title in TITLES:
            if not os.access(os.path.join(folder, "bin", title), os.X_OK):
                return f"{role} {folder} has no program bin/{title}: give a build folder of this project."
    if not os.access("/usr/bin/time", os.X_OK):
        return "the idle and headless figures need GNU time as /usr/bin/time (scripts/install-deps.sh installs it)."
    for needed in [os.path.join("bin", "make_demo_" + title) for title in TITLES] + [
            os.path.join("bench", "plain_sdl_window"), os.path.join("bench", "libfootprint_probe.so")]:
        if not os.path.exists(os.path.join(after, needed)):
            return (f"AFTER_BUILD {after} has no {needed}: it must be a Release build with the benchmarks "
                    "(cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTITLES_BENCH=ON "
                    "-DBUILD_TESTING=OFF, then cmake --build build/bench); scripts/play.sh builds build/release "
                    "without them.")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=20)
    parser.add_argument("--display", action="store_true")
    parser.add_argument("--headless-minutes", type=int, nargs="*", default=[])
    args = parser.parse_args()
    builds = {"before": os.path.abspath(args.before), "after": os.path.abspath(args.after)}
    wrong = check_builds(builds["before"], builds["after"])
    if wrong:
        print(f"measure-footprint.py: {wrong}", file=sys.stderr)
        return 2
    # The demo discs are made afresh in a folder of the run's own, which goes with them at the end.
    work = tempfile.mkdtemp(prefix="footprint-")
    try:
        measure(args, builds, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


def measure(args, builds, work):
    """Prints every figure, the demo discs made in `work`."""
    probe = os.path.join(builds["after"], "bench", "libfootprint_probe.so")
    plain = os.path.join(builds["after"], "bench", "plain_sdl_window")
    env = environment(args.display)
    demos = {}
    for title in TITLES:
        demos[title] = os.path.join(work, title)
        subprocess.run([os.path.join(builds["after"], "bin", "make_demo_" + title), demos[title]], check=True,
                       stdout=subprocess.DEVNULL)

    def command(build, title, *extra):
        return [os.path.join(builds[build], "bin", title)] + demo_arguments(title, demos[title]) + list(extra)

    print(f"# {'display ' + os.environ.get('DISPLAY', '') if args.display else 'SDL dummy drivers'}, "
          f"{args.runs} interleaved runs, medians; load average {os.getloadavg()[0]:.1f}")
    print(f"{'program':10} {'build':7} | {'--help: objs':>12} {'KiB':>7} {'ms':>6} | "
          f"{'frame: objs':>11} {'KiB':>7} {'ms':>7} {'x plain':>7}")
    rows = {}
    why_not = {}
    for _ in range(args.runs):
        for who in ["plain"] + TITLES:
            for build in (["after"] if who == "plain" else ["before", "after"]):
                cmd = [plain] if who == "plain" else command(build, who)
                help_cmd = [plain, "--help"] if who == "plain" else [cmd[0], "--help"]
                reasons = why_not.setdefault((who, build), set())
                h = probe_run(help_cmd, env, probe, reasons)
                f = probe_run(cmd, env, probe, reasons)
                if f and f[0] != "frame":
                    reasons.add("the program ended without showing a frame")
                rows.setdefault((who, build), []).append((h, f))
    plain_frames = [f[1] for _, f in rows[("plain", "after")] if f and f[0] == "frame"]
    plain_ms = statistics.median(plain_frames) if plain_frames else float("nan")
    for (who, build), runs in rows.items():
        helps = [h for h, _ in runs if h]
        frames = [f for _, f in runs if f and f[0] == "frame"]
        hm = statistics.median(h[1] for h in helps) if helps else float("nan")
        fm = statistics.median(f[1] for f in frames) if frames else float("nan")
        print(f"{who:10} {build if who != 'plain' else '':7} | {helps[-1][3] if helps else '-':>12} "
              f"{max(h[2] for h in helps) if helps else '-':>7} {hm:6.0f} | "
              f"{frames[-1][3] if frames else '-':>11} {max(f[2] for f in frames) if frames else '-':>7} "
              f"{fm:7.0f} {fm / plain_ms:7.2f}")
        if not helps or not frames:
            for reason in sorted(why_not[(who, build)]):
                print(f"{'':10} {'':7} | no figures: {reason}")

    print(f"\n# idle: CPU seconds (user+system) of {args.idle_seconds:.0f} s left alone in a window, start-up "
          f"included; the three titles of one build at once")
    import concurrent.futures
    jobs = {}
    # One build at a time: a title's two builds share its demo's settings folder, and would meet there.
    for build in ["before", "after"]:
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            for title in TITLES:
                jobs[(title, build)] = pool.submit(timed, command(build, title), env, args.idle_seconds)
            for title in TITLES:
                jobs[(title, build)].result()
    for title in TITLES:
        print(f"{title:10} before {jobs[(title, 'before')].result()[0]:6.2f}   "
              f"after {jobs[(title, 'after')].result()[0]:6.2f}")

    if args.headless_minutes:
        print("\n# headless: peak resident KiB of a run of M virtual minutes")
        for title in TITLES:
            line = f"{title:10}"
            for build in ["before", "after"]:
                for minutes in args.headless_minutes:
                    cmd = command(build, title, "--headless", "--until", str(minutes * 60000))
                    began = time.time()
                    _, kib = timed(cmd, env)
                    line += f"  {build} {minutes} min: {kib} KiB ({time.time() - began:.0f} s)"
            print(line)


if __name__ == "__main__":
    sys.exit(main())
