#include "game/core/Setting.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/BindContext.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace game {
namespace {

// The template codec of one field; null when Setting is not registered or has no such field.
const engine::ComponentRegistry::Setter* FindField(std::string_view key) {
  // The result points into the registry's own entry, so callers use it at once and do not own it.
  const auto* info = engine::ComponentRegistry::Find("Setting");
  if (!info) return nullptr;
  auto field = info->fields.find(key);
  return field == info->fields.end() ? nullptr : &field->second;
}

// The text as one line of a message: control bytes are written as \xNN, a long one is cut.
std::string OneLine(std::string_view text) { return engine::ShownText(text); }

}  // namespace

// These strings are the names accepted as override keys and read from the template by Preview; a
// new member needs an entry here to be settable by either.
void Setting::Describe(engine::TypeBuilder<Setting>& t) {
  t.Field("shadowOffset", &Setting::shadowOffset)
      .Field("stageShadowOffset", &Setting::stageShadowOffset)
      .Field("ropeShotLen", &Setting::ropeShotLen)
      .Field("minRopeLen", &Setting::minRopeLen)
      .Field("hookForce", &Setting::hookForce)
      .Field("hangMaxRotate", &Setting::hangMaxRotate)
      .Field("rotateMult", &Setting::rotateMult)
      .Field("maxBoardMidVelocity", &Setting::maxBoardMidVelocity)
      .Field("maxBoardSmallVelocity", &Setting::maxBoardSmallVelocity)
      .Field("gravity", &Setting::gravity)
      .Field("shadowColor", &Setting::shadowColor)
      .Field("buddySpeed", &Setting::buddySpeed)
      .Field("buddyAngle", &Setting::buddyAngle)
      .Field("startStage", &Setting::startStage)
      .Field("maxStage", &Setting::maxStage)
      .Field("repeatStage", &Setting::repeatStage)
      .Field("passTime", &Setting::passTime)
      .Field("passTimeScale", &Setting::passTimeScale)
      .Field("passCameraScale", &Setting::passCameraScale)
      .Field("leftEdge", &Setting::leftEdge)
      .Field("rightEdge", &Setting::rightEdge)
      .Field("cameraSpeedAdjust", &Setting::cameraSpeedAdjust)
      .Field("maxNoInterADStage", &Setting::maxNoInterADStage)
      .Field("showAdStageNum", &Setting::showAdStageNum)
      .Field("showAdDeadNum", &Setting::showAdDeadNum)
      .Field("superMode", &Setting::superMode)
      .Field("shortVibrateMillSec", &Setting::shortVibrateMillSec)
      .Field("longVibrateMillSec", &Setting::longVibrateMillSec);
}

void Setting::SetInst() {
  for (const Override& o : _overrides) {
    // Checked by AddOverride, so a failure here means the field list changed since.
    engine::BindContext ctx{"--setting", nullptr};
    std::string expected;
    const auto* field = FindField(o.key);
    if (!field || !(*field)(*this, o.value, ctx, expected))
      engine::Log("--setting {}: not applied ({})", o.key, expected);
  }
  // Assigned last, so the overrides are in the record before this call publishes it. The queue is
  // not emptied, so a further SetInst applies it again.
  _inst = this;
}

bool Setting::AddOverride(std::string_view keyValue, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  // Splits at the first '=', so a value may contain one itself: "a=b=c" gives key "a" and text
  // "b=c". An empty key is refused here, while an empty value goes on to the codec.
  size_t eq = keyValue.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return fail(fmt::format("--setting: expected KEY=VALUE, got \"{}\"", OneLine(keyValue)));
  std::string key(keyValue.substr(0, eq));
  std::string_view text = keyValue.substr(eq + 1);
  const auto* field = FindField(key);
  if (!field) return fail(fmt::format("--setting {}: no such setting", OneLine(key)));

  // Numbers, true/false and [x, y] arrive as JSON; anything else is taken as a string, so the
  // field's codec gives the message ("expected a number").
  std::optional<engine::Json> parsed = engine::ParseJson(text, "--setting", nullptr);
  engine::Json value = parsed ? std::move(*parsed) : engine::Json(std::string(text));
  // The codec writes into a throwaway record, so a refused value changes neither the record in
  // force nor the queue.
  Setting probe;
  engine::BindContext ctx{"--setting", nullptr};
  std::string expected;
  if (!(*field)(probe, value, ctx, expected))
    return fail(fmt::format("--setting {}={}: expected {}", key, OneLine(text), expected));
  _overrides.push_back({std::move(key), std::move(value)});
  return true;
}

void Setting::ClearOverrides() { _overrides.clear(); }

bool Setting::Preview(std::string_view path, Setting& out, std::string* error) {
  auto tpl = engine::Resources::TryLoad<engine::Template>(path, error);
  if (!tpl) return false;
  // The shapes the boot would refuse, named as it names them.
  auto refuse = [&](std::string_view at, std::string_view expected, const engine::Json& value) {
    if (error) {
      *error = fmt::format("{}.json: {}: expected {}, got {}", path, at, expected,
                           engine::ShownJson(value));
    }
    return false;
  };
  const engine::Json& root = tpl->json();
  if (!root.is_object()) return refuse("/", "a node object", root);
  const engine::Json components = root.value("components", engine::Json::array());
  if (!components.is_array()) return refuse("/components", "an array of components", components);
  engine::BindContext ctx{std::string(path), nullptr};
  std::string expected;
  for (size_t i = 0; i < components.size(); ++i) {
    const engine::Json& c = components[i];
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      return refuse(fmt::format("/components/{}", i), "a component object with a \"type\"", c);
    }
    if (c["type"] != "Setting") continue;
    // A field the boot would refuse is left at its default here; the boot reports it.
    for (const auto& [key, value] : c.items())
      if (const auto* field = FindField(key)) (*field)(out, value, ctx, expected);
  }
  for (const Override& o : _overrides)
    if (const auto* field = FindField(o.key)) (*field)(out, o.value, ctx, expected);
  return true;
}

}  // namespace game
