#include "game/ui/LangText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/progress/Lang.h"
#include "game/ui/ShadowText.h"

namespace game {

void LangText::Awake() {
  const std::string text = Lang::Str(_str);
  if (auto* shadowed = node()->GetComponent<ShadowText>()) {
    shadowed->text(text);
  } else if (auto* plain = node()->GetComponent<engine::Text>()) {
    plain->text(text);
  }
}

}  // namespace game
