#pragma once
// The keys of everything the game keeps between runs. A member's name is its key text in
// the preference store, so renaming a member loses the player's data.
#include <cstdint>

#include "engine/core/EnumName.h"

namespace game {

// clang-format off
VT_ENUM(DBKey, int32_t,
        audio = 0,           // integer: sound effects on (1) or off (0)
        vibrate = 1,         // integer: vibrations on (1) or off (0)
        ver = 2,
        stage = 3,           // integer: the stage played next
        maxStage = 4,        // integer: highest stage reached
        curSkin = 5,         // integer: the skin worn
        ownSkins = 6,        // JSON text of SerialOwnSkin
        stageStar = 7,       // prefix of the per-stage keys "stageStar-N"
        lastOnlineDate = 8,  // integer: year * 10^6 + month * 100 + day
        loginDay = 9,        // integer: distinct days played
        music = 10,          // integer: music on (1) or off (0)
        leftHanded = 11,     // integer: the in-stage controls on the left (1) or right (0)
        calmMotion = 12,     // integer: no zoom punch, no pass particles, softer camera (1)
        ghost = 13,          // integer: the best-run ghost shown (1) or not (0)
        lang = 14)           // text: "" (the device's language), "eng" or "cn"
// clang-format on

}  // namespace game
