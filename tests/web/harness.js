// What the browser tests share: a static server for the built site, a headless Chromium, and a page
// wrapper that records the game's console lines and every error the page reports.
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { extname, join, resolve, dirname } from 'node:path';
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

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves SITE on loopback at a free port; the address is resolved when it listens.
export async function serveSite() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(SITE, path === '/' ? 'index.html' : path);
    if (!file.startsWith(SITE)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launchBrowser() {
  // Software WebGL: the test machines have no graphics card.
  return chromium.launch({ executablePath: CHROMIUM, headless: true,
                           args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
}

// One open game page: its console lines in order, and the problems (console errors, uncaught
// exceptions, failed requests) that a test expects to stay empty.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.problems = [];
    page.on('console', (message) => {
      this.lines.push(message.text());
      if (message.type() === 'error') this.problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => this.problems.push(`request failed: ${request.url()}`));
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
