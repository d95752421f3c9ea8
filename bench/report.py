#!/usr/bin/python3
"""Writes BENCH.md from the figures of one run of the benchmarks: every figure beside the
reference measured in the same run and the target it is held against.

usage: report.py TERMINAL.json TOTALS.json MACHINE OUT.md
"""
import json
import sys


def verdict(ok):
    return "within target" if ok else "**over target**"


def bytes_row(name, m):
    if m is None:
        return "| %s | not measured yet: the action changed nothing on the screen | | | |" % name
    ratio = m["bytes"] / m["minimum"] if m["minimum"] else float("inf")
    return "| %s | %d bytes | %d bytes for %d changed cells | %.2f | %s |" % (
        name, m["bytes"], m["minimum"], m["changed_cells"], ratio, verdict(ratio <= 1.5))


def main():
    terminal_path, totals_path, machine, out, charts_path = sys.argv[1:6]
    charts = {}
    with open(charts_path) as f:
        for line in f:
            if not line.startswith("chart "):
                continue  # the PNG choices and the pty bandwidth: charts_memory_report.py
            _, name, kind, median, low, high, size = line.split()
            charts[(name, kind)] = (float(median), float(low), float(high), int(size))
    with open(terminal_path) as f:
        t = json.load(f)
    with open(totals_path) as f:
        totals = {b["name"]: b for b in json.load(f)["benchmarks"]}
    start, s = t["startup"], t["session"]

    def med(key):
        return start[key]["median"]

    def span(key):
        v = start[key]
        return "%.2f (%.2f–%.2f)" % (v["median"], v["min"], v["max"])

    lines = [
        "# Speed and size",
        "",
        "Measured by `bench/run.sh` (it rebuilds with `-DDIETIX_BENCH=ON`, runs every benchmark",
        "and rewrites this file). Machine: %s. The program runs from a copy of `dist/` with a" % machine,
        "product database of 1000 products (the shipped table padded with renamed copies of its",
        "foods, `bench/make_products.py`), on a pseudo-terminal of 80 x 25 with",
        "TERM=xterm-256color, its output read as it arrives and fed to a terminal model",
        "(python3-pyte). Times are medians of %d runs (min–max in brackets) unless said."
        % start["title_ms"]["runs"],
        "",
        "## Start-up",
        "",
        "| figure | measured, ms | reference in the same run, ms | target | |",
        "|---|---|---|---|---|",
        "| start until the title screen is drawn | %s | bare start (initscr + endwin, to exit): %s | "
        "| |" % (span("title_ms"), span("reference_exit_ms")),
        "| title screen beyond the bare start | %s | | under 10 | %s |"
        % (span("title_beyond_reference_ms"), verdict(med("title_beyond_reference_ms") < 10)),
        "| key until the main screen is drawn | %s | key echoed by a raw `cat`: %s | under 10 | %s |"
        % (span("key_to_main_ms"), span("reference_key_echo_ms"),
           verdict(med("key_to_main_ms") < 10)),
        "",
        "A screen counts as drawn at the arrival of the last byte before the program goes quiet",
        "with the expected text on the model screen.",
        "",
        "## Bytes sent to the terminal",
        "",
        "The minimum for the cells that changed (compared on the model screen before and after)",
        "is each cell's text in UTF-8, one cursor move `ESC[row;colH` per run of adjacent changed",
        "cells in a row, and one colour change `ESC[fg;bgm` (8 bytes) wherever the attribute",
        "differs from the previous changed cell's. The program can go below it, because a move",
        "of the cursor from one row's end to the next row costs nothing and blanks can be",
        "erased with one sequence.",
        "",
        "| action | sent | minimum | ratio | target 1.5 |",
        "|---|---|---|---|---|",
        bytes_row("full redraw (title screen to main screen, every cell)", s["full_redraw"]),
        bytes_row("full redraw after a resize to 60 x 20 and back (minimum: every cell "
                  "that is not blank)", s["resize_redraw"]),
        bytes_row("opening a box (F1 key help)", s["box_open"]),
        bytes_row("closing that box", s["box_close"]),
        bytes_row("moving the highlight one line in the product list (F5, group 1, Down)",
                  s.get("product_list_down")),
        bytes_row("moving the highlight one line in the group menu (F5, Down)",
                  s.get("group_menu_down")),
        "",
        "Closing the box gave back the main screen cell for cell: %s; after the resize the main"
        % ("yes" if s["box_close_restores_screen"] else "**no**"),
        "screen came back cell for cell: %s (the notice while small: \"%s\")."
        % ("yes" if s["resize_restores_screen"] else "**no**", s["resize_notice"]),
        "",
        "## CPU time and waiting",
        "",
        "CPU time of the program's threads from /proc/PID/task/*/schedstat; wake-ups are the",
        "context switches counted in /proc/PID/task/*/status. The reference is `cat` on the same",
        "kind of pseudo-terminal in raw mode, echoing each key.",
        "",
        "| figure | measured | reference | target | |",
        "|---|---|---|---|---|",
        "| CPU per keystroke, a key the main screen ignores (200 keys) | %.1f µs | %.1f µs | "
        "under 200 µs | %s |" % (s["cpu_ns_per_ignored_key"] / 1e3,
                                 s["reference_cpu_ns_per_key"] / 1e3,
                                 verdict(s["cpu_ns_per_ignored_key"] < 2e5)),
        "| CPU per keystroke, F1 and a key: key help box opened and closed (50 times each; "
        "median, mean and largest) | %.1f µs (mean %.1f, largest %.1f) | %.1f µs | under 200 µs "
        "| %s |"
        % (s["cpu_ns_per_box_key"]["median"] / 1e3, s["cpu_ns_per_box_key"]["mean"] / 1e3,
           s["cpu_ns_per_box_key"]["max"] / 1e3, s["reference_cpu_ns_per_key"] / 1e3,
           verdict(s["cpu_ns_per_box_key"]["median"] < 2e5)),
        "| idle on the main screen for 5 s: CPU | %d ns | %d ns | 0 | %s |"
        % (s["idle_5s"]["cpu_ns"], s["reference_idle_5s"]["cpu_ns"],
           verdict(s["idle_5s"]["cpu_ns"] == 0)),
        "| idle on the main screen for 5 s: wake-ups | %d | %d | 0 | %s |"
        % (s["idle_5s"]["wakeups"], s["reference_idle_5s"]["wakeups"],
           verdict(s["idle_5s"]["wakeups"] == 0)),
        "",
        "## Memory",
        "",
        "| figure | measured | reference | target | |",
        "|---|---|---|---|---|",
        "| peak resident memory (VmHWM) over a session: title, main screen, key help, group "
        "menu, product list, resize, 300 keys, exit | %.1f MiB | initscr only, waiting for a key: "
        "%.1f MiB | under 8 MiB | %s |"
        % (s["peak_kib"] / 1024, s["reference_peak_kib"] / 1024,
           verdict(s["peak_kib"] < 8 * 1024)),
        "",
        "The session's exit code was %d." % s["exit_code"],
        "",
        "## Ration totals",
        "",
        "Google Benchmark, in process (`bench/ration_totals_bench.cpp`): `AddToTotals` for",
        "150 g of a product whose 23 values after the first five are all missing, in a group of",
        "300 products of a 1000-product table; the reference is a product of the same group with",
        "every value known.",
        "",
        "| figure | measured | reference | target | |",
        "|---|---|---|---|---|",
        "| totals of the product with 23 missing values | %.2f µs | all values known: %.2f µs | "
        "under 50 µs | %s |"
        % (totals["BM_TotalsAllMissing"]["real_time"], totals["BM_TotalsAllKnown"]["real_time"],
           verdict(totals["BM_TotalsAllMissing"]["real_time"] < 50)),
        "",
        "## Charts",
        "",
        "In process (`bench/chart_bench.cpp`), 50 rounds each, for a ration that draws every bar,",
        "marker and slice: each screen drawn into the 640 x 480 framebuffer and encoded as the",
        "bytes sent to the terminal, for a terminal of 80 x 25 cells of 10 x 20 pixels (kitty: a",
        "palette PNG in chunks; sixel: our 16-colour encoder, scaled to fit). The reference is the",
        "drawing alone.",
        "",
        "| screen | protocol | drawing and encoding, ms | payload | reference: drawing alone, ms | target | |",
        "|---|---|---|---|---|---|---|",
    ] + [
        "| %s | %s | %.2f (%.2f–%.2f) | %d bytes | %.2f | under 20 ms | %s |"
        % (name, kind, charts[(name, kind)][0], charts[(name, kind)][1], charts[(name, kind)][2],
           charts[(name, kind)][3], charts[(name, "draw")][0],
           verdict(charts[(name, kind)][0] < 20))
        for name in ("coverage", "ratios", "energy") for kind in ("kitty", "sixel")
    ] + [
        "",
    ]
    with open(out, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
