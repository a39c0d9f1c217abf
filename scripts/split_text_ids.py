#!/usr/bin/env python3
"""Places every numbered text id in the header of the library that uses it.

The ids are listed in one data file per library (src/common/TextIds<Family>.def:
X(name, id) lines, SECOND(name, id) for a second name), whose header
(TextIds<Family>.h) makes the TextId constants by naming its list and
including the body all of them share (common/TextIdConstants.inc, also
written here); src/common/TextIds.h only
gathers them into TextId::kAll for the tests. This script reads every list
(the family lists and any ids still listed in TextIds.h), finds which
sources name each id (TextId::Name), and writes the lists again:

  - an id named by the sources of one library goes to that library's header;
  - an id named by several goes to the narrowest header all of them include:
    the most derived library that every one of them builds on, or the shared
    header where pages share it with a layer below them;
  - an id no program source names stays where it is (or goes by the tests
    that name it).

Then every file that names ids includes exactly the family headers that
define them, and no program source includes TextIds.h.

Run from the repository root:  python3 scripts/split_text_ids.py [--dry-run]
"""

import os
import re
import sys
import textwrap
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMMON = os.path.join(ROOT, "src", "common")
UMBRELLA = "common/TextIds.h"

# Family name, header suffix, what its texts are for, and the libraries it
# builds on (its texts may be shared with them).
FAMILIES = [
    ("Shared", "shared by the pages and the layers below them (buttons, on and off)", []),
    ("Common", "of the services, the controls and the platform layer", []),
    ("Model", "of the record model: CSV, templates, files, capabilities", ["Common"]),
    ("Repeater", "of the repeater document, its files and its link", ["Model"]),
    ("Radiolink", "of the radio link: read, write, download dialogs", ["Model"]),
    ("Shell", "of the main window, menus, trees and file commands", ["Repeater", "Radiolink"]),
    ("PageBase", "shared by the pages (pages/base and several page libraries)", ["Shell"]),
    ("Channels", "of the channel pages and editors", ["PageBase"]),
    ("Info", "of the radio information pages", ["PageBase"]),
    ("Tuning", "of the tuning and test pages", ["PageBase"]),
    ("Signalling", "of the signalling pages", ["PageBase"]),
    ("Menus", "of the radio menu, key and accessory pages", ["PageBase"]),
    ("RepeaterPages", "of the repeater pages", ["PageBase"]),
    ("General", "of the general settings pages", ["PageBase"]),
    ("Contacts", "of the contact and group pages", ["PageBase"]),
    ("Loader", "of the loader pages", ["PageBase"]),
    ("Pdt", "of the PDT trunking pages", ["PageBase"]),
    ("Mpt", "of the MPT1327 trunking pages", ["Pdt"]),
    ("Messages", "of the message and key pages", ["PageBase"]),
    ("PageCatalog", "of the page catalogue: captions of the pages it places", [
        "Channels", "Info", "Tuning", "Signalling", "Menus", "RepeaterPages", "General",
        "Contacts", "Loader", "Pdt", "Mpt", "Messages"]),
]
FAMILY_NAMES = [f[0] for f in FAMILIES]
PARENTS = {f[0]: f[2] for f in FAMILIES}
ABOUT = {f[0]: f[1] for f in FAMILIES}

# Source folder (relative to src/ or tests/) -> family; the longest match wins.
FOLDERS = {
    "platform": "Common", "common": "Common", "common/controls": "Common",
    "model": "Model", "repeater": "Repeater", "radiolink": "Radiolink",
    "shell": "Shell", "pages/base": "PageBase", "pages": "PageCatalog",
    "pages/channels": "Channels", "pages/info": "Info", "tuning": "Tuning",
    "pages/signalling": "Signalling", "pages/menus": "Menus",
    "pages/repeater": "RepeaterPages", "pages/general": "General",
    "pages/contacts": "Contacts", "loader": "Loader", "pages/pdt": "Pdt",
    "pages/mpt": "Mpt", "pages/messages": "Messages",
}


def header_name(family):
    return "common/TextIds%s.h" % family


def def_name(family):
    return "common/TextIds%s.def" % family


def ancestors(family):
    seen = {family}
    todo = [family]
    while todo:
        for p in PARENTS[todo.pop()]:
            if p not in seen:
                seen.add(p)
                todo.append(p)
    return seen


def depth(family):
    return len(ancestors(family))


def place(users):
    """The most derived family every user builds on."""
    common = None
    for u in users:
        a = ancestors(u)
        common = a if common is None else common & a
    # The candidates form a chain only where the libraries do; take the one
    # that builds on the most others (ties: the earlier family).
    best = max(sorted(common, key=FAMILY_NAMES.index), key=depth)
    # A text the pages share with a layer below them goes to the shared
    # header, not to that layer's: else a new text of the layer would rebuild
    # the pages.
    if "PageBase" not in ancestors(best) and any("PageBase" in ancestors(u) for u in users):
        return "Shared"
    return best


X_LINE = re.compile(r"^\s*X\((\w+),\s*(\d+)\)\s*\\?\s*$")
ALIAS_LINE = re.compile(r"^inline constexpr int (\w+) = (\d+);(.*)$")
DEF_LINE = re.compile(r"^(X|SECOND)\((\w+),\s*(\d+)\)\s*(?://\s*(.*?))?\s*$")


def read_def(path):
    """X entries (with the comment lines above each) and SECOND names of a list file."""
    entries, aliases, pending = [], [], []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines:
        m = DEF_LINE.match(line)
        if m and m.group(1) == "X":
            starts = [k for k, l in enumerate(pending) if l.lstrip().startswith("/*")]
            if starts:
                pending = pending[starts[-1]:]
            entries.append((m.group(2), int(m.group(3)), pending))
            pending = []
        elif m:
            aliases.append((m.group(2), int(m.group(3)), m.group(4) or ""))
        elif line.strip() and "(end of the list" not in line and not line.startswith("//"):
            pending.append("    " + line.strip() if line.lstrip().startswith("/*") else line.rstrip())
        elif not line.strip():
            pending = []
    return entries, aliases


def read_lists(path):
    """X entries (with the comment lines above each) and second names of a header."""
    data = path[:-2] + ".def"
    if os.path.exists(data):
        return read_def(data)
    entries = []  # (name, id, [comment lines])
    aliases = []  # (name, id, trailing comment)
    pending = []
    in_list = False
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines:
        if line.startswith("#define RADIO_TEXT_IDS"):
            in_list = True
            continue
        if in_list:
            if not line.strip():
                in_list = False
                pending = []
                continue
            m = X_LINE.match(line)
            if m:
                # Of comments one after the other, only the last is about the
                # ids below it.
                starts = [k for k, l in enumerate(pending) if l.lstrip().startswith("/*")]
                if starts:
                    pending = pending[starts[-1]:]
                entries.append((m.group(1), int(m.group(2)), pending))
                pending = []
            elif "(end of the list" not in line:
                pending.append(line.rstrip().rstrip("\\").rstrip())
            continue
        m = ALIAS_LINE.match(line)
        if m:
            aliases.append((m.group(1), int(m.group(2)), m.group(3)))
    return entries, aliases


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return text


def family_of(rel):
    """Family of a file path relative to the root (src/..., tests/..., bench/...)."""
    parts = rel.split("/")
    top, folder = parts[0], "/".join(parts[1:-1])
    if top not in ("src", "tests"):
        return None
    while folder:
        if folder in FOLDERS:
            return FOLDERS[folder]
        folder = folder.rsplit("/", 1)[0] if "/" in folder else ""
    return None


def source_files():
    for top in ("src", "tests", "app", "bench"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith((".h", ".cpp", ".inc")):
                    path = os.path.join(dirpath, name)
                    yield os.path.relpath(path, ROOT), path


def write_header(family, entries, aliases):
    """The family's header and its list file (TextIds<Family>.def)."""
    about = ("Numbered interface texts (CBase::GetLangString) %s. One constant "
             "TextId::name per id of %s (%s makes them); the shipped "
             "\"language(005).sys\" holds an English and a Chinese text for each (a test "
             "checks it). An id is listed once: in the list of the only library that names "
             "it, else in the narrowest family list all its users include "
             "(scripts/split_text_ids.py places them)."
             % (ABOUT[family], def_name(family), CONSTANTS_BODY))
    out = ["#pragma once"]
    out += ["// " + l for l in textwrap.wrap(about, 77)]
    out.append("")
    out.append('#define RADIO_TEXT_ID_LIST "%s"' % def_name(family))
    out.append('#include "%s"' % CONSTANTS_BODY)
    head = ("The texts %s: X(name, id) lists an id, SECOND(name, id) gives a listed "
            "id a second name. Read by common/TextIds%s.h and TextIds.h." % (ABOUT[family], family))
    data = ["// " + l for l in textwrap.wrap(head, 77)]
    for name, tid, comments in entries:
        for c in comments:
            data.append(c.strip() if c.lstrip().startswith("/*") else c.rstrip())
        data.append("X(%s, %d)" % (name, tid))
    data.append("// (end of the list: new ids go above this line)")
    if aliases:
        data.append("")
        data.append("// Second names of listed ids (not listed again), each with the name it is")
        data.append("// listed under.")
        for name, tid, comment in aliases:
            comment = comment.strip().lstrip("/").strip()
            data.append("SECOND(%s, %d)%s" % (name, tid, " // %s" % comment if comment else ""))
    return "\n".join(out) + "\n", "\n".join(data) + "\n"


def write_umbrella(families):
    out = []
    out.append("#pragma once")
    out.append("// Every numbered interface text id, gathered from the family headers")
    out.append("// (common/TextIds<Family>.h) for the text checks: TextId::kAll, and the")
    out.append("// list of each family in TextId::kFamilies. Program sources include the")
    out.append("// family headers whose names they use, never this one.")
    out.append("")
    out.append("#include <cstddef>")
    out.append("#include <iterator>")
    out.append("")
    for fam in families:
        out.append('#include "%s"' % header_name(fam))
    out.append("")
    out.append("namespace TextId {")
    out.append("")
    out.append("struct Entry")
    out.append("{")
    out.append("    const char* name;")
    out.append("    int id;")
    out.append("};")
    out.append("")
    out.append("struct Family")
    out.append("{")
    out.append("    const char* name;")
    out.append("    const Entry* entries;")
    out.append("    std::size_t count;")
    out.append("};")
    out.append("")
    out.append("#define X(name, id) Entry{#name, id},")
    out.append("#define SECOND(name, id)")
    for fam in families:
        out.append("inline constexpr Entry k%sIds[] = {" % fam)
        out.append('#include "%s"' % def_name(fam))
        out.append("};")
    out.append("// Every id of every family, family by family in list order.")
    out.append("inline constexpr Entry kAll[] = {")
    for fam in families:
        out.append('#include "%s"' % def_name(fam))
    out.append("};")
    out.append("#undef SECOND")
    out.append("#undef X")
    out.append("")
    out.append("inline constexpr Family kFamilies[] = {")
    for fam in families:
        out.append('    {"%s", k%sIds, std::size(k%sIds)},' % (fam, fam, fam))
    out.append("};")
    out.append("")
    out.append("} // namespace TextId")
    return "\n".join(out) + "\n"


CONSTANTS_BODY = "common/TextIdConstants.inc"
CONSTANTS_TEXT = """// The body of every family header (common/TextIds<Family>.h): the header
// defines RADIO_TEXT_ID_LIST as its list file ("common/TextIds<Family>.def")
// and includes this file, which makes one constant TextId::name per X(name, id)
// and SECOND(name, id) line of that list. A source includes the family headers
// whose TextId names it uses, so a new text rebuilds only the sources of its
// family. Included once by every family header, so it has no include guard; it
// undefines every macro it defines. Written by scripts/split_text_ids.py.

#ifndef RADIO_TEXT_ID_LIST
#error "a family header defines RADIO_TEXT_ID_LIST as its list file before it includes this file"
#endif

namespace TextId {
#define X(name, id) inline constexpr int name = id;
#define SECOND(name, id) inline constexpr int name = id;
#include RADIO_TEXT_ID_LIST
#undef SECOND
#undef X
} // namespace TextId

#undef RADIO_TEXT_ID_LIST
"""
# What the family headers included before they shared one body.
OLD_LIST_HEADER = "common/TextIdList.h"

INCLUDE_LINE = re.compile(r'^#include "common/TextIds(\w*)\.h"\s*$')


def write_if_changed(path, text):
    """Writes the file unless it holds the text already (an unchanged header
    keeps its time, so a second run rebuilds nothing)."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    dry = "--dry-run" in sys.argv
    # Every list there is: the family headers, then anything left in the umbrella.
    entries = []   # (name, id, comments, current family or None)
    aliases = []   # (name, id, comment, current family or None)
    for fam in FAMILY_NAMES:
        path = os.path.join(COMMON, "TextIds%s.h" % fam)
        if os.path.exists(path):
            e, a = read_lists(path)
            entries += [(n, i, c, fam) for n, i, c in e]
            aliases += [(n, i, c, fam) for n, i, c in a]
    e, a = read_lists(os.path.join(COMMON, "TextIds.h"))
    entries += [(n, i, c, None) for n, i, c in e]
    aliases += [(n, i, c, None) for n, i, c in a]
    names = {}
    for n, i, c, fam in entries + aliases:
        if n in names:
            sys.exit("name listed twice: %s" % n)
        names[n] = i

    # Who names what.
    use = re.compile(r"\bTextId::(\w+)")
    src_users = defaultdict(set)
    test_users = defaultdict(set)
    file_names = {}
    for rel, path in source_files():
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        code = strip_comments(text)
        used = {n for n in use.findall(code) if n in names}
        # Names reached through a namespace alias (namespace T = TextId;) or
        # a using-directive.
        for alias in re.findall(r"\bnamespace\s+(\w+)\s*=\s*(?:::)?TextId\s*;", code):
            used |= {n for n in re.findall(r"\b%s::(\w+)" % alias, code) if n in names}
        if re.search(r"\busing\s+namespace\s+(?:::)?TextId\s*;", code):
            used |= {n for n in re.findall(r"\b(\w+)\b", code) if n in names}
        file_names[rel] = (path, text, used)
        fam = family_of(rel)
        for n in used:
            if rel.startswith("src/") and fam:
                src_users[n].add(fam)
            elif fam:
                test_users[n].add(fam)

    placed = {}
    for n, i, c, fam in entries + aliases:
        if src_users[n]:
            placed[n] = place(src_users[n])
        elif fam is not None:
            placed[n] = fam
        elif test_users[n]:
            placed[n] = place(test_users[n])
    # An id no file names by its name (a table or a number reaches it) goes
    # with its neighbours: the nearest placed id of its comment group, before
    # it or else after it; then the nearest placed id before it in the list.
    group = []
    g = -1
    for n, i, c, fam in entries:
        if c:
            g += 1
        group.append(g)
    order = [n for n, i, c, fam in entries]
    for k, n in enumerate(order):
        if n in placed:
            continue
        same = [j for j in range(len(order)) if group[j] == group[k] and order[j] in placed]
        before = [j for j in same if j < k]
        after = [j for j in same if j > k]
        if before:
            placed[n] = placed[order[before[-1]]]
        elif after:
            placed[n] = placed[order[after[0]]]
        else:
            earlier = [j for j in range(k) if order[j] in placed]
            placed[n] = placed[order[earlier[-1]]] if earlier else "Common"
    for n, i, c, fam in aliases:
        placed.setdefault(n, "Common")

    # The headers.
    by_family = defaultdict(list)
    alias_by_family = defaultdict(list)
    for n, i, c, fam in entries:
        by_family[placed[n]].append((n, i, c))
    for n, i, c, fam in aliases:
        alias_by_family[placed[n]].append((n, i, c))
    families = [f for f in FAMILY_NAMES if by_family[f] or alias_by_family[f]]
    for f in families:
        print("%-14s %4d ids %3d second names" % (f, len(by_family[f]), len(alias_by_family[f])))
    print("total          %4d ids %3d second names" % (len(entries), len(aliases)))
    if dry:
        return
    # A comment over a run of ids stays over the part of the run each family keeps.
    for f in families:
        kept = by_family[f]
        # The comment over a group of ids goes over the first id of the group
        # each family keeps.
        group_comment = {}
        current = []
        for n, i, c, fam in entries:
            if c:
                current = c
            group_comment[n] = current
        fixed = []
        prev_group = None
        for n, i, c in kept:
            g = group_comment[n]
            fixed.append((n, i, g if g is not prev_group and g else []))
            prev_group = g
        header, data = write_header(f, fixed, alias_by_family[f])
        write_if_changed(os.path.join(COMMON, "TextIds%s.h" % f), header)
        write_if_changed(os.path.join(COMMON, "TextIds%s.def" % f), data)
    for f in FAMILY_NAMES:
        path = os.path.join(COMMON, "TextIds%s.h" % f)
        if f not in families:
            for gone in (path, path[:-2] + ".def"):
                if os.path.exists(gone):
                    os.remove(gone)
    write_if_changed(os.path.join(ROOT, "src", CONSTANTS_BODY), CONSTANTS_TEXT)
    if os.path.exists(os.path.join(ROOT, "src", OLD_LIST_HEADER)):
        os.remove(os.path.join(ROOT, "src", OLD_LIST_HEADER))
    write_if_changed(os.path.join(COMMON, "TextIds.h"), write_umbrella(families))

    # The includes.
    generated = {"src/common/TextIds%s.h" % f for f in FAMILY_NAMES} | {
        "src/common/TextIds.h", "src/" + OLD_LIST_HEADER, "src/" + CONSTANTS_BODY}
    changed = 0
    for rel, (path, text, used) in sorted(file_names.items()):
        if rel in generated:
            continue
        lines = text.split("\n")
        had = [k for k, l in enumerate(lines) if INCLUDE_LINE.match(l)]
        wants_all = re.search(r"\bTextId::(kAll|kFamilies|Entry|Family)\b", strip_comments(text))
        needed = sorted({header_name(placed[n]) for n in used})
        if wants_all and not rel.startswith("src/"):
            needed = [UMBRELLA]
        if not had and not needed:
            continue
        new_lines = ['#include "%s"' % h for h in needed]
        if had:
            at = had[0]
            rest = [l for k, l in enumerate(lines) if k not in had]
            at = sum(1 for k in range(at) if k not in had)
        else:
            rest = lines
            incs = [k for k, l in enumerate(lines) if l.startswith('#include "')]
            at = incs[-1] + 1 if incs else next(
                (k + 1 for k, l in enumerate(lines) if l.startswith("#pragma once")), 0)
        result = rest[:at] + new_lines + rest[at:]
        if result != lines:
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as out:
                out.write("\n".join(result))
            changed += 1
    print("files whose includes changed: %d" % changed)


if __name__ == "__main__":
    main()
