#!/usr/bin/env python3
"""Writes the page: web/page/index.html with its {{web.KEY}} texts taken from
the string tables, and the page's scripts and style beside it.
make_page.py PAGE_SOURCE CONTENT OUT"""
import html
import pathlib
import re
import shutil
import sys
import tomllib

source, content, out = (pathlib.Path(p) for p in sys.argv[1:4])
with open(content / "strings.toml", "rb") as f:
    texts = tomllib.load(f)["web"]


def text(match):
    key = match.group(1)
    if key not in texts:
        sys.exit(f"{source / 'index.html'}: no text web.{key} in {content / 'strings.toml'}")
    return html.escape(texts[key])


page = re.sub(r"\{\{web\.(\w+)\}\}", text, (source / "index.html").read_text(encoding="utf-8"))
(out / "index.html").write_text(page, encoding="utf-8")
for name in ("page.js", "page.css"):
    shutil.copyfile(source / name, out / name)
