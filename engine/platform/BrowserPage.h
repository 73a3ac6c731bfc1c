#pragma once
// What the page tells the game, as the events a phone's system would send: the page went out
// of sight or came back (visibilitychange), and the back gesture (the browser's history). The
// page's script calls these C functions (exported by the browser build).
extern "C" {
void vantorel_page_hidden(int hidden);
void vantorel_page_back();
}
