// A phone player's whole journey through the browser build, by touch at 390x844 and 3x: the first
// visit through the tutorial to the main menu and the first level solved by taps on its cells,
// progress kept across a reload, the game starting and playing offline, and "Yes" to quitting
// leaving the page as the back button would. On the way: nothing but the game on the page, sound
// running after the first tap under a phone's gesture rule, and the game's own looks for the
// loading and "turn your phone" screens.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ELSEWHERE, GamePage, TALL_PHONE, phoneGestureRule, servedGame } from './harness.js';

const served = servedGame();

// Cells from the bottom row to the top, each keeping the colour or the shape of the one before:
// a path that clears the level (rows number from 1 at the bottom).
function solution(grid) {
  const rows = new Map();
  for (const cell of grid.cells) rows.set(cell.row, [...(rows.get(cell.row) || []), cell]);
  const search = (row, previous) => {
    for (const cell of [...rows.get(row)].sort((a, b) => a.col - b.col)) {
      if (previous && cell.code[0] !== previous.code[0] && cell.code[1] !== previous.code[1]) continue;
      if (row === grid.rows) return [cell];
      const rest = search(row + 1, cell);
      if (rest) return [cell, ...rest];
    }
    return null;
  };
  return search(1, null);
}

// Every element of the page a player could see apart from the game's canvas (and the boxes that
// hold it), by its id or tag.
function visibleOthers(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [...document.body.querySelectorAll('*')].filter((element) => {
      if (element === canvas || element.contains(canvas) || element.tagName === 'SCRIPT') return false;
      // The screen reader's live regions: in the page, clipped out of sight.
      if (element.classList.contains('spoken') && getComputedStyle(element).clipPath === 'inset(50%)') return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && element.checkVisibility({ opacityProperty: true, visibilityProperty: true });
    }).map((element) => element.id || element.tagName);
  });
}

function audioState(page) { return page.evaluate(() => Module.SDL2?.audioContext?.state); }

async function shownText(game, text) {
  const { objects } = await game.dump();
  return objects.some((o) => (o.text || '').includes(text));
}

async function waitForText(game, text, timeout = 15000) {
  const deadline = Date.now() + timeout;
  while (!(await shownText(game, text))) {
    if (Date.now() > deadline) throw new Error(`"${text}" never shown`);
    await game.frames(5);
  }
}

const onMainMenu = (s) => s.scene === 'Main' && s.menu === 'Main_Main' && !s.popup;

// A screen takes presses once its fade has run: the driver's journeys wait as long after a change.
const FADE_MS = 1500;
async function settle(game) {
  await game.page.waitForTimeout(FADE_MS);
  await game.frames(5);
}

test('first visit to Level Clear!, progress kept, offline play, and "Yes" leaves the page', async () => {
  const context = await served.browser.newContext(TALL_PHONE);
  try {
    await context.addInitScript(phoneGestureRule);
    const page = await context.newPage();
    await page.goto(served.site.url + ELSEWHERE.slice(1));
    const game = new GamePage(page);
    await game.load(served.site.url);

    // The loading screen has gone, the canvas stands alone, and the first scene is the tutorial.
    assert.deepEqual(await visibleOthers(page), []);
    assert.equal((await game.state()).scene, 'Tutorial');
    // A phone lets sound start only within a gesture: none yet, so the context waits.
    assert.equal(await audioState(page), 'suspended');

    await settle(game);
    await game.tapObject('nextPage');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    await settle(game);
    await game.tapObject('startGame');
    await game.waitForState(onMainMenu, 'the main menu');

    await settle(game);
    await game.tapObject('playButton');
    const level = await game.waitForState((s) => s.scene === 'Level' && s.gameState === 'PLAYING', 'the first level');
    await settle(game);
    const path = solution(level.grid);
    assert.ok(path, 'the first level has no path to the top');
    for (const cell of path) {
      await game.tapRect(cell.rect);
      await game.frames(15);
    }
    await waitForText(game, 'Level Clear!');
    const cleared = await game.state();
    assert.equal(cleared.player._completedLevels.length, 1, JSON.stringify(cleared.player));
    assert.deepEqual(await visibleOthers(page), []);

    // A reload finds the record, and a returning player starts on the main menu.
    await game.load();
    const back = await game.waitForState(onMainMenu, 'the main menu after the reload');
    assert.deepEqual(back.player._completedLevels, cleared.player._completedLevels);

    // Offline: the worker serves every file, and the game starts and plays.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await game.load();
    await game.waitForState(onMainMenu, 'the main menu offline');
    await settle(game);
    await game.tapObject('playButton');
    await game.waitForState((s) => s.menu !== 'Main_Main', 'the screen past Play offline');
    await context.setOffline(false);

    // Back on the main menu, the browser's back button asks the game's quit question, and "Yes"
    // leaves the page for the one before it: no frame of the game is left behind.
    await game.load();
    await game.waitForState(onMainMenu, 'the main menu');
    await settle(game);
    await page.evaluate(() => history.back());
    const asked = await game.waitForState((s) => s.popup?.kind === 'ConfirmationPopup', 'the quit question');
    assert.deepEqual(asked.popup.buttons, ['Yes', 'No']);
    await settle(game);
    await game.tapObject('Yes');
    await page.waitForURL((url) => url.pathname === ELSEWHERE, { timeout: 10000 });
    assert.deepEqual(game.problems, []);
  } finally {
    await context.close();
  }
});
