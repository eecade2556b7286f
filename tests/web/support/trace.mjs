// The game's trace in the page (?trace=1 pushes each line onto window.briskoTrace), read as it
// grows, and the table it describes.

export class Trace {
  // `messages`: the page's console, whose errors end a wait at once (a game that aborted).
  constructor(page, messages = []) {
    this.page = page;
    this.messages = messages;
    this.events = [];
  }

  async poll() {
    const lines = await this.page.evaluate((from) => (window.briskoTrace || []).slice(from), this.events.length);
    for (const line of lines) this.events.push(JSON.parse(line));
    return this.events;
  }

  // The first event from index `after` on that matches; throws with the last events on a timeout.
  async waitFor(matches, { timeout = 20000, after = 0 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      await this.poll();
      const found = this.events.slice(after).find(matches);
      if (found) return found;
      const failed = this.messages.find((m) => m.type === "pageerror");
      if (failed) throw new Error(`the page failed while waiting for a trace event: ${failed.text}`);
      if (Date.now() > deadline) {
        const last = this.events.slice(-5).map((e) => JSON.stringify(e)).join("\n");
        throw new Error(`no such trace event within ${timeout} ms; the last ones:\n${last}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // Pile name to its cards, front to top, from the moves traced so far.
  piles() {
    const piles = {};
    for (const event of this.events) {
      if (event.type !== "move") continue;
      const from = piles[event.from] || [];
      const at = from.findIndex(([n, s]) => n === event.card[0] && s === event.card[1]);
      if (at >= 0) from.splice(at, 1);
      (piles[event.to] ||= []).push(event.card);
    }
    return piles;
  }
}

// A card fits a pile whose top card is one above or below it, the King and the Ace neighbours.
export function fits(card, top) {
  return top !== undefined && [1, 12].includes((card[0] - top[0] + 13) % 13);
}

// The player's stages with a card, each with the lead (if any) it fits.
export function stageChoices(piles) {
  const leads = ["PlayerLead", "OpponentLead"];
  const choices = [];
  for (let i = 0; i < 4; i += 1) {
    const stage = piles[`PlayerStages[${i}]`] || [];
    const card = stage[stage.length - 1];
    if (!card) continue;
    const lead = leads.find((name) => fits(card, (piles[name] || []).at(-1)));
    choices.push({ index: i, card, lead });
  }
  return choices;
}
