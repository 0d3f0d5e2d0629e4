#!/usr/bin/env python3
"""subset_font.py FONT.pcf CONTENT OUT.bdf
A page has no system fonts, and the whole WenQuanYi bitmap fonts are 12 MB:
the page gets each as a BDF file (the same bitmaps, as pcf2bdf writes them)
holding only the characters the game's content uses, with ASCII and the
common punctuation and full-width forms besides, since code composes texts
of those too (numbers, prices)."""
import pathlib
import re
import subprocess
import sys

font, content, out = sys.argv[1:4]
wanted = set(range(0x20, 0x7F)) | set(range(0x2000, 0x2070)) | set(range(0x3000, 0x3040)) | set(range(0xFF00, 0xFFF0))
for path in pathlib.Path(content).rglob("*"):
    if path.is_file() and path.suffix in (".toml", ".txt", ".md", ".px"):
        wanted |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore")}

bdf = subprocess.run(["pcf2bdf", font], check=True, capture_output=True, text=True, encoding="latin-1").stdout
head, _, rest = bdf.partition("\nCHARS ")
rest = rest.split("\n", 1)[1]
glyphs = re.findall(r"STARTCHAR.*?\nENDCHAR\n", rest, flags=re.S)
kept = [g for g in glyphs if int(re.search(r"\nENCODING (-?\d+)", g).group(1)) in wanted]
with open(out, "w", encoding="latin-1") as f:
    f.write(f"{head}\nCHARS {len(kept)}\n{''.join(kept)}ENDFONT\n")
