#pragma once
// Stages come in chapters of ten: stage N belongs to chapter (N - 1) / 10 + 1. A chapter has
// a background (the stage's list in the scene, in chapter order) and a name in the string
// table ("chapter1" …); a chapter beyond the table is called by its number. Rules only: it
// owns nothing.
#include <cstdint>
#include <string>

namespace game {

class Chapter {
 public:
  static constexpr uint32_t kStages = 10;

  // The stage's chapter, from 1; 0 for stage 0.
  static constexpr uint32_t Of(uint32_t stage) {
    return stage == 0 ? 0 : (stage - 1) / kStages + 1;
  }
  // Whether the stage opens its chapter.
  static constexpr bool IsFirstStage(uint32_t stage) {
    return stage != 0 && (stage - 1) % kStages == 0;
  }
  static constexpr uint32_t FirstStage(uint32_t chapter) {
    return chapter == 0 ? 0 : (chapter - 1) * kStages + 1;
  }
  // The chapter's name in the current language.
  static std::string Name(uint32_t chapter);
  // "Chapter N" in the current language.
  static std::string Number(uint32_t chapter);
};

}  // namespace game
