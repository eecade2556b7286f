// The site around the game: the server, the page's messages, the manifest, and the service
// worker's headers, offline play and build changes, in Chromium.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { countLoads, firstFrame, launchBrowser, newPage } from "./support/browser.mjs";
import { serve } from "./support/server.mjs";
import { builtSite, root } from "./support/paths.mjs";
import { rebuild, siteCopy, withGame } from "./support/site.mjs";

console.log(`# the site's tests run against ${withGame ? "the built game" : "the page with a stand-in game"}`);

// Lists a file the host does not have among those the worker stores.
function listMissingFile(site) {
  const worker = join(site, "sw.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace("const FILES = [", 'const FILES = ["missing.bin",'));
}

describe("the server", () => {
  let site, server;
  before(async () => { site = siteCopy(); server = await serve(site); });
  after(async () => { await server.stop(); });

  it("serves every kind of file isolated, revalidated and with its type", async () => {
    const types = {
      "": "text/html", "index.html": "text/html", "sw.js": "text/javascript",
      "brisko.js": "text/javascript", "manifest.webmanifest": "application/manifest+json",
      "icons/brisko.svg": "image/svg+xml", "icons/brisko-512.png": "image/png",
      "brisko.data": "application/octet-stream",
    };
    if (withGame) types["brisko.wasm"] = "application/wasm";
    for (const [file, type] of Object.entries(types)) {
      const response = await fetch(server.url + file);
      assert.equal(response.status, 200, file);
      assert.ok(response.headers.get("content-type").startsWith(type), `${file}: ${response.headers.get("content-type")}`);
      assert.equal(response.headers.get("cross-origin-opener-policy"), "same-origin", file);
      assert.equal(response.headers.get("cross-origin-embedder-policy"), "require-corp", file);
      assert.equal(response.headers.get("cross-origin-resource-policy"), "same-origin", file);
      assert.equal(response.headers.get("cache-control"), "no-cache", file);
    }
    assert.equal((await fetch(server.url + "missing.js")).status, 404);
  });

  it("gives wasm its own type, which streaming compilation insists on", async () => {
    const probe = join(site, "probe.wasm");
    writeFileSync(probe, Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    const wasm = await fetch(server.url + "probe.wasm");
    assert.equal(wasm.headers.get("content-type"), "application/wasm");
    assert.ok(await WebAssembly.compileStreaming(wasm));
  });

  it("takes a free port of its own beside another, and stops on SIGTERM with a clean exit", async () => {
    const other = await serve(site);
    const port = new URL(other.url).port;
    const [code] = await other.stop();
    assert.equal(code, 0);
    await assert.rejects(fetch(other.url));
    assert.match(other.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    assert.notEqual(port, new URL(server.url).port);
  });

  it("leaves the isolation headers out when plain, as an ordinary static host does", async () => {
    const plain = await serve(site, { plain: true });
    try {
      const response = await fetch(plain.url);
      assert.equal(response.status, 200);
      assert.equal(response.headers.get("cross-origin-embedder-policy"), null);
    } finally {
      await plain.stop();
    }
  });
});

const playable = withGame && builtSite === join(root, "build/web/site");
describe("scripts/play-web", { skip: playable ? false : "no site built in build/web/site" }, () => {
  it("serves the built site isolated on the port asked for, and stops on SIGTERM", async () => {
    const { spawn } = await import("node:child_process");
    const { once } = await import("node:events");
    const { createInterface } = await import("node:readline");
    const child = spawn(join(root, "scripts/play-web"), ["--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    const [address] = await once(createInterface({ input: child.stdout }), "line");
    try {
      assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/$/);
      const response = await fetch(address);
      assert.equal(response.status, 200);
      assert.equal(response.headers.get("cross-origin-embedder-policy"), "require-corp");
      assert.equal(await response.text(), readFileSync(join(builtSite, "index.html"), "utf8"));
    } finally {
      child.kill("SIGTERM");
    }
    assert.deepEqual(await once(child, "exit"), [0, null]);
  });
});

describe("the manifest", () => {
  let site, server;
  before(async () => { site = siteCopy(); server = await serve(site); });
  after(async () => { await server.stop(); });

  it("names the game as a portrait standalone app whose icons are there at their sizes", async () => {
    const manifest = await (await fetch(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "Brisko");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes).sort(), ["128x128", "256x256", "512x512", "any"]);
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, server.url + "manifest.webmanifest"));
      assert.equal(response.status, 200, icon.src);
      assert.ok(response.headers.get("content-type").startsWith(icon.type), icon.src);
      if (icon.type !== "image/png") continue;
      const png = Buffer.from(await response.arrayBuffer());
      const side = icon.sizes.split("x").map(Number);
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], side, icon.src);
    }
  });

  it("is listed in the page, with the theme colour the page's background has", () => {
    const page = readFileSync(join(site, "index.html"), "utf8");
    assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    assert.match(page, new RegExp(`<meta name="theme-color" content="${manifest.theme_color}">`));
    assert.match(page, new RegExp(`background: ${manifest.background_color};`));
  });
});

describe("the page in the browser", () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });

  for (const viewport of ["phone", "desktop"]) {
    it(`on the ${viewport}: fills the window with the canvas, cannot scroll, and drops the loading text at the first frame`, async () => {
      const site = siteCopy();
      const server = await serve(site);
      const { context, page, messages } = await newPage(browser, viewport);
      try {
        // What the page shows before the game runs at all, however fast its first frame comes.
        await page.addInitScript(() => document.addEventListener("DOMContentLoaded", () => {
          const notice = document.getElementById("notice");
          window.noticeAtStart = notice.hidden ? null : notice.textContent;
        }));
        await page.goto(server.url);
        await firstFrame(page);
        assert.equal(await page.evaluate(() => window.noticeAtStart), "Loading Brisko…");
        await page.waitForFunction(() => document.getElementById("notice").hidden);
        const layout = await page.evaluate(() => {
          const box = document.getElementById("canvas").getBoundingClientRect();
          window.scrollTo(0, 500);
          return {
            box: [box.left, box.top, box.width, box.height],
            window: [innerWidth, innerHeight],
            scroll: [scrollX, scrollY, document.documentElement.scrollHeight],
            touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
            userSelect: getComputedStyle(document.body).userSelect,
            isolated: crossOriginIsolated,
          };
        });
        assert.deepEqual(layout.box, [0, 0, ...layout.window]);
        assert.deepEqual(layout.scroll, [0, 0, layout.window[1]]);
        assert.equal(layout.touchAction, "none");
        assert.equal(layout.userSelect, "none");
        assert.equal(layout.isolated, true);
        const menu = await page.evaluate(() => !document.getElementById("canvas")
          .dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true })));
        assert.equal(menu, true, "the context menu is refused");
        assert.deepEqual(messages.filter((m) => m.type === "error" || m.type === "pageerror"), []);
      } finally {
        await context.close();
        await server.stop();
      }
    });
  }

  it("sends only the game's error lines to the console's errors", async () => {
    const server = await serve(siteCopy());
    const { context, page, messages } = await newPage(browser, "desktop");
    try {
      await page.goto(server.url);
      await firstFrame(page);
      messages.length = 0;
      await page.evaluate(() => {
        Module.printErr("brisko: loaded 12 pictures");
        Module.printErr("brisko: warning: no sound device");
        Module.printErr("brisko: error: cannot store the settings");
        Module.print("hello");
      });
      const sent = ["brisko: loaded 12 pictures", "brisko: warning: no sound device", "brisko: error: cannot store the settings", "hello"];
      const types = Object.fromEntries(messages.filter((m) => sent.includes(m.text)).map((m) => [m.text, m.type]));
      assert.deepEqual(types, {
        "brisko: loaded 12 pictures": "warning",
        "brisko: warning: no sound device": "warning",
        "brisko: error: cannot store the settings": "error",
        hello: "log",
      });
    } finally {
      await context.close();
      await server.stop();
    }
  });

  const refusals = [
    { name: "without JavaScript", options: { javaScriptEnabled: false }, words: /turn on JavaScript/ },
    { name: "without WebAssembly", init: () => { delete window.WebAssembly; }, words: /needs a browser that runs WebAssembly/ },
    // As on an http address other than localhost, where browsers offer no service workers.
    { name: "not isolated and without service workers", plain: true, init: () => { delete Navigator.prototype.serviceWorker; }, words: /needs the page to be served over https/ },
    { name: "on a plain host that lacks a file of the site", plain: true, spoil: listMissingFile, words: /some of its files did not load/ },
  ];
  for (const refusal of refusals) {
    it(`tells the player why the game cannot start ${refusal.name}, and loads once`, async () => {
      const site = siteCopy();
      refusal.spoil?.(site);
      const server = await serve(site, { plain: refusal.plain });
      const { context, page } = await newPage(browser, "phone", refusal.options);
      try {
        if (refusal.init) await page.addInitScript(refusal.init);
        const loads = countLoads(page);
        await page.goto(server.url);
        await page.waitForFunction((source) => new RegExp(source).test(document.body.innerText),
          refusal.words.source, { timeout: 5000 }).catch(() => {});
        assert.match(await page.evaluate(() => document.body.innerText), refusal.words);
        await page.waitForTimeout(500);
        assert.equal(loads.count, 1);
        assert.equal(await page.evaluate(() => typeof window.brisko), "undefined");
      } finally {
        await context.close();
        await server.stop();
      }
    });
  }
});

describe("the service worker", () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });

  it("isolates the page on a plain host after one reload, and never reloads again", async () => {
    const server = await serve(siteCopy(), { plain: true });
    const { context, page, messages } = await newPage(browser, "phone");
    try {
      const loads = countLoads(page);
      await page.goto(server.url + "?seed=1");
      await firstFrame(page);
      assert.equal(await page.evaluate(() => crossOriginIsolated), true);
      assert.equal(loads.count, 2);
      assert.equal(new URL(page.url()).search, "?seed=1", "the reload keeps the game's options");
      await page.reload();
      await firstFrame(page);
      await page.waitForTimeout(500);
      assert.equal(loads.count, 3);
      assert.deepEqual(messages.filter((m) => m.type === "error" || m.type === "pageerror"), []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  it("plays offline after a first visit, whatever the game's options, on a plain host too", async () => {
    for (const plain of [false, true]) {
      const server = await serve(siteCopy(), { plain });
      const { context, page } = await newPage(browser, "phone");
      try {
        await page.goto(server.url);
        await firstFrame(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await server.stop();
        await assert.rejects(fetch(server.url), undefined, "the server is gone");
        for (const query of ["", "?seed=7&autoplay=1"]) {
          await page.goto(server.url + query);
          await firstFrame(page);
          assert.equal(await page.evaluate(() => crossOriginIsolated), true, `plain ${plain}, ${query}`);
        }
      } finally {
        await context.close();
        await server.stop();
      }
    }
  });

  it("stores every file of the site under its build's name, and a new build drops the old store", async () => {
    const site = siteCopy();
    const server = await serve(site);
    const { context, page } = await newPage(browser, "desktop");
    try {
      await page.goto(server.url);
      await firstFrame(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const stored = () => page.evaluate(async () => {
        const names = await caches.keys();
        const files = await Promise.all(names.map(async (name) =>
          (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort()));
        return { names, files };
      });
      const first = await stored();
      assert.equal(first.names.length, 1);
      assert.match(first.names[0], /^brisko-[0-9a-f]{16}$/);
      for (const file of ["/", "/index.html", "/brisko.js", "/brisko.data", "/manifest.webmanifest", "/icons/brisko-512.png"])
        assert.ok(first.files[0].includes(file), `${file} is stored`);
      assert.ok(!first.files[0].includes("/sw.js"), "the worker itself is the browser's to keep");

      rebuild(site, "0123456789abcdef");
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitForFunction(async () => (await caches.keys()).join() === "brisko-0123456789abcdef",
        null, { timeout: 10000 });
      await page.reload();
      await firstFrame(page);
      assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    } finally {
      await context.close();
      await server.stop();
    }
  });
});
