#!/usr/bin/env python3
"""Writes the templates of the home, new-skin notice, in-stage and result panels
(assets/prefab/{mainPanel,equipPanel,stagePanel,balancePanel}.json) and the UI node of the
main scene (the canvas, the panels' root and the tips) in assets/scenes/main.json, leaving
the rest of the scene as it is. Standard library only; the output is committed.

    python3 tools/ui/panels_main.py            # rewrite the four templates and the scene's UI
    python3 tools/ui/panels_main.py --check    # fails when one of them is out of date

Units are design pixels of the 750-wide canvas. The canvas is as high as the screen's
shape makes it (1333 at 9:16, 1750 at 9:21, 1350 in the 375 x 675 window), so every
widget hangs from the top or the bottom edge or from the centre, never from a fixed
height. Nodes that hold stage art (the skins' celebrations, the buddies' faces) are
scaled by 100: those animations are drawn in world units, 100 design pixels each.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PREFAB = os.path.join(ASSETS, "prefab")
SCENE = os.path.join(ASSETS, "scenes", "main.json")
sys.path.insert(0, os.path.dirname(HERE))
import outputs  # noqa: E402

INK = "#1f2340"       # outlines and text shadows
WHITE = "#ffffff"
CREAM = "#fff7e8"
ACCENT = "#ff8a1e"
ART_SCALE = [100, 100, 1]  # world-unit art inside the canvas


# --- building blocks -------------------------------------------------------------------

def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max if anchor_max else anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=0, inset_y=None):
    inset_y = inset if inset_y is None else inset_y
    return rect(size=(-2 * inset, -2 * inset_y), anchor=(0, 0), anchor_max=(1, 1))


def node(name, components=(), children=(), active=True, scale=None):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    if scale:
        n["scale"] = scale
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def text(value, size, color=WHITE, align="middleCenter", wrap=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": align, "wrap": wrap, "raycastTarget": False}


def picture(name, sprite, size, pos=(0, 0), anchor=(0.5, 0.5), **extra):
    return node(name, [rect(size, pos, anchor), image(sprite, **extra)])


def shadow_text(name, value, size, box, pos=(0, 0), anchor=(0.5, 0.5), color=WHITE,
                align="middleCenter", lang=None, pivot=(0.5, 0.5)):
    """A ShadowText: child 0 the shadow, child 1 the label, both over the node's box."""
    components = [rect(box, pos, anchor, pivot=pivot), {"type": "ShadowText"}]
    if lang:
        components.append({"type": "LangText", "_str": lang})
    return node(name, components, [
        node("shadow", [stretch(), text(value, size, INK, align)]),
        node("label", [stretch(), text(value, size, color, align)]),
    ])


def button(name, sprite, message, size, pos=(0, 0), anchor=(0.5, 0.5), children=()):
    return node(name, [rect(size, pos, anchor), image(sprite, raycast=True),
                       {"type": "Button", "onClickMessage": message}], children)


def panel_root(name, panel_type, fields, children):
    c = {"type": panel_type}
    c.update(fields)
    return node(name, [stretch(), c], children)


def dim():
    # Takes the presses meant for the panel below while shown over it.
    return node("dim", [stretch(), image("ui/common/dim", raycast=True)])


TOP = (0.5, 1)
BOTTOM = (0.5, 0)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
BOTTOM_RIGHT = (1, 0)


# --- home -----------------------------------------------------------------------------

def main_panel():
    top_bar = node("top", [rect((750, 120), (0, -90), TOP)], [
        node("stars", [rect((260, 84), (-215, 0)), image("ui/common/chip-star")], [
            shadow_text("curStar", "0/0", 40, (180, 70), (34, 0)),
        ]),
        node("progress", [rect((260, 84), (215, 0)), image("ui/common/chip")], [
            shadow_text("text", "Stage 1/10", 34, (240, 70)),
        ]),
    ])
    home = node("home", [stretch()], [
        picture("title", "ui/common/title", (480, 120), (0, 220)),
        shadow_text("name", "VANTOREL", 64, (440, 90), (0, 232)),
        # The chapter of the stage played next, under the game's name.
        node("chapter", [rect((600, 88), (0, 104)), image("ui/common/tip")], [
            shadow_text("text", "Chapter 1: First Swings", 34, (560, 80)),
        ]),
        picture("glow", "ui/balance/star-glow", (360, 360), (0, -40)),
        picture("star", "ui/common/star-full", (160, 160), (0, -40)),
    ])
    passed = node("pass", [stretch()], [
        picture("glow", "ui/balance/star-glow", (520, 520), (0, 120)),
        picture("pedestal", "ui/common/pedestal", (320, 90), (0, -30)),
        # The celebration's art is in world units.
        # Feet on the pedestal: the poses' pivot is at 36 % of their 250-pixel height.
        node("role", [rect((1, 1), (0, 90))], scale=ART_SCALE),
    ], active=False)
    buttons = node("buttons", [rect((750, 400), (0, 200), BOTTOM)], [
        button("start", "ui/button/start", "OnClickStart", (360, 150), (0, 110)),
        button("stage", "ui/button/stage", "OnClickStar", (140, 140), (-200, -90)),
        button("skin", "ui/button/skin", "OnClickSkin", (140, 140), (0, -90)),
        button("rank", "ui/button/rank", "OnClickRankList", (140, 140), (200, -90)),
        # The stage editor and a shared stage's code; their words are set by the game.
        button("make", "ui/button/accent", "OnClickMake", (300, 100), (-165, 250), children=[
            shadow_text("text", "Make", 36, (280, 80)),
        ]),
        button("code", "ui/button/accent", "OnClickPlayCode", (300, 100), (165, 250), children=[
            shadow_text("text", "Play a code", 36, (280, 80)),
        ]),
    ])
    # Under the stage chip, clear of the title.
    gear = button("setting", "ui/button/gear", "OnClickSetting", (110, 110), (-75, -205),
                  TOP_RIGHT)
    # The play field is hidden behind the home panel: it brings a backdrop of its own, the
    # background of the chapter played next.
    backdrop = node("bg", [stretch(), image("stageRes/bg/bg1")])
    return panel_root("mainPanel", "MainPanel", {
        "_homeNode": "home", "_passNode": "pass", "_progress": "top/progress/text",
        "_curStar": "top/stars/curStar", "_role": "pass/role", "_chapter": "home/chapter/text",
        "_backdrop": "bg", "_make": "buttons/make/text", "_playCode": "buttons/code/text",
    }, [backdrop, home, passed, top_bar, buttons, gear])


# --- new-skin notice --------------------------------------------------------------------

def equip_panel():
    box = node("box", [rect((600, 720), (0, 0)),
                       image("ui/common/panel-small", imageType="sliced", border=[60, 60, 60, 110])], [
        shadow_text("title", "New skin unlocked!", 44, (520, 90), (0, -55), TOP,
                    lang="newSkinTitle"),
        picture("glow", "ui/balance/star-glow", (420, 420), (0, 40)),
        picture("pedestal", "ui/common/pedestal", (320, 90), (0, -100)),
        node("role", [rect((1, 1), (0, -10))], scale=ART_SCALE),
        button("equip", "ui/button/accent", "OnClickEquip", (320, 120), (0, 90), BOTTOM, [
            shadow_text("text", "Wear it", 44, (300, 100), lang="newSkinEquip"),
        ]),
        # Silent: closing the notice is not an action.
        button("close", "ui/button/close", "OnClick", (110, 110), (-20, -20), TOP_RIGHT),
    ])
    return panel_root("equipPanel", "EquipPanel", {"_role": "box/role"}, [dim(), box])


# --- in-stage overlay -------------------------------------------------------------------

def stage_panel():
    slider = node("progress", [rect((440, 36), (0, -70), TOP),
                               {"type": "Slider", "value": 0, "fillRect": "top/progress/fill"}], [
        node("back", [stretch(), image("ui/stagePanel/progress-back")]),
        node("fill", [stretch(), image("ui/stagePanel/progress-fill", imageType="filled",
                                       fillMethod="horizontal", fillOrigin="start")]),
        picture("flag", "ui/stagePanel/progress-flag", (48, 60), (238, 16)),
    ])
    buddies = [picture(f"buddy{i}", "ui/stagePanel/buddy-unrescue", (72, 72),
                       (-248 + 80 * i, -160), TOP_RIGHT) for i in range(3)]
    top = node("top", [stretch()], [
        slider,
        node("time", [rect((220, 84), (150, -160), TOP_LEFT), image("ui/common/chip")], [
            picture("clock", "ui/icon/clock", (56, 56), (-70, 0)),
            shadow_text("text", "0s", 40, (140, 70), (30, 0)),
        ]),
        *buddies,
    ])
    # On a chip: the play field behind is light.
    def skip_label():
        return node("label", [rect((230, 52), (0, -100)), image("ui/common/chip")], [
            shadow_text("text", "Skip stage", 30, (220, 44), lang="skipStage"),
        ])
    # In the bottom corner, over the fail line's band: the stage's hooks and buddies sit
    # higher, and a falling hero that gets there is lost anyway.
    ad = button("ad", "ui/button/video", "OnClickAd", (260, 130), (-160, 200), BOTTOM_RIGHT,
                [skip_label()])
    ad["active"] = False
    # No video to show: a button that does nothing, so its press goes on to the play field
    # like any other; drawn as its grey art, untinted.
    gray = node("adGray", [rect((260, 130), (-160, 200), BOTTOM_RIGHT),
                           image("ui/button/video-gray", raycast=True),
                           {"type": "Button", "interactable": False, "disabledColor": WHITE}],
                [skip_label()], active=False)
    # In the top corner, clear of the progress bar and of the buddies under it.
    pause = button("pause", "ui/button/pause", "OnClickPause", (100, 100), (-58, -60), TOP_RIGHT)
    clear = node("levelClear", [rect((640, 200), (0, 100)), image("ui/stagePanel/levelClear")], [
        shadow_text("text", "Stage clear!", 56, (440, 90), (0, 12), lang="stageClear"),
    ], active=False)
    return panel_root("stagePanel", "StagePanel", {
        "_levelClear": "levelClear", "_ad": "ad", "_adGray": "adGray",
        "_time": "top/time/text",
        "_buddy": [f"top/buddy{i}" for i in range(3)],
        "_rescued": "ui/stagePanel/buddy-rescued", "_unrescue": "ui/stagePanel/buddy-unrescue",
        "_progress": "top/progress", "_pause": "pause",
        # The left-handed layout puts the top row's controls on the other side.
        "_mirror": ["top/time"] + [f"top/buddy{i}" for i in range(3)] + ["pause", "ad", "adGray"],
    }, [top, clear, ad, gray, pause])


# --- result -----------------------------------------------------------------------------

def falling_star():
    """The child "fallAni": the star drops in large and spinning, lands with a squash and
    glows; it plays from the start whenever the node is shown."""
    fall = {"name": "fall", "loop": False,
            "position": [[0, [0, 520]], [0.5, [0, 0]], [0.62, [0, -14]], [0.76, [0, 0]]],
            "scale": [[0, 2.4], [0.5, 1], [0.62, [1.25, 0.8]], [0.76, 1]],
            "rotation": [[0, -200], [0.5, 0]], "length": 0.8}
    # The glow pulses for a few seconds, then rests, so the result panel comes to stand still.
    pulse = {"name": "pulse", "loop": True, "rounds": 4,
             "scale": [[0, 0.85], [0.4, 1.1], [0.8, 0.85]]}
    return node("fallAni", [rect((170, 170)), {"type": "Animator", "states": [fall]}], [
        node("glow", [rect((300, 300)), image("ui/balance/star-glow"),
                      {"type": "Animator", "states": [pulse]}]),
        node("star", [stretch(), image("ui/balance/star")]),
    ], active=False)


def star_slot(i, x, y, icon):
    return [
        node(f"slot{i}", [rect((170, 170), (x, y))], [
            node("socket", [stretch(), image("ui/balance/star-slot")]),
            picture("icon", icon, (56, 56), (0, -120)),
        ]),
        node(f"star{i}", [rect((170, 170), (x, y))], [
            falling_star(),
            node("pic", [stretch(), image("ui/balance/star")], active=False),
        ]),
    ]


def balance_panel():
    stars = []
    for i, (x, y, icon) in enumerate([(-200, 250, "ui/icon/flag"), (0, 290, "ui/stagePanel/buddy-rescued"),
                                      (200, 250, "ui/icon/clock")]):
        stars += star_slot(i, x, y, icon)
    # Face art is in world units: each icon is scaled by 100 and sized in world units.
    buddies = [node(f"buddy{i}", [rect((0.96, 0.96), (-130 + 130 * i, 40)),
                                  image("ui/balance/cry")], active=False, scale=ART_SCALE)
               for i in range(3)]
    box = node("box", [rect((660, 900), (0, -20)), image("ui/common/panel")], [
        picture("ribbon", "ui/common/title", (480, 120), (0, 440)),
        shadow_text("title", "Stage clear!", 48, (420, 80), (0, 452), lang="stageClear"),
        *stars,
        *buddies,
        shadow_text("time", "Time 0s / 0s", 40, (600, 64), (0, -80), color=INK),
        node("total", [rect((260, 84), (0, -180)), image("ui/common/chip-star")], [
            shadow_text("text", "0/0", 40, (180, 70), (34, 0)),
        ]),
        button("replay", "ui/button/replay", "OnClickReplay", (140, 140), (-150, -330)),
        button("next", "ui/button/next", "OnClickNext", (220, 140), (110, -330)),
    ])
    return panel_root("balancePanel", "BalancePanel", {
        "_time": "box/time", "_curStar": "box/total/text",
        "_stars": [f"box/star{i}" for i in range(3)],
        "_buddy": [f"box/buddy{i}" for i in range(3)],
        "_cry": "ui/balance/cry", "_laugh": "ui/balance/laugh",
    }, [dim(), box])


# --- the main scene's UI ----------------------------------------------------------------

def scene_ui():
    """The UI under the scene's root "main": a camera of its own (far from the play field,
    so the stage camera never sees the UI), the canvas placed in its view, the panels' root,
    the tips over it and the modal panels' root over those. One world unit of that camera is 100 design pixels, the unit in
    which Tip.Float moves its tip."""
    float_tip = node("float", [rect((600, 96), (0, -220)), image("ui/common/tip")], [
        # Two lines of the longest tip fit.
        node("txt", [stretch(20, 4), text("", 32, WHITE)]),
    ])
    roll_tip = node("roll", [rect((0, 72), (0, -230), (0, 1), (1, 1)), image("ui/common/rollStrip")], [
        node("txt", [rect((100, 72)), text("", 34, WHITE, wrap=False)]),
    ])
    tip = node("tip", [stretch(), {"type": "Tip", "_floatTxt": "ui/canvas/tip/float/txt",
                                   "_floatTip": "ui/canvas/tip/float",
                                   "_rollTxt": "ui/canvas/tip/roll/txt",
                                   "_rollTip": "ui/canvas/tip/roll"}], [float_tip, roll_tip])
    canvas = node("canvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "camera", "camera": "ui/camera", "planeDistance": 10},
        {"type": "CanvasScaler", "referenceResolution": [750, 1350], "matchWidthOrHeight": 0},
        # Matches the screen's height on screens wider than the design, its width otherwise.
        {"type": "ResolutionAdjust"},
        # Panels that hold the game or ask something draw over the tips.
    ], [node("panels", [stretch()]), tip, node("modals", [stretch()])])
    # It also draws the Default layer: animation templates placed in the UI keep their own
    # layer, and nothing else lives this far from the play field.
    camera = {"name": "camera", "layer": "UI", "position": [-1000, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 6.75, "depth": 10, "clear": False,
         "cullingMask": ["UI", "Default"]}]}
    return {"name": "ui", "layer": "UI", "children": [camera, canvas]}


def dumps(tree, depth=0):
    """A node per block, each component on one line."""
    pad = "  " * depth
    inner = pad + "  "
    lines = []
    for key, value in tree.items():
        if key == "components":
            items = [inner + "  " + json.dumps(c, ensure_ascii=False) for c in value]
            lines.append(inner + '"components": [' + ("\n" + ",\n".join(items) + "\n" + inner if items else "") + "]")
        elif key == "children":
            items = [dumps(c, depth + 2) for c in value]
            lines.append(inner + '"children": [\n' + ",\n".join(items) + "\n" + inner + "]")
        else:
            lines.append(inner + json.dumps(key) + ": " + json.dumps(value, ensure_ascii=False))
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"


def with_scene_ui(scene_text, ui):
    """The scene's text with the node "ui" under its root "main" written as `ui`; every other
    line stays as it is."""
    scene = json.loads(scene_text)
    mains = [r for r in scene.get("roots", []) if r.get("name") == "main"]
    if len(mains) != 1 or [c.get("name") for c in mains[0].get("children", [])].count("ui") != 1:
        raise SystemExit("panels_main.py: the scene has no single root \"main\" with one child \"ui\"")
    for c in mains[0]["children"]:
        if c.get("name") == "ui":
            c.clear()
            c.update(ui)
    lines = scene_text.split("\n")
    # The node's block: an opening brace, then its name, down to the brace at the same indent.
    for i in range(1, len(lines)):
        if lines[i].strip() != '"name": "ui",' or lines[i - 1].strip() != "{":
            continue
        pad = lines[i - 1][:len(lines[i - 1]) - len(lines[i - 1].lstrip())]
        end = next((j for j in range(i, len(lines)) if lines[j] in (pad + "}", pad + "},")), None)
        if end is None or len(pad) % 2:
            continue
        block = dumps(ui, len(pad) // 2) + lines[end][len(pad) + 1:]
        text = "\n".join(lines[:i - 1] + [block] + lines[end + 1:])
        if json.loads(text) == scene:
            return text
    raise SystemExit("panels_main.py: cannot find the block of the scene's \"ui\" node")


PANELS = (("mainPanel", main_panel), ("equipPanel", equip_panel), ("stagePanel", stage_panel),
          ("balancePanel", balance_panel))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    args = parser.parse_args()
    files = {os.path.join(PREFAB, name + ".json"): dumps(make()) + "\n" for name, make in PANELS}
    with open(SCENE, encoding="utf-8") as f:
        files[SCENE] = with_scene_ui(f.read(), scene_ui())
    return outputs.finish("tools/ui/panels_main.py", files, args.check)


if __name__ == "__main__":
    sys.exit(main())
