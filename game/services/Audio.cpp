#include "game/services/Audio.h"

// Placeholder until the sound service lands: calls are accepted and nothing plays.
namespace game {

void Audio::RandomBG() {}
void Audio::SetBG(AudioName, float, bool) {}
void Audio::PlayEffect(AudioName, float, bool) {}

}  // namespace game
