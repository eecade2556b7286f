// A player's hands on the canvas: a finger's swipes and taps (through the DevTools protocol's
// touch events, as a phone sends them) and the mouse's.
import { places, toPage } from "./layout.mjs";

export class Hands {
  constructor(page, { touch }) {
    this.page = page;
    this.touch = touch;
    this.viewport = page.viewportSize();
  }

  async ratio() {
    this.pixelRatio ??= await this.page.evaluate(() => devicePixelRatio);
    return this.pixelRatio;
  }

  async at(point) {
    return toPage(point, this.viewport, await this.ratio());
  }

  // A drag from one canvas point towards another, `length` canvas units long, over ~100 ms.
  async swipe(from, towards, length = 300) {
    const direction = [towards[0] - from[0], towards[1] - from[1]];
    const norm = Math.hypot(...direction);
    const to = [from[0] + (direction[0] / norm) * length, from[1] + (direction[1] / norm) * length];
    const path = [];
    for (let step = 0; step <= 6; step += 1) {
      const t = step / 6;
      path.push(await this.at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]));
    }
    if (this.touch) return this.touchPath(path);
    await this.page.mouse.move(...path[0]);
    await this.page.mouse.down();
    for (const point of path.slice(1)) {
      await this.page.mouse.move(...point);
      await this.page.waitForTimeout(16);
    }
    await this.page.mouse.up();
  }

  async tap(point) {
    const [x, y] = await this.at(point);
    if (this.touch) return this.touchPath([[x, y]]);
    await this.page.mouse.click(x, y);
  }

  async touchPath(path) {
    this.cdp ??= await this.page.context().newCDPSession(this.page);
    const send = (type, [x, y]) => this.cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] });
    await send("touchStart", path[0]);
    for (const point of path.slice(1)) {
      await this.page.waitForTimeout(16);
      await send("touchMove", point);
    }
    await this.page.waitForTimeout(16);
    await send("touchEnd", path.at(-1));
  }
}

export { places };
