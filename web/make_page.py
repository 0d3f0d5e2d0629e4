#!/usr/bin/env python3
"""Writes the page: web/page/index.html with its {{web.KEY}} texts taken from
the Chinese string table, {{web.texts}} the page's texts in every language
(the page shows the browser's), and the page's scripts and style beside it.
make_page.py PAGE_SOURCE CONTENT OUT"""
import html
import json
import pathlib
import re
import shutil
import sys
import tomllib

source, content, out = (pathlib.Path(p) for p in sys.argv[1:4])
def page_texts(table):
    with open(table, "rb") as f:
        return tomllib.load(f).get("web", {})


texts = page_texts(content / "strings.toml")
languages = {"zh": texts}
for table in sorted((content / "lang").glob("*/strings.toml")):
    languages[table.parent.name] = {**texts, **page_texts(table)}  # a text not translated shows in Chinese


def text(match):
    key = match.group(1)
    if key == "texts":
        return json.dumps(languages, ensure_ascii=False).replace("</", "<\\/")
    if key not in texts:
        sys.exit(f"{source / 'index.html'}: no text web.{key} in {content / 'strings.toml'}")
    return html.escape(texts[key])


page = re.sub(r"\{\{web\.(\w+)\}\}", text, (source / "index.html").read_text(encoding="utf-8"))
(out / "index.html").write_text(page, encoding="utf-8")
for name in ("page.js", "page.css", "sound-worklet.js"):
    shutil.copyfile(source / name, out / name)
