// The browser build in headless Chromium: a brand-new game played by clicks and touches through
// the opening pages and the guided preparation day, each screenshot (and the save's dump)
// compared with the headless runner's of the same script, with the second package held back
// until the script is done; then the page is reloaded and the
// game continued from the save it left in IndexedDB. Also: a hidden tab, a lost and restored
// WebGL context, the host keys F, M and F12, two device pixels per point, a wide window, a page
// without IndexedDB, and the notice fetch's status rule and reply cap.
//
// usage: node web_test.mjs TOLVAN_EXECUTABLE SITE_FOLDER
// Exit status 77 (a skip) only when this machine has no Chromium to run it in.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { check, finish } from "./checks.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [tolvan, site] = process.argv.slice(2).map((arg) => path.resolve(arg));
const CHROMIUM = process.env.TOLVAN_CHROMIUM || "/usr/bin/chromium";
const SEED = 5;
// A browser pixel differs when every pixel of the 3 x 3 around the same place in the runner's
// picture has a channel this far off: WebGL filters a picture placed between pixels across two
// of them where the software renderer picks one, so edges may fall a pixel apart. A shot
// matches while few pixels differ (the guide's pointing hand moves on its own time).
const CHANNEL_TOLERANCE = 48;
const DIFFERING_SHARE = 0.01;


if (!existsSync(CHROMIUM)) {
    console.log(`SKIP: no Chromium at ${CHROMIUM} (scripts/setup.sh installs Debian's chromium)`);
    process.exit(77);
}
if (!existsSync(path.join(site, "tolvan.wasm")) || !existsSync(path.join(here, "node_modules"))) {
    console.log(`FAIL: no browser build in ${site} or no Playwright in ${here}/node_modules: ` +
        "run scripts/web.sh (scripts/test.sh does)");
    process.exit(1);
}
const { PNG } = await import("pngjs");
const { dumpSave, gameSeconds, launchChromium, openGame, parseScript, playScript, serveSite,
    waitForGame } = await import("./browser.mjs");

const work = mkdtempSync(path.join(os.tmpdir(), "tolvan-web-test-"));
const scripts = ["opening.script", "continue.script"].map((name) => path.join(here, name));

// The headless runner's pictures and dumps of both scripts, on one save.
const nativeShots = path.join(work, "native");
mkdirSync(nativeShots);
const nativeDumps = scripts.map((script) =>
    execFileSync(tolvan, ["--headless", "--script", script, "--seed", String(SEED),
        "--save-dir", path.join(work, "native-save")], {
        cwd: nativeShots,
        env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
        stdio: ["ignore", "pipe", "inherit"],
        encoding: "utf8",
    }));

// Share of pixels that differ between two PNGs of the same size (1 when the sizes differ).
function differingShare(a, b) {
    const one = PNG.sync.read(a);
    const other = PNG.sync.read(b);
    if (one.width !== other.width || one.height !== other.height) {
        return 1;
    }
    const { width, height } = one;
    const near = (i, j) => {
        for (let c = 0; c < 3; c++) {
            if (Math.abs(one.data[i + c] - other.data[j + c]) > CHANNEL_TOLERANCE) {
                return false;
            }
        }
        return true;
    };
    let differing = 0;
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            const i = (y * width + x) * 4;
            let matched = false;
            for (let dy = -1; dy <= 1 && !matched; dy++) {
                for (let dx = -1; dx <= 1 && !matched; dx++) {
                    const nx = x + dx;
                    const ny = y + dy;
                    matched = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                        near(i, (ny * width + nx) * 4);
                }
            }
            differing += matched ? 0 : 1;
        }
    }
    return differing / (width * height);
}

const browserShots = path.join(work, "browser");
mkdirSync(browserShots);
async function compareShot(name, png, how = "") {
    writeFileSync(path.join(browserShots, (how ? "sharp-" : "") + name), png);
    const native = readFileSync(path.join(nativeShots, name));
    const share = differingShare(png, native);
    check(share <= DIFFERING_SHARE, `${name}${how ? " " + how : ""} matches the headless ` +
        `runner's (${(share * 100).toFixed(2)}% of pixels differ)`);

}

const bigNotice = "[" + '{"x":0,"f0":true},'.repeat(4000) + '{"x":0,"f0":true}]';
// The second package is held back while the first game plays the opening script: what the
// title, the opening pages and the preparation day show must all be in the first package.
let releaseLate;
const lateReleased = new Promise((resolve) => {
    releaseLate = resolve;
});
const server = await serveSite(site, {
    "/tolvan-late.data": async (request, response) => {
        await lateReleased;
        response.writeHead(200, { "Content-Type": "application/octet-stream" });
        response.end(readFileSync(path.join(site, "tolvan-late.data")));
    },
    "/notice-missing": (request, response) => response.writeHead(404).end("none"),
    "/notice-big": (request, response) => {
        response.writeHead(200, { "Content-Type": "application/json" });
        response.end(bigNotice);
    },
});
const browser = await launchChromium();
try {
    // The notice fails here as it does in the headless runner (which has no network), so both
    // draw the same random numbers; the runner draws no advertisement strips.
    const game = await openGame(browser,
        `${server.url}?seed=${SEED}&no-ads&verbose&notice-url=${server.url}notice-missing`);
    const { page, lines } = game;
    const played = await playScript(page, parseScript(readFileSync(scripts[0], "utf8")), compareShot);
    // The sounds of the second package are late, not missing: none is said not to be found.
    const notFound = () => lines.filter((line) => / not found: /.test(line));
    check(notFound().length === 0 && await page.evaluate(() => !Module.restArrived),
        "the opening and the preparation day need no file of the second package and name " +
        `none of its sounds missing (${notFound().slice(0, 3)})`);
    releaseLate();
    await page.waitForFunction(() => Module.restArrived === true, null, { timeout: 60000 });
    check(true, "the second package comes in as the game plays");
    await page.waitForTimeout(200);
    check(notFound().length === 0,
        `every sound preloaded ahead of its package is found once it is in (${notFound().slice(0, 3)})`);
    check(await page.evaluate(() => Module.SDL2.audioContext.state === "running"),
        "the sound plays after the taps");
    check(played === nativeDumps[0] && played.includes("GOLD=400"),
        "the browser's save after the day holds what the headless runner's does");
    check(lines.some((line) => line.includes("HTTP status 404")),
        "a notice answered with 404 is a failure, as the native client judges it");

    // Everything flushed is in IndexedDB once the copy in progress is done.
    await page.waitForFunction(() => Module.tolvanSaves > 0 && !Module.tolvanSyncing);
    await page.reload();
    await waitForGame(page);
    const continued = await playScript(page, parseScript(readFileSync(scripts[1], "utf8")),
        compareShot);
    check(continued === nativeDumps[1] && continued === played,
        "the reloaded page opened the same save and continued from it");

    // A hidden tab is the background: the game pauses under the pause notice, and comes back
    // as it was when the tab shows again.
    const setHidden = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
        Object.defineProperty(document, "visibilityState", {
            configurable: true, get: () => (value ? "hidden" : "visible"),
        });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const before = await page.screenshot();
    await setHidden(true);
    await page.waitForTimeout(500);
    const hiddenShare = differingShare(await page.screenshot(), before);
    check(hiddenShare > 0.5,
        `a hidden tab pauses the game under the notice (${(hiddenShare * 100).toFixed(0)}% changed)`);
    await setHidden(false);
    await page.waitForTimeout(500);
    const shownShare = differingShare(await page.screenshot(), before);
    check(shownShare <= DIFFERING_SHARE,
        `the tab shown again plays on (${(shownShare * 100).toFixed(2)}% differ)`);

    // A lost WebGL context (a phone's browser drops it for a tab in the background, or the GPU
    // resets): the game waits where it is, drawing nothing; once the browser gives the context
    // back, the pictures are made anew and the same picture shows, the save as it was. With the
    // tab in view all along, and hidden while the context is lost and shown before it is back.
    // (With ?verbose every log line is an error on the console: the host's own notes of the
    // loss and the restore are not counted, nor the notice's 404, which this page asks for.)
    const errors = [];
    page.on("console", (message) => {
        const text = message.text();
        if (message.type() === "error" && !text.startsWith("[window] the WebGL context") &&
            !/HTTP status 404|status of 404/.test(text)) {
            errors.push(text);
        }
    });
    for (const hiddenMeanwhile of [false, true]) {
        const when = hiddenMeanwhile ? " (the tab hidden meanwhile)" : "";
        const save = await dumpSave(page);
        const shown = await page.screenshot();
        if (hiddenMeanwhile) {
            await setHidden(true);
        }
        const lost = await page.evaluate(() => {
            window.loseContext = Module.ctx.getExtension("WEBGL_lose_context");
            window.loseContext.loseContext();
            return Module.ctx.isContextLost();
        });
        if (hiddenMeanwhile) {
            await setHidden(false);
        }
        const stopped = await gameSeconds(page);
        await page.waitForTimeout(500);
        check(lost && await gameSeconds(page) === stopped,
            `a lost context pauses the game${when}`);
        await page.evaluate(() => window.loseContext.restoreContext());
        await page.waitForFunction((t) => !Module.ctx.isContextLost() &&
            Module.ccall("tolvan_game_seconds", "number") > t + 0.3, stopped, { timeout: 30000 });
        const restoredShare = differingShare(await page.screenshot(), shown);
        check(restoredShare <= DIFFERING_SHARE, "the restored context shows the same picture " +
            `again${when} (${(restoredShare * 100).toFixed(2)}% differ)`);
        check(await dumpSave(page) === save, `the save is as it was after the lost context${when}`);
    }
    check(errors.length === 0, `the lost and restored context gave no error (${errors.slice(0, 3)})`);

    // The host keys, as on the desktop.
    await page.keyboard.press("f");
    await page.keyboard.press("m");
    await page.waitForTimeout(300);
    check(lines.some((line) => line.includes("tolvan: game speed x2")), "F doubles the speed");
    await page.keyboard.press("f");
    await page.keyboard.press("f");
    await page.waitForTimeout(300);
    check(lines.some((line) => line.includes("tolvan: game speed x1")), "F comes back to x1");
    const download = page.waitForEvent("download");
    await page.keyboard.press("F12");
    const picture = await download;
    const shot = PNG.sync.read(readFileSync(await picture.path()));
    check(/^tolvan-.*\.png$/.test(picture.suggestedFilename()) && shot.width === 640 &&
        shot.height === 1136, `F12 hands the game's picture over (${picture.suggestedFilename()})`);
    check(!lines.some((line) => line.startsWith("page error")), "the page raised no error");
    await game.context.close();

    // A phone's screen: two device pixels per page point. The canvas takes them all, and taps
    // still land where they are aimed.
    const sharp = await openGame(browser,
        `${server.url}?seed=${SEED}&no-ads&notice-url=${server.url}notice-missing`, 2);
    check(await sharp.page.evaluate(() => Module.canvas.width === 1280 && Module.canvas.height === 2272),
        "with two device pixels per point the canvas has 1280 x 2272 of them");
    const opening = parseScript(readFileSync(scripts[0], "utf8"));
    const upToStart = opening.slice(0, opening.findIndex((c) => c.name === "04-living-quarters.png") + 1);
    await playScript(sharp.page, upToStart, (name, png) =>
        compareShot(name, png, "at two device pixels per point"));
    await sharp.context.close();

    // A browser that gives the page no storage: the game plays on and says it is not saving.
    const bare = await browser.newContext({ viewport: { width: 640, height: 1136 } });
    const barePage = await bare.newPage();
    const bareLines = [];
    barePage.on("console", (message) => bareLines.push(message.text()));
    await barePage.addInitScript(() =>
        Object.defineProperty(window, "indexedDB", { value: undefined }));
    await barePage.goto(server.url + "?no-ads");
    await waitForGame(barePage);
    await barePage.waitForTimeout(500);
    check(bareLines.some((line) => line.includes("Not saving: the save in this browser's storage")),
        "without IndexedDB the game plays unsaved and says so");
    await bare.close();

    // A reply past the cap is cut off and fails, however the transfer went.
    const big = await openGame(browser, `${server.url}?verbose&notice-url=${server.url}notice-big`);
    await big.page.waitForTimeout(1500);
    check(big.lines.some((line) => line.includes("reply larger than 65536 bytes")),
        `a notice of ${bigNotice.length} bytes passes the reply cap and fails`);
    // Any window: the phone's shape stays, with black bars beside it.
    await big.page.setViewportSize({ width: 900, height: 500 });
    await big.page.waitForTimeout(800);
    const wide = PNG.sync.read(await big.page.screenshot());
    const pixel = (x, y) => Array.from(wide.data.subarray((y * 900 + x) * 4, (y * 900 + x) * 4 + 3));
    const black = (rgb) => rgb.every((channel) => channel < 8);
    // 500 high holds 640:1136 as 282 wide: from 309 to 591.
    check(black(pixel(300, 250)) && black(pixel(600, 250)) && !black(pixel(450, 40)),
        "a wide window letterboxes the game in the middle");
    await big.context.close();
} finally {
    releaseLate();
    await browser.close();
    await server.close();
}

finish(work, "the screenshots are");
