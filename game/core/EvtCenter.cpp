/*
 * Keeps one listener list per event and calls it on Emit. A list is made at the first On and stays
 * in the dictionary when Off empties it; an event nobody has listened to has no list, and Emit
 * then only writes its trace line.
 */
#include "game/core/EvtCenter.h"

#include "engine/core/Log.h"

namespace game {

void EvtCenter::On(Evt evt, const Listener& listener) {
  EvtCenter* center = _inst();
  if (!center) return;
  std::shared_ptr<GameEvent>& list = center->eventDictionary[evt];
  if (!list) list = std::make_shared<GameEvent>();
  list->Add(listener);
}

void EvtCenter::Off(Evt evt, const Listener& listener) {
  EvtCenter* center = _instance.get();
  if (!center) return;
  auto it = center->eventDictionary.find(evt);
  if (it != center->eventDictionary.end()) it->second->Remove(listener);
}

void EvtCenter::Emit(Evt evt, const EvtArgs& para) {
  engine::Trace::Write("evt", engine::EnumName(evt));
  EvtCenter* center = _instance.get();
  if (!center) return;
  auto it = center->eventDictionary.find(evt);
  if (it == center->eventDictionary.end()) return;
  // This copy keeps the list alive while it runs, even if a listener changes the dictionary.
  std::shared_ptr<GameEvent> list = it->second;
  list->Invoke(para);
}

size_t EvtCenter::ListenerCount(Evt evt) {
  EvtCenter* center = _instance.get();
  if (!center) return 0;
  auto it = center->eventDictionary.find(evt);
  return it == center->eventDictionary.end() ? 0 : it->second->size();
}

}  // namespace game
