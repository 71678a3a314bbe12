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

// The addresses the open pages were loaded from, where they name this worker's page: the browser's
// HTTP cache holds that page under them.
async function pageAddresses() {
  const scope = new URL('./', self.location.href);
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const out = [];
  for (const client of pages) {
    const at = new URL(client.url);
    at.hash = '';
    if (at.origin === scope.origin && (at.pathname === scope.pathname || at.pathname === scope.pathname + 'index.html'))
      if (!out.includes(at.href)) out.push(at.href);
  }
  return out;
}

// A response whose bytes are this build's `url`, or null.
async function checked(request, hash) {
  let response;
  try {
    response = await fetch(request);
  } catch (e) {
    return null;
  }
  if (!response.ok) return null;
  const bytes = await response.arrayBuffer();
  return (await sha256(bytes)) === hash ? withBytes(response, bytes) : null;
}

// The file as the browser already has it (what the page itself downloaded, in the HTTP cache,
// stale or not), then straight from the server if that is not this build's.
async function buildFile(url, hash) {
  const known = url === PAGE ? await pageAddresses() : [];
  for (const at of [...known, url]) {
    const response = await checked(new Request(at, { cache: 'force-cache' }), hash);
    if (response) return response;
  }
  const response = await checked(new Request(url, { cache: 'reload' }), hash);
  if (!response) throw new Error(`${url} is not this build's (a deploy in progress?)`);
  return response;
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
        const response = await buildFile(url, hash);
        const bytes = await response.arrayBuffer();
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
