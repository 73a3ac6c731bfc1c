#pragma once
// Short messages over the UI. The floating tip shows one text at a chosen height for three
// seconds; a newer one takes it over at once. The rolling tip moves queued texts across the
// screen from right to left, each twice, one after the other, every pass lasting _rollTime
// whatever the text's length. Its nodes are the scene's (set in the scene); it owns the
// queue. A singleton component reached through its static operations.
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "game/core/EvtArgs.h"
#include "game/core/MonoSingleton.h"
#include "game/ui/RollInfo.h"

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Tip : public MonoSingleton<Tip> {
 public:
  static void Describe(engine::TypeBuilder<Tip>& t);

  // Shows `txt` in the floating tip, `delta` world units above (negative: below) its home
  // position, for three seconds of game time.
  static void Float(const std::string& txt, float delta);
  // The same with the text `make` gives, made again whenever the player changes the language
  // while it shows.
  static void Float(std::function<std::string()> make, float delta);
  // Queues `txt` for the rolling tip.
  static void Roll(const std::string& txt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSettingChg(const EvtArgs& paras);

 private:
  // Hides both tips and takes the floating tip's home position, once: at start, or at the
  // first Float when that comes earlier.
  void SetUp();
  void DoFloat(const std::string& txt);
  // Runs on the floating text's component; it keeps no pointer to the Tip.
  static engine::Routine FloatAct(engine::Ref<engine::Node> floatTip, glm::vec3 home);
  void SetRollPos(float pos);
  void BeginRoll();

  // Set in the scene.
  engine::Ref<engine::Text> _floatTxt;
  engine::Ref<engine::Node> _floatTip;
  engine::Ref<engine::Text> _rollTxt;
  engine::Ref<engine::RectTransform> _rollTip;

  // What makes the floating text; empty for a text given as it is.
  std::function<std::string()> _floatMake;

  std::deque<RollInfo> _rollQueue;
  std::optional<RollInfo> _curInfo;
  float _rollStartPos = 0;
  float _rollEndPos = 0;
  float _rollSpeed = 0;  // local units per second; negative: leftwards
  float _rollTime = 3;   // seconds per pass
  glm::vec3 _orgFloatPos{0};
  bool _setUp = false;
};

}  // namespace game
