#!/usr/bin/python3
"""Turns the benchmark's JSON output into the ratio tables of bench/README.md."""
import json
import sys


def scaling_row(ns, encoder, kind):
    """One row of the per-byte table: `encoder` ("vexlo" or "compact") on data of `kind`."""
    t = {n: ns[f"{encoder}_scaling/{kind}/{n}"] for n in (8, 64, 512, 4000)}
    per = {n: t[n] / n for n in (64, 512, 4000)}
    early, late = (t[64] - t[8]) / 56, (t[4000] - t[512]) / 3488
    zint = ns.get(f"zint_scaling/{kind}/8")
    name = kind if encoder == "vexlo" else f"{kind}, compact"
    print(f"| {name} | {t[8]:.1f} | {per[64]:.2f} | {per[512]:.2f} | {per[4000]:.2f} | "
          f"{per[4000] / per[64] - 1:+.0%} | {early:.2f} | {late:.2f} | {zint:.0f} |")


def main(path):
    with open(path) as f:
        run = json.load(f)
    # The fastest repetition of each benchmark, and the highest rate.
    ns = {}
    for b in run["benchmarks"]:
        if b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        if b["time_unit"] != "ns":
            raise SystemExit(f"{b['name']}: time unit {b['time_unit']}, expected ns")
        if b.get("aggregate_name") == "min":
            ns[name] = b["real_time"] if "threads:" in name else b["cpu_time"]
        if b.get("aggregate_name") == "max" and "items_per_second" in b:
            ns[name + "#rate"] = b["items_per_second"]

    print("| input | VexloEncode (ns) | floor (ns) | VexloEncode / floor | zint (ns) | zint / VexloEncode |")
    print("|---|---:|---:|---:|---:|---:|")
    order = ["gtin14", "sscc18", "part_number", "hello_world", "gs1_three_ais", "tilde_escapes"]
    names = [n.split("/", 1)[1] for n in ns if n.startswith("vexlo/")]
    for name in sorted(names, key=lambda n: order.index(n) if n in order else len(order)):
        v, f, z = ns[f"vexlo/{name}"], ns[f"floor/{name}"], ns.get(f"zint/{name}")
        zint = f"{z:.0f} | {z / v:.1f}" if z else "n/a | n/a"
        print(f"| {name} | {v:.1f} | {f:.1f} | {v / f:.2f} | {zint} |")

    print()
    print("| input | VexloEncode (ns) | VexloEncodeCompact (ns) | compact / VexloEncode | "
          "compact calls per second |")
    print("|---|---:|---:|---:|---:|")
    for name in sorted(names, key=lambda n: order.index(n) if n in order else len(order)):
        v, c = ns[f"vexlo/{name}"], ns.get(f"compact/{name}")
        if c:
            print(f"| {name} | {v:.1f} | {c:.1f} | {c / v:.2f} | {1e3 / c:.1f} M |")

    print()
    # Per byte: the whole call divided by the length, and the cost of the
    # bytes beyond the first 8 (the fixed cost of a call taken out).
    print("| data | ns at 8 B | ns/B at 64 B | ns/B at 512 B | ns/B at 4000 B | 4000 B vs 64 B "
          "| added ns/B 8-64 B | added ns/B 512-4000 B | zint ns at 8 B |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for kind in ("digits", "letters", "alternating"):
        for encoder in ("vexlo", "compact"):
            if f"{encoder}_scaling/{kind}/8" in ns:
                scaling_row(ns, encoder, kind)

    print()
    print("| threads | calls per second | vs 1 thread |")
    print("|---:|---:|---:|")
    rates = sorted((int(n.split("threads:")[1].split("#")[0]), r) for n, r in ns.items()
                   if n.startswith("vexlo_threads/") and n.endswith("#rate"))
    for threads, rate in rates:
        print(f"| {threads} | {rate / 1e6:.1f} M | {rate / rates[0][1]:.1f}x |")


if __name__ == "__main__":
    main(sys.argv[1])
