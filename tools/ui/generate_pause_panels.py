#!/usr/bin/env python3
"""Writes the templates of the pause, settings and quit panels
(assets/prefab/{pausePanel,settingPanel,quitPanel}.json), with the building blocks of
panels_main.py. Standard library only and deterministic; the output is committed.

    python3 tools/ui/generate_pause_panels.py            # rewrite the three templates
    python3 tools/ui/generate_pause_panels.py --check    # fails when one of them is out of date

All three sit over another panel: a shade over the screen and a box in the middle, so they
hold from 9:16 to 9:21 and in the 375 x 675 window. Buttons carry icons, or a text the game
sets; each row of the settings is one button as wide as the box (its switch is drawn by
the game), so every tap target is at least 100 design pixels high.
"""
import argparse
import os
import sys

from panels_main import (INK, PREFAB, TOP, TOP_RIGHT, button, dim, dumps, image, node,
                         outputs, panel_root, picture, rect, shadow_text)

CLEAR = "#ffffff00"  # takes presses, draws nothing


def pause_panel():
    box = node("box", [rect((600, 600), (0, 0)),
                       image("ui/common/panel-small", imageType="sliced", border=[60, 60, 60, 110])], [
        shadow_text("title", "Paused", 48, (520, 90), (0, -55), TOP, lang="pauseTitle"),
        button("resume", "ui/button/start", "OnClickResume", (360, 150), (0, 50)),
        button("restart", "ui/button/replay", "OnClickRestart", (140, 140), (-180, -165)),
        button("home", "ui/button/home", "OnClickHome", (140, 140), (0, -165)),
        button("setting", "ui/button/setting", "OnClickSetting", (140, 140), (180, -165)),
    ])
    return panel_root("pausePanel", "PausePanel", {}, [dim(), box])


ROW = 108
FIRST = -190


def row_y(i):
    return FIRST - ROW * i


def label(name, value, lang, x=-200):
    return shadow_text(name, value, 38, (340, 80), (x, 0), color=INK, align="middleLeft",
                       lang=lang, pivot=(0, 0.5))


def switch_row(name, icon, text, lang, key, i, active=True):
    return node(name, [rect((600, 100), (0, row_y(i)), TOP),
                       {"type": "Image", "raycastTarget": True, "color": CLEAR},
                       {"type": "Button", "onClickMessage": "OnClick"},
                       {"type": "SettingToggle", "_key": key, "_switch": f"box/{name}/switch",
                        "_on": "ui/common/toggle-on", "_off": "ui/common/toggle-off"}], [
        picture("icon", f"ui/icon/{icon}", (64, 64), (-250, 0)),
        label("label", text, lang),
        picture("switch", "ui/common/toggle-on", (130, 76), (222, 0)),
    ], active=active)


def lang_button(name, text, lang, x, message):
    return button(name, "ui/button/plain", message, (180, 104), (x, 0), children=[
        # Ink: it reads on the plain choices and on the chosen one's accent alike.
        shadow_text("text", text, 32, (170, 70), color=INK, lang=lang),
    ])


def setting_panel():
    rows = [
        switch_row("music", "music", "Music", "settingMusic", "music", 0),
        switch_row("sound", "sound", "Sound effects", "settingSound", "audio", 1),
        switch_row("vibrate", "vibrate", "Vibration", "settingVibrate", "vibrate", 2),
        switch_row("leftHanded", "hand", "Left-handed", "settingLeftHand", "leftHanded", 3),
        switch_row("calmMotion", "calm", "Calm motion", "settingCalm", "calmMotion", 4),
    ]
    lang = node("lang", [rect((600, 100), (0, row_y(5)), TOP)], [
        picture("icon", "ui/icon/globe", (64, 64), (-250, 0)),
        label("label", "Language", "settingLang"),
    ])
    choices = node("langs", [rect((600, 100), (0, row_y(6)), TOP)], [
        lang_button("device", "Device", "langDevice", -195, "OnClickLangDevice"),
        lang_button("eng", "English", "langEng", 0, "OnClickLangEng"),
        lang_button("cn", "中文", "langCn", 195, "OnClickLangCn"),
    ])
    # The best run's ghost, raced during play.
    ghost = switch_row("ghost", "ghost", "Best-run ghost", "settingGhost", "ghost", 7)
    box = node("box", [rect((660, 1040), (0, 0)),
                       image("ui/common/panel", imageType="sliced", border=[60, 60, 60, 140])], [
        shadow_text("title", "Settings", 48, (520, 90), (0, -58), TOP, lang="settingTitle"),
        *rows, lang, choices, ghost,
        button("close", "ui/button/close", "OnClickClose", (110, 110), (-20, -20), TOP_RIGHT),
    ])
    return panel_root("settingPanel", "SettingPanel", {
        "_ghostRow": "box/ghost",
        "_langs": ["box/langs/device", "box/langs/eng", "box/langs/cn"],
        "_selected": "ui/button/accent", "_normal": "ui/button/plain",
    }, [dim(), box])


def quit_panel():
    box = node("box", [rect((600, 420), (0, 0)),
                       image("ui/common/panel-small", imageType="sliced", border=[60, 60, 60, 110])], [
        shadow_text("title", "Quit the game?", 44, (520, 90), (0, -55), TOP, lang="quitAsk"),
        button("stay", "ui/button/plain", "OnClickStay", (240, 110), (-135, -40), children=[
            shadow_text("text", "Stay", 40, (220, 90), color=INK, lang="quitNo"),
        ]),
        button("quit", "ui/button/accent", "OnClickQuit", (240, 110), (135, -40), children=[
            shadow_text("text", "Quit", 40, (220, 90), lang="quitYes"),
        ]),
    ])
    return panel_root("quitPanel", "QuitPanel", {}, [dim(), box])


PANELS = (("pausePanel", pause_panel), ("settingPanel", setting_panel), ("quitPanel", quit_panel))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    args = parser.parse_args()
    files = {os.path.join(PREFAB, name + ".json"): dumps(make()) + "\n" for name, make in PANELS}
    return outputs.finish("tools/ui/generate_pause_panels.py", files, args.check)


if __name__ == "__main__":
    sys.exit(main())
