// The game in Chromium on the phone and the desktop viewports: its pictures against the desktop's,
// touch and mouse play, the panels, stored settings and a long bot match.
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { firstFrame, launchBrowser, newPage } from "./support/browser.mjs";
import { Hands, places } from "./support/input.mjs";
import { builtSite, desktopProgram } from "./support/paths.mjs";
import { desktopPicture, distance } from "./support/pictures.mjs";
import { serve } from "./support/server.mjs";
import { withGame } from "./support/site.mjs";
import { stageChoices, Trace } from "./support/trace.mjs";

const skip = withGame ? false : `${builtSite} holds no game yet (scripts/web builds it)`;
const errors = (messages) => messages.filter((m) => m.type === "error" || m.type === "pageerror");

describe("the game in the browser", { skip }, () => {
  let browser, server;
  before(async () => { browser = await launchBrowser(); server = await serve(builtSite); });
  after(async () => { await browser?.close(); await server?.stop(); });

  async function open(viewport, query, options) {
    const session = await newPage(browser, viewport, options);
    await session.page.goto(`${server.url}?${query}`);
    await firstFrame(session.page);
    return { ...session, trace: new Trace(session.page, session.messages), hands: new Hands(session.page, { touch: viewport === "phone" }) };
  }

  // Pictures of the dealt table at this frame: the stages are dealt, the Brisko panel turns.
  const PICTURE_FRAME = 240;
  // Measured, what may differ masked (support/layout.mjs): at the picture's own size the page's
  // deal was the desktop's to the pixel (RMSE 0.0012-0.0020, no pixel off by 10 %); scaled to
  // the phone's or the desktop's viewport every edge is resampled apart, so those are compared
  // at a quarter of their size, where seed 1 was 0.012-0.014 off. Seed 2's deal, the control,
  // was 0.036-0.060 off at the picture's size and 0.027-0.050 at a quarter of the viewports'.
  const limits = { sameSize: { rmse: 0.01, differing: 0.001 }, scaled: { rmse: 0.02, differing: 1 } };
  const pictureCases = [
    { name: "the phone's viewport", viewport: "phone", scaled: true },
    { name: "the desktop's viewport", viewport: "desktop", scaled: true },
    { name: "a portrait canvas of the picture's size", viewport: "phone", options: { viewport: { width: 360, height: 640 } }, scaled: false },
    { name: "a wide canvas of the picture's size", viewport: "desktop", options: { deviceScaleFactor: 2.4 }, scaled: false },
  ];
  for (const picture of pictureCases) {
    it(`draws the deal of seed 1 as the desktop does, in ${picture.name}`, { skip: desktopProgram() ? false : "no desktop build" }, async (t) => {
      const { context, page, trace, messages } = await open(picture.viewport, "seed=1&trace=1", picture.options);
      try {
        await trace.waitFor((e) => e.type === "match_start");
        await page.waitForFunction((frame) => window.brisko.frames >= frame, PICTURE_FRAME, { timeout: 30000 });
        const dir = mkdtempSync(join(tmpdir(), "brisko-picture-"));
        const shot = join(dir, "page.png");
        await page.screenshot({ path: shot });
        const viewport = page.viewportSize();
        const ratio = await page.evaluate(() => devicePixelRatio);
        const size = { width: Math.round(viewport.width * ratio), height: Math.round(viewport.height * ratio), frames: PICTURE_FRAME, dir };
        const shrink = picture.scaled ? 4 : 1;
        const same = distance(shot, desktopPicture({ seed: 1, ...size }), viewport, ratio, { shrink });
        const other = distance(shot, desktopPicture({ seed: 2, ...size }), viewport, ratio, { shrink });
        t.diagnostic(`${size.width}x${size.height}${picture.scaled ? " at a quarter" : ""}: seed 1 RMSE ${same.rmse.toFixed(4)}, ${(same.differing * 100).toFixed(3)} % of pixels differ; seed 2 (the control) RMSE ${other.rmse.toFixed(4)}, ${(other.differing * 100).toFixed(3)} %; pictures in ${dir}`);
        const limit = limits[picture.scaled ? "scaled" : "sameSize"];
        assert.ok(same.rmse < limit.rmse && same.differing < limit.differing, "seed 1's deal is the desktop's");
        assert.ok(other.rmse > limit.rmse, "another seed's deal would be told apart");
        assert.deepEqual(errors(messages), []);
      } finally {
        await context.close();
      }
    });
  }

  // The player's Brisko panel starts the match: the leads get their first cards.
  async function startPlay(trace, hands) {
    await trace.waitFor((e) => e.type === "brisko_panels" && e.piles.includes("PlayerHand"), { timeout: 30000 });
    const after = trace.events.length;
    await hands.tap(places.PlayerHand);
    await trace.waitFor((e) => e.type === "move" && e.to === "OpponentLead", { after });
  }

  // Swipes stage `index` towards `lead` and returns what the game made of it: its move or shake.
  async function play(trace, hands, { index, lead }) {
    const after = trace.events.length;
    const pile = `PlayerStages[${index}]`;
    await hands.swipe(places.stage(index), places[lead]);
    return trace.waitFor((e) => (e.type === "move" && e.from === pile) || (e.type === "shake" && e.pile === pile),
      { after, timeout: 3000 });
  }

  it("plays a card swiped with a finger onto the pile it fits, and shakes one that fits neither", async () => {
    const { context, trace, hands, messages } = await open("phone", "seed=1&trace=1");
    try {
      await startPlay(trace, hands);
      let played = null, refused = null;
      // She plays meanwhile: a choice her move made stale is tried again on the new table.
      for (let attempt = 0; attempt < 20 && !(played && refused); attempt += 1) {
        await trace.poll();
        const choices = stageChoices(trace.piles());
        const fitting = choices.find((c) => c.lead);
        const stuck = choices.find((c) => !c.lead);
        if (!played && fitting) {
          const before = trace.piles()[fitting.lead].at(-1);
          const result = await play(trace, hands, fitting);
          if (result.type === "move") {
            assert.equal(result.to, fitting.lead);
            assert.deepEqual(result.card, fitting.card);
            played = result;
          } else {
            assert.notDeepEqual(trace.piles()[fitting.lead].at(-1), before, "a fitting card was refused on an unchanged table");
          }
        } else if (!refused && stuck) {
          const result = await play(trace, hands, { index: stuck.index, lead: "PlayerLead" });
          if (result.type === "shake") refused = result;
        } else {
          await new Promise((resolve) => setTimeout(resolve, 300));
        }
      }
      assert.ok(played, "a fitting card was played");
      assert.ok(refused, "a card that fits neither pile shook");
      assert.deepEqual(errors(messages), []);
    } finally {
      await context.close();
    }
  });

  it("starts the next match from the result panel's New Game button", async () => {
    const { context, page, trace, hands, messages } = await open("desktop", "seed=1&trace=1");
    try {
      await startPlay(trace, hands);
      // The keys play every stage towards both piles until the match ends; the refused ones shake.
      let result = null;
      const deadline = Date.now() + 180000;
      while (!result && Date.now() < deadline) {
        for (const key of ["Space", "1", "ArrowLeft", "ArrowRight", "2", "ArrowLeft", "ArrowRight",
          "3", "ArrowLeft", "ArrowRight", "4", "ArrowLeft", "ArrowRight"]) await page.keyboard.press(key, { delay: 20 });
        await trace.poll();
        result = trace.events.find((e) => e.type === "result_panel");
      }
      assert.ok(result, "the match ended");
      await trace.waitFor((e) => e.type === "panel" && e.name === "ResultCanvas" && e.event === "opened");
      const starts = trace.events.filter((e) => e.type === "match_start").length;
      // The panel has slid in; the keys are left alone, so that only the button can go on.
      await page.waitForTimeout(1500);
      const after = trace.events.length;
      await hands.tap(places.newGame(result.button_y));
      await trace.waitFor((e) => e.type === "panel" && e.name === "ResultCanvas" && e.event === "closed", { after, timeout: 10000 });
      await trace.waitFor((e) => e.type === "match_start", { after, timeout: 30000 });
      assert.equal(trace.events.filter((e) => e.type === "match_start").length, starts + 1);
      assert.deepEqual(errors(messages), []);
    } finally {
      await context.close();
    }
  });

  const panelCases = [
    { viewport: "phone", panel: "Help", open: (h) => h.hands.tap(places.HelpButton), close: (h) => h.hands.tap(places.HelpBack) },
    { viewport: "phone", panel: "SettingDialog", open: (h) => h.hands.tap(places.SettingButton), close: (h) => h.hands.tap(places.SettingOk) },
    { viewport: "desktop", panel: "Help", open: (h) => h.page.keyboard.press("F1"), close: (h) => h.page.keyboard.press("Escape") },
    { viewport: "desktop", panel: "SettingDialog", open: (h) => h.hands.tap(places.SettingButton), close: (h) => h.hands.tap(places.SettingBack) },
  ];
  for (const c of panelCases) {
    it(`opens and closes ${c.panel} on the ${c.viewport}`, async () => {
      const session = await open(c.viewport, "seed=1&trace=1");
      const { context, trace, messages } = session;
      try {
        await session.page.waitForTimeout(1000);
        // Twice: a panel closed once opens again.
        for (let round = 0; round < 2; round += 1) {
          const from = trace.events.length;
          await c.open(session);
          await trace.waitFor((e) => e.type === "panel" && e.name === c.panel && e.event === "opened", { after: from, timeout: 5000 });
          await session.page.waitForTimeout(800);
          await c.close(session);
          await trace.waitFor((e) => e.type === "panel" && e.name === c.panel && e.event === "closed", { after: from, timeout: 5000 });
          await session.page.waitForTimeout(500);
        }
        assert.deepEqual(errors(messages), []);
      } finally {
        await context.close();
      }
    });
  }
  it("keeps a volume set with the slider through a reload", async () => {
    const session = await open("phone", "seed=1&trace=1");
    const { context, trace, hands, messages } = session;
    try {
      const start = await trace.waitFor((e) => e.type === "volume" && e.owner === "BGMManager");
      const wanted = start.step === 8 ? 2 : 8;
      await hands.tap(places.SettingButton);
      await trace.waitFor((e) => e.type === "panel" && e.name === "SettingDialog" && e.event === "opened");
      await session.page.waitForTimeout(800);
      const from = trace.events.length;
      await hands.swipe(places.bgmStep(start.step), places.bgmStep(wanted), Math.abs(wanted - start.step) * 64);
      // The handle passes the steps between on its way; where it is let go is the volume.
      await trace.waitFor((e) => e.type === "volume" && e.owner === "BGMManager" && e.step === wanted, { after: from, timeout: 5000 });
      await session.page.waitForTimeout(300);
      await trace.poll();
      assert.equal(trace.events.filter((e) => e.type === "volume" && e.owner === "BGMManager").at(-1).step, wanted);
      await hands.tap(places.SettingOk);
      await trace.waitFor((e) => e.type === "panel" && e.name === "SettingDialog" && e.event === "closed");
      await session.page.reload();
      await firstFrame(session.page);
      const again = new Trace(session.page, messages);
      const restored = await again.waitFor((e) => e.type === "volume" && e.owner === "BGMManager");
      assert.equal(restored.step, wanted);
      assert.deepEqual(errors(messages), []);
    } finally {
      await context.close();
    }
  });

  // A link to the game can carry any address: the tuning is taken from the game's own site only.
  it("fetches a remote configuration named in the address from its own site only", async () => {
    const said = (messages, text) => messages.some((m) => m.text.includes(text));
    const elsewhere = await open("desktop", "seed=1&remote-config=https://example.invalid/tuning.json");
    try {
      await elsewhere.page.waitForTimeout(2000);
      assert.ok(said(elsewhere.messages, "remote-config https://example.invalid/tuning.json is not an address on this site"));
      assert.ok(!said(elsewhere.messages, "remote configuration from https://example.invalid"));
    } finally {
      await elsewhere.context.close();
    }
    const own = await open("desktop", "seed=1&remote-config=tuning.json");
    try {
      const answered = `remote configuration from ${new URL("tuning.json", server.url).href}:`;
      for (let waited = 0; waited < 10000 && !said(own.messages, answered); waited += 100) await own.page.waitForTimeout(100);
      assert.ok(said(own.messages, answered), "the page's own tuning.json was asked for (the site has none: a 404)");
      assert.ok(!said(own.messages, "not an address on this site"));
    } finally {
      await own.context.close();
    }
  });

  it("plays a 60 s bot match without an error in the console", async (t) => {
    const { context, page, trace, messages } = await open("phone", "seed=1&autoplay=1&trace=1");
    try {
      await trace.waitFor((e) => e.type === "match_start", { timeout: 30000 });
      const framesAtStart = await page.evaluate(() => window.brisko.frames);
      await page.waitForTimeout(60000);
      await trace.poll();
      const game = await page.evaluate(() => ({ ...window.brisko }));
      const moves = trace.events.filter((e) => e.type === "move" && e.from.startsWith("PlayerStages")).length;
      t.diagnostic(`${game.frames - framesAtStart} frames in 60 s, ${game.lateFrames} late, ${moves} cards played by the bot, ${trace.events.filter((e) => e.type === "match_end").length} matches ended`);
      assert.ok(moves > 0, "the bot played");
      assert.equal(game.state, "playing");
      assert.deepEqual(errors(messages), []);
    } finally {
      await context.close();
    }
  });
});
