#!/usr/bin/env python3
"""Whole-process CPU, peak memory and bytes read of commands, side by side.

Each command runs RUNS times, the commands taking turns so that a change in
the machine's load touches them all alike. For every run the child's user and
system CPU and peak resident memory come from wait4(); the bytes it read
(read and pread calls, page cache included) from /proc/PID/io, read while the
finished child is still unreaped. The table gives medians, and each
command's CPU as a ratio to the first command's (the baseline).

    processi.py [--runs N] [--warmup N] [--env K=V ...] -- 'label=command' ...

A command is split like a shell word list (no shell runs it); its output goes
to /dev/null.
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys


def una_corsa(argv, env):
    with open(os.devnull, "wb") as nulla:
        p = subprocess.Popen(argv, stdout=nulla, stderr=nulla, env=env)
        # Wait without reaping, so that /proc still holds the child's counters.
        os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOWAIT)
        letti = None
        try:
            with open(f"/proc/{p.pid}/io") as f:
                for riga in f:
                    if riga.startswith("rchar:"):
                        letti = int(riga.split()[1])
        except OSError:
            pass
        _, stato, uso = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(stato)
    return {
        "cpu": (uso.ru_utime + uso.ru_stime) * 1000.0,
        "user": uso.ru_utime * 1000.0,
        "sys": uso.ru_stime * 1000.0,
        "rss": uso.ru_maxrss / 1024.0,
        "letti": letti,
        "stato": p.returncode,
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=21)
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--env", action="append", default=[])
    ap.add_argument("comandi", nargs="+")
    a = ap.parse_args()
    env = dict(os.environ)
    for kv in a.env:
        k, v = kv.split("=", 1)
        env[k] = v
    comandi = []
    for c in a.comandi:
        nome, _, resto = c.partition("=")
        comandi.append((nome, shlex.split(resto)))
    for _ in range(a.warmup):
        for _, argv in comandi:
            una_corsa(argv, env)
    misure = {nome: [] for nome, _ in comandi}
    for _ in range(a.runs):
        for nome, argv in comandi:
            misure[nome].append(una_corsa(argv, env))
    base = statistics.median(m["cpu"] for m in misure[comandi[0][0]])
    print(f"| command | CPU median (user + sys) | ratio to {comandi[0][0]} | peak RSS | bytes read | exit |")
    print("|---|---|---|---|---|---|")
    for nome, _ in comandi:
        m = misure[nome]
        cpu = statistics.median(x["cpu"] for x in m)
        user = statistics.median(x["user"] for x in m)
        sys_ = statistics.median(x["sys"] for x in m)
        rss = max(x["rss"] for x in m)
        letti = max((x["letti"] or 0) for x in m) / (1 << 20)
        stati = sorted({x["stato"] for x in m})
        print(f"| {nome} | {cpu:.1f} ms ({user:.1f} + {sys_:.1f}) | {cpu / base:.2f} | "
              f"{rss:.1f} MiB | {letti:.1f} MiB | {','.join(map(str, stati))} |")
    sys.stdout.flush()


if __name__ == "__main__":
    main()
