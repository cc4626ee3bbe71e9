#!/usr/bin/env python3
"""The window as a rotctld: request-to-rotator-command latency against the same request sent
straight to rotctld, and CPU and memory with two clients connected. Usage:
bench/rotctld_bench.py [BUILD_DIR] [IDLE_SECONDS]

Latency: `P AZ 0` sent to the running window (offscreen, rotctld server on, its rotator a
rotctld -m 1 started here) until that rotctld logs the set_position the window's rotator worker
sent it; the peer, in the same run: the same request sent straight to that rotctld until it logs
it. Median over 100 requests each, alternating between two far headings and spaced beyond the
window's turn gate (250 ms) so that every request is carried out.

Idle: two clients connected to the window, one silent and one asking `p` every second as
gpredict does; the window's CPU time over IDLE_SECONDS (default 60) as a share of one core and its
resident memory, against the same window with the server off."""
import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from benchprocs import cpu_seconds, free_port, next_set_position, rss_kib, start_rotctld

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
REQUESTS = 100


def connect(port, seconds=30):
    end = time.monotonic() + seconds
    while True:
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=5)
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            return s
        except OSError:
            if time.monotonic() > end:
                sys.exit(f"nothing listens on {port}")
            time.sleep(0.1)


work = tempfile.mkdtemp()
with open(os.path.join(work, "configqth.dat"), "wb") as home:
    home.write(b"jo43vx\r\n")
rot_port = free_port()
rotctld = start_rotctld(rot_port)
log = rotctld.stderr
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(work, "config"))


def window(server_port):
    args = [os.path.join(build, "qth"), "--rotator-model", "2", "--rotator-device",
            f"127.0.0.1:{rot_port}"]
    if server_port:
        args += ["--rotctld-server", str(server_port)]
    return subprocess.Popen(args, cwd=work, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def drain():
    while select.select([log], [], [], 0)[0]:
        if not log.readline():
            return


def latencies(port):
    client = connect(port)
    times = []
    for i in range(REQUESTS):
        time.sleep(0.4)
        drain()
        start = time.monotonic()
        client.sendall(b"P %d 0\n" % (100 if i % 2 == 0 else 200))
        done = next_set_position(log, 10)
        client.recv(64)  # RPRT 0
        if done is None:
            sys.exit(f"no rotator command for request {i}")
        times.append(done - start)
    client.close()
    return times


def idle(qth, clients):
    time.sleep(5)
    cpu0, t0 = cpu_seconds(qth.pid), time.monotonic()
    while time.monotonic() - t0 < idle_seconds:
        if clients:
            clients[1].sendall(b"p\n")
            clients[1].recv(64)
        drain()
        time.sleep(1)
    return 100 * (cpu_seconds(qth.pid) - cpu0) / (time.monotonic() - t0), rss_kib(qth.pid)


qth = None
try:
    connect(rot_port).close()
    straight = latencies(rot_port)
    server_port = free_port()
    qth = window(server_port)
    through = latencies(server_port)
    m_straight, m_through = statistics.median(straight), statistics.median(through)
    print(f"request -> rotator command, median of {REQUESTS}: straight to rotctld "
          f"{m_straight * 1000:.2f} ms, through the window {m_through * 1000:.2f} ms "
          f"(90th percentile {sorted(through)[REQUESTS * 9 // 10] * 1000:.2f} ms); "
          f"ratio {m_through / m_straight:.1f}")
    clients = [connect(server_port), connect(server_port)]
    cpu, rss = idle(qth, clients)
    for c in clients:
        c.close()
    qth.kill()
    qth.wait()
    qth = window(0)
    base_cpu, base_rss = idle(qth, [])
    print(f"two clients connected: CPU {cpu:.2f} % of one core, resident {rss} KiB; "
          f"server off: CPU {base_cpu:.2f} %, resident {base_rss} KiB ({rss - base_rss:+d} KiB)")
finally:
    if qth:
        qth.kill()
        qth.wait()
    rotctld.kill()
    rotctld.wait()
