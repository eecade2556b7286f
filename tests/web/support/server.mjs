// Starts scripts/web-serve on a free port for a test and stops it again.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { createInterface } from "node:readline";
import { join } from "node:path";
import { root } from "./paths.mjs";

// Resolves to { url, process, stop() } once the server has printed its address.
export async function serve(dir, { plain = false } = {}) {
  const args = [join(root, "scripts/web-serve"), "--dir", dir, "--port", "0"];
  if (plain) args.push("--plain");
  const child = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout });
  const [first] = await Promise.race([
    once(lines, "line"),
    once(child, "exit").then(([code]) => { throw new Error(`web-serve exited with ${code}`); }),
  ]);
  const exited = once(child, "exit");
  return {
    url: first.trim(),
    process: child,
    exited,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
      return exited;
    },
  };
}
