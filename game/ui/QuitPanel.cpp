/*
 * Answers the quit question's two buttons: one traces the choice and asks the event pump to quit,
 * the other closes.
 */
#include "game/ui/QuitPanel.h"

#include "engine/core/Log.h"
#include "engine/render/EventPump.h"
#include "game/services/Audio.h"

namespace game {

void QuitPanel::OnClickQuit() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  engine::Trace::Write("app", "quit");
  engine::EventPump::RequestQuit();
}

void QuitPanel::OnClickStay() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
}

}  // namespace game
