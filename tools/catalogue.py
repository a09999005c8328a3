#!/usr/bin/env python3
"""The numbers of the page types that the generators use, as the core's form
catalogue gives them: tools/catalogue.json, written by `kelvoxctl catalogue`.

    catalogue.py --check KELVOXCTL   exit 1 when the file differs from what KELVOXCTL prints
    catalogue.py --write KELVOXCTL   write the file from what KELVOXCTL prints
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FILE = os.path.join(HERE, "catalogue.json")


def load():
    with open(FILE, encoding="utf-8") as f:
        return json.load(f)


def fields_per_page():
    """The highest answer index of every page type."""
    return {page["type"]: page["fields"] for page in load()["pages"]}


def edit_kinds():
    """The edit kind numbers by the generators' names (text, whole, percent, amount, count)."""
    return dict(load()["editKinds"])


def main(argv):
    if len(argv) != 2 or argv[0] not in ("--check", "--write"):
        sys.exit(__doc__)
    printed = subprocess.run([argv[1], "catalogue"], check=True, capture_output=True, text=True).stdout
    if argv[0] == "--write":
        with open(FILE, "w", encoding="utf-8", newline="\n") as f:
            f.write(printed)
        return 0
    with open(FILE, encoding="utf-8") as f:
        if f.read() != printed:
            print("tools/catalogue.json differs from the core's catalogue (run tools/catalogue.py --write "
                  "build/bin/kelvoxctl, then the generators)")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
