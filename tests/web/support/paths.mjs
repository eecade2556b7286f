// Where the browser tests find the checkout, the built site and the desktop's program.
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
export const siteSources = join(root, "src/backend/web/site");
export const builtSite = process.env.BRISKO_WEB_SITE || join(root, "build/web/site");

// The site holds the game once scripts/web has compiled it there.
export function siteHasGame(site = builtSite) {
  return ["brisko.js", "brisko.wasm", "brisko.data", "index.html", "sw.js"]
    .every((name) => existsSync(join(site, name)));
}

// The desktop's program for the headless pictures: the release build, else the dev build.
export function desktopProgram() {
  const found = ["build/release/brisko", "build/dev/brisko"].map((p) => join(root, p)).find(existsSync);
  return process.env.BRISKO_DESKTOP || found;
}
