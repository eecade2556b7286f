// A copy of the site for a test to serve and change: the built one when it holds the game, else
// the page's sources with a stand-in for the game (fixture/), laid out and stamped as scripts/web does.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { builtSite, root, siteHasGame, siteSources } from "./paths.mjs";

const fixture = join(dirname(fileURLToPath(import.meta.url)), "../fixture");

export const withGame = siteHasGame();

export function siteCopy() {
  const dir = mkdtempSync(join(tmpdir(), "brisko-site-"));
  if (withGame) {
    cpSync(builtSite, dir, { recursive: true });
    return dir;
  }
  cpSync(siteSources, dir, { recursive: true });
  cpSync(join(root, "assets/Icons"), join(dir, "icons"), { recursive: true });
  cpSync(fixture, dir, { recursive: true });
  execFileSync("python3", [join(root, "scripts/web-stamp"), dir], { stdio: "ignore" });
  return dir;
}

// Makes the copy a different build, as a new deployment would be.
export function rebuild(dir, build) {
  const worker = join(dir, "sw.js");
  const text = readFileSync(worker, "utf8");
  const changed = text.replace(/const BUILD = "[^"]*";/, `const BUILD = "${build}";`);
  if (changed === text) throw new Error("sw.js has no build name to change");
  writeFileSync(worker, changed);
}
