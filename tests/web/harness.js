// What the browser tests share: a server for the built site that behaves as tools/web/serve.py does and
// counts what it sends, a headless Chromium with a phone's rule for sound, and a page wrapper that
// records the game's console lines, every error the page reports, and reads the game's own state.
import { before, after } from 'node:test';
import { createServer } from 'node:http';
import { readFile, mkdir, stat } from 'node:fs/promises';
import { extname, join, resolve, dirname, basename } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const HERE = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(HERE, '../..');
export const SITE = resolve(process.env.HUESHAPE_WEB_SITE || join(ROOT, 'build-web/site'));
export const OUTPUT = resolve(process.env.HUESHAPE_WEB_OUTPUT || join(ROOT, 'build-web/test-output'));
const CHROMIUM = process.env.HUESHAPE_CHROMIUM || '/usr/bin/chromium';

// The button sits 180 to 330 reference units above the bottom of a 1920-unit-high canvas.
export const BUTTON_AT = { x: 0.5, y: 1 - 255 / 1920 };
// A phone whose screen is exactly 9:16, so the game area is the whole viewport.
export const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// A tall phone with a notch, at its own pixel density.
export const TALL_PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// A page of this server's that is not the game: what lies behind the game in the tab's history.
export const ELSEWHERE = '/elsewhere.html';

// What the browser itself says on the console about the engine's audio (its deprecated node, the
// context it keeps suspended until a gesture): not the game's to mend.
const BROWSER_NOTICES = [/ScriptProcessorNode is deprecated/, /AudioContext was not allowed to start/];

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png' };
const ENCODINGS = [['.br', 'br'], ['.gz', 'gzip']];
const HASHED = /\.[0-9a-f]{12}\./;

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// Serves a site on loopback at a free port, as tools/web/serve.py does: the precompressed copy the
// browser accepts, content-hashed files kept for good, the rest checked on every visit (a file the
// browser already holds is answered "not modified"). Counts every response: its bytes on the wire
// (headers and body) and its decoded size. folder(F) serves another build from then on, as a
// deployment would.
export async function serveSite(folder = SITE) {
  let site = folder;
  const sent = new WeakMap();
  const counts = { requests: [], wire: 0, decoded: 0 };
  const server = createServer(async (request, response) => {
    let path = new URL(request.url, 'http://localhost').pathname;
    if (path === ELSEWHERE) {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><link rel="icon" href="data:,"><title>Elsewhere</title>');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = join(site, path);
    if (!file.startsWith(site + '/') || !(await isFile(file))) {
      response.writeHead(404).end();
      return;
    }
    const accepted = request.headers['accept-encoding'] || '';
    let body = await readFile(file);
    let decoded = body.length;
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding',
                      'Cache-Control': HASHED.test(basename(file)) ? 'public, max-age=31536000, immutable' : 'no-cache' };
    let encoding = 'identity';
    for (const [suffix, name] of ENCODINGS) {
      if (new RegExp(`\\b${name}\\b`).test(accepted) && await isFile(file + suffix)) {
        body = await readFile(file + suffix);
        headers['Content-Encoding'] = encoding = name;
        break;
      }
    }
    const { mtimeMs } = await stat(file);
    headers.ETag = `"${decoded}-${Math.floor(mtimeMs)}-${encoding}"`;
    let status = 200;
    if (request.headers['if-none-match'] === headers.ETag) {
      status = 304;
      body = '';
      decoded = 0;
    }
    response.on('finish', () => {
      const socket = response.socket || request.socket;
      const total = socket.bytesWritten;
      const wire = total - (sent.get(socket) || 0);
      sent.set(socket, total);
      counts.requests.push({ path, status, wire, decoded, encoding });
      counts.wire += wire;
      counts.decoded += decoded;
    });
    response.writeHead(status, headers).end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    counts,
    folder(next) { site = next; },
    // Starts counting afresh; gives the counts so far.
    resetCounts() {
      const before = { ...counts, requests: [...counts.requests] };
      counts.requests = [];
      counts.wire = 0;
      counts.decoded = 0;
      return before;
    },
  };
}

// Software WebGL: the test machines have no graphics card. Nothing reaches the network but the loopback.
export async function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true,
                           args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                                  '--no-first-run'] });
}

// The site served and one browser for a test file: started before its first test and closed after
// its last. `withContext` gives each test a fresh browser profile (empty storage) and closes it.
export function servedGame() {
  const game = { site: null, browser: null };
  before(async () => {
    game.site = await serveSite();
    game.browser = await launchBrowser();
  });
  after(async () => {
    await game.browser?.close();
    game.site?.server.close();
  });
  game.withContext = async (options, body) => {
    const context = await game.browser.newContext(options);
    try {
      await body(context);
    } finally {
      await context.close();
    }
  };
  return game;
}

// A phone's rule for sound, which Chromium here does not keep (it lets a touchstart start an audio
// context): sound may first start only while a touchend, a click, a finger's pointerup or a key press
// is being handled; once it has, the page may start it again at will. Run in the page before anything
// else (context.addInitScript); every refused start is counted in window.refusedAudioStarts.
export function phoneGestureRule() {
  let inGesture = false, allowed = false;
  const allow = (event) => {
    if (!event.isTrusted || (event.type === 'pointerup' && event.pointerType === 'mouse')) return;
    inGesture = true;
    setTimeout(() => { inGesture = false; });
  };
  for (const type of ['touchend', 'click', 'pointerup', 'keydown']) window.addEventListener(type, allow, { capture: true });
  window.refusedAudioStarts = 0;
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    if (inGesture || allowed) {
      allowed = true;
      return resume.call(this);
    }
    ++window.refusedAudioStarts;
    return Promise.resolve();
  };
}

// One open game page: its console lines in order, and the problems (console errors, uncaught
// exceptions, failed requests, warnings the browser did not write itself) that a test expects to
// stay empty.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.problems = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (message.type() === 'error') this.problems.push(`console error: ${text}`);
      if (message.type() === 'warning' && !BROWSER_NOTICES.some((notice) => notice.test(text))) {
        this.problems.push(`console warning: ${text}`);
      }
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    // A request cut short because the test itself navigated away is no fault of the page.
    page.on('requestfailed', (request) => {
      const reason = request.failure()?.errorText ?? '';
      if (reason !== 'net::ERR_ABORTED') this.problems.push(`request failed: ${request.url()} (${reason})`);
    });
    page.on('crash', () => this.problems.push('page crashed'));
  }

  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    await game.load(url);
    return game;
  }

  // Loads (or reloads) the page and waits until the game runs: the page's start-up call logs the
  // launch once main() has set up the first scene.
  async load(url) {
    const before = this.count(/^Browser launch \d+$/);
    if (url) await this.page.goto(url);
    else await this.page.reload();
    await this.waitForLine(/^Browser launch \d+$/, before + 1);
    await this.frames(10);
  }

  count(pattern) { return this.lines.filter((line) => pattern.test(line)).length; }

  lastMatch(pattern) {
    for (let i = this.lines.length - 1; i >= 0; --i) {
      const m = this.lines[i].match(pattern);
      if (m) return m;
    }
    return null;
  }

  async waitForLine(pattern, times = 1, timeout = 30000) {
    const deadline = Date.now() + timeout;
    while (this.count(pattern) < times) {
      if (this.problems.length) throw new Error(`while waiting for ${pattern}: ${this.problems.join('; ')}`);
      if (Date.now() > deadline) {
        throw new Error(`no ${times} console line(s) ${pattern} within ${timeout} ms; saw:\n${this.lines.join('\n')}`);
      }
      await new Promise((done) => setTimeout(done, 25));
    }
  }

  // Lets the browser draw N more frames: the game runs one iteration in each.
  async frames(n) {
    await this.page.evaluate((count) => new Promise((done) => {
      let left = count;
      const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  // The automation driver's "state" and "dump" lines, read from the running game.
  state() { return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._hueshape_state_json()))); }
  dump() { return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._hueshape_dump_json()))); }

  // Polls the game's state until the test holds, or fails with the last state seen.
  async waitForState(test, what, timeout = 15000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const state = await this.state();
      if (test(state)) return state;
      if (this.problems.length) throw new Error(`while waiting for ${what}: ${this.problems.join('; ')}`);
      if (Date.now() > deadline) throw new Error(`no ${what} within ${timeout} ms; last state: ${JSON.stringify(state)}`);
      await this.frames(3);
    }
  }

  // The centre of a rectangle of the game's (canvas drawing pixels, y down) in page pixels.
  async pagePoint([x, y, w, h]) {
    const { box, scale } = await this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const rect = canvas.getBoundingClientRect();
      return { box: { x: rect.x, y: rect.y }, scale: rect.width / canvas.width };
    });
    return { x: box.x + (x + w / 2) * scale, y: box.y + (y + h / 2) * scale };
  }

  // Taps with a finger at the centre of a rectangle of the game's.
  async tapRect(rect) {
    const point = await this.pagePoint(rect);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  // Taps the first shown object of that name (or with that text), as the driver's "tap @NAME" does.
  async tapObject(name) {
    const { objects } = await this.dump();
    const found = objects.find((o) => (o.name === name || o.text === name) && o.rect);
    if (!found) throw new Error(`no shown object ${name} among ${objects.map((o) => o.name).join(', ')}`);
    await this.tapRect(found.rect);
  }

  // A point of the game area given as fractions of its width and height, in page pixels.
  async at(fraction) {
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + fraction.x * box.width, y: box.y + fraction.y * box.height };
  }

  async screenshot(name) {
    await mkdir(OUTPUT, { recursive: true });
    const path = join(OUTPUT, name);
    const png = await this.page.locator('#canvas').screenshot({ path });
    return { path, png };
  }

  // Mean colours (red, green, blue, alpha per cell, row by row) of a grid of cells over a PNG, decoded
  // by the browser and averaged here rather than by a scaled draw, whose filtering varies.
  async cellColours(png, columns, rows) {
    return this.page.evaluate(async ({ data, columns, rows }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const { naturalWidth: width, naturalHeight: height } = image;
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, width, height).data;
      const sums = new Array(columns * rows * 4).fill(0);
      const counts = new Array(columns * rows).fill(0);
      for (let y = 0; y < height; ++y) {
        const row = Math.floor((y * rows) / height);
        for (let x = 0; x < width; ++x) {
          const cell = row * columns + Math.floor((x * columns) / width);
          const at = (y * width + x) * 4;
          for (let c = 0; c < 4; ++c) sums[cell * 4 + c] += pixels[at + c];
          ++counts[cell];
        }
      }
      return sums.map((sum, i) => sum / counts[Math.floor(i / 4)]);
    }, { data: png.toString('base64'), columns, rows });
  }

  // The colour spread of a PNG: 0 for a blank image, tens for a drawn scene.
  async colourSpread(png) {
    const pixels = await this.cellColours(png, 90, 160);
    let sum = 0, sumSquares = 0, n = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        sum += pixels[i + c];
        sumSquares += pixels[i + c] * pixels[i + c];
        ++n;
      }
    }
    const mean = sum / n;
    return Math.sqrt(sumSquares / n - mean * mean);
  }
}
