// Where the game's things lie on the page: the reference canvas's units (1080 x 1920, origin at
// the centre, y up) to CSS pixels, letterboxed as the game does it (render/CanvasSpace,
// scene/OpponentPlacement), and the places of the table's piles and buttons (scene/TableLayout,
// scene/ScreenButtons, the panels' templates).

const CANVAS = { width: 1080, height: 1920 };
// Her frame beside the table, at the canvas's height (OpponentPlacement::SideWidth).
const SIDE_WIDTH = 540 * (1920 / 600);

// The part of the table's plane an output of width x height device pixels shows.
export function shownArea(width, height) {
  const across = Math.floor((CANVAS.height * width) / height);
  if (across < CANVAS.width + SIDE_WIDTH) return { center: [0, 0], size: [CANVAS.width, CANVAS.height], beside: false };
  return { center: [-SIDE_WIDTH / 2, 0], size: [across, CANVAS.height], beside: true };
}

// Where that area lands in the output: scaled to fit, centred, bars on two sides.
export function letterbox(width, height, [areaWidth, areaHeight]) {
  const wanted = areaWidth / areaHeight;
  const real = width / height;
  if (Math.abs(wanted - real) < 0.0001) return { scale: width / areaWidth, x: 0, y: 0, width, height };
  if (wanted > real) {
    const scale = width / areaWidth;
    const shown = Math.floor(areaHeight * scale);
    return { scale, x: 0, y: Math.trunc((height - shown) / 2), width, height: shown };
  }
  const scale = height / areaHeight;
  const shown = Math.floor(areaWidth * scale);
  return { scale, x: Math.trunc((width - shown) / 2), y: 0, width: shown, height };
}

// A point of the canvas in the CSS pixels of a page of the given viewport and pixel ratio.
export function toPage([x, y], { width, height }, ratio = 1) {
  const output = [Math.round(width * ratio), Math.round(height * ratio)];
  const area = shownArea(...output);
  const box = letterbox(...output, area.size);
  const logical = [x - area.center[0] + area.size[0] / 2, area.size[1] / 2 - (y - area.center[1])];
  return [(box.x + logical[0] * box.scale) / ratio, (box.y + logical[1] * box.scale) / ratio];
}

export const places = {
  stage: (i) => [(i - 1.5) * 250, -460],
  PlayerLead: [-150, -130],
  OpponentLead: [150, -130],
  PlayerHand: [0, -780],
  HelpButton: [-440, -855],
  SettingButton: [440, -855],
  // The panels open at the canvas's centre; the close button sits in the panel's top-right corner.
  HelpBack: [940 / 2 - 55 - 24, 1560 / 2 - 55 - 24],
  SettingBack: [860 / 2 - 55 - 24, 820 / 2 - 55 - 24],
  SettingOk: [0, -820 / 2 + 60 + 50],
  // The music's slider: steps 0 to 10 along a track 640 units wide.
  bgmStep: (step) => [-320 + 64 * step, 130],
  // The result panel's new-game button, at its local height in the panel (the trace gives it).
  newGame: (buttonY) => [0, 330 + buttonY],
};

// What two pictures of the same dealt table may show differently, as canvas rects: the Brisko
// panel turning over the player's pile and her, breathing in her frame above the table or beside
// it (at the canvas's height), move from frame to frame; the top 150 units are the banner's,
// which the headless game never loads.
export function leftOutParts(output) {
  const her = shownArea(...output).beside
    ? { center: [-(CANVAS.width + SIDE_WIDTH) / 2, 0], size: [SIDE_WIDTH, CANVAS.height] }
    : { center: [-30, 660], size: [540, 600] };
  const banner = { center: [0, CANVAS.height / 2 - 75], size: [CANVAS.width, 150] };
  return [{ center: [0, -780], size: [300, 320] }, her, banner];
}
