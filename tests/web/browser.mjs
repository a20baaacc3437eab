// What the browser tests and the browser benchmark share: a local server for the built site,
// the system's Chromium through Playwright, and the headless runner's script lines played as
// clicks and touches on the page.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";

export const DESIGN_WIDTH = 640;
export const DESIGN_HEIGHT = 1136;
export const CHROMIUM = process.env.TOLVAN_CHROMIUM || "/usr/bin/chromium";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
};

// Serves `site` on 127.0.0.1 at a free port; `routes` maps further paths to handlers
// (request, response). Resolves to { url, close }.
export async function serveSite(site, routes = {}) {
    const server = createServer(async (request, response) => {
        const address = new URL(request.url, "http://127.0.0.1");
        const route = routes[address.pathname];
        if (route) {
            route(request, response);
            return;
        }
        const name = address.pathname === "/" ? "index.html" : address.pathname.slice(1);
        const file = path.join(site, path.normalize(name));
        if (!file.startsWith(site) || !existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {
            "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        });
        response.end(await readFile(file));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// Headless Chromium drawing WebGL with SwiftShader; sound may start without a gesture, so the
// audio path runs as it does after a player's first tap.
export async function launchChromium() {
    return chromium.launch({
        executablePath: CHROMIUM,
        args: [
            "--autoplay-policy=no-user-gesture-required",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
        ],
    });
}

// A page of the phone's size in CSS pixels (`pixelRatio` device pixels each), touch enabled;
// its console lines are collected in `lines`.
export async function openGame(browser, url, pixelRatio = 1) {
    const context = await browser.newContext({
        viewport: { width: DESIGN_WIDTH, height: DESIGN_HEIGHT },
        deviceScaleFactor: pixelRatio,
        hasTouch: true,
    });
    const page = await context.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    page.on("pageerror", (error) => lines.push("page error: " + error.message));
    await page.goto(url);
    await waitForGame(page);
    return { context, page, lines };
}

// Until the game's first frame is drawn (the page removes its loading line then).
export async function waitForGame(page) {
    await page.waitForFunction(() => !document.getElementById("status"), null, {
        timeout: 60000,
    });
}

// The headless runner's script lines: tap, wait, frames, shot, dump (the others are not used
// here).
export function parseScript(text) {
    const commands = [];
    text.split("\n").forEach((raw, index) => {
        const line = raw.replace(/#.*/, "").trim();
        if (!line) {
            return;
        }
        const [word, ...args] = line.split(/\s+/);
        const number = (i) => Number(args[i]);
        switch (word) {
            case "tap":
                commands.push({ kind: "tap", x: number(0), y: number(1) });
                break;
            case "wait":
                commands.push({ kind: "wait", seconds: number(0) });
                break;
            case "frames":
                commands.push({ kind: "wait", seconds: number(0) / 60 });
                break;
            case "shot":
                commands.push({ kind: "shot", name: args[0] });
                break;
            case "dump":
                commands.push({ kind: "dump" });
                break;
            default:
                throw new Error(`line ${index + 1}: "${word}" is not played in the browser`);
        }
    });
    return commands;
}

// Seconds of game time played since the page opened.
export async function gameSeconds(page) {
    return page.evaluate(() => Module.ccall("tolvan_game_seconds", "number"));
}

// The save's keys as the headless runner's `dump` prints them.
export async function dumpSave(page) {
    return page.evaluate(() => Module.ccall("tolvan_dump", "string"));
}

// Plays the commands on the page: taps take turns between the mouse and a touch, design
// points (origin lower left) become page points; `shot(name, png)` gets each screenshot, one
// pixel per page point. The dumps' text is returned, joined.
export async function playScript(page, commands, shot) {
    let dumps = "";
    let taps = 0;
    for (const command of commands) {
        if (command.kind === "tap") {
            const x = command.x;
            const y = DESIGN_HEIGHT - command.y;
            if (taps++ % 2 === 0) {
                await page.mouse.click(x, y);
            } else {
                await page.touchscreen.tap(x, y);
            }
        } else if (command.kind === "wait") {
            // In game time: a frame longer than 1/20 s plays only 1/20 s of it.
            const until = (await gameSeconds(page)) + command.seconds;
            await page.waitForFunction((t) => Module.ccall("tolvan_game_seconds", "number") >= t,
                until, { polling: "raf", timeout: 120000 });
        } else if (command.kind === "dump") {
            dumps += await dumpSave(page);
        } else {
            await shot(command.name, await page.screenshot({ scale: "css" }));
        }
    }
    return dumps;
}
