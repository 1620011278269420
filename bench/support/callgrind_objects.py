#!/usr/bin/env python3
"""Sums the self cost (instructions) of a callgrind output file by object: our executable,
the C library, everything else (the GL driver and its compiler). Prints "name total"."""

import sys


def main(path, executable):
    totals = {}
    names = {}
    obj = None
    skip_next = False  # the cost line after calls= is the callee's inclusive cost
    with open(path, encoding="utf-8", errors="replace") as data:
        for line in data:
            line = line.rstrip("\n")
            if line.startswith(("ob=", "cob=")):
                # Names are given once, in whichever of the two comes first.
                key, _, name = line.partition("=")[2].partition(" ")
                if name:
                    names[key] = name
                if line.startswith("ob="):
                    obj = names.get(key, key)
            elif line.startswith("calls="):
                skip_next = True
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                if skip_next:
                    skip_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2 and obj is not None:
                    totals[obj] = totals.get(obj, 0) + int(fields[1])
    groups = {"own": 0, "libc": 0, "driver": 0}
    for name, cost in totals.items():
        if name.endswith(executable):
            groups["own"] += cost
        elif "libc.so" in name:
            groups["libc"] += cost
        else:
            groups["driver"] += cost
    for group, cost in groups.items():
        print(group, cost)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
