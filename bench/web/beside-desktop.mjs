// CPU of the browser's game beside the desktop's, at the same size (540 x 960 at a pixel ratio
// of 1), in the same minutes: the dealt table where nobody plays (seed 1: she plays out her
// cards, then the hints turn) and a bot match, each side taken in turn, twice. The browser's
// figure is every process of the Chromium it started, split by kind and by the renderer's and
// GPU process's threads; the desktop's is the program's threads under Xvfb (its sound on SDL's
// dummy driver, as bench/desktop/measure runs it; the browser's sound is muted, not stopped).
// Usage: node bench/web/beside-desktop.mjs [--seconds 15] [--site DIR] [--desktop PROGRAM]
//        (tests/web's npm ci first; the desktop program is build/release/brisko unless told)
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const root = resolve(import.meta.dirname, "../..");
const require = createRequire(join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "tests/web/support/server.mjs"));

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const seconds = Number(option("seconds", 15));
const site = option("site", join(root, "build/web/site"));
const desktop = option("desktop", join(root, "build/release/brisko"));
const hz = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// CPU ticks of each thread of `pid`, by the thread's name.
function threadTicks(pid) {
  const ticks = {};
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, "utf8");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      const fields = stat.replace(/^.*\) /, "").split(" ");
      ticks[name] = (ticks[name] || 0) + Number(fields[11]) + Number(fields[12]);
    } catch { /* the thread ended */ }
  }
  return ticks;
}

// Chromium's processes that descend from this script, each with its kind and its threads.
function chromiumProcesses() {
  const all = [];
  for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const parent = Number(stat.replace(/^.*\) /, "").split(" ")[1]);
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      all.push({ pid, parent, command });
    } catch { /* gone */ }
  }
  const ours = new Set([String(process.pid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!ours.has(p.pid) && ours.has(String(p.parent))) { ours.add(p.pid); grew = true; }
  }
  return all.filter((p) => ours.has(p.pid) && /chrom/.test(p.command)).map((p) => {
    const kind = (p.command.match(/--type=([a-z-]+)/) || [, "browser"])[1];
    const service = (p.command.match(/--utility-sub-type=[a-zA-Z.]*\.([a-zA-Z]+)/) || [, ""])[1];
    return { pid: p.pid, kind: service ? `${kind} ${service}` : kind, threads: threadTicks(p.pid) };
  });
}

const percent = (ticks) => (100 * ticks) / hz / seconds;
const sum = (values) => values.reduce((a, b) => a + b, 0);

async function browserRun(url, autoplay) {
  const args = ["--mute-audio"];
  if (process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
  const page = await browser.newPage({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  await page.goto(`${url}?seed=1${autoplay ? "&autoplay=1" : ""}`);
  await page.waitForFunction(() => window.brisko && window.brisko.frames > 120, null, { timeout: 30000 });
  await sleep(3);
  const before = chromiumProcesses();
  const framesBefore = await page.evaluate(() => window.brisko.frames);
  await sleep(seconds);
  const after = chromiumProcesses();
  const frames = (await page.evaluate(() => window.brisko.frames)) - framesBefore;
  await browser.close();
  const kinds = {};
  const threads = {};
  for (const p of after) {
    const was = before.find((q) => q.pid === p.pid);
    if (!was) continue;
    for (const [name, ticks] of Object.entries(p.threads)) {
      const used = ticks - (was.threads[name] || 0);
      kinds[p.kind] = (kinds[p.kind] || 0) + used;
      if (/renderer|gpu/.test(p.kind) && used > 0) threads[`${p.kind}/${name}`] = used;
    }
  }
  const total = percent(sum(Object.values(kinds)));
  const split = Object.entries(kinds).filter(([, t]) => t > 0).map(([k, t]) => `${k} ${percent(t).toFixed(1)}`);
  const busiest = Object.entries(threads).sort((a, b) => b[1] - a[1]).slice(0, 6)
    .map(([k, t]) => `${k} ${percent(t).toFixed(1)}`);
  return { total, frames: frames / seconds, detail: `${split.join(", ")}; threads: ${busiest.join(", ")}` };
}

async function desktopRun(autoplay) {
  const data = mkdtempSync(join(tmpdir(), "brisko-beside-"));
  const display = `:${100 + Math.floor(Math.random() * 100)}`;
  const xvfb = spawn("Xvfb", [display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
  await sleep(1);
  const game = spawn(desktop, ["--seed", "1", "--data-dir", data, ...(autoplay ? ["--autoplay"] : [])],
    { stdio: "ignore", env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: "dummy" } });
  await sleep(5);
  const before = sum(Object.values(threadTicks(game.pid)));
  await sleep(seconds);
  const after = sum(Object.values(threadTicks(game.pid)));
  game.kill();
  xvfb.kill();
  rmSync(data, { recursive: true, force: true });
  return { total: percent(after - before) };
}

const server = await serve(site);
for (const [name, autoplay] of [["nobody playing", false], ["bot playing", true]]) {
  for (let round = 1; round <= 2; round += 1) {
    const web = await browserRun(server.url, autoplay);
    const own = await desktopRun(autoplay);
    console.log(`${name}, round ${round}: browser ${web.total.toFixed(1)} % of a core ` +
      `(${web.frames.toFixed(1)} frames/s), desktop ${own.total.toFixed(1)} %, ` +
      `ratio ${(web.total / own.total).toFixed(1)}`);
    console.log(`  browser: ${web.detail}`);
  }
}
await server.stop();
