#pragma once
// Shared by the ad service suites: the scripted SDK installed for each case, a listener that
// writes the game's ad events into one sequence with the callers' outcomes, and readers for
// the "ad" trace lines and the service's log lines.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DeepLinkSdk.h"
#include "engine/platform/ads/ScriptedAdSdk.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EvtCenter.h"
#include "game/services/AdType.h"
#include "game/services/IS.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogLines.h"

namespace adtest {

// Everything that happened, in order: "adShow", "adHide", "cb showed", "adInterAvailChg false".
inline std::vector<std::string> gSeq;

class AdEar : public engine::Component {
 public:
  // Appended to the adShow / adHide entries when set, to show what had happened by then.
  std::function<std::string()> note;

  void Awake() override {
    game::EvtCenter::On(game::Evt::adShow, this, &AdEar::Show);
    game::EvtCenter::On(game::Evt::adHide, this, &AdEar::Hide);
    game::EvtCenter::On(game::Evt::adVideoAvailChg, this, &AdEar::VideoAvail);
    game::EvtCenter::On(game::Evt::adInterAvailChg, this, &AdEar::InterAvail);
  }

 private:
  void Show() { gSeq.push_back("adShow" + Note()); }
  void Hide() { gSeq.push_back("adHide" + Note()); }
  void VideoAvail(const game::EvtArgs& a) {
    gSeq.push_back(fmt::format("adVideoAvailChg {}", std::get<bool>(a.at(0))));
  }
  void InterAvail(const game::EvtArgs& a) {
    gSeq.push_back(fmt::format("adInterAvailChg {}", std::get<bool>(a.at(0))));
  }
  std::string Note() const { return note ? " [" + note() + "]" : ""; }
};

class CountingDeepLink : public engine::DeepLinkSdk {
 public:
  explicit CountingDeepLink(int& starts) : _starts(starts) {}
  void Start() override { ++_starts; }

 private:
  int& _starts;
};

// An outcome receiver that writes "cb OUTCOME" (or "LABEL OUTCOME").
inline std::function<void(game::AdRet)> Cb(std::string label = "cb") {
  return
      [label](game::AdRet r) { gSeq.push_back(fmt::format("{} {}", label, engine::EnumName(r))); };
}

class AdFixture : public testing::Test {
 protected:
  static constexpr const char* kKey = "5e1d7a2c";

  void SetUp() override {
    engine::Scene::Reset();
    game::IS::ResetForTests();
    gSeq.clear();
    auto sdk = std::make_unique<engine::ScriptedAdSdk>();
    _sdk = sdk.get();
    engine::AdSdk::Use(std::move(sdk));
    engine::DeepLinkSdk::Use(std::make_unique<CountingDeepLink>(_deepLinkStarts));
    game::IS::appKey(kKey);
    engine::Trace::StartRecording();
    _ear = engine::Node::Create("ear")->AddComponent<AdEar>();
  }
  void TearDown() override {
    engine::Scene::Reset();
    game::IS::ResetForTests();
    engine::AdSdk::Use(nullptr);
    engine::DeepLinkSdk::Use(nullptr);
    engine::Trace::StopRecording();
  }

  // The service up and its start-up calls forgotten.
  void Started() {
    game::IS::InitService();
    _sdk->ClearCalls();
  }
  // "video showed", ... from the trace lines of kind "ad".
  static std::vector<std::string> AdTrace() {
    std::vector<std::string> out;
    for (const std::string& line : engine::Trace::Recorded())
      if (auto at = line.find(" ad "); at != std::string::npos) out.push_back(line.substr(at + 4));
    return out;
  }
  static std::vector<std::string> VeltLines(const testsupport::LogLines& log) {
    std::vector<std::string> out;
    for (std::string line : log.Lines()) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.starts_with("velt-script: ")) out.push_back(line);
    }
    return out;
  }
  int CallCount(const std::string& call) const {
    return static_cast<int>(std::count(_sdk->calls().begin(), _sdk->calls().end(), call));
  }

  engine::ScriptedAdSdk* _sdk = nullptr;
  int _deepLinkStarts = 0;
  AdEar* _ear = nullptr;
};

}  // namespace adtest
