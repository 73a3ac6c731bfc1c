#pragma once
// The string-table entries the code asks for; a member's name is the entry's "name". The
// arguments each caller passes are listed beside it.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// clang-format off
VT_ENUM(StrName, int32_t,
        adNotReady = 0,
        interShowed = 1,
        interSkiped = 2,
        adGodShowed = 3,
        adGodSkiped = 4,
        revivalShareMax = 5,
        progress = 6,       // {0} stored stage, {1} Setting::maxStage
        level = 7,          // {0} stored stage
        levels = 8,
        promote = 9,
        newSkinTitle = 10,
        newSkinEquip = 11,
        second = 12,        // {0} whole seconds played, as text
        useTime = 13,       // {0} whole seconds played, {1} star time (floats without fraction)
        rescued = 14,       // {0} buddies rescued, {1} buddies in the stage
        rescueGuide1 = 15,
        rescueGuide2 = 16,
        stageClear = 17,    // the pass banners of the in-stage and result panels
        skipStage = 18,     // the label of the skip-by-video button
        pauseTitle = 19,    // the pause panel and the settings panel, their titles and rows
        settingTitle = 20,
        settingMusic = 21,
        settingSound = 22,
        settingVibrate = 23,
        settingLeftHand = 24,
        settingCalm = 25,
        settingGhost = 26,
        settingLang = 27,
        langDevice = 28,    // the language choices: the device's, English, Chinese
        langEng = 29,
        langCn = 30,
        quitAsk = 31,       // the question before quitting, and its two answers
        quitYes = 32,
        quitNo = 33,
        stageLoadFail = 34,  // {0} the stage that could not be loaded
        chapter = 35,        // {0} a chapter's number; the names are "chapter1", "chapter2"…
        chapterTitle = 36,   // {0} "Chapter N", {1} the chapter's name
        rankNo = 37,         // {0} a place in the rank list
        stageLocked = 38,    // {0} a locked stage, {1} the stage whose pass goes on
        help = 39)           // the word on a waiting buddy's sign
// clang-format on

}  // namespace game
