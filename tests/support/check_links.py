#!/usr/bin/env python3
"""Every HTML page in a folder (or a zip of one) must hold together on its own:
each relative link and picture must lead to a file that is there (and a link's
#anchor to an id of its page), and nothing may be fetched from elsewhere
(a picture, style, script or font from another site is a privacy leak and fails
with no network). Links to other sites may be followed by the reader, so <a>
may point away.

  check_links.py [--require RELATIVE_PATH]... FOLDER_OR_ZIP...
"""

import argparse
import html.parser
import os
import re
import sys
import tempfile
import urllib.parse
import zipfile

# Attributes whose address the browser fetches by itself.
RESOURCES = {
    ("img", "src"), ("script", "src"), ("link", "href"), ("iframe", "src"),
    ("source", "src"), ("video", "src"), ("video", "poster"), ("audio", "src"),
    ("embed", "src"), ("object", "data"), ("input", "src"), ("track", "src"),
}
CSS_URL = re.compile(r"""url\(\s*['"]?([^'")\s]+)|@import\s+['"]([^'"]+)""")


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []      # (tag, attribute, address, fetched by the browser)
        self.ids = set()
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if name in ("id", "name") and tag != "meta":
                self.ids.add(value)
            if (tag, name) in RESOURCES or (tag == "a" and name == "href"):
                self.links.append((tag, name, value.strip(), (tag, name) in RESOURCES))
            elif name == "srcset":
                for candidate in value.split(","):
                    if candidate.strip():
                        self.links.append((tag, name, candidate.split()[0], True))
            elif name == "style":
                self.css(tag, value)
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.css("style", data)

    def css(self, tag, text):
        for match in CSS_URL.finditer(text):
            self.links.append((tag, "url", match.group(1) or match.group(2), True))


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as file:
        page.feed(file.read())
    return page


def check_folder(root, required):
    faults = []
    pages = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith((".html", ".htm")):
                path = os.path.join(folder, name)
                pages[os.path.normpath(path)] = parse(path)
    if not pages:
        faults.append("no HTML page")
    for rel in required:
        if not os.path.isfile(os.path.join(root, rel)):
            faults.append(f"{rel} is missing")
    for path, page in sorted(pages.items()):
        shown = os.path.relpath(path, root)
        for tag, attribute, address, fetched in page.links:
            if address.startswith("data:"):
                continue
            parts = urllib.parse.urlsplit(address)
            if parts.scheme or parts.netloc:
                if fetched:
                    faults.append(f"{shown}: <{tag} {attribute}> from elsewhere: {address}")
                continue
            if parts.path.startswith("/"):
                faults.append(f"{shown}: <{tag} {attribute}> leaves the folder: {address}")
                continue
            target = os.path.normpath(os.path.join(
                os.path.dirname(path), urllib.parse.unquote(parts.path)))
            if parts.path == "":
                target = path
            elif parts.path.endswith("/") or os.path.isdir(target):
                target = os.path.join(target, "index.html")
            if os.path.relpath(target, root).startswith(".."):
                faults.append(f"{shown}: <{tag} {attribute}> leaves the folder: {address}")
            elif not os.path.isfile(target):
                faults.append(f"{shown}: <{tag} {attribute}> leads nowhere: {address}")
            elif parts.fragment and target in pages and parts.fragment not in pages[target].ids:
                faults.append(f"{shown}: <{tag} {attribute}> has no such anchor: {address}")
    return len(pages), faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--require", action="append", default=[],
                        help="a file that must be there, relative to each folder")
    parser.add_argument("places", nargs="+")
    args = parser.parse_args()
    failed = False
    for place in args.places:
        with tempfile.TemporaryDirectory() as unpacked:
            root = place
            if zipfile.is_zipfile(place):
                with zipfile.ZipFile(place) as archive:
                    archive.extractall(unpacked)
                entries = os.listdir(unpacked)
                # A zip of one folder: the paths are that folder's.
                root = os.path.join(unpacked, entries[0]) if len(entries) == 1 and \
                    os.path.isdir(os.path.join(unpacked, entries[0])) else unpacked
            elif not os.path.isdir(place):
                print(f"FAIL: {place}: neither a folder nor a zip")
                failed = True
                continue
            count, faults = check_folder(root, args.require)
        for fault in faults:
            print(f"FAIL: {place}: {fault}")
        if faults:
            failed = True
        else:
            print(f"{place}: {count} HTML pages, every link and picture there")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
