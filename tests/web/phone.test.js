// The page around the game on a phone: the loading screen and its progress, the safe area passed to
// the game, the "turn your phone" screen held sideways, sound under a phone's gesture rule and while
// hidden, the console's levels, the goodbye of a page with nowhere to go back to, the manifest and
// icons, and a new build picked up whole at the next start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { GamePage, OUTPUT, PHONE, SITE, TALL_PHONE, phoneGestureRule, servedGame, serveSite } from './harness.js';

const served = servedGame();

const { withContext } = served;

function hidden(page, selector) {
  return page.evaluate((s) => !document.querySelector(s).checkVisibility({ visibilityProperty: true }), selector);
}

function paused(page) { return page.evaluate(() => Module._hueshape_paused()); }

// The page as a phone shows it, for looking at.
async function pageShot(page, name) {
  await mkdir(OUTPUT, { recursive: true });
  await page.screenshot({ path: join(OUTPUT, name) });
}

test('the loading screen shows the logo and one bar that fills over every file', async () => {
  await withContext(TALL_PHONE, async (context) => {
    const page = await context.newPage();
    // The resources are held back until the screen has been looked at.
    let release;
    const held = new Promise((done) => { release = done; });
    await page.route(/\.data$/, async (route) => {
      await held;
      await route.continue();
    });
    const game = new GamePage(page);
    await page.goto(served.site.url);
    await page.waitForFunction(() => Number(document.getElementById('progress').getAttribute('aria-valuenow')) > 0);
    const during = await page.evaluate(() => ({
      logo: !!document.querySelector('#loading svg'),
      percent: Number(document.getElementById('progress').getAttribute('aria-valuenow')),
      shown: document.getElementById('loading').checkVisibility(),
    }));
    await pageShot(page, 'loading.png');
    assert.ok(during.shown && during.logo, JSON.stringify(during));
    assert.ok(during.percent > 0 && during.percent < 100, `${during.percent}% with the resources still to come`);
    release();
    await game.waitForLine(/^Browser launch 1$/);
    await page.waitForFunction(() => performance.getEntriesByName('hueshape-first-frame').length === 1);
    assert.equal(await page.evaluate(() => document.getElementById('progress').getAttribute('aria-valuenow')), '100');
    assert.ok(await hidden(page, '#loading'));
    assert.deepEqual(game.problems, []);
  });
});

// The safe-area panel of the first scene (the tutorial's), in the canvas's pixels.
async function safeAreaRect(game) {
  const { objects } = await game.dump();
  return objects.find((o) => o.name === 'safeArea').rect;
}

function near(actual, expected, what) {
  assert.ok(actual.every((v, i) => Math.abs(v - expected[i]) <= 2), `${what}: ${actual} against ${expected}`);
}

test('the notch and home indicator insets reach the game\'s safe area, and follow when they change', async () => {
  await withContext(TALL_PHONE, async (context) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    const game = new GamePage(page);
    await game.load(served.site.url);
    const scale = 3;
    near(await safeAreaRect(game), [0, 47 * scale, 390 * scale, (844 - 47 - 34) * scale], 'with a notch');

    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 21, left: 0, right: 0 } });
    await game.waitForState(() => true, 'a frame');
    await game.frames(5);
    near(await safeAreaRect(game), [0, 0, 390 * scale, (844 - 21) * scale], 'after the change');
    assert.deepEqual(game.problems, []);
  });
});

test('a phone held sideways shows the turn screen and pauses the game; upright, it plays on', async () => {
  await withContext({ ...TALL_PHONE, viewport: { width: 844, height: 390 } }, async (context) => {
    const page = await context.newPage();
    const game = new GamePage(page);
    await game.load(served.site.url);
    assert.ok(!(await hidden(page, '#turn')), 'no turn screen');
    assert.ok(await hidden(page, '#canvas'), 'the game shows beside the turn screen');
    assert.equal(await paused(page), 1);
    await pageShot(page, 'turn-your-phone.png');

    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => !Module._hueshape_paused());
    assert.ok(await hidden(page, '#turn'));
    assert.ok(!(await hidden(page, '#canvas')));
    // Held sideways from the start, the game had not yet moved on to its first launch's tutorial.
    await game.waitForState((s) => s.scene === 'Tutorial', 'the tutorial once upright');
    assert.deepEqual(game.problems, []);
  });
  // A desktop's wide window is no phone held sideways: the game plays in its 9:16 column.
  await withContext({ viewport: { width: 1280, height: 720 } }, async (context) => {
    const page = await context.newPage();
    const game = new GamePage(page);
    await game.load(served.site.url + '?scene=Demo');
    assert.ok(await hidden(page, '#turn'));
    assert.equal(await paused(page), 0);
  });
});

// Dispatches one finger's touchstart, then (when asked) its touchend, through the browser's input.
async function touch(page, cdp, phase) {
  const box = await page.locator('#canvas').boundingBox();
  const point = { x: box.x + box.width / 2, y: box.y + box.height * 0.6 };
  await cdp.send('Input.dispatchTouchEvent', { type: phase, touchPoints: phase === 'touchEnd' ? [] : [point] });
}

function setHidden(page, value) {
  return page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, value);
}

function audioState(page) { return page.evaluate(() => Module.SDL2.audioContext.state); }

test('sound starts on a touch\'s end, not its start, and is silent while the page is hidden', async () => {
  await withContext(PHONE, async (context) => {
    await context.addInitScript(phoneGestureRule);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const game = new GamePage(page);
    await game.load(served.site.url + '?scene=Demo');
    assert.equal(await audioState(page), 'suspended');

    await touch(page, cdp, 'touchStart');
    await game.frames(5);
    assert.equal(await audioState(page), 'suspended', 'started from a touchstart, which a phone refuses');
    await touch(page, cdp, 'touchEnd');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });

    await setHidden(page, true);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended');
    assert.equal(await paused(page), 1);
    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    assert.equal(await paused(page), 0);
    assert.deepEqual(game.problems, []);
  });
});

test('the saves go to the browser\'s store when the page is hidden, and the page asks to keep them', async () => {
  await withContext(PHONE, async (context) => {
    await context.addInitScript(() => {
      window.persistRequests = 0;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => {
        ++window.persistRequests;
        return persist();
      };
      navigator.storage.persisted = async () => false;
    });
    const page = await context.newPage();
    const game = new GamePage(page);
    await game.load(served.site.url + '?scene=Demo');
    await page.waitForFunction(() => window.persistRequests === 1 && Module.storageSyncs >= 1 && !Module.storageSyncBusy);
    // A file written behind the game's back reaches the store only through the page's own write-back.
    const before = await page.evaluate(() => {
      FS.writeFile('/persistent/unsaved', 'kept');
      return Module.storageSyncs;
    });
    await setHidden(page, true);
    await page.waitForFunction((count) => Module.storageSyncs > count && !Module.storageSyncBusy, before);
    await setHidden(page, false);
    await game.load();
    assert.equal(await page.evaluate(() => FS.readFile('/persistent/unsaved', { encoding: 'utf8' })), 'kept');
    assert.deepEqual(game.problems, []);
  });
});

test('the game\'s log lines reach the console as plain lines', async () => {
  await withContext(PHONE, async (context) => {
    const page = await context.newPage();
    const types = [];
    page.on('console', (message) => types.push([message.type(), message.text()]));
    const game = new GamePage(page);
    await game.load(served.site.url);
    const ours = types.filter(([, text]) => /^(Audio driver|FIRST LAUNCH|Browser launch|Advertising service)/.test(text));
    assert.ok(ours.length >= 4, JSON.stringify(types));
    assert.deepEqual(ours.filter(([type]) => type !== 'log'), []);
    assert.deepEqual(game.problems, []);
  });
});

test('quitting from a page opened with nothing before it says goodbye and offers a new game', async () => {
  await withContext(TALL_PHONE, async (context) => {
    const page = await context.newPage();
    const game = new GamePage(page);
    // As a tab opened on the game's address: the test browser's first blank page is no entry of it.
    // The game's data is held back until that entry is gone, so the page's own entries are put in
    // place after it, and the page has finished arriving before its history is touched.
    let release;
    const held = new Promise((done) => { release = done; });
    await page.route(/\.data$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(served.site.url, { waitUntil: 'domcontentloaded' });
    await (await context.newCDPSession(page)).send('Page.resetNavigationHistory');
    release();
    await game.waitForLine(/^Browser launch 1$/);
    for (const name of ['nextPage', 'startGame']) {
      await page.waitForTimeout(1500);
      await game.tapObject(name);
    }
    await game.waitForState((s) => s.scene === 'Main' && s.menu === 'Main_Main', 'the main menu');
    await page.waitForTimeout(1500);
    await page.evaluate(() => history.back());
    await game.waitForState((s) => s.popup?.kind === 'ConfirmationPopup', 'the quit question');
    await page.waitForTimeout(1500);
    await game.tapObject('Yes');
    await page.waitForFunction(() => document.getElementById('notice').checkVisibility(), null, { timeout: 10000 });
    assert.match(await page.locator('#notice-text').textContent(), /Thanks for playing/);
    assert.ok(await hidden(page, '#canvas'), 'the game\'s last frame is left on the page');
    await pageShot(page, 'goodbye.png');
    await page.locator('#notice-button').click();
    await game.waitForLine(/^Browser launch 2$/);
    assert.deepEqual(game.problems, []);
  });
});

function pngSize(bytes) { return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)]; }

test('the manifest makes the game installable: names, an upright display, colours and its icons', async () => {
  const page = await readFile(join(SITE, 'index.html'), 'utf8');
  const manifestName = page.match(/<link rel="manifest" href="([^"]+)">/)[1];
  const manifest = JSON.parse(await readFile(join(SITE, manifestName), 'utf8'));
  assert.equal(manifest.name, 'Hueshape');
  assert.ok(manifest.short_name);
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.background_color, /^#[0-9A-F]{6}$/i);
  assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/i);
  const sizes = manifest.icons.map((icon) => [icon.sizes, icon.purpose]);
  for (const wanted of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
    assert.ok(sizes.some((s) => s[0] === wanted[0] && s[1] === wanted[1]), `no ${wanted} icon`);
  }
  for (const icon of manifest.icons) {
    assert.deepEqual(pngSize(await readFile(join(SITE, icon.src))).join('x'), icon.sizes, icon.src);
  }
  // The page names its icon, touch icon and manifest, and each is served.
  await withContext(PHONE, async (context) => {
    const tab = await context.newPage();
    await tab.goto(served.site.url + '?scene=Demo');
    const links = await tab.evaluate(() => [...document.querySelectorAll('link')].map((l) => [l.rel, l.href]));
    for (const rel of ['manifest', 'icon', 'apple-touch-icon']) {
      const link = links.find(([r]) => r === rel);
      assert.ok(link, `no ${rel} link`);
      assert.equal((await tab.request.get(link[1])).status(), 200, link[1]);
    }
  });
});

// Another build of the site: the same game with a script that differs by a line, so that its name,
// the page's list of files and the worker's version all change, as they do for a real new build.
async function newerBuild() {
  const folder = await mkdtemp(join(tmpdir(), 'hueshape-newer-'));
  await cp(SITE, folder, { recursive: true });
  for (const name of await readdir(folder)) {
    if (/^(index\.html|sw\.js)\.(br|gz)$/.test(name)) await rm(join(folder, name));
  }
  const page = await readFile(join(folder, 'index.html'), 'utf8');
  const listed = page.match(/<script type="application\/json" id="game-files">(.*?)<\/script>/)[1];
  const files = JSON.parse(listed);
  const oldName = files.files.script.name;
  const script = (await readFile(join(folder, oldName), 'utf8')) + '\nwindow.hueshapeBuild = "newer";\n';
  const newName = `game.${createHash('sha256').update(script).digest('hex').slice(0, 12)}.js`;
  await writeFile(join(folder, newName), script);
  const version = createHash('sha256').update(files.version + newName).digest('hex').slice(0, 12);
  const rename = (text) => text.replaceAll(oldName, newName).replaceAll(files.version, version);
  const changed = { ...files, version, files: { ...files.files, script: { name: newName, size: Buffer.byteLength(script) } },
                    names: { ...files.names, 'game.js': newName } };
  await writeFile(join(folder, 'index.html'), page.replace(listed, JSON.stringify(changed)));
  await writeFile(join(folder, 'sw.js'), rename(await readFile(join(folder, 'sw.js'), 'utf8')));
  return { folder, version, oldVersion: files.version };
}

function runningVersion(page) {
  return page.evaluate(() => JSON.parse(document.getElementById('game-files').textContent).version);
}

test('a new build is found at one start and played, whole, at the next', async () => {
  const newer = await newerBuild();
  const server = await serveSite(SITE);
  try {
    await withContext(PHONE, async (context) => {
      let page = await context.newPage();
      let game = new GamePage(page);
      await game.load(server.url + '?scene=Demo');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.close();

      server.folder(newer.folder);
      page = await context.newPage();
      game = new GamePage(page);
      await game.load(server.url + '?scene=Demo');
      assert.equal(await runningVersion(page), newer.oldVersion, 'the build that was kept starts while the new one is fetched');
      // The new build's worker has fetched it and put it in place of the old copy.
      // A loaded machine can take a while to fetch and store a whole build; the wait ends as soon as it is there.
      const deadline = Date.now() + 60000;
      while (JSON.stringify(await page.evaluate(() => caches.keys())) !== JSON.stringify(['hueshape-' + newer.version])) {
        if (Date.now() >= deadline) {
          const seen = await page.evaluate(async () => ({
            caches: await caches.keys(),
            workers: (await navigator.serviceWorker.getRegistrations()).map((r) => ({
              active: r.active?.state, waiting: r.waiting?.state, installing: r.installing?.state })),
          }));
          assert.fail(`the new build was never kept: ${JSON.stringify(seen)}`);
        }
        await page.waitForTimeout(200);
      }
      assert.deepEqual(game.problems, []);
      await page.close();

      server.resetCounts();
      page = await context.newPage();
      game = new GamePage(page);
      await game.load(server.url + '?scene=Demo');
      assert.equal(await runningVersion(page), newer.version);
      assert.equal(await page.evaluate(() => window.hueshapeBuild), 'newer', 'the new page runs an old script');
      assert.deepEqual(server.counts.requests.map((r) => r.path).filter((p) => p !== '/sw.js'), []);
      assert.deepEqual(game.problems, []);
    });
  } finally {
    server.server.close();
    await rm(newer.folder, { recursive: true, force: true });
  }
});
