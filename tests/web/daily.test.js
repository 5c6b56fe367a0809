// The daily challenge in the browser build: the five puzzles of a pinned day, read from the game's
// state, are the very lines the native build gives for that day (tests/unit/puzzle pins the same
// lines), so the generator and its random numbers agree across the two toolchains.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, GamePage, launchBrowser, serveSite } from './harness.js';

const DATE = '2026-12-24';
const PINNED = [
  '4|BD|BE|BG|YG|OB|OB|YG|OG|RD|OG|YA|GD|RB|OA|RC|IC|',
  '5|OA|BD|IF|GA|YB|RC|RG|OA|VA|ID|IC|YD|RE|BC|GF|OA|IE|RF|OD|OA|VF|GE|YD|GA|IA|',
  '6|IG|VC|VA|VE|BC|YA|VA|YB|GD|YD|GF|IA|RE|OA|YG|YB|RD|OB|GB|YC|OA|OB|GE|IG|YA|BC|YB|GC|VD|GB|IC|OE|ID|OD|BG|OF|',
  '7|IC|VA|IE|YB|RF|ID|OG|OA|OE|GF|RF|VA|BD|YD|IC|IG|OE|BD|OD|BD|VA|IB|IB|OG|OC|VB|YC|YA|YB|OB|BF|IB|OB|RF|VE|GG|RA|RF|ID|RC|BE|OF|RA|YC|GE|BC|GB|IA|VB|',
  '8|YF|IF|BD|IC|RD|RC|VB|GB|OG|YF|YB|VA|OF|RG|OF|RD|GB|GF|GC|BC|IE|VC|IE|IA|GG|YE|RB|IA|BD|IC|GG|OB|BD|BF|RC|BE|IC|IE|RC|BE|BE|OD|IB|IA|BA|GD|YG|YG|BG|RE|GD|GB|BE|GC|VC|BF|YD|YA|VA|VD|OD|RC|OD|OA|',
];

let site, browser;

before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

test('a pinned day gives the native build\'s five puzzles, the first of them on screen', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await GamePage.open(context, `${site.url}?play=daily:${DATE}`);
    const state = await game.waitForState((s) => s.scene === 'Level' && s.grid !== null, 'the daily Level scene');
    assert.equal(state.mode, 'TimeTrial');
    assert.equal(state.daily.date, DATE);
    assert.equal(state.daily.practice, true);
    assert.deepEqual(state.daily.puzzles, PINNED);
    const [cols, ...codes] = PINNED[0].split('|').slice(0, -1);
    const shown = state.grid.cells.filter((c) => c.code !== '').map((c) => [(c.row - 1) * Number(cols) + c.col, c.code]);
    assert.deepEqual(shown.sort((a, b) => a[0] - b[0]).map(([, code]) => code), codes);
    assert.deepEqual(game.problems, [], 'the page reported problems');
  } finally {
    await context.close();
  }
});
