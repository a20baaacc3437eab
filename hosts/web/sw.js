// The offline copy of one build of the site: scripts/web.sh writes the build's version and its
// files in place of the two marks below. It keeps every file of its build; active, it removes
// the caches of older builds and answers for its files from its own cache, so the game starts
// without a network. A new build's worker installs beside it, takes over, and the
// page reloads once onto the new files; the save lives in IndexedDB and is not touched.
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "tolvan-" + VERSION;

// What the page downloads as the game starts (and the second package, once the title shows)
// comes through the worker and is kept as it passes; the rest (the page, its icons, how to
// play's pictures) is fetched at install.
const LOADED_BY_THE_PAGE = ["tolvan.js", "tolvan.wasm", "tolvan.data", "tolvan-late.js",
    "tolvan-late.data"];

self.addEventListener("install", (event) => {
    const rest = FILES.filter((file) => !LOADED_BY_THE_PAGE.includes(file));
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(rest.map((file) => new Request(file, { cache: "no-cache" }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith("tolvan-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") {
        return;
    }
    const url = new URL(request.url);
    if (url.origin !== self.location.origin) {
        return;
    }
    const scope = new URL(self.registration.scope).pathname;
    let name = url.pathname.startsWith(scope) ? url.pathname.slice(scope.length) : null;
    if (name === "" || request.mode === "navigate") {
        name = "index.html";
    }
    // Anything else (the notice, say) goes to the network as it would without the worker.
    if (name === null || !FILES.includes(name)) {
        return;
    }
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(name).then((cached) =>
        cached || fetch(request).then((response) => {
            if (response.ok) {
                cache.put(name, response.clone());
            }
            return response;
        }))));
});
