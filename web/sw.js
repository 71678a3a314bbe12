// The offline copy of one build. The build stamps its version (a hash of every file it ships) and
// its file list in here, so a new build is a new worker that caches the new files whole, in a
// cache of their own, before the old cache is dropped. The game's files are asked for under
// versioned names, so a page of one build never meets the wasm or data of another.
'use strict';
const VERSION = '__TOYSHELF_VERSION__';
const FILES = __TOYSHELF_FILES__;
const CACHE = 'toyshelf-' + VERSION;
// A network that answers slower than this serves the page from the offline copy.
const PAGE_TIMEOUT_MS = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server, past any HTTP cache that may hold an older file.
    await cache.addAll(FILES.map((url) => new Request(url, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('toyshelf-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page from the network when it answers, so a new build shows on the next load; the cached
// page of this build otherwise. Everything else from the cache first.
async function page(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((_, fail) => setTimeout(() => fail(new Error('timeout')), PAGE_TIMEOUT_MS)),
    ]);
    if (response.ok) return response;
  } catch (e) {
    // Offline or too slow: the offline copy below.
  }
  return (await cache.match('./index.html')) || (await cache.match('./')) || Response.error();
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith((async () => (await caches.match(request)) || fetch(request))());
});
