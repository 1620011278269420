#!/usr/bin/env python3
"""Sums a /proc/PID/smaps snapshot by mapping: resident, anonymous and file-backed KB.

  smaps_summary.py SMAPS_FILE [TOP]      (default: the 12 largest mappings)

Mappings of the same file are added together; anonymous mappings without a name are
"[anon]". Prints the totals first, then one row per mapping, largest resident first.
"""

import collections
import re
import sys

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")


def read(path):
    rows = collections.defaultdict(lambda: collections.Counter())
    name = None
    with open(path, encoding="utf-8", errors="replace") as smaps:
        for line in smaps:
            header = HEADER.match(line)
            if header:
                name = header.group(1).strip() or "[anon]"
                continue
            field, _, value = line.partition(":")
            if name is not None and field in ("Rss", "Anonymous", "Private_Dirty", "Swap"):
                rows[name][field] += int(value.split()[0])
    return rows


def main():
    rows = read(sys.argv[1])
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    total = sum((r for r in rows.values()), collections.Counter())
    file_backed = sum(r["Rss"] - r["Anonymous"] for r in rows.values())
    print(f"resident {total['Rss']} KB: anonymous {total['Anonymous']} KB, "
          f"file-backed {file_backed} KB")
    print(f"{'resident':>9} {'anon':>9}  mapping (KB)")
    for name, r in sorted(rows.items(), key=lambda item: -item[1]["Rss"])[:top]:
        print(f"{r['Rss']:>9} {r['Anonymous']:>9}  {name}")


if __name__ == "__main__":
    main()
