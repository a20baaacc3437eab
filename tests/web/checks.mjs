// The browser tests' tally: each check is printed as it is made, and the run ends with the
// count and its exit status. Nothing here needs Playwright, so a test may count before it knows
// that Playwright is there.
import { rmSync } from "node:fs";

let failures = 0;
let passes = 0;

export function check(ok, what) {
    if (ok) {
        passes++;
        console.log("ok: " + what);
    } else {
        failures++;
        console.log("FAIL: " + what);
    }
}

// Prints the count and ends the process: status 0 with `work` removed when every check passed,
// else status 1 with `work` kept and said (`kept` says what it holds).
export function finish(work, kept) {
    console.log(`${passes} passed, ${failures} failed`);
    if (failures === 0) {
        rmSync(work, { recursive: true, force: true });
    } else {
        console.log(`${kept} kept in ${work}`);
    }
    process.exit(failures === 0 ? 0 : 1);
}
