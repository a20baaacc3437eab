// The browser build's download, as a phone meets it on a first visit: prints
//   figure web_download_bytes N        bytes served before the title shows
//   figure web_download_total_bytes N  bytes served in all, the offline copy's included
//   figure web_title_ms_20mbit N       milliseconds from the request to the title on a
//                                      20 Mbit/s link with 20 ms of latency
// The site is served as scripts/serve_site.py does: whole files with their modification time,
// "not modified" to a request that has it, and a file's brotli copy to a browser that takes it.
// usage: node bench/web_download.mjs [SITE_FOLDER]   (default build-web/site)
import { existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium, waitForGame } from "../tests/web/browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web", "site"));
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
    ".wasm": "application/wasm", ".png": "image/png",
    ".webmanifest": "application/manifest+json" };

let served = 0;
const server = createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    const name = address.pathname === "/" ? "index.html" : address.pathname.slice(1);
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    const modified = statSync(file).mtime;
    modified.setMilliseconds(0);
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (!Number.isNaN(since) && since >= modified.getTime()) {
        response.writeHead(304).end();
        return;
    }
    const brotli = (request.headers["accept-encoding"] || "").includes("br") &&
        existsSync(file + ".br");
    const body = readFileSync(brotli ? file + ".br" : file);
    served += body.length;
    response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Last-Modified": modified.toUTCString(),
        ...(brotli ? { "Content-Encoding": "br", "Vary": "Accept-Encoding" } : {}),
    });
    response.end(body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/?no-ads`;

// A first visit in a fresh browser context, on an emulated link when `link` is given. The
// emulation holds back the page's requests only, not its service worker's, so the timed visit
// is one of a browser without workers: the page then downloads the same files itself. (Only
// blocked, the worker's registration would neither finish nor fail, and the page would wait
// out its time limit for a slow worker before it starts the game.)
async function visit(browser, link) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 },
        serviceWorkers: link ? "block" : "allow" });
    if (link) {
        await context.addInitScript(() => delete Navigator.prototype.serviceWorker);
    }
    const page = await context.newPage();
    if (link) {
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", { offline: false, ...link });
    }
    served = 0;
    const start = Date.now();
    await page.goto(url);
    await waitForGame(page);
    const result = { titleMs: Date.now() - start, beforeTitle: served };
    if (!link) {
        await page.evaluate(() => navigator.serviceWorker.ready);
    }
    await page.waitForTimeout(2000);
    result.total = served;
    await context.close();
    return result;
}

const browser = await launchChromium();
try {
    const plain = await visit(browser);
    console.log(`figure web_download_bytes ${plain.beforeTitle}`);
    console.log(`figure web_download_total_bytes ${plain.total}`);
    const slow = await visit(browser,
        { latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
    console.log(`figure web_title_ms_20mbit ${slow.titleMs}`);
} finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
}
