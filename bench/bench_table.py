#!/usr/bin/env python3
"""Prints the tables of an exprcalc_bench run from its JSON output, as Markdown.

    bench_table.py RUN.json [--baseline OLD.json]

Each figure is the CPU time of one operation; with repetitions the median is taken. Ratios are ours to
muparser and ours to the hand-written C++ (below 1 is faster). With --baseline, the figures of our library in
an earlier run are shown beside the new ones, with the speed-up (old time / new time).
"""
import argparse
import json
import statistics
import sys

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

FIGURES = [
    ("Calculate", "Calculate on a prepared expression"),
    ("SetExpression", "SetExpression (muparser: SetExpr and its first Eval, since it parses lazily)"),
    ("NewParams", "Evaluation with new parameter values (ours: ClearParams(true), five AddParam and Calculate; "
                  "muparser: the bound variables assigned and Eval)"),
]

# The goal for Calculate, as a ratio to the hand-written C++, expression by expression.
CALCULATE_TARGET = {"e01": 2.9, "e02": 2.1, "e03": 5.1, "e04": 1.2, "e05": 10, "e06": 8.5, "e07": 15, "e08": 7.6,
                    "e09": 4.8, "e10": 1.5}

SCALING_FAMILIES = [f"{text}/{operation}" for text in ("Terms", "Nested", "ParamTerms", "ParamNested")
                    for operation in ("SetExpression", "Calculate")]


class Run:
    """The figures of one run: nanoseconds by benchmark name, the labels, the fitted complexities, errors."""

    def __init__(self, path):
        with (sys.stdin if path == "-" else open(path)) as source:
            data = json.load(source)
        self.context = data.get("context", {})
        self.labels, self.errors, self.fits = {}, {}, {}
        iterations, medians = {}, {}
        for entry in data.get("benchmarks", []):
            name = entry.get("run_name", entry["name"])
            if entry.get("label"):
                self.labels[name] = entry["label"]
            if entry.get("error_occurred"):
                self.errors[name] = entry.get("error_message", "error")
            elif entry.get("run_type") == "iteration":
                iterations.setdefault(name, []).append(nanoseconds(entry))
            elif entry.get("aggregate_name") == "median":
                medians[name] = nanoseconds(entry)
            elif entry.get("aggregate_name") == "BigO":
                self.fits.setdefault(name, {})["coefficient"] = entry["cpu_coefficient"] * NS_PER_UNIT[
                    entry.get("time_unit", "ns")]
                self.fits[name]["big_o"] = entry.get("big_o", "")
            elif entry.get("aggregate_name") == "RMS":
                self.fits.setdefault(name, {})["rms"] = entry["rms"]
        self.times = {name: statistics.median(values) for name, values in iterations.items()}
        self.times.update(medians)

    def time(self, name):
        return self.times.get(name)

    def expression_ids(self):
        return sorted({name.split("/")[1] for name in self.times if name.startswith("Calculate/")})


def nanoseconds(entry):
    return entry["cpu_time"] * NS_PER_UNIT[entry.get("time_unit", "ns")]


def figure(value):
    if value is None:
        return "—"
    if value < 10:
        return f"{value:.2f}"
    if value < 100:
        return f"{value:.1f}"
    return f"{value:,.0f}"


def ratio(numerator, denominator):
    if numerator is None or denominator is None or denominator == 0:
        return None
    return numerator / denominator


def shown(expression, longest=30):
    """The expression as a table cell; a long one by its start and its length."""
    def code(text):
        return "`" + text.replace("|", "\\|") + "`"
    if len(expression) <= longest:
        return code(expression)
    return f"{code(expression[:10] + '…')} ({len(expression)} chars)"


def row(cells):
    return "| " + " | ".join(cells) + " |"


def machine_line(context):
    parts = [context.get("cpu_model", "unknown CPU"),
             f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz",
             context.get("compiler", "unknown compiler"),
             "muparser " + context.get("muparser", "?"),
             "run " + context.get("date", "?")[:10]]
    return "Machine: " + "; ".join(parts)


def figure_table(run, baseline, key, title):
    with_cpp = key != "SetExpression"
    with_target = key == "Calculate"
    head = ["#", "expression", "ours ns", "muparser ns"]
    if with_cpp:
        head += ["C++ ns"]
    head += ["ours ÷ muparser"]
    if with_cpp:
        head += ["ours ÷ C++", "muparser ÷ C++"]
    if with_target:
        head += ["goal ÷ C++"]
    if baseline:
        head += ["ours before ns", "speed-up"]
    lines = [f"### {title}", "", row(head), row(["---"] * 2 + ["---:"] * (len(head) - 2))]
    for expr in run.expression_ids():
        name = f"{key}/{expr}/"
        ours, muparser, cpp = (run.time(name + peer) for peer in ("ours", "muparser", "cpp"))
        cells = [expr, shown(run.labels.get(name + "ours", "")), figure(ours), figure(muparser)]
        if with_cpp:
            cells += [figure(cpp)]
        cells += [figure(ratio(ours, muparser))]
        if with_cpp:
            cells += [figure(ratio(ours, cpp)), figure(ratio(muparser, cpp))]
        if with_target:
            cells += [figure(CALCULATE_TARGET.get(expr))]
        if baseline:
            before = baseline.time(name + "ours")
            cells += [figure(before), figure(ratio(before, ours))]
        lines.append(row(cells))
    return lines


def scaling_table(run):
    sizes = sorted({int(name.rsplit("/", 1)[1]) for name in run.times if name.startswith("Scaling/")})
    if not sizes and not run.errors:
        return []
    head = ["input/operation"] + [f"n = {n:,}" for n in sizes] + ["fitted ns × n", "RMS"]
    lines = ["### Hostile input, µs: n terms 1+1+…+1 (Terms), n nested (1+(1+…)) (Nested), the same with a "
             "parameter x=1 in place of each 1 (ParamTerms, ParamNested)", "", row(head),
             row(["---"] + ["---:"] * (len(head) - 1))]
    for family in SCALING_FAMILIES:
        prefix = f"Scaling/{family}/"
        if not any(name.startswith(prefix) for name in list(run.times) + list(run.errors)):
            continue
        cells = [family]
        for n in sizes:
            name = f"Scaling/{family}/{n}"
            time = run.time(name)
            cells.append(figure(time / 1e3) if time is not None else run.errors.get(name, "—"))
        fit = run.fits.get(f"Scaling/{family}", {})
        cells += [figure(fit.get("coefficient")) + " " + fit.get("big_o", ""),
                  f"{fit['rms']:.0%}" if "rms" in fit else "—"]
        lines.append(row(cells))
    return lines


def math_table(run, baseline):
    names = []
    for name in run.times:
        if name.startswith("Math/") and name.endswith("/ours"):
            function = name.split("/")[1]
            if function not in names:
                names.append(function)
    if not names:
        return []
    head = ["routine", "ours ns", "glibc ns", "ours ÷ glibc"]
    if baseline:
        head += ["ours before ns", "speed-up"]
    lines = ["### Math routines, one call on arguments in turn (the family Math)", "", row(head),
             row(["---"] + ["---:"] * (len(head) - 1))]
    for function in names:
        ours, glibc = run.time(f"Math/{function}/ours"), run.time(f"Math/{function}/glibc")
        cells = [function, figure(ours), figure(glibc), figure(ratio(ours, glibc))]
        if baseline:
            before = baseline.time(f"Math/{function}/ours")
            cells += [figure(before), figure(ratio(before, ours))]
        lines.append(row(cells))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run", help="JSON of exprcalc_bench (--benchmark_format=json), or - for standard input")
    parser.add_argument("--baseline", help="JSON of an earlier run, to compare our figures with")
    args = parser.parse_args()
    run = Run(args.run)
    baseline = Run(args.baseline) if args.baseline else None
    lines = [machine_line(run.context), ""]
    for key, title in FIGURES:
        lines += figure_table(run, baseline, key, title) + [""]
    lines += scaling_table(run)
    math = math_table(run, baseline)
    if math:
        lines += [""] + math
    failed = [f"{name}: {message}" for name, message in sorted(run.errors.items()) if not name.startswith("Scaling/")]
    if failed:
        lines += ["", "Failed:"] + failed
    print("\n".join(lines).rstrip())


if __name__ == "__main__":
    main()
