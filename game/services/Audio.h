#pragma once
// The game's music and effects on two sources: one for background music, one for effects.
// Both go quiet while an ad is on screen. Reached only through its static operations.
#include "game/core/MonoSingleton.h"
#include "game/services/AudioName.h"

namespace game {

class Audio : public MonoSingleton<Audio> {
 public:
  // Stage music: one of bg1, bg2, bg3 at random, volume 0.5, looping.
  static void RandomBG();
  // Plays `name` on the music source, unless it already holds that clip.
  static void SetBG(AudioName name, float volume, bool loop);
  // Plays `name` on the effect source, always from the start.
  static void PlayEffect(AudioName name, float volume, bool loop);
};

}  // namespace game
