// The desktop's headless picture of a seed next to the page's, compared with ImageMagick.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { desktopProgram } from "./paths.mjs";
import { letterbox, leftOutParts, shownArea, toPage } from "./layout.mjs";

const SURROUND = "#0b3220";

// The headless game's last frame after `frames` frames, for a window of width x height pixels,
// laid out as that window shows it: the picture scaled into the letterbox, the bars around it.
export function desktopPicture({ seed, frames, width, height, dir }) {
  const raw = join(dir, `desktop-${seed}-${width}x${height}-raw.png`);
  const program = desktopProgram();
  if (!program) throw new Error("no desktop build (build/release/brisko or build/dev/brisko)");
  execFileSync(program, ["--headless", "--seed", String(seed), "--frames", String(frames),
    "--window-size", `${width}x${height}`, "--data-dir", mkdtempSync(join(tmpdir(), "brisko-data-")),
    "--screenshot", raw], { stdio: "ignore" });
  const box = letterbox(width, height, shownArea(width, height).size);
  const laid = join(dir, `desktop-${seed}-${width}x${height}.png`);
  execFileSync("convert", ["-size", `${width}x${height}`, `xc:${SURROUND}`,
    "(", raw, "-resize", `${box.width}x${box.height}!`, ")",
    "-geometry", `+${box.x}+${box.y}`, "-composite", laid]);
  return laid;
}

// How far two pictures of the same size are apart, what may differ left out (leftOutParts): the RMSE (0 to 1) and
// the share of pixels that differ by more than 10 %.
export function distance(a, b, viewport, ratio, { shrink = 1 } = {}) {
  const output = [Math.round(viewport.width * ratio), Math.round(viewport.height * ratio)];
  const mask = leftOutParts(output).flatMap(({ center, size }) => {
    const [left, top] = toPage([center[0] - size[0] / 2, center[1] + size[1] / 2], viewport, ratio);
    const [right, bottom] = toPage([center[0] + size[0] / 2, center[1] - size[1] / 2], viewport, ratio);
    return ["-draw", `rectangle ${Math.floor(left * ratio)},${Math.floor(top * ratio)} ${Math.ceil(right * ratio)},${Math.ceil(bottom * ratio)}`];
  });
  const dir = mkdtempSync(join(tmpdir(), "brisko-compare-"));
  const masked = [a, b].map((file, i) => {
    const out = join(dir, `${i}.png`);
    execFileSync("convert", [file, "-alpha", "off", "-fill", "black", ...mask, "-resize", `${100 / shrink}%`, out]);
    return out;
  });
  const measure = (args) => {
    const run = spawnSync("compare", [...args, ...masked, "null:"], { encoding: "utf8" });
    if (run.status === 2) throw new Error(`compare failed: ${run.stderr}`);
    return run.stderr.trim();
  };
  const rmse = Number(/\(([\d.e-]+)\)/.exec(measure(["-metric", "RMSE"]))[1]);
  const differing = Number(measure(["-metric", "AE", "-fuzz", "10%"]));
  const size = execFileSync("identify", ["-format", "%w %h", masked[0]], { encoding: "utf8" }).split(" ").map(Number);
  return { rmse, differing: differing / (size[0] * size[1]) };
}
