// Pictures of the browser's game for looking at: the phone's and a laptop's viewports, in English
// and in Japanese, the dealt table, help, settings and the result panel of a bot's match.
// Usage: node tools/web_shots.mjs OUT_DIR [--site DIR]   (tests/web's npm ci and scripts/web first)
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";

const root = resolve(import.meta.dirname, "..");
const { launchBrowser, newPage, firstFrame } = await import(join(root, "tests/web/support/browser.mjs"));
const { Hands, places } = await import(join(root, "tests/web/support/input.mjs"));
const { Trace } = await import(join(root, "tests/web/support/trace.mjs"));
const { serve } = await import(join(root, "tests/web/support/server.mjs"));

const out = resolve(process.argv[2] || "web-shots");
const siteAt = process.argv.indexOf("--site");
const site = siteAt > 0 ? process.argv[siteAt + 1] : join(root, "build/web/site");
mkdirSync(out, { recursive: true });
const server = await serve(site);
const browser = await launchBrowser();

for (const viewport of ["phone", "desktop"]) {
  for (const locale of ["en-US", "ja-JP"]) {
    const name = (what) => join(out, `${viewport}-${locale.slice(0, 2)}-${what}.png`);
    const { context, page } = await newPage(browser, viewport, { locale });
    const hands = new Hands(page, { touch: viewport === "phone" });
    const trace = new Trace(page);
    await page.goto(`${server.url}/?seed=1&trace=1&autoplay=1`);
    await firstFrame(page);
    await trace.waitFor((e) => e.type === "match_start", { timeout: 30000 });
    await page.waitForTimeout(1500);
    await page.screenshot({ path: name("table") });
    for (const [panel, button] of [["Help", places.HelpButton], ["SettingDialog", places.SettingButton]]) {
      const from = trace.events.length;
      await hands.tap(button);
      await trace.waitFor((e) => e.type === "panel" && e.name === panel && e.event === "opened", { after: from });
      await page.waitForTimeout(900);
      await page.screenshot({ path: name(panel === "Help" ? "help" : "settings") });
      await page.keyboard.press("Escape");
      await trace.waitFor((e) => e.type === "panel" && e.name === panel && e.event === "closed", { after: from });
      await page.waitForTimeout(500);
    }
    await trace.waitFor((e) => e.type === "panel" && e.name === "ResultCanvas" && e.event === "opened", { timeout: 240000 });
    // The panel has slid down; the bot goes on to the next match soon after.
    await page.waitForTimeout(700);
    await page.screenshot({ path: name("result") });
    await context.close();
    console.log(`${viewport} ${locale}: done`);
  }
}
await browser.close();
await server.stop();
