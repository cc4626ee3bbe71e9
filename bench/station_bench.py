#!/usr/bin/env python3
"""The station listeners of qth: datagram-to-rotator-command latency, and CPU and memory while
idle listening. Usage: bench/station_bench.py [BUILD_DIR] [IDLE_SECONDS]

Latency: a PstRotator <AZIMUTH> datagram sent to the running window (offscreen, rotor server on)
until a rotctld -m 1 started here logs the set_position the window's rotator worker sent it;
median over 100 commands spaced beyond the turn gate's interval. The floor, in the same run: one
loopback UDP datagram from this process to itself, the hop every command takes at least.

Idle: the window with both listeners open, N1MM+ reports on and the rotator read every second;
its CPU time over IDLE_SECONDS (default 60) as a share of one core, and its resident memory at
the start and end of that time."""
import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from benchprocs import cpu_seconds, free_port, next_set_position, rss_kib, start_rotctld, wait_for

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
COMMANDS = 100


work = tempfile.mkdtemp()
rot_port = free_port(socket.SOCK_STREAM)
pst_port = free_port(socket.SOCK_DGRAM)
config = os.path.join(work, "config", "qth")
os.makedirs(config)
with open(os.path.join(config, "qth.ini"), "w") as ini:
    ini.write(f"[Station]\nPstPort={pst_port}\nN1mmPort={free_port(socket.SOCK_DGRAM)}\n"
              f"N1mmReportPort={free_port(socket.SOCK_DGRAM)}\n")
with open(os.path.join(work, "configqth.dat"), "wb") as home:
    home.write(b"jo43vx\r\n")

rotctld = start_rotctld(rot_port)
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(work, "config"))
qth = subprocess.Popen([os.path.join(build, "qth"), "--rotator-model", "2", "--rotator-device",
                        f"127.0.0.1:{rot_port}", "--rotor-server"], cwd=work, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
log = rotctld.stderr


sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
try:
    # The window answers AZ? once its listener is open and the rotator has been read.
    sender.bind(("127.0.0.1", pst_port + 1))
    sender.settimeout(0.2)

    def answers():
        sender.sendto(b"<PST>AZ?</PST>", ("127.0.0.1", pst_port))
        try:
            return sender.recv(64).startswith(b"AZ:")
        except socket.timeout:
            return False

    if not wait_for(answers, 30):
        sys.exit("qth does not answer AZ? on its PstRotator port")

    latencies = []
    for i in range(COMMANDS):
        heading = 10 + (i % 2) * 90 + i * 0.5  # always beyond the 1° deadband
        time.sleep(0.3)  # beyond the gate's 250 ms: each command goes at once
        start = time.monotonic()
        sender.sendto(f"<PST><AZIMUTH>{heading}</AZIMUTH></PST>".encode(), ("127.0.0.1", pst_port))
        done = next_set_position(log, 10)
        if done is None:
            sys.exit(f"no rotator command for datagram {i}")
        latencies.append(done - start)

    echo = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    echo.bind(("127.0.0.1", 0))
    floor = []
    for _ in range(COMMANDS):
        start = time.monotonic()
        echo.sendto(b"<PST><AZIMUTH>123</AZIMUTH></PST>", echo.getsockname())
        echo.recv(64)
        floor.append(time.monotonic() - start)

    median = statistics.median(latencies)
    base = statistics.median(floor)
    slowest = max(range(COMMANDS), key=lambda i: latencies[i])
    print(f"datagram -> rotator command: median {median * 1000:.2f} ms over {COMMANDS} "
          f"(min {min(latencies) * 1000:.2f}, 90th percentile "
          f"{sorted(latencies)[COMMANDS * 9 // 10] * 1000:.2f}, max {latencies[slowest] * 1000:.2f}"
          f" at command {slowest})")
    print(f"floor, one loopback datagram: median {base * 1000:.3f} ms; ratio {median / base:.0f}")

    # Idle: let the last turn settle, then measure.
    time.sleep(5)
    cpu0, rss0, t0 = cpu_seconds(qth.pid), rss_kib(qth.pid), time.monotonic()
    while time.monotonic() - t0 < idle_seconds:
        select.select([log], [], [], 1.0) and log.readline()  # keep rotctld's pipe drained
    cpu1, rss1, t1 = cpu_seconds(qth.pid), rss_kib(qth.pid), time.monotonic()
    print(f"idle listening: CPU {100 * (cpu1 - cpu0) / (t1 - t0):.2f} % of one core over "
          f"{t1 - t0:.0f} s; resident memory {rss0} KiB -> {rss1} KiB ({rss1 - rss0:+d} KiB)")
finally:
    qth.kill()
    rotctld.kill()
    qth.wait()
    rotctld.wait()
