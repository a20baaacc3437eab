// Opens the busiest-night page (bench/web, built by scripts/web.sh) in headless Chromium and
// prints its figure line: frames per second of the battle's busiest night drawn with WebGL.
// usage: node bench/web_battle_fps.mjs [BENCH_SITE_FOLDER]   (default build-web/bench)
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium, serveSite } from "../tests/web/browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web", "bench"));

const server = await serveSite(site);
const browser = await launchChromium();
let status = 1;
try {
    const page = await browser.newPage({ viewport: { width: 640, height: 1136 } });
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    page.on("pageerror", (error) => lines.push("page error: " + error.message));
    await page.goto(server.url + "bench.html");
    await page.waitForFunction(() => window.Module && Module.tolvanBenchDone, null,
        { timeout: 120000, polling: 250 });
    for (const line of lines) {
        console.log(line);
    }
    status = lines.some((line) => line.startsWith("figure web_battle_fps ")) ? 0 : 1;
} finally {
    await browser.close();
    await server.close();
}
process.exit(status);
