// What a phone downloads and how soon it plays: five cold first visits on loopback at 390x844, each
// followed by a second visit, with the bytes the server sent (on the wire and decoded) and the time
// from navigation to the game's first drawn frame. Medians are held to the targets; a second visit
// must download none of the game and be quicker. HUESHAPE_WEB_BASELINE=SITE_DIR measures another
// build beside this one (an earlier page, say) and prints both; only this build is held to targets.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { TALL_PHONE, launchBrowser, serveSite } from './harness.js';

const LOADS = 5;
const MAX_WIRE_BYTES = 3.0e6;
const MAX_DECODED_BYTES = 5.0e6;
const MAX_FIRST_FRAME_MS = 1000;
// The worker's update check: the browser fetches the worker's script on a visit, never the game.
const UPDATE_CHECK = '/sw.js';

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// In the page before anything runs: the moment the game's first frame has been drawn, found the same
// way for any build of the page: the animation frame after its start-up line ("Browser launch N"),
// which main() has just scheduled its first frame before.
function firstFrameProbe() {
  for (const level of ['log', 'warn']) {
    const write = console[level];
    console[level] = (...args) => {
      if (window.firstFrameAt === undefined && /^Browser launch \d+$/.test(String(args[0]))) {
        window.firstFrameAt = null;
        requestAnimationFrame(() => { window.firstFrameAt = performance.now(); });
      }
      return write.apply(console, args);
    };
  }
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.firstFrameAt, null, { timeout: 30000 });
  return page.evaluate(() => window.firstFrameAt);
}

// One cold visit in a fresh profile, and a second one in a new tab of the same profile once the first
// has closed. The first visit counts until its offline copy is in place, when the site has one.
async function visitTwice(site, withWorker) {
  const context = await browser.newContext(TALL_PHONE);
  try {
    await context.addInitScript(firstFrameProbe);
    let page = await context.newPage();
    site.resetCounts();
    await page.goto(site.url);
    const firstMs = await firstFrame(page);
    if (withWorker) await page.evaluate(() => navigator.serviceWorker.ready);
    const first = site.resetCounts();
    await page.close();
    page = await context.newPage();
    await page.goto(site.url);
    const secondMs = await firstFrame(page);
    await page.waitForTimeout(500);  // anything the second visit still fetches
    const second = site.resetCounts();
    return { first: { ...first, ms: firstMs }, second: { ...second, ms: secondMs } };
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(folder, withWorker) {
  const site = await serveSite(folder);
  try {
    const visits = [];
    for (let i = 0; i < LOADS; ++i) visits.push(await visitTwice(site, withWorker));
    const of = (visit, key) => median(visits.map((v) => v[visit][key]));
    return {
      visits,
      first: { wire: of('first', 'wire'), decoded: of('first', 'decoded'), ms: of('first', 'ms') },
      second: { wire: of('second', 'wire'), decoded: of('second', 'decoded'), ms: of('second', 'ms') },
    };
  } finally {
    site.server.close();
  }
}

function describe(name, m) {
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
  return `${name}: first visit ${mb(m.first.wire)} on the wire, ${mb(m.first.decoded)} decoded, first frame ` +
         `${m.first.ms.toFixed(0)} ms; second visit ${(m.second.wire / 1e3).toFixed(1)} kB on the wire, first frame ` +
         `${m.second.ms.toFixed(0)} ms (medians of ${LOADS})`;
}

test('a first visit is small and quick, and a second downloads none of the game and is quicker', async (t) => {
  const ours = await measure(undefined, true);
  t.diagnostic(describe('this build', ours));
  for (const { path, encoding } of ours.visits[0].first.requests) t.diagnostic(`  ${path} (${encoding})`);
  if (process.env.HUESHAPE_WEB_BASELINE) {
    t.diagnostic(describe('baseline', await measure(resolve(process.env.HUESHAPE_WEB_BASELINE), false)));
  }

  assert.ok(ours.first.wire <= MAX_WIRE_BYTES, `${ours.first.wire} bytes on the wire`);
  assert.ok(ours.first.decoded <= MAX_DECODED_BYTES, `${ours.first.decoded} bytes decoded`);
  assert.ok(ours.first.ms <= MAX_FIRST_FRAME_MS, `first frame after ${ours.first.ms} ms`);
  for (const { second } of ours.visits) {
    const fetched = second.requests.map((r) => r.path).filter((path) => path !== UPDATE_CHECK);
    assert.deepEqual(fetched, [], 'a second visit downloaded parts of the game');
  }
  assert.ok(ours.second.ms < ours.first.ms, `second visit ${ours.second.ms} ms, first ${ours.first.ms} ms`);
});
