// Brisko's service worker: keeps the site's files for offline play, and gives every response it
// serves the headers that make the page cross-origin isolated, which the game's threads need.
//
// Two placeholders are replaced when scripts/web writes the site:
//   @BUILD_ID@  a name for this build (a hash of the files); the cache is named after it, so a new
//               build's worker stores its files afresh and drops the older caches on activation.
//   @FILES@     the site's files but this one, as paths relative to it, each in double quotes,
//               separated by commas: "brisko.js","icons/brisko.svg",...
"use strict";

const BUILD = "@BUILD_ID@";
const FILES = [@FILES@];
const CACHE = "brisko-" + BUILD;
const ISOLATION = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
};

self.addEventListener("install", (event) => {
  // "reload": past any HTTP cache, so that the build's files are the ones stored under its name.
  const requests = ["./", ...FILES].map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("brisko-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(cachedOrFetched(request).then(isolated));
});

// The page's own address carries the game's options (?seed=1): any of them is the stored page.
async function cachedOrFetched(request) {
  const cache = await caches.open(CACHE);
  const stored = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
  return stored || fetch(request);
}

// A copy of the response with the isolation headers. An opaque response cannot be copied; the
// copy also drops the "redirected" mark, which a navigation may not be answered with.
function isolated(response) {
  if (response.type === "opaque" || response.type === "opaqueredirect") return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATION)) headers.set(name, value);
  const bodiless = [204, 205, 304].includes(response.status);
  return new Response(bodiless ? null : response.body,
    { status: response.status, statusText: response.statusText, headers });
}
