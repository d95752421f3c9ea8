#!/usr/bin/python3
"""Runs dietix.exe on a pseudo-terminal of 80 x 25 and measures, each beside a reference taken in
the same run: the start-up, the bytes sent for typical screen changes, the CPU time per
keystroke, the CPU time and wake-ups while idle, and the peak memory. Writes the figures as
JSON.

usage: terminal_bench.py DIST REFERENCE PRODUCT_DAT OUT.json [RUNS]
  DIST         the built program directory (dist/)
  REFERENCE    the program that only calls initscr and endwin
  PRODUCT_DAT  the product database to run with (1000 products)
"""
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

from pty_session import PtySession, changed_cells, minimum_bytes

ENV = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
       "HOME": tempfile.gettempdir()}
ENTER, ESC, SPACE = b"\r", b"\x1b", b" "
F1, F5, DOWN = b"\x1bOP", b"\x1b[15~", b"\x1b[B"
RAW_CAT = ["/bin/sh", "-c", "stty raw -echo; exec cat"]


def title_shown(s):
    return "П Р О Г Р А М М А" in s.text()


def main_shown(s):
    text = s.text()
    return "СОСТАВ РАЦИОНА" in text and "F10Болезни" in text


def differs_from(cells):
    return lambda s: s.cells() != cells


class Program:
    """A fresh copy of the program directory with the benchmark database."""

    def __init__(self, dist, products):
        self.dir = tempfile.mkdtemp(prefix="dietix-bench-")
        shutil.copytree(dist, self.dir, dirs_exist_ok=True)
        shutil.copyfile(products, os.path.join(self.dir, "product.dat"))

    def start(self):
        return PtySession(["./dietix.exe"], self.dir, ENV)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def ms(seconds):
    return seconds * 1000.0


def summary(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values),
            "runs": len(values)}


def measure_startup(dist, products, reference, runs):
    """Alternates the reference and the program so that both see the same machine."""
    bare, title, main, echo = [], [], [], []
    for _ in range(runs):
        ref = PtySession([reference], tempfile.gettempdir(), ENV)
        ref.wait()
        bare.append(ms(ref.ended - ref.started))

        program = Program(dist, products)
        s = program.start()
        title.append(ms(s.settle(title_shown) - s.started))
        pressed = s.send(ENTER)
        main.append(ms(s.settle(main_shown) - pressed))
        s.send(ESC)
        s.wait()
        program.remove()

        cat = PtySession(RAW_CAT, tempfile.gettempdir(), ENV)
        cat.settle(quiet=0.05)
        pressed = cat.send(b"x")
        echo.append(ms(cat.settle(lambda c: "x" in c.text(), quiet=0.05) - pressed))
        cat.signal(15)
        cat.wait()
    return {
        "reference_exit_ms": summary(bare),
        "title_ms": summary(title),
        "title_beyond_reference_ms": summary([t - b for t, b in zip(title, bare)]),
        "key_to_main_ms": summary(main),
        "reference_key_echo_ms": summary(echo),
    }


def measure_action(s, keys, until):
    """Bytes the program sent for one action against the minimum for the cells it changed."""
    before = s.cells()
    mark = len(s.chunks)
    s.send(keys)
    s.settle(until)
    after = s.cells()
    cells = changed_cells(before, after)
    return {"bytes": s.output_since(mark), "changed_cells": len(cells),
            "minimum": minimum_bytes(after, cells)}


def try_action(s, keys, until=None, wait=1.0):
    """Like measure_action for an action that may not exist yet: None when the screen does
    not change within `wait` seconds."""
    before = s.cells()
    mark = len(s.chunks)
    s.send(keys)
    try:
        s.settle(until or differs_from(before), timeout=wait)
    except TimeoutError:
        s.settle()
        return None
    after = s.cells()
    cells = changed_cells(before, after)
    return {"bytes": s.output_since(mark), "changed_cells": len(cells),
            "minimum": minimum_bytes(after, cells)}


def keystroke_cpu(s, keys, count):
    """CPU nanoseconds per keystroke over `count` sends of a key that changes nothing."""
    s.settle()
    start = s.cpu_ns()
    for _ in range(count):
        s.send(keys)
        time.sleep(0.002)
    s.settle(quiet=0.05)
    return (s.cpu_ns() - start) / count


def measure_session(dist, products, reference):
    program = Program(dist, products)
    results = {}
    s = program.start()
    s.settle(title_shown)
    results["full_redraw"] = measure_action(s, ENTER, main_shown)
    main_cells = s.cells()

    results["box_open"] = measure_action(s, F1, differs_from(main_cells))
    box_cells = s.cells()
    results["box_close"] = measure_action(s, SPACE, differs_from(box_cells))
    results["box_close_restores_screen"] = s.cells() == main_cells

    menu = try_action(s, F5)
    if menu is not None:
        results["group_menu_down"] = try_action(s, DOWN)
        s.send(DOWN * 12)  # back to group 1 of 14
        s.settle(quiet=0.1)
        opened = try_action(s, ENTER, lambda c: "Выбор продукта" in c.text())
        if opened is not None:
            results["product_list_down"] = try_action(s, DOWN)
            s.send(ESC)
            s.settle(quiet=0.3)
        s.send(ESC)
        s.settle(main_shown, quiet=0.3)

    # A resize below 80 x 25 and back: the terminal holds nothing usable after it, so the
    # minimum counts every cell of the main screen that is not a blank on black.
    s.resize(60, 20)
    s.settle(differs_from(s.cells()), quiet=0.2)
    results["resize_notice"] = s.text().strip()
    mark = len(s.chunks)
    s.resize(80, 25)
    s.settle(main_shown, quiet=0.2)
    after = s.cells()
    blank = [[(" ", "default", "default", False, False)] * 80 for _ in range(25)]
    cells = changed_cells(blank, after)
    results["resize_redraw"] = {"bytes": s.output_since(mark), "changed_cells": len(cells),
                                "minimum": minimum_bytes(after, cells)}
    results["resize_restores_screen"] = after == main_cells

    cat = PtySession(RAW_CAT, tempfile.gettempdir(), ENV)
    cat.settle(quiet=0.05)
    results["cpu_ns_per_ignored_key"] = keystroke_cpu(s, b"z", 200)
    results["cpu_ns_per_box_key"] = keystroke_cpu_pairs(s, 50, main_cells)
    results["reference_cpu_ns_per_key"] = keystroke_cpu(cat, b"z", 200)

    # Idle: both wait for input over the same five seconds.
    s.settle(quiet=0.3)
    cat.settle(quiet=0.05)
    c0, w0, rc0, rw0 = s.cpu_ns(), s.context_switches(), cat.cpu_ns(), cat.context_switches()
    time.sleep(5)
    results["idle_5s"] = {"cpu_ns": s.cpu_ns() - c0, "wakeups": s.context_switches() - w0}
    results["reference_idle_5s"] = {"cpu_ns": cat.cpu_ns() - rc0,
                                    "wakeups": cat.context_switches() - rw0}
    cat.signal(15)
    cat.wait()

    s.peak_kib()
    s.send(ESC)
    results["exit_code"] = s.wait()
    results["peak_kib"] = s.peak
    program.remove()

    ref = PtySession([reference, "wait"], tempfile.gettempdir(), ENV)
    ref.settle(quiet=0.2)
    ref.peak_kib()
    ref.send(b"x")
    ref.wait()
    results["reference_peak_kib"] = ref.peak
    return results


def keystroke_cpu_pairs(s, pairs, main_cells):
    """CPU nanoseconds of each keystroke over `pairs` openings and closings of the key help
    box: median, mean and largest."""
    s.settle()
    each = []
    for _ in range(pairs):
        start = s.cpu_ns()
        s.send(F1)
        s.settle(differs_from(main_cells), quiet=0.02)
        middle = s.cpu_ns()
        s.send(SPACE)
        s.settle(lambda c: c.cells() == main_cells, quiet=0.02)
        each += [middle - start, s.cpu_ns() - middle]
    return {"median": statistics.median(each), "mean": statistics.mean(each), "max": max(each)}


def main():
    dist, reference, products, out = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 10
    results = {"startup": measure_startup(dist, products, reference, runs),
               "session": measure_session(dist, products, reference)}
    with open(out, "w") as f:
        json.dump(results, f, indent=2, ensure_ascii=False)


if __name__ == "__main__":
    main()
