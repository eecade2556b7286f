// Measures the browser's game in headless Chromium and prints the figures: the site's transfer
// (gzip), navigation to the first frame (median of 11, a fresh profile and a reload), when the
// match starts (time and frame, beside the desktop's frame of the same seed), frames and late
// frames over a bot match, and the CPU of Chromium's processes at the still table and in play.
// Usage: node bench/web/measure.mjs [--seconds 60] [--site DIR]   (tests/web's npm ci first;
// BRISKO_DESKTOP names the desktop program, build/release/brisko or build/dev/brisko unless told)
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const root = resolve(import.meta.dirname, "../..");
const require = createRequire(join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "tests/web/support/server.mjs"));
const { viewports } = await import(join(root, "tests/web/support/browser.mjs"));

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = option("site", join(root, "build/web/site"));
const matchSeconds = Number(option("seconds", 60));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

function transfer() {
  const files = readdirSync(site, { recursive: true }).filter((f) => statSync(join(site, f)).isFile());
  let raw = 0, packed = 0;
  for (const file of files.sort()) {
    const bytes = readFileSync(join(site, file));
    const gz = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${file.padEnd(28)} ${mb(bytes.length).padStart(9)} raw ${mb(gz).padStart(9)} gzip`);
  }
  console.log(`  ${"all".padEnd(28)} ${mb(raw).padStart(9)} raw ${mb(packed).padStart(9)} gzip`);
}

// Each trace line's arrival time, kept beside the game's array whatever the game assigns to it.
function timeTraceLines() {
  let lines = [];
  const times = [];
  const watch = (array) => {
    // The game assigns the array to itself each line ("briskoTrace = briskoTrace || []").
    if (array === lines && array.timed) return array;
    array.timed = true;
    const push = array.push.bind(array);
    array.push = (...items) => { for (const _ of items) times.push(performance.now()); return push(...items); };
    return array;
  };
  Object.defineProperty(window, "briskoTrace", { configurable: true, get: () => lines, set: (value) => { lines = watch(value); } });
  window.briskoTraceTimes = times;
  watch(lines);
}

async function launch() {
  const args = ["--enable-unsafe-swiftshader", "--mute-audio"];
  if (process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
}

async function firstFrames(browser, url) {
  const fresh = [], reloaded = [];
  for (let run = 0; run < 11; run += 1) {
    const context = await browser.newContext(viewports.phone);
    const page = await context.newPage();
    for (const into of [fresh, reloaded]) {
      await (into === fresh ? page.goto(url) : page.reload());
      await page.waitForFunction(() => window.brisko && window.brisko.firstFrameAt > 0, null, { timeout: 30000 });
      into.push(await page.evaluate(() => window.brisko.firstFrameAt));
    }
    await context.close();
  }
  console.log(`navigation to the first frame, median of 11: fresh profile ${ms(median(fresh))} (${ms(Math.min(...fresh))}..${ms(Math.max(...fresh))}), reload ${ms(median(reloaded))} (${ms(Math.min(...reloaded))}..${ms(Math.max(...reloaded))})`);
}

function desktopMatchStartFrame() {
  const program = process.env.BRISKO_DESKTOP || ["build/release/brisko", "build/dev/brisko"].map((p) => join(root, p))
    .find((p) => { try { return statSync(p).isFile(); } catch { return false; } });
  if (!program) return "no desktop build";
  const dir = execFileSync("mktemp", ["-d"], { encoding: "utf8" }).trim();
  const trace = execFileSync(program, ["--headless", "--seed", "1", "--data-dir", dir, "--script", "-", "--trace", "-"],
    { input: "until match_start\n", encoding: "utf8" });
  return JSON.parse(trace.trim().split("\n").find((line) => line.includes('"match_start"'))).frame;
}

// CPU seconds so far of the Chromium processes this script started: its descendants named so.
function chromiumCpu() {
  const stats = readdirSync("/proc").filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.replace(/^.*\) /, "").split(" ");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      return { pid: Number(pid), name, parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
    } catch { return null; }
  }).filter(Boolean);
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!ours.has(s.pid) && ours.has(s.parent)) { ours.add(s.pid); grew = true; }
  }
  const hz = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  return stats.filter((s) => ours.has(s.pid) && /chrom/i.test(s.name)).reduce((sum, s) => sum + s.ticks, 0) / hz;
}

async function cpuShare(seconds) {
  const before = chromiumCpu();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  return `${((100 * (chromiumCpu() - before)) / seconds).toFixed(1)} % of a core`;
}

async function match(url, viewport) {
  const browser = await launch();
  const context = await browser.newContext(viewports[viewport]);
  const page = await context.newPage();
  await page.addInitScript(timeTraceLines);
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(`${url}?seed=1&trace=1${viewport === "phone" ? "" : "&autoplay=1"}`);
  const start = await page.waitForFunction(() => {
    const at = window.briskoTrace.findIndex((line) => line.includes('"match_start"'));
    return at >= 0 && { frame: JSON.parse(window.briskoTrace[at]).frame, ms: window.briskoTraceTimes[at] };
  }, null, { timeout: 30000 }).then((handle) => handle.jsonValue());
  console.log(`${viewport}: the match starts in frame ${start.frame} (the desktop's: ${desktopMatchStartFrame()}), ${ms(start.ms)} after navigation`);
  if (viewport === "phone") console.log(`${viewport}: CPU of Chromium's processes at the dealt table, 10 s: ${await cpuShare(10)}`);
  if (viewport === "phone") {
    await page.goto(`${url}?seed=1&autoplay=1`);
    await page.waitForFunction(() => window.brisko && window.brisko.state === "playing", null, { timeout: 30000 });
  }
  const before = await page.evaluate(() => ({ ...window.brisko }));
  const share = await cpuShare(matchSeconds);
  const after = await page.evaluate(() => ({ ...window.brisko }));
  console.log(`${viewport}: a ${matchSeconds} s bot match: ${after.frames - before.frames} frames, ${after.lateFrames - before.lateFrames} late (later than 2 periods), CPU ${share}, console errors ${errors.length}`);
  await browser.close();
}

console.log(`site ${site}`);
transfer();
const server = await serve(site);
try {
  const browser = await launch();
  await firstFrames(browser, server.url);
  await browser.close();
  for (const viewport of ["phone", "desktop"]) await match(server.url, viewport);
} finally {
  await server.stop();
}
