"""What the window benches share: free loopback ports, a process's CPU time and resident
memory from /proc, and a dummy rotator (rotctld -m 1) whose log tells when a command reached it."""
import os
import select
import socket
import subprocess
import time


def free_port(kind=socket.SOCK_STREAM):
    s = socket.socket(socket.AF_INET, kind)
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.05)
    return False


def start_rotctld(port):
    """A dummy AzEl rotator on 127.0.0.1:port, logging every call on its stderr pipe."""
    return subprocess.Popen(["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(port), "-vvvv"],
                            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)


def next_set_position(log, timeout):
    """The time the rotctld of `log` logs its next set_position, or None."""
    end = time.monotonic() + timeout
    while True:
        left = end - time.monotonic()
        if left <= 0 or not select.select([log], [], [], left)[0]:
            return None
        if b"rot_set_position called" in log.readline():
            return time.monotonic()
