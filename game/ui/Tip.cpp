#include "game/ui/Tip.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void Tip::Describe(engine::TypeBuilder<Tip>& t) {
  t.Field("_floatTxt", &Tip::_floatTxt)
      .Field("_floatTip", &Tip::_floatTip)
      .Field("_rollTxt", &Tip::_rollTxt)
      .Field("_rollTip", &Tip::_rollTip);
}

void Tip::Start() {
  if (_started) return;
  if (_floatTip) {
    _floatTip->SetActive(false);
    _orgFloatPos = _floatTip->position();
  }
  if (_rollTip) _rollTip->node()->SetActive(false);
  _started = true;
}

void Tip::Float(const std::string& txt, float delta) {
  Tip* self = _inst();
  if (!self) return;
  if (!self->_started) self->Start();
  if (self->_floatTip) self->_floatTip->position(self->_orgFloatPos + glm::vec3(0.0f, delta, 0.0f));
  self->DoFloat(txt);
}

void Tip::DoFloat(const std::string& txt) {
  if (!_floatTxt || !_floatTip) return;
  _floatTxt->StopAllRoutines();
  _floatTip->SetActive(true);
  _floatTxt->text(txt);
  _floatTxt->StartRoutine(FloatAct());
}

engine::Routine Tip::FloatAct() {
  co_await engine::WaitSeconds(3.0f);
  if (_floatTip) {
    _floatTip->SetActive(false);
    _floatTip->position(_orgFloatPos);
  }
}

}  // namespace game
