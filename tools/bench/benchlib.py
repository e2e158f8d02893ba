"""What the measuring tools under tools/bench share: the RelWithDebInfo build
they measure, the application started with a fresh home, the local sample
server, a virtual display for windowed runs, a process's own peak memory,
and medians."""

import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
from contextlib import contextmanager
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("QD_BENCH_BUILD_DIR", ROOT / "build" / "bench"))
NO_SERVER = "http://127.0.0.1:9/qxapp_server/"


def build(*targets, build_dir=BUILD, build_type="RelWithDebInfo", options=("-DQD_BUILD_TESTS=OFF",)):
    """Configures and builds the targets, all when none is named (at most 3
    jobs unless QD_BENCH_JOBS says otherwise: the machine is shared)."""
    env = dict(os.environ, CCACHE_BASEDIR=str(ROOT), CCACHE_NOHASHDIR="true")
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", f"-DCMAKE_BUILD_TYPE={build_type}",
                    *options], check=True, stdout=subprocess.DEVNULL, env=env)
    subprocess.run(["cmake", "--build", build_dir, "-j", os.environ.get("QD_BENCH_JOBS", "3"),
                    *[a for t in targets for a in ("--target", t)]], check=True, stdout=subprocess.DEVNULL, env=env)


def app_executable(build_dir=BUILD):
    return Path(build_dir) / "app" / "quorexdurel"


def environment(display=None, **extra):
    """The process environment; no display unless one is given."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if display:
        env["DISPLAY"] = display
    env.update({k: str(v) for k, v in extra.items()})
    return env


def app_command(home, api_base=NO_SERVER, headless=True, extra=(), build_dir=BUILD):
    command = [str(app_executable(build_dir)), "--home", str(home), "--api-base", api_base]
    if headless:
        command.append("--headless")
    return command + list(extra)


@contextmanager
def fresh_home():
    path = Path(tempfile.mkdtemp(prefix="qd-bench-"))
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


@contextmanager
def sample_server(scenario=None):
    """The local sample server on a free port, with the scenario loaded
    (tools/sample-server/scenarios/<name>.json); its API base URL."""
    server = subprocess.Popen(["node", ROOT / "tools" / "sample-server" / "server.js", "--port", "0",
                               "--parent-pid", str(os.getpid())],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = server.stdout.readline().strip()
        if not line.startswith("listening 127.0.0.1:"):
            sys.exit("the sample server did not start")
        origin = f"http://{line.split()[1]}"
        if scenario:
            request = urllib.request.Request(f"{origin}/_control/scenario", data=json.dumps({"name": scenario}).encode(),
                                             headers={"Content-Type": "application/json"}, method="POST")
            urllib.request.urlopen(request).read()
        yield f"{origin}/qxapp_server/"
    finally:
        server.kill()
        server.wait()


@contextmanager
def display():
    """A display for windowed runs: $DISPLAY, else a virtual one (Xvfb)."""
    if os.environ.get("DISPLAY"):
        yield os.environ["DISPLAY"]
        return
    if not shutil.which("Xvfb"):
        sys.exit("windowed runs need a display or Xvfb (scripts/setup installs it)")
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x1280x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    try:
        if not number:
            sys.exit("Xvfb did not start")
        yield f":{number}"
    finally:
        xvfb.terminate()
        xvfb.wait()


def peak_resident_mb(process, interval=0.01):
    """The started process's own peak resident set in MB (the kernel's VmHWM of
    its memory), read until it ends; the process is reaped. Not the ru_maxrss
    that wait4 gives: a child's also counts the high-water mark of the Python
    process that started it (it passes on at exec), which for a tool holding
    megabytes of pictures is more than the application's own."""
    status = Path(f"/proc/{process.pid}/status")
    peak_kb = 0
    while process.poll() is None:
        try:
            found = re.search(r"^VmHWM:\s+(\d+) kB", status.read_text(), re.M)
        except OSError:
            found = None
        if found:
            peak_kb = max(peak_kb, int(found.group(1)))
        time.sleep(interval)
    return peak_kb / 1024


def summary(values, unit="ms"):
    """ "median 87.1 ms (min 80.2, p90 95.0, n 20)" """
    ordered = sorted(values)
    p90 = ordered[min(len(ordered) - 1, int(round(0.9 * (len(ordered) - 1))))]
    return (f"median {statistics.median(ordered):.1f} {unit} "
            f"(min {ordered[0]:.1f}, p90 {p90:.1f}, n {len(ordered)})")
