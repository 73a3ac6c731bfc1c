#pragma once
// The plain values that pass between the game and an ad-mediation SDK: ad units, banner
// size and position, and what the SDK's events carry.
#include <cstdint>
#include <string>

#include "engine/core/EnumName.h"

namespace engine {

// The SDK's ad units, named at init.
VT_ENUM(AdUnit, int32_t, rewardedVideo, interstitial, banner)

// Banner sizes the SDK knows; `standard` is its usual phone strip.
VT_ENUM(BannerSize, int32_t, standard, large, rectangle)

VT_ENUM(BannerPosition, int32_t, top, bottom)

// Why a load or a show failed, as the SDK reports it.
struct AdError {
  int code = 0;             // the SDK's error code
  std::string description;  // its text, for the log only
};

// The reward a rewarded video grants, as the SDK reports it.
struct AdPlacement {
  std::string rewardName;  // e.g. "reward"
  int rewardAmount = 0;
};

}  // namespace engine
