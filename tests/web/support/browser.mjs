// Debian's Chromium through playwright-core, headless, in the two viewports the game is made for.
import { chromium } from "playwright-core";

export const viewports = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
};

export async function launchBrowser() {
  const args = ["--enable-unsafe-swiftshader", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({
    executablePath: process.env.BRISKO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
  });
}

// A fresh profile in one of the viewports; its storage (service worker, caches, IndexedDB) lasts
// as long as the context, across reloads.
export async function newPage(browser, viewportName, options = {}) {
  const context = await browser.newContext({ ...viewports[viewportName], ...options });
  const page = await context.newPage();
  const messages = [];
  page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => messages.push({ type: "pageerror", text: String(error) }));
  return { context, page, messages };
}

// Counts the page's main-frame loads (a reload included).
export function countLoads(page) {
  const loads = { count: 0 };
  page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) loads.count += 1; });
  return loads;
}

// Resolves once the game (or the stand-in) has presented its first frame.
export async function firstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.brisko && window.brisko.frames > 0, null, { timeout });
}
