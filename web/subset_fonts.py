#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it can show, for the browser build's data package.

The characters: every character of every data file under resources/ (sprite emoji, translations,
names) and every non-ASCII character in the game's sources, plus the Latin, Vietnamese and
punctuation ranges for the text faces. --check verifies an output folder instead: every emoji a
sprite shows and every character the full emoji font has for the shown texts is in the subset.
"""
import argparse
import json
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SYSTEM = pathlib.Path("/usr/share/fonts/truetype")
FONTS = {  # output name -> (system file, font number in a collection, text face?)
    "NotoColorEmoji.ttf": (SYSTEM / "noto/NotoColorEmoji.ttf", 0, False),
    "DejaVuSans.ttf": (SYSTEM / "dejavu/DejaVuSans.ttf", 0, True),
    "DejaVuSans-Bold.ttf": (SYSTEM / "dejavu/DejaVuSans-Bold.ttf", 0, True),
    "wqy-microhei.ttc": (SYSTEM / "wqy/wqy-microhei.ttc", 0, False),
}
TEXT_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x1EA0, 0x1EF9), (0x2000, 0x206F), (0x20AC, 0x20AC)]


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def shown_characters(resources, sources):
    chars = set()
    for path in sorted(pathlib.Path(resources).rglob("*.json")):
        if "scenarios" in path.parts:
            continue
        for s in strings_of(json.loads(path.read_text(encoding="utf-8"))):
            chars.update(s)
    if sources:
        for path in sorted(pathlib.Path(sources).rglob("*.[ch]pp")):
            chars.update(c for c in path.read_text(encoding="utf-8", errors="replace") if ord(c) > 0x7E)
    return {ord(c) for c in chars if ord(c) >= 0x20}


def sprite_emoji(resources):
    sprites = json.loads((pathlib.Path(resources) / "sprites.json").read_text(encoding="utf-8"))["sprites"]
    return {name: d["emoji"] for name, d in sprites.items() if isinstance(d, dict) and "emoji" in d}


def cmap_of(path, number=0):
    font = TTFont(str(path), fontNumber=number, lazy=True)
    return set(font.getBestCmap())


def make(args):
    # fontTools says which tables it drops (a timestamp table); nothing to act on.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    shown = shown_characters(args.resources, args.sources)
    text = set(shown)
    for lo, hi in TEXT_RANGES:
        text.update(range(lo, hi + 1))
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for name, (source, number, is_text) in FONTS.items():
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.font_number = number
        font = subset.load_font(str(source), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=text if is_text else shown | set(range(0x20, 0x7F)))
        subsetter.subset(font)
        subset.save_font(font, str(out / name), options)
        print(f"web: font {name}: {(out / name).stat().st_size // 1024} KB (from {source.stat().st_size // 1024} KB)")


def check(args):
    out = pathlib.Path(args.out)
    emoji_full = cmap_of(FONTS["NotoColorEmoji.ttf"][0])
    emoji_cut = cmap_of(out / "NotoColorEmoji.ttf")
    failures = []
    for name, emoji in sorted(sprite_emoji(args.resources).items()):
        for c in emoji:
            # Variation selectors and joiners choose a presentation; they are not pictures.
            if ord(c) in (0xFE0E, 0xFE0F, 0x200D):
                continue
            if ord(c) not in emoji_cut:
                failures.append(f"sprite \"{name}\": {emoji} (U+{ord(c):04X}) is missing from the emoji subset")
    for c in sorted(shown_characters(args.resources, args.sources) & emoji_full):
        if c not in emoji_cut:
            failures.append(f"shown character U+{c:04X} ({chr(c)}) is in the emoji font but not in its subset")
    for f in failures:
        print("FAIL " + f)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed (font subset)")
    return 1 if failures else 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--resources", required=True)
    p.add_argument("--sources", help="the game's source folder (its texts' characters)")
    p.add_argument("--out", required=True)
    p.add_argument("--check", action="store_true")
    args = p.parse_args()
    if args.check:
        return check(args)
    make(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
