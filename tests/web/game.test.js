// The browser build played in headless Chromium: page layout and sharpness, touch and mouse, the back
// key, pausing on a hidden tab, lasting storage, and a screenshot compared with the native game's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { BUTTON_AT, PHONE, GamePage, ROOT, servedGame } from './harness.js';

const PRESSED = /^Demo button pressed (\d+)$/;
const served = servedGame();

// A fresh browser profile per test: each starts with empty storage.
async function withGame(options, body) {
  const context = await served.browser.newContext(options);
  try {
    const game = await GamePage.open(context, served.site.url + '?scene=Demo');
    await body(game, context);
    assert.deepEqual(game.problems, [], 'the page reported problems');
  } finally {
    await context.close();
  }
}

async function gameBox(game) {
  return game.page.evaluate(() => {
    const box = document.getElementById('game').getBoundingClientRect();
    const canvas = document.getElementById('canvas');
    return { x: box.x, y: box.y, width: box.width, height: box.height,
             pixelWidth: canvas.width, pixelHeight: canvas.height, ratio: devicePixelRatio };
  });
}

test('the game area fills a portrait phone and draws at the device pixel ratio', async () => {
  await withGame({ ...PHONE, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }, async (game) => {
    const box = await gameBox(game);
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 390, 844]);
    assert.deepEqual([box.pixelWidth, box.pixelHeight], [390 * 3, 844 * 3]);
  });
});

test('a wide screen gets a centred 9:16 area', async () => {
  await withGame({ viewport: { width: 1280, height: 720 } }, async (game) => {
    const box = await gameBox(game);
    assert.equal(box.height, 720);
    assert.ok(Math.abs(box.width - 405) < 1, `width ${box.width}`);
    assert.ok(Math.abs(box.x - (1280 - box.width) / 2) < 1, `left ${box.x}`);
    assert.ok(Math.abs(box.pixelWidth - box.width) <= 1 && box.pixelHeight === 720, JSON.stringify(box));
  });
});

test('a touch tap on the button presses it exactly once', async () => {
  await withGame(PHONE, async (game) => {
    const point = await game.at(BUTTON_AT);
    await game.page.touchscreen.tap(point.x, point.y);
    await game.waitForLine(PRESSED);
    await game.frames(20);
    assert.equal(game.count(PRESSED), 1, 'the touch and the mouse click the browser derives from it both counted');
    await game.page.touchscreen.tap(point.x, point.y);
    await game.waitForLine(PRESSED, 2);
    assert.equal(game.lastMatch(PRESSED)[1], '2');
  });
});

test('a tap away from the button presses nothing', async () => {
  await withGame(PHONE, async (game) => {
    const point = await game.at({ x: 0.5, y: 0.6 });
    await game.page.touchscreen.tap(point.x, point.y);
    await game.frames(20);
    assert.equal(game.count(PRESSED), 0);
  });
});

test('a mouse click on the button presses it exactly once', async () => {
  await withGame({ viewport: { width: 540, height: 960 } }, async (game) => {
    const point = await game.at(BUTTON_AT);
    await game.page.mouse.click(point.x, point.y);
    await game.waitForLine(PRESSED);
    await game.frames(20);
    assert.equal(game.count(PRESSED), 1);
  });
});

test('Escape and the browser back button reach the game as the back key and it keeps running', async () => {
  await withGame(PHONE, async (game) => {
    await game.page.evaluate(() => {
      window.backKeys = 0;
      window.addEventListener('keydown', (event) => { if (event.keyCode === 27) ++window.backKeys; });
    });
    await game.page.keyboard.press('Escape');
    await game.page.evaluate(() => history.back());
    await game.page.waitForFunction(() => window.backKeys === 2);
    await game.frames(10);
    // The page keeps its own history entry on top, so the next back press is caught too.
    assert.equal(await game.page.evaluate(() => history.state?.hueshape), 'game');
    const point = await game.at(BUTTON_AT);
    await game.page.touchscreen.tap(point.x, point.y);
    await game.waitForLine(PRESSED);
  });
});

test('a hidden tab pauses the game and showing it again resumes', async () => {
  await withGame(PHONE, async (game) => {
    const paused = () => game.page.evaluate(() => Module._hueshape_paused());
    assert.equal(await paused(), 0);
    const setHidden = (hidden) => game.page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    assert.equal(await paused(), 1);
    await setHidden(false);
    assert.equal(await paused(), 0);
    await game.frames(5);
    const point = await game.at(BUTTON_AT);
    await game.page.touchscreen.tap(point.x, point.y);
    await game.waitForLine(PRESSED);
  });
});

// Every file in the data folder with its bytes, read through the game's own file system.
function dataFiles(game) {
  return game.page.evaluate(() => {
    const files = {};
    for (const name of FS.readdir('/persistent')) {
      if (name === '.' || name === '..') continue;
      files[name] = Array.from(FS.readFile(`/persistent/${name}`)).join(',');
    }
    return files;
  });
}

async function storageSettled(game) {
  await game.page.waitForFunction(() => Module.storageSyncs >= 1 && !Module.storageSyncBusy);
}

test('what the game saves survives a reload, and a new browser profile starts empty', async () => {
  await withGame(PHONE, async (game, context) => {
    assert.equal(game.lastMatch(/^Browser launch (\d+)$/)[1], '1');
    await storageSettled(game);
    const saved = await dataFiles(game);
    assert.equal(await game.page.evaluate(() => FS.readFile('/persistent/launches', { encoding: 'utf8' })), '1');

    await game.load();
    assert.equal(game.lastMatch(/^Browser launch (\d+)$/)[1], '2');
    await storageSettled(game);
    const reloaded = await dataFiles(game);
    assert.equal(await game.page.evaluate(() => FS.readFile('/persistent/launches', { encoding: 'utf8' })), '2');
    // Everything else (the player file once the game writes one) comes back byte for byte.
    for (const [name, bytes] of Object.entries(saved)) {
      if (name !== 'launches') assert.equal(reloaded[name], bytes, `${name} changed across the reload`);
    }
    assert.ok(!Object.keys(reloaded).some((name) => name.includes('.tmp-')), 'a temporary file was left behind');

    const other = await served.browser.newContext(PHONE);
    try {
      const fresh = await GamePage.open(other, served.site.url + '?scene=Demo');
      assert.equal(fresh.lastMatch(/^Browser launch (\d+)$/)[1], '1');
      assert.deepEqual(fresh.problems, []);
    } finally {
      await other.close();
    }
  });
});

test('the last of a burst of saves reaches the browser\'s store', async () => {
  await withGame(PHONE, async (game) => {
    await storageSettled(game);
    // Three more saves while the first write-back is still running: they must not be dropped.
    const syncsBefore = await game.page.evaluate(() => {
      const before = Module.storageSyncs;
      for (let i = 0; i < 3; ++i) Module._hueshape_web_started();
      return before;
    });
    await game.page.waitForFunction((before) => Module.storageSyncs >= before + 2 && !Module.storageSyncBusy, syncsBefore);
    await game.load();
    assert.equal(game.lastMatch(/^Browser launch (\d+)$/)[1], '5');
  });
});

// The native game's headless screenshots at the same size, one every few frames over more than one
// turn of the scene's animations, or null when no native build is at hand.
function nativeScreenshots(width, height) {
  const program = process.env.HUESHAPE_NATIVE || join(ROOT, 'build/hueshape');
  if (!existsSync(program)) return null;
  const folder = mkdtempSync(join(tmpdir(), 'hueshape-web-'));
  const FIRST = 40, STEP = 5, SHOTS = 32;
  let script = `frames ${FIRST}\n`;
  for (let i = 0; i < SHOTS; ++i) script += `screenshot ${join(folder, `native-${i}.png`)}\nframes ${STEP}\n`;
  execFileSync(program, ['--headless', '--scene', 'Demo', '--window', `${width}x${height}`, '--data-dir', folder, '--script', '-'],
               { input: script, stdio: ['pipe', 'ignore', 'inherit'] });
  return Array.from({ length: SHOTS }, (_, i) => readFileSync(join(folder, `native-${i}.png`)));
}

// Per-cell colour differences (0 to 255) between two grids of cell colours.
function cellDifferences(ours, theirs) {
  const cells = [];
  for (let i = 0; i < ours.length; i += 4) {
    cells.push((Math.abs(ours[i] - theirs[i]) + Math.abs(ours[i + 1] - theirs[i + 1]) +
                Math.abs(ours[i + 2] - theirs[i + 2])) / 3);
  }
  return { mean: cells.reduce((sum, d) => sum + d, 0) / cells.length, worst: Math.max(...cells), cells };
}

test('the canvas shows the same scene as the native game', async (t) => {
  await withGame(PHONE, async (game) => {
    await game.frames(60);
    const { png } = await game.screenshot('phone.png');
    const spread = await game.colourSpread(png);
    assert.ok(spread > 20, `the canvas looks blank (colour spread ${spread.toFixed(1)})`);

    // Coarse cells do not need the full size: half the pixels on each axis keeps the comparison quick.
    const natives = nativeScreenshots(360, 640);
    if (!natives) {
      t.diagnostic('no native build/hueshape: skipped the comparison with the native screenshot');
      return;
    }
    // The browser runs in real time, so its animations stand at some phase that one of the native
    // frames matches; on coarse cells that one must then agree everywhere.
    const ours = await game.cellColours(png, 9, 16);
    let best = null;
    for (const native of natives) {
      const d = cellDifferences(ours, await game.cellColours(native, 9, 16));
      if (!best || d.worst < best.worst) best = d;
    }
    t.diagnostic(`difference from the closest native screenshot, of 255: mean ${best.mean.toFixed(2)}, worst cell ${best.worst.toFixed(1)}`);
    assert.ok(best.mean < 3, `the browser's picture differs from the native one by ${best.mean.toFixed(1)} of 255 on average`);
    assert.ok(best.worst < 25, `cell ${best.cells.indexOf(best.worst)} (row by row, 9 a row) differs by ${best.worst.toFixed(1)} of 255`);
  });
});
