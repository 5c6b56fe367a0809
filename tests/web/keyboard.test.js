// A level solved with the keyboard alone in the browser build, and what its live regions hand a screen
// reader: every announcement reaches the page, a burst of them is read as one, and a text said twice is
// put there afresh so that it is read twice.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, GamePage, launchBrowser, serveSite } from './harness.js';

const DATE = '2026-12-24';
// Longer than the page's pause between emptying a live region and filling it.
const SETTLE_MS = 200;

let site, browser;

before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// A path from the bottom row to the top one, each cell sharing colour or shape with the one below.
function solution(grid) {
  const rows = new Map();
  for (const cell of grid.cells) if (cell.code !== '') (rows.get(cell.row) ?? rows.set(cell.row, []).get(cell.row)).push(cell);
  for (const cells of rows.values()) cells.sort((a, b) => a.col - b.col);
  const fits = (a, b) => a.code[0] === b.code[0] || a.code[1] === b.code[1];
  const search = (path) => {
    if (path.length === grid.rows) return path;
    for (const cell of rows.get(path.length + 1)) {
      if (path.length && !fits(path[path.length - 1], cell)) continue;
      const found = search([...path, cell]);
      if (found) return found;
    }
    return null;
  };
  return search([]);
}

const spoken = (page) => page.evaluate(() => ({
  all: [...(Module.announcements ?? [])],
  polite: document.getElementById('announce-polite').textContent,
  assertive: document.getElementById('announce-assertive').textContent,
}));

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

test('a daily puzzle is solved with the keyboard and the live region says each step', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await GamePage.open(context, `${site.url}?play=daily:${DATE}`);
    const start = await game.waitForState((s) => s.scene === 'Level' && s.gameState === 'PLAYING', 'the daily level');
    const regions = await game.page.evaluate(() => ['announce-polite', 'announce-assertive'].map((id) => {
      const region = document.getElementById(id);
      return [region.getAttribute('aria-live'), region.getAttribute('role')];
    }));
    assert.deepEqual(regions, [['polite', 'status'], ['assertive', 'alert']]);

    const path = solution(start.grid);
    assert.ok(path, 'every daily puzzle has a solution');
    // The first key brings the ring up on the bottom row's first cell.
    await game.page.keyboard.press('ArrowLeft');
    await game.frames(3);
    let col = 0;
    for (const [step, cell] of path.entries()) {
      for (; col < cell.col; ++col) {
        await game.page.keyboard.press('ArrowRight');
        await game.frames(2);
      }
      for (; col > cell.col; --col) {
        await game.page.keyboard.press('ArrowLeft');
        await game.frames(2);
      }
      await game.page.keyboard.press('Enter');
      await game.frames(15);
      const state = await game.state();
      assert.deepEqual(state.path[step + 1], [cell.row, cell.col], `step ${step + 1}`);
    }
    const next = await game.waitForState((s) => s.daily.puzzleIndex === 1 && s.gameState === 'PLAYING', 'the second puzzle');
    assert.deepEqual(next.path, [[0, 0]]);

    await pause(SETTLE_MS);
    const said = await spoken(game.page);
    const rows = start.grid.rows;
    const steps = said.all.filter((text) => text.startsWith('Step '));
    assert.deepEqual(steps.map((text) => text.split(',')[0]), path.map((_, i) => `Step ${i + 1} of ${rows}`));
    assert.ok(said.all.some((text) => /^Row 1 of \d, \w+ \w+, allowed$/.test(text)), said.all.join(' | '));
    assert.ok(said.all.some((text) => text.startsWith('Solved. Next: ')), said.all.join(' | '));
    // The region holds the last burst; the state line keeps the same texts the page was given.
    assert.ok(said.polite.length > 0);
    assert.ok(said.polite.includes(said.all[said.all.length - 1]), `${said.polite} | ${said.all.join(' | ')}`);
    // Read after the same pause: the new puzzle's first focus is announced after it begins to play.
    const settled = await game.state();
    assert.deepEqual(settled.announcements, said.all.slice(-settled.announcements.length));

    // At the end of a row the ring stays and names its cell again: the same text, which the region
    // gives up and takes back, so that a reader reads it a second time.
    for (let i = 0; i < next.grid.cols; ++i) {
      await game.page.keyboard.press('ArrowRight');
      await game.frames(2);
    }
    await pause(SETTLE_MS);
    const atEnd = (await spoken(game.page)).all.pop();
    assert.match(atEnd, new RegExp(`^Row 1 of ${next.grid.rows}, \\w+ \\w+, allowed$`));
    await game.page.evaluate(() => {
      const region = document.getElementById('announce-polite');
      window.regionTexts = [];
      new MutationObserver(() => window.regionTexts.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
    await game.page.keyboard.press('ArrowRight');
    await game.frames(2);
    await pause(SETTLE_MS);
    const texts = await game.page.evaluate(() => window.regionTexts);
    assert.deepEqual(texts.filter((t, i) => i === 0 || t !== texts[i - 1]), ['', atEnd]);
    assert.deepEqual(game.problems, [], 'the page reported problems');
  } finally {
    await context.close();
  }
});
