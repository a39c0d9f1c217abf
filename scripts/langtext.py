#!/usr/bin/env python3
"""Maintains the numbered interface texts in resources/language(005).sys.

The file is UTF-16LE with a byte-order mark and CR LF line ends; section
[language] holds key 100000+id for the Chinese text and 200000+id for the
English one.

  scripts/langtext.py add ID "English text" "Chinese text"   add or replace
  scripts/langtext.py show ID                                 print both texts
  scripts/langtext.py delete ID [ID ...]                      remove both texts
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = os.path.join(ROOT, "resources", "language(005).sys")


def load():
    with open(PATH, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xff\xfe"):
        sys.exit("language(005).sys does not start with FF FE")
    lines = data[2:].decode("utf-16-le").split("\r\n")
    entries = {}
    for line in lines:
        if "=" in line and not line.startswith("["):
            key, value = line.split("=", 1)
            entries[int(key)] = value
    return entries


def save(entries):
    body = "[language]\r\n" + "".join(f"{k}={entries[k]}\r\n" for k in sorted(entries))
    tmp = PATH + ".tmp"
    with open(tmp, "wb") as f:
        f.write(b"\xff\xfe" + body.encode("utf-16-le"))
    os.replace(tmp, PATH)


def main(argv):
    if len(argv) == 5 and argv[1] == "add":
        text_id = int(argv[2])
        if not 1 <= text_id <= 99999:
            sys.exit("text ids lie between 1 and 99999")
        for text in argv[3:5]:
            if "\n" in text or "\r" in text:
                sys.exit("write a line break as \\r\\n inside the text")
        entries = load()
        entries[200000 + text_id] = argv[3]
        entries[100000 + text_id] = argv[4]
        save(entries)
    elif len(argv) == 3 and argv[1] == "show":
        entries = load()
        text_id = int(argv[2])
        print("en:", entries.get(200000 + text_id, "(missing)"))
        print("ch:", entries.get(100000 + text_id, "(missing)"))
    elif len(argv) >= 3 and argv[1] == "delete":
        text_ids = [int(a) for a in argv[2:]]
        entries = load()
        missing = [i for i in text_ids if 200000 + i not in entries and 100000 + i not in entries]
        if missing:
            sys.exit("no such text: " + " ".join(str(i) for i in missing))
        for text_id in text_ids:
            entries.pop(200000 + text_id, None)
            entries.pop(100000 + text_id, None)
        save(entries)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
