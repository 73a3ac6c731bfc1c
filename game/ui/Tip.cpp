/*
 * Drives two separate message displays. A floating text goes from Float through DoFloat to a
 * routine that hides it, while _floatMake is kept so that a language change can redraw it. A
 * rolling text waits in _rollQueue until Update finds no current one and lets BeginRoll work out
 * its path; Update then moves it each frame.
 */
#include "game/ui/Tip.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/DBKey.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Options.h"

namespace game {

void Tip::Describe(engine::TypeBuilder<Tip>& t) {
  t.Field("_floatTxt", &Tip::_floatTxt)
      .Field("_floatTip", &Tip::_floatTip)
      .Field("_rollTxt", &Tip::_rollTxt)
      .Field("_rollTip", &Tip::_rollTip);
}

// The fixed text is wrapped in a maker, so _floatMake is filled here too and a language change
// just sets the same text again.
void Tip::Float(const std::string& txt, float delta) {
  Float([txt] { return txt; }, delta);
}

void Tip::Float(std::function<std::string()> make, float delta) {
  Tip* self = _inst();
  if (!self || !make) return;
  // Needed before the position is set: if Float comes before Start, the home position is still
  // zero, and Start's own SetUp would hide the tip just shown.
  self->SetUp();
  if (engine::Node* tip = self->_floatTip.get())
    tip->position(self->_orgFloatPos + glm::vec3(0, delta, 0));
  // The text is made before the move below, which leaves make unusable.
  const std::string txt = make();
  self->_floatMake = std::move(make);
  self->DoFloat(txt);
  engine::Trace::Write("tip", "float " + txt);
}

void Tip::Awake() { EvtCenter::On(Evt::settingChg, this, &Tip::OnSettingChg); }

// Names the same event, object and method as Awake, so that the centre does not go on calling a
// destroyed Tip.
void Tip::OnDestroy() { EvtCenter::Off(Evt::settingChg, this, &Tip::OnSettingChg); }

void Tip::OnSettingChg(const EvtArgs& paras) {
  if (!Options::Changed(paras, DBKey::lang) || !_floatMake) return;
  engine::Text* text = _floatTxt.get();
  engine::Node* tip = _floatTip.get();
  // Only the text changes: the tip keeps its place and the rest of its three seconds.
  if (text && tip && tip->activeSelf()) text->text(_floatMake());
}

void Tip::Roll(const std::string& txt) {
  if (Tip* self = _inst()) {
    self->_rollQueue.push_back(RollInfo{txt, 0});
    engine::Trace::Write("tip", "roll " + txt);
  }
}

void Tip::Start() { SetUp(); }

void Tip::SetUp() {
  // A second pass would hide a tip on show and take its shifted place for the home position.
  if (_setUp) return;
  _setUp = true;
  if (engine::Node* tip = _floatTip.get()) {
    tip->SetActive(false);
    _orgFloatPos = tip->position();
  }
  if (engine::RectTransform* strip = _rollTip.get()) strip->node()->SetActive(false);
}

// Were the older routine left running, a tip shown 2 seconds after another would be hidden after 1
// second.
void Tip::DoFloat(const std::string& txt) {
  engine::Text* text = _floatTxt.get();
  // A tip still showing is taken over, and its three seconds start again.
  if (text) text->StopAllRoutines();
  if (engine::Node* tip = _floatTip.get()) tip->SetActive(true);
  if (!text) return;
  text->text(txt);
  text->StartRoutine(FloatAct(_floatTip, _orgFloatPos));
}

// The parameters are taken by value, so the coroutine holds its own copies across the wait.
engine::Routine Tip::FloatAct(engine::Ref<engine::Node> floatTip, glm::vec3 home) {
  co_await engine::WaitSeconds{3.0f};
  if (engine::Node* tip = floatTip.get()) {
    tip->SetActive(false);
    tip->position(home);
  }
}

void Tip::Update() {
  engine::Text* text = _rollTxt.get();
  if (!text || !_rollTip) return;
  if (_curInfo) {
    SetRollPos(text->node()->localPosition().x + _rollSpeed * engine::Time::deltaTime());
    // The speed is negative, so the pass is over once x falls below the end. The first time cnt
    // becomes 1 and the text starts again from the right; the second time it becomes 2 and the
    // text is dropped.
    if (text->node()->localPosition().x < _rollEndPos) {
      SetRollPos(_rollStartPos);
      if (++_curInfo->cnt >= 2) {
        _curInfo.reset();
        _rollTip->node()->SetActive(false);
      }
    }
    if (_curInfo) return;
  }
  // The next text starts in the frame the last one ended.
  if (!_rollQueue.empty()) BeginRoll();
}

// Expects a queued text and both _rollTxt and _rollTip set, which Update has checked; nothing is
// tested again here.
void Tip::BeginRoll() {
  _curInfo = std::move(_rollQueue.front());
  _rollQueue.pop_front();
  engine::Text* text = _rollTxt.get();
  engine::RectTransform* strip = _rollTip.get();
  strip->node()->SetActive(true);
  // Set before preferredWidth() is asked below, which measures this text.
  text->text(_curInfo->txt);

  // The screen's edges in the strip's space, seen through the canvas's camera.
  const engine::Canvas* canvas = engine::Canvas::Of(node());
  const engine::Camera* camera = canvas ? canvas->viewCamera() : nullptr;
  const float screenWidth = static_cast<float>(engine::RenderSystem::ScreenSize().x);
  glm::vec2 right{0}, left{0};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(strip, {screenWidth, 0}, camera,
                                                                   right);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(strip, {0, 0}, camera, left);

  // Half the text's width beyond each edge: it enters and leaves completely.
  const float w = text->preferredWidth();
  _rollStartPos = right.x + 0.5f * w;
  _rollEndPos = left.x - 0.5f * w;
  // With edges at -400 and 400 and a text 200 wide, it runs from 500 to -500, at about -333 units
  // per second for a _rollTime of 3.
  _rollSpeed = (_rollEndPos - _rollStartPos) / _rollTime;
  SetRollPos(_rollStartPos);
}

void Tip::SetRollPos(float pos) {
  engine::Node* n = _rollTxt->node();
  glm::vec3 p = n->localPosition();
  n->localPosition(glm::vec3(pos, p.y, p.z));
}

}  // namespace game
