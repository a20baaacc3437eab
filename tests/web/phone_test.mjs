// The browser game as a phone keeps it: the page at 390 x 844 CSS pixels and three device pixels
// each (the game fills the height of its band, the canvas has every device pixel, the page does
// not scroll), its buttons (at least 44 px, in the band above the game; speed, sound, how to
// play), its manifest and icons, and its offline copy: a first visit (the second package after
// the title), the same page reloaded with no network, both packages from the offline copy, and
// played, then a new build served: the page moves onto it and keeps the save.
//
// usage: node phone_test.mjs SITE_FOLDER
// Exit status 77 (a skip) only when this machine has no Chromium to run it in.
import { cpSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import os from "node:os";
import path from "node:path";
import { check, finish } from "./checks.mjs";

const site = path.resolve(process.argv[2]);
const CHROMIUM = process.env.TOLVAN_CHROMIUM || "/usr/bin/chromium";


if (!existsSync(CHROMIUM)) {
    console.log(`SKIP: no Chromium at ${CHROMIUM} (scripts/setup.sh installs Debian's chromium)`);
    process.exit(77);
}
if (!existsSync(path.join(site, "sw.js"))) {
    console.log(`FAIL: no browser build in ${site}: run scripts/web.sh`);
    process.exit(1);
}
const { launchChromium, waitForGame, dumpSave, gameSeconds } = await import("./browser.mjs");

// A copy of the site that the test can turn into a new build.
const work = mkdtempSync(path.join(os.tmpdir(), "tolvan-phone-test-"));
const served = path.join(work, "site");
cpSync(site, served, { recursive: true });

// Serves the copy until `offline`, after which every request fails as on a lost network.
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
    ".wasm": "application/wasm", ".png": "image/png",
    ".webmanifest": "application/manifest+json" };
let offline = false;
const server = createServer((request, response) => {
    if (offline) {
        request.socket.destroy();
        return;
    }
    const address = new URL(request.url, "http://127.0.0.1");
    const name = address.pathname === "/" ? "index.html" : address.pathname.slice(1);
    const file = path.join(served, path.normalize(name));
    if (!file.startsWith(served) || !existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
    });
    response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/?seed=5&no-ads`;

const browser = await launchChromium();
try {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        deviceScaleFactor: 3,
        hasTouch: true,
        isMobile: true,
    });
    const page = await context.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    page.on("pageerror", (error) => lines.push("page error: " + error.message));

    // The first visit: the loading screen counts in percent, then the game.
    await page.goto(url);
    const loading = await page.evaluate(() => document.getElementById("percent")?.textContent);
    check(loading === undefined || /Loading|%/.test(loading),
        `the loading screen says how far it is, not bytes (${loading})`);
    await waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null,
        { timeout: 60000 });
    check(true, "the service worker installed and controls the page");
    // The second package comes once the title shows, through the worker, which keeps it.
    const restArrived = () => page.waitForFunction(() => Module.restArrived === true, null,
        { timeout: 60000 });
    await restArrived();
    check(true, "the rest of the game's files came after the title");

    // The phone's screen: 390 wide holds the game 692 high; the canvas has every device pixel.
    const layout = await page.evaluate(() => ({
        canvas: [Module.canvas.width, Module.canvas.height],
        scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        buttons: [...document.querySelectorAll(".controls button")].map((b) => {
            const r = b.getBoundingClientRect();
            return { id: b.id, w: r.width, h: r.height, bottom: r.bottom, shown: r.width > 0 };
        }),
        manifest: document.querySelector("link[rel=manifest]").href,
    }));
    check(layout.canvas[0] === 390 * 3 && layout.canvas[1] === 844 * 3,
        `the canvas is drawn at the screen's own pixels (${layout.canvas})`);
    check(layout.scroll[0] <= 390 && layout.scroll[1] <= 844, "nothing of the page scrolls");
    const more = layout.buttons.find((b) => b.id === "more");
    // The game fills 692 of the 844: a band of 76 above it.
    check(more.w >= 44 && more.h >= 44 && more.bottom <= 76,
        `the controls' button is a thumb's size, in the band above the game (${JSON.stringify(more)})`);
    const manifest = await (await page.request.get(layout.manifest)).json();
    check(manifest.display === "fullscreen" && manifest.orientation === "portrait" &&
        manifest.icons.some((icon) => icon.sizes === "512x512"),
        "the manifest installs the game full screen and upright, with its icons");

    // The buttons: speed and sound as the keys F and M, how to play with its pictures.
    await page.tap("#more");
    await page.tap("#speed");
    await page.waitForTimeout(300);
    check(lines.some((line) => line.includes("game speed x2")) &&
        (await page.textContent("#speed")) === "\u00d72", "the speed button doubles the speed");
    await page.tap("#speed");
    await page.tap("#speed");
    await page.waitForTimeout(300);
    check((await page.textContent("#speed")) === "\u00d71", "and comes back to x1");
    await page.tap("#sound");
    await page.waitForTimeout(300);
    check(lines.some((line) => line.includes("tolvan: sound off")) &&
        await page.isVisible("#cross"), "the sound button mutes, and says so");
    await page.tap("#sound");
    await page.waitForTimeout(300);
    check(!(await page.isVisible("#cross")), "and sounds again");
    await page.tap("#music");
    await page.tap("#effects");
    await page.tap("#effects");
    await page.waitForTimeout(300);
    check(lines.some((line) => line.includes("music volume 75%")) &&
        (await page.textContent("#music")).includes("75%") &&
        (await page.textContent("#effects")).includes("50%"),
        "the volume buttons step the music and the effects down");
    const sizes = await page.evaluate(() => [...document.querySelectorAll(".controls button")]
        .map((b) => b.getBoundingClientRect()).map((r) => Math.min(r.width, r.height)));
    check(sizes.every((size) => size >= 44), `every button is a thumb's size (${sizes})`);
    await page.tap("#help");
    const picture = await page.waitForFunction(() => {
        const img = document.getElementById("howto-picture");
        return img.complete && img.naturalWidth === 640 && img.naturalHeight === 1136 && img.src;
    });
    check(!!picture, "how to play opens on a picture of the game");
    await page.tap("#howto-next");
    check((await page.textContent("#howto-page")) === "2 / 5", "its pages turn");
    await page.tap("#howto-close");
    check(!(await page.isVisible("#howto")), "and it closes back to the game");

    // A design point (origin lower left) of the game as it stands in the band's middle.
    const tapDesign = (x, y) => page.touchscreen.tap(x * 390 / 640, 76 + (1136 - y) * 692 / 1136);
    const play = async (seconds) => {
        const until = (await gameSeconds(page)) + seconds;
        await page.waitForFunction((t) => Module.ccall("tolvan_game_seconds", "number") >= t,
            until, { timeout: 60000 });
    };
    // Into the game as opening.script plays it: the pages, then start on Normal.
    await play(1.5);
    for (let i = 0; i < 4; i++) {
        await tapDesign(320, 200);
        await play(2);
    }
    await tapDesign(320, 321);
    await play(3);
    const saved = await dumpSave(page);
    check(saved.includes("IS_SELECTRD_GAME_MODE=1"), "a game is under way and saved");

    // No network: the page reloads from the offline copy and plays on from the save.
    offline = true;
    await page.reload();
    await waitForGame(page);
    check((await dumpSave(page)) === saved, "offline, the reloaded page has the same save");
    await restArrived();
    const lateFiles = [...readFileSync(path.join(served, "tolvan-late.js"), "utf8")
        .matchAll(/"filename": *"([^"]+)"/g)].map((match) => match[1]);
    const missing = await page.evaluate((files) => files.filter((file) => {
        try {
            return FS.stat(file).size === 0;
        } catch (absent) {
            return true;
        }
    }), lateFiles);
    check(lateFiles.length > 0 && missing.length === 0,
        `offline, the second package's ${lateFiles.length} files come from the offline copy ` +
        `(missing: ${missing.slice(0, 5)})`);
    check((await page.textContent("#music")).includes("75%") &&
        (await page.textContent("#effects")).includes("50%"),
        "the volumes are kept like the speed");
    const before = await page.screenshot();
    await play(1.5);
    await tapDesign(540, 510);
    await play(3);
    check(!before.equals(await page.screenshot()) &&
        (await dumpSave(page)).includes("GAME_STATUS="), "offline, the game plays (continue)");
    const offlineSave = await dumpSave(page);

    // A new build: its worker takes over and the page moves onto the new files, save kept.
    const marker = "<!-- a later build -->";
    writeFileSync(path.join(served, "index.html"),
        readFileSync(path.join(served, "index.html"), "utf8").replace("</body>", marker + "</body>"));
    writeFileSync(path.join(served, "sw.js"), readFileSync(path.join(served, "sw.js"), "utf8")
        .replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"'));
    offline = false;
    await page.reload();
    await page.waitForFunction((m) => document.documentElement.outerHTML.includes(m), marker,
        { timeout: 60000 });
    await waitForGame(page);
    check(true, "the new build is served once its worker takes over");
    const caches = await page.evaluate(() => caches.keys());
    check(caches.length === 1 && caches[0].endsWith("-next"),
        `the old build's copy is gone (${caches})`);
    check((await dumpSave(page)) === offlineSave, "the new build keeps the save");
    check(!lines.some((line) => line.startsWith("page error")), "the page raised no error");
    await context.close();

    // A download that fails says so in words.
    const broken = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const brokenPage = await broken.newPage();
    // The context's route stops the service worker's request as well as the page's.
    await broken.route("**/tolvan.data", (route) => route.abort());
    await brokenPage.goto(url);
    await brokenPage.waitForSelector("#failure", { state: "visible", timeout: 30000 });
    check(/could not be downloaded/.test(await brokenPage.textContent("#failure")),
        "a failed download says so");
    await broken.close();
} finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
}

finish(work, "the site copy is");
