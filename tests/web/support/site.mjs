// A copy of the site for a test to serve and change: the built one when it holds the game, else
// the page's sources with a stand-in for the game (fixture/), laid out and stamped as scripts/web does.
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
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
  for (const file of ["index.html", "manifest.webmanifest"]) cpSync(join(siteSources, file), join(dir, file));
  for (const size of ["128", "256", "512"])
    cpSync(join(root, `assets/Icons/brisko-${size}.png`), join(dir, `icons/brisko-${size}.png`));
  cpSync(join(root, "assets/Icons/brisko.svg"), join(dir, "icons/brisko.svg"));
  cpSync(fixture, dir, { recursive: true });
  stampWorker(dir);
  return dir;
}

// Fills in the worker's placeholders as scripts/web does: the build's name, the files' list.
function stampWorker(dir) {
  const files = readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name).slice(dir.length + 1))
    .sort();
  const hash = createHash("sha256");
  for (const file of files) hash.update(file).update(readFileSync(join(dir, file)));
  const worker = readFileSync(join(siteSources, "sw.js"), "utf8")
    .replaceAll("@BUILD_ID@", hash.digest("hex").slice(0, 16))
    .replaceAll("@FILES@", files.map((file) => `"${file}"`).join(","));
  writeFileSync(join(dir, "sw.js"), worker);
}

// Makes the copy a different build, as a new deployment would be.
export function rebuild(dir, build) {
  const worker = join(dir, "sw.js");
  const text = readFileSync(worker, "utf8");
  const changed = text.replace(/const BUILD = "[^"]*";/, `const BUILD = "${build}";`);
  if (changed === text) throw new Error("sw.js has no build name to change");
  writeFileSync(worker, changed);
}
