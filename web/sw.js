// The offline copy: every file of this build, kept in a cache named after the build, so that
// the game plays without a network after the first visit. A new build has a new name; the
// old copy goes once the new one is in.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "vantorel-" + BUILD;
const FILES = [
  "./", "index.html", "boot.js", "vantorel.js", "vantorel.wasm", "assets.js", "assets.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("vantorel-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's query (its command line) does not make another file.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
