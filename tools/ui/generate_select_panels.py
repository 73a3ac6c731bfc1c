#!/usr/bin/env python3
"""Writes the templates of the stage select, skin and rank panels and of their rows:
assets/prefab/{starPanel,starItem,skinPanel,skinItem,rankList,rankItem}.json.

    python3 tools/ui/generate_select_panels.py            # writes the six templates
    python3 tools/ui/generate_select_panels.py --check    # fails when one is out of date

Standard library only and deterministic. Sizes are canvas units of the 750 x 1350 design
screen; every panel root stretches over its parent, bars cling to the screen's top or bottom
edge and the rest is centred, so the layouts hold from 9:16 to 9:21. Buttons carry icons only
and every text is set by the game.
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFAB = ROOT / "assets" / "prefab"
sys.path.insert(0, str(ROOT / "tools"))
import outputs  # noqa: E402

NAVY = "#1f2340"
GREY_TEXT = "#8a90a6"
WHITE = "#ffffff"
ACCENT = "#ff8a1e"
BACKDROP = "#e6ecf8"

TOP = (0.5, 1.0)
BOTTOM = (0.5, 0.0)
CENTER = (0.5, 0.5)


def rect(anchor=CENTER, size=(100, 100), pos=(0, 0), anchor_max=None, pivot=None):
    anchor_max = anchor_max or anchor
    comp = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        comp["pivot"] = list(pivot)
    return comp


def stretch(size=(0, 0), pos=(0, 0)):
    return rect((0, 0), size, pos, anchor_max=(1, 1))


def image(sprite=None, color=None, raycast=None, native=None):
    comp = {"type": "Image"}
    if sprite:
        comp["sprite"] = sprite
    if color:
        comp["color"] = color
    if raycast is not None:
        comp["raycastTarget"] = raycast
    return comp


def text(size, color=NAVY, align="middleCenter", value=""):
    comp = {"type": "Text", "fontSize": size, "alignment": align, "color": color, "wrap": False,
            "raycastTarget": False}
    if value:
        comp["text"] = value
    return comp


def button(message):
    return {"type": "Button", "onClickMessage": message}


def node(name, *components, children=None, active=None, scale=None):
    n = {"name": name, "components": list(components)}
    if active is not None:
        n["active"] = active
    if scale is not None:
        n["scale"] = scale
    if children:
        n["children"] = children
    return n


def shadow_text(name, placement, size, color=NAVY):
    """A ShadowText: child 0 the shadow, child 1 the label, both filling the node."""
    return node(name, placement, {"type": "ShadowText"}, children=[
        node("shadow", stretch(), text(size, "#000000")),
        node("label", stretch(), text(size, color)),
    ])


def icon_button(name, sprite, size, placement_anchor, pos, message):
    return node(name, rect(placement_anchor, size, pos), image(sprite), button(message))


def close_button(message="OnClickClose"):
    return icon_button("close", "ui/button/close", (110, 110), (1, 1), (-80, -80), message)


def panel_root(name, panel_component, children):
    return {"name": name, "components": [stretch(), image(color=BACKDROP), panel_component],
            "children": children}


# --- stage select ---------------------------------------------------------------------------

def star_item():
    stars = [node(f"s{i}", rect(CENTER, (44, 44), (x, 0)), image("ui/starPanel/gray", raycast=False))
             for i, x in enumerate((-46, 0, 46))]
    return {
        "name": "starItem",
        "components": [
            rect((0, 1), (0, 180), anchor_max=(1, 1), pivot=(0.5, 1)),
            {"type": "StarItem", "_bg": "bg", "_text": "bg/text", "_starRoot": "bg/stars",
             "_chapter": "chapter", "_chapterNum": "chapter/num", "_chapterName": "chapter/name",
             "_stars": ["bg/stars/s0", "bg/stars/s1", "bg/stars/s2"],
             "_normal": "ui/starPanel/item-normal", "_lock": "ui/starPanel/item-lock",
             "_gain": "ui/starPanel/gain", "_gray": "ui/starPanel/gray",
             "_normalColor": NAVY, "_grayColor": GREY_TEXT},
        ],
        "children": [
            # The road the cells sit on, joining each cell to the next.
            node("road", rect(CENTER, (18, 200)), image(color="#c5cde3", raycast=False)),
            node("bg", rect(CENTER, (150, 170)), image("ui/starPanel/item-normal"), button("OnClick"),
                 children=[
                     node("text", rect(CENTER, (140, 80), (0, 28)), text(64)),
                     node("stars", rect(CENTER, (150, 50), (0, -42)), children=stars),
                 ]),
            # A chapter's heading beside its first stage, in the free space right of the road.
            node("chapter", rect(CENTER, (270, 150), (226, 0)), children=[
                node("num", rect(CENTER, (270, 50), (0, 30)), text(30, ACCENT)),
                node("name", rect(CENTER, (270, 50), (0, -20)), text(28)),
            ], active=False),
        ],
    }


def star_panel():
    chooser_stars = [node(f"s{i}", rect(CENTER, (120, 120), (x, 30)), image("ui/common/star-empty"))
                     for i, x in enumerate((-140, 0, 140))]
    chooser = node("choose", stretch(), image("ui/common/dim"), children=[
        node("panel", rect(CENTER, (560, 440)), image("ui/common/panel-small"), children=[
            node("badge", rect(CENTER, (80, 80), (0, 166)), image("ui/icon/star", raycast=False)),
            *chooser_stars,
            icon_button("replay", "ui/button/replay", (140, 140), CENTER, (-120, -128), "OnClickReplay"),
            icon_button("ad", "ui/button/video", (260, 130), CENTER, (100, -128), "OnClickAd"),
            icon_button("close", "ui/button/close", (110, 110), CENTER, (250, 190), "OnChooseClick"),
        ]),
    ], active=False)
    return panel_root("starPanel", {
        "type": "StarPanel", "_scroll": "scroll", "_curStar": "top/curStar/text", "_choose": "choose",
        "_stars": ["choose/panel/s0", "choose/panel/s1", "choose/panel/s2"], "_ad": "choose/panel/ad",
        "_gain": "ui/common/star-full", "_gray": "ui/common/star-empty",
    }, [
        node("scroll", stretch((0, -310), (0, -135)),
             {"type": "ScrollList", "rowTemplate": "prefab/starItem", "spacing": 20,
              "paddingTop": 20, "paddingBottom": 40}),
        node("top", rect((0, 1), (0, 270), anchor_max=(1, 1), pivot=(0.5, 1)), image(color=BACKDROP), children=[
            node("title", rect(TOP, (440, 120), (0, -80)), image("ui/common/title"), children=[
                node("icon", rect(CENTER, (80, 80), (0, 14)), image("ui/icon/stage", raycast=False)),
            ]),
            node("curStar", rect(TOP, (260, 84), (0, -200)), image("ui/common/chip-star"), children=[
                shadow_text("text", rect(CENTER, (170, 84), (35, 0)), 44, WHITE),
            ]),
            close_button(),
        ]),
        chooser,
    ])


# --- skins ----------------------------------------------------------------------------------

def skin_item():
    return {
        "name": "skinItem",
        "components": [rect(CENTER, (180, 200)),
                       {"type": "SkinItem", "_bg": "bg", "_head": "bg/head", "_icon": "bg/icon", "_sel": "sel"}],
        "children": [
            node("bg", stretch(), image("ui/skinPanel/itemBG-normal"), button("OnClick"), children=[
                node("head", rect(CENTER, (144, 144), (0, 12)), image("ui/skinPanel/1-head", raycast=False)),
                node("icon", rect(CENTER, (64, 64), (56, -66)), image("ui/skinPanel/item-ad", raycast=False)),
            ]),
            node("sel", rect(CENTER, (196, 216)), image("ui/skinPanel/sel", raycast=False), active=False),
        ],
    }


def skin_panel():
    return panel_root("skinPanel", {
        "type": "SkinPanel", "_level": "top/level/text", "_items": "body/items",
        "_itemTemplate": "prefab/skinItem", "_tip": "body/tip", "_tipTxt": "body/tip/txt", "_ad": "body/ad",
        "_unlock": "ui/skinPanel/tip-unlock", "_unlockStar": "ui/skinPanel/tip-unlockStar",
        "_unlockLoginDay": "ui/skinPanel/tip-unlockLoginDay", "_ani": "body/show/ani",
        "_pageTxt": "body/pages/page", "_prev": "body/pages/prev", "_next": "body/pages/next",
        "_perPage": 12,
    }, [
        # Everything but the top bar, centred on tall screens.
        node("body", rect(CENTER, (750, 1150)), children=[
            node("show", rect(TOP, (400, 300), (0, -60), pivot=(0.5, 1)), children=[
                node("pedestal", rect(BOTTOM, (320, 90), (0, 45)), image("ui/common/pedestal", raycast=False)),
                # Sprites under the canvas are in world units: 100 canvas units each.
                node("ani", rect(BOTTOM, (0, 0), (0, 160)), scale=[100, 100, 1]),
            ]),
            node("tip", rect(TOP, (300, 96), (0, -435)), image("ui/skinPanel/tip-unlock"), children=[
                shadow_text("txt", rect(CENTER, (190, 96), (42, 0)), 42, WHITE),
            ], active=False),
            node("ad", rect(TOP, (260, 130), (0, -435)), image("ui/button/video"), button("OnClickAd"),
                 {"type": "ScaleShow"}, active=False),
            # Three rows of four: a page; the page buttons under it.
            node("items", rect(TOP, (760, 624), (0, -520), pivot=(0.5, 1)),
                 {"type": "GridLayout", "cellSize": [180, 200], "spacing": [16, 12], "columns": 4,
                  "childAlignment": "upperCenter"}, scale=[0.8, 0.8, 1]),
            node("pages", rect(TOP, (750, 110), (0, -1085)), children=[
                icon_button("prev", "ui/button/pagePrev", (110, 110), CENTER, (-190, 0), "OnClickPrev"),
                node("page", rect(CENTER, (200, 84)), image("ui/common/chip", raycast=False),
                     {"type": "ShadowText"}, children=[
                         node("shadow", stretch(), text(40, "#000000")),
                         node("label", stretch(), text(40, WHITE)),
                     ]),
                icon_button("next", "ui/button/pageNext", (110, 110), CENTER, (190, 0), "OnClickNext"),
            ]),
        ]),
        node("top", rect((0, 1), (0, 160), anchor_max=(1, 1), pivot=(0.5, 1)), children=[
            node("level", rect((0, 1), (260, 84), (160, -80)), image("ui/common/chip"), children=[
                shadow_text("text", rect(CENTER, (240, 84)), 40, WHITE),
            ]),
            close_button(),
        ]),
    ])


# --- ranks ----------------------------------------------------------------------------------

def rank_item():
    return {
        "name": "rankItem",
        "components": [
            rect((0, 1), (0, 120), anchor_max=(1, 1), pivot=(0.5, 1)),
            {"type": "RankItem", "_head": "bg/head", "_score": "bg/score", "_rank": "bg/rank", "_bg": "bg",
             "_bgs": ["ui/rankList/row-1", "ui/rankList/row-2", "ui/rankList/row-3"]},
        ],
        "children": [
            node("bg", rect(CENTER, (680, 120)), image("ui/rankList/row-1", raycast=False), children=[
                shadow_text("rank", rect(CENTER, (200, 80), (-220, 0)), 40),
                node("head", rect(CENTER, (96, 96), (-50, 0)), image("ui/skinPanel/1-head", raycast=False),
                     children=[node("frame", rect(CENTER, (112, 112)),
                                    image("ui/rankList/headFrame", raycast=False))]),
                node("star", rect(CENTER, (64, 64), (120, 0)), image("ui/common/star-full", raycast=False)),
                shadow_text("score", rect(CENTER, (150, 80), (230, 0)), 48),
            ]),
        ],
    }


def rank_list():
    return panel_root("rankList", {"type": "RankList", "_me": "me", "_scroll": "scroll"}, [
        node("scroll", stretch((0, -380), (0, -20)),
             {"type": "ScrollList", "rowTemplate": "prefab/rankItem", "spacing": 12,
              "paddingTop": 12, "paddingBottom": 12}),
        node("top", rect((0, 1), (0, 170), anchor_max=(1, 1), pivot=(0.5, 1)), image(color=BACKDROP), children=[
            node("title", rect(TOP, (440, 120), (0, -80)), image("ui/common/title"), children=[
                node("icon", rect(CENTER, (80, 80), (0, 14)), image("ui/icon/rank", raycast=False)),
            ]),
            close_button(),
        ]),
        node("bottom", rect((0, 0), (0, 190), anchor_max=(1, 0), pivot=(0.5, 0)), image(color=BACKDROP)),
        # The player's own row, outside the list.
        {"template": "prefab/rankItem", "name": "me", "overrides": {
            "": {"RankItem": {"_bgs": []},
                 "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                   "sizeDelta": [0, 120], "anchoredPosition": [0, 40]}},
            "bg": {"Image": {"sprite": "ui/rankList/row-me"}},
        }},
    ])


def dumps(template):
    """Indented JSON with arrays of plain values kept on one line."""
    text = json.dumps(template, indent=2, ensure_ascii=False)
    return re.sub(r"\[\s*([^\[\]{}]*?)\s*\]",
                  lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)


PANELS = (("starPanel", star_panel), ("starItem", star_item), ("skinPanel", skin_panel),
          ("skinItem", skin_item), ("rankList", rank_list), ("rankItem", rank_item))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    args = parser.parse_args()
    files = {PREFAB / f"{name}.json": dumps(make()) + "\n" for name, make in PANELS}
    status = outputs.finish("tools/ui/generate_select_panels.py", files, args.check)
    if not args.check:
        for path in files:
            print(path.relative_to(ROOT))
    return status


if __name__ == "__main__":
    sys.exit(main())
