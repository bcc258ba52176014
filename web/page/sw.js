// Keeps every file of the game in the browser's cache, so that after one
// visit it starts without a network. The build writes the file list and a
// version made from the files' contents: a new build is a new cache, and the
// old one is dropped once the new one is complete.
'use strict';

const CACHE = 'spinarena-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(['./'].concat(FILES));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.startsWith('spinarena-') && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cache first, the network only for what it does not have. The page's
// query (test and measuring options) does not make a page of its own.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page is kept as './' only; its other name finds it there.
  const key = url.pathname.endsWith('/index.html') ? new URL('.', url).href : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
