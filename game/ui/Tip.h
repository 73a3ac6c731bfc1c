#pragma once
// Placeholder until the shared widget lands: the floating tip only (one text shown for three
// seconds at a chosen height above its home position).
#include <glm/vec3.hpp>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Tip : public MonoSingleton<Tip> {
 public:
  static void Describe(engine::TypeBuilder<Tip>& t);

  // Shows `txt` for three seconds, `delta` world units above the tip's home position.
  static void Float(const std::string& txt, float delta);

  void Start() override;

 private:
  void DoFloat(const std::string& txt);
  engine::Routine FloatAct();

  engine::Ref<engine::Text> _floatTxt;
  engine::Ref<engine::Node> _floatTip;
  engine::Ref<engine::Text> _rollTxt;
  engine::Ref<engine::RectTransform> _rollTip;
  glm::vec3 _orgFloatPos{0.0f};
  bool _started = false;
};

}  // namespace game
