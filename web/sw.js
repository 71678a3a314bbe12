// The offline copy of one build. The build stamps its version (a hash of every file it ships) and
// the SHA-256 of each of its files in here, so a new build is a new worker that keeps the new
// files whole, in a cache of their own, before the old cache is dropped. A file whose bytes are not
// the build's (a deploy caught half-way) fails the install: the last complete build stays.
'use strict';
const VERSION = '__TOYSHELF_VERSION__';
// URL (relative to the worker) -> SHA-256 in hex, for every file of the build.
const FILES = __TOYSHELF_FILES__;
const CACHE = 'toyshelf-' + VERSION;
const PAGE = './index.html';

async function sha256(bytes) {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// A response with the same headers as `response` and these bytes.
function withBytes(response, bytes) {
  return new Response(bytes, { status: 200, headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const [url, hash] of Object.entries(FILES)) {
        // The page of a first visit has put the game's files in already, checked: not fetched again.
        const kept = await cache.match(url);
        if (kept) {
          if (kept.body) await kept.body.cancel();
          continue;
        }
        // Straight from the server, past any HTTP cache that may hold an older file.
        const response = await fetch(new Request(url, { cache: 'reload' }));
        if (!response.ok) throw new Error(`${url}: ${response.status}`);
        const bytes = await response.arrayBuffer();
        if (await sha256(bytes) !== hash) throw new Error(`${url} is not this build's (a deploy in progress?)`);
        await cache.put(url, withBytes(response, bytes));
        // The page is asked for under both of its names.
        if (url === PAGE) await cache.put('./', withBytes(response, bytes));
      }
    } catch (e) {
      // Nothing of a build that is not whole is kept; the worker before this one goes on serving.
      await caches.delete(CACHE);
      throw e;
    }
    await self.skipWaiting();
  })());
});

// The pages take this worker at once; older builds' caches go after, so nothing waits on them.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    for (const name of await caches.keys())
      if (name.startsWith('toyshelf-') && name !== CACHE) await caches.delete(name);
  })());
});

// Every start comes from the offline copy at once; the page asks the browser to look for a new
// worker in the background, and a new build that installs whole is what the next start gets.
async function page(request) {
  const cached = (await caches.match(PAGE, { cacheName: CACHE })) || (await caches.match('./', { cacheName: CACHE }));
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith((async () => (await caches.match(request, { cacheName: CACHE })) || fetch(request))());
});
