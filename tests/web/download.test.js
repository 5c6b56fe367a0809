// What a phone downloads and how soon it plays, at 390x844, five times over: on loopback, a new
// player's first visit to a fresh profile and their second visit in a new tab; then, on a phone's
// network, the same player (their saves kept) coming back once the browser has dropped its copy of the
// game, and once more with the copy in place. Counted: the bytes the server sent (on the wire and
// decoded) and the time from navigation to the game's first drawn frame. The medians are held to the
// targets: a small first visit; later visits that download none of the game; and a start from the kept
// copy quicker than one that downloads the game. The first frame's time is printed, not held to a
// number: it follows the machine's cores and load, and the comparison above is the one made in a
// single run. (On loopback a
// download costs next to nothing, and a new player's first start opens the tutorial behind a fade
// where their second draws the whole main menu: those two are printed, not compared.)
// HUESHAPE_WEB_BASELINE=SITE_DIR measures another build the same way (an earlier page, say) and
// prints both; only this build is held to targets.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { TALL_PHONE, launchBrowser, serveSite } from './harness.js';

const LOADS = 5;
const MAX_WIRE_BYTES = 3.0e6;
const MAX_DECODED_BYTES = 5.0e6;
// The worker's update check: the browser fetches the worker's script on a visit, never the game.
const UPDATE_CHECK = '/sw.js';
const VISITS = ['first', 'second', 'returning', 'kept'];
// A phone's network: 20 Mbit/s down, 5 up, 40 ms each way.
const PHONE_NETWORK = { offline: false, latency: 40, downloadThroughput: 2.5e6, uploadThroughput: 0.625e6 };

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

// One visit in a new tab, on loopback or on a given network: the bytes it took and its first frame.
// Closes the tab once the offline copy is in place (when the site keeps one), and counts what a visit
// still fetches after its start.
async function visit(context, site, withWorker, network) {
  const page = await context.newPage();
  try {
    if (network) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', network);
    }
    site.resetCounts();
    await page.goto(site.url);
    const ms = await firstFrame(page);
    if (withWorker) await page.evaluate(() => navigator.serviceWorker.ready);
    else await page.waitForTimeout(500);
    return { ...site.resetCounts(), ms };
  } finally {
    await page.close();
  }
}

// A new player's first and second visits, then the same player's two visits on a phone's network after
// the browser has dropped its copy of the game (its HTTP cache, offline store and worker), their saves
// left in place.
async function visits(site, withWorker) {
  const context = await browser.newContext(TALL_PHONE);
  try {
    await context.addInitScript(firstFrameProbe);
    const first = await visit(context, site, withWorker);
    const second = await visit(context, site, withWorker);
    const page = await context.newPage();
    await page.goto(site.url + 'elsewhere.html');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.clearBrowserCache');
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(site.url).origin,
                                                    storageTypes: 'cache_storage,service_workers' });
    await page.close();
    const returning = await visit(context, site, withWorker, PHONE_NETWORK);
    const kept = await visit(context, site, withWorker, PHONE_NETWORK);
    return { first, second, returning, kept };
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
    const rounds = [];
    for (let i = 0; i < LOADS; ++i) rounds.push(await visits(site, withWorker));
    const medians = { rounds };
    for (const name of VISITS) {
      medians[name] = {};
      for (const key of ['wire', 'decoded', 'ms']) medians[name][key] = median(rounds.map((r) => r[name][key]));
    }
    return medians;
  } finally {
    site.server.close();
  }
}

function describe(name, m) {
  const size = (bytes) => (bytes >= 1e5 ? (bytes / 1e6).toFixed(2) + ' MB' : (bytes / 1e3).toFixed(1) + ' kB');
  const one = (v) => `${size(v.wire)} on the wire, ${size(v.decoded)} decoded, first frame ${v.ms.toFixed(0)} ms`;
  return `${name} (medians of ${LOADS}): on loopback, new player's first visit ${one(m.first)}; second visit ` +
         `${one(m.second)}; on a phone's network, back after the copy was dropped ${one(m.returning)}; back to the ` +
         `kept copy ${one(m.kept)}`;
}

// What a visit fetched beyond the worker's update check and answers of "not modified".
function downloaded(v) { return v.requests.filter((r) => r.path !== UPDATE_CHECK && r.status !== 304); }

test('a first visit is small and quick, and later ones download none of the game and start quicker', async (t) => {
  const ours = await measure(undefined, true);
  t.diagnostic(describe('this build', ours));
  for (const { path, encoding } of ours.rounds[0].first.requests) t.diagnostic(`  first visit: ${path} (${encoding})`);
  if (process.env.HUESHAPE_WEB_BASELINE) {
    t.diagnostic(describe('baseline', await measure(resolve(process.env.HUESHAPE_WEB_BASELINE), false)));
  }

  assert.ok(ours.first.wire <= MAX_WIRE_BYTES, `${ours.first.wire} bytes on the wire`);
  assert.ok(ours.first.decoded <= MAX_DECODED_BYTES, `${ours.first.decoded} bytes decoded`);
  for (const round of ours.rounds) {
    assert.deepEqual(downloaded(round.second), [], 'a second visit downloaded parts of the game');
    assert.deepEqual(downloaded(round.kept), [], 'a visit to the kept copy downloaded parts of the game');
    assert.ok(downloaded(round.returning).length > 0, 'the dropped copy was not downloaded again');
  }
  assert.ok(ours.kept.ms < ours.returning.ms,
            `from the kept copy ${ours.kept.ms} ms, downloading it ${ours.returning.ms} ms`);
});
