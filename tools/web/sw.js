
// The game offline: every file of this build is cached at install (the game's own first, then the
// level pictures the game fetches as levels are played), and every request of the page is answered
// from that cache first, so after one visit the game starts, and plays every level, with no network.
// The cached answers keep the server's headers, the cross-origin isolation the game's threads need
// among them.
const CACHE = 'zelvoria-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES).then(() => cache.addAll(PICTURES)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('zelvoria-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(request.url);
    // The page itself under any query; the game's files as named.
    const key = request.mode === 'navigate' ? './' : url.pathname + url.search;
    const cached = await cache.match(key, {ignoreSearch: request.mode === 'navigate'});
    if (cached) return cached;
    return fetch(request);
  })());
});
