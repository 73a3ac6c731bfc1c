#pragma once
// The player's own settings: music, sound effects, vibration, left-handed layout, calm
// motion, the best-run ghost and the text language. Each lives in the preference store under
// its DBKey and is read from there (an absent key reads as the default below); each change
// is written at once, traced ("setting KEY VALUE") and broadcast as settingChg, so the parts
// it affects follow at once. A language change switches Lang before anyone hears of it.
#include <string>

#include "game/core/DBKey.h"
#include "game/core/EvtArgs.h"

namespace game {

class Options {
 public:
  // Absent keys: sound, music, vibration and the ghost on; left hand and calm motion off.
  static bool audio() { return Get(DBKey::audio); }
  static void audio(bool on) { Set(DBKey::audio, on); }
  static bool music() { return Get(DBKey::music); }
  static void music(bool on) { Set(DBKey::music, on); }
  static bool vibrate() { return Get(DBKey::vibrate); }
  static void vibrate(bool on) { Set(DBKey::vibrate, on); }
  static bool leftHanded() { return Get(DBKey::leftHanded); }
  static void leftHanded(bool on) { Set(DBKey::leftHanded, on); }
  static bool calmMotion() { return Get(DBKey::calmMotion); }
  static void calmMotion(bool on) { Set(DBKey::calmMotion, on); }
  static bool ghost() { return Get(DBKey::ghost); }
  static void ghost(bool on) { Set(DBKey::ghost, on); }
  // "" follows the device, "eng" and "cn" choose; anything else stored reads as "".
  static std::string lang();
  static void lang(const std::string& lang);

  // The on/off setting under `key`; false for a key that is none.
  static bool Get(DBKey key);
  static void Set(DBKey key, bool on);
  // Whether `key` names one of the on/off settings above.
  static bool IsSwitch(DBKey key);
  static bool DefaultOf(DBKey key);
  // Whether the arguments of a settingChg name `key`.
  static bool Changed(const EvtArgs& paras, DBKey key);
};

}  // namespace game
