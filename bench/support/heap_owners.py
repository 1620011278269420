#!/usr/bin/env python3
"""Heap at its peak by owner, from a heaptrack stack file (heaptrack_print --flamegraph-cost-type
peak -F FILE): each allocation is charged to the innermost frame of our own code (the engine,
the game, the host), so what the GL driver allocates inside a call of ours is charged to that
call (eng::Texture2D::upload is texture storage, eng::ShaderProgram::initWithSources the shader
compiler). Allocations with no frame of ours are "outside our code".

  heap_owners.py STACKS [TOP]      (default: the 16 largest owners)
"""

import collections
import re
import sys

OURS = re.compile(r"^(eng::|host::|[A-Z][A-Za-z]*::|init |main )")


def owner(frames):
    for frame in reversed(frames):
        name = frame.strip()
        if OURS.match(name):
            return name.split("(")[0][:100]
    return "outside our code"


def main():
    owners = collections.Counter()
    with open(sys.argv[1], encoding="utf-8", errors="replace") as stacks:
        for line in stacks:
            stack, _, cost = line.rstrip().rpartition(" ")
            if cost.isdigit():
                owners[owner(stack.split(";"))] += int(cost)
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 16
    print(f"heap at its peak {sum(owners.values()) / 1e6:.2f} MB")
    for name, cost in owners.most_common(top):
        print(f"{cost / 1e6:9.2f} MB  {name}")


if __name__ == "__main__":
    main()
