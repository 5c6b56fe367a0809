// The game kept for offline play: every file of one build in a cache named after the build's version,
// served from there before the network is asked. On a first visit the page puts the big files in as it
// downloads them, so installing costs only the few small ones left. A new build's worker fills its own
// cache, takes over at once and drops the old caches; the page that is running keeps what it has
// loaded, and the next start is the new build, whole (its files carry their content's hash, so a
// script is never paired with another build's wasm).
'use strict';

const VERSION = {{VERSION}};
const FILES = {{FILES}};
const CACHE = 'hueshape-' + VERSION;
const CACHE_PREFIX = 'hueshape-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const missing = [];
    for (const file of FILES) if (!(await cache.match(file))) missing.push(file);
    await cache.addAll(missing);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // Every address of the page itself (?scene=... included) is the one page of this build.
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(page ? './' : request)) || fetch(request);
  })());
});
