// Opens the link check page in Debian's headless Chromium, served from 127.0.0.1 only, and checks
// what it reports: each library's result, its store across a reload, a touch tap, a screenshot.
//   node scripts/web/browser-test.mjs [FOLDER] [--screenshot FILE]
// FOLDER defaults to build/web-linkcheck; CHROMIUM names the browser if it is not on PATH.
import { createServer } from 'node:http';
import { readFile, writeFile, stat, mkdir } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : undefined;
};
const screenshotFile = path.resolve(option('--screenshot') ?? path.join(root, 'build/web-linkcheck/screenshot.png'));
const folder = path.resolve(args[0] ?? path.join(root, 'build/web-linkcheck'));
// Long enough for swiftshader on a loaded 2-core machine; every wait is bounded by it.
const WaitMs = 90_000;

const results = [];
function report(name, ok, detail) {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${detail ? `: ${detail}` : ''}`);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.css': 'text/css',
};

// Serves FOLDER's files, nothing outside it, on a free port of 127.0.0.1.
function serve(base) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH (scripts/web/setup.sh installs it; CHROMIUM names another)');
}

// Waits for the page's own signal and returns what it reported (or why there is nothing).
async function waitForResults(page) {
  try {
    await page.waitForFunction(
      () => (window.linkCheck && window.linkCheck.done) || document.title === 'linkcheck: aborted',
      { timeout: WaitMs, polling: 250 });
  } catch {
    return { error: `no signal within ${WaitMs / 1000} s` };
  }
  return page.evaluate(() => window.linkCheck ?? { error: window.linkCheckError ?? 'aborted' });
}

// A PNG's colour at a corner and its count of near-white pixels, read by the browser's own
// decoder in a blank page.
async function pictureFacts(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let white = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200) white += 1;
      }
      return { corner: Array.from(pixels.slice(0, 3)), white };
    }, Buffer.from(png).toString('base64'));
  } finally {
    await page.close();
  }
}

async function main() {
  await stat(path.join(folder, 'index.html'));
  const server = await serve(folder);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const asRoot = process.getuid?.() === 0;
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      // Software WebGL 2: Chromium refuses --use-gl=swiftshader, takes ANGLE's.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // The machine's network is closed: nothing should try to reach out.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--no-default-browser-check',
      '--autoplay-policy=no-user-gesture-required',
      // Chromium will not start as root with its sandbox; users are not root.
      ...(asRoot ? ['--no-sandbox'] : []),
    ],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 270, height: 480, hasTouch: true, isMobile: true });
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(String(error)));

    await page.goto(address, { waitUntil: 'load', timeout: WaitMs });
    const first = await waitForResults(page);
    report('page signals its checks done', !first.error, first.error ?? `after ${first.frames} frames`);
    for (const check of first.checks ?? []) report(check.name, check.ok, check.detail);
    report('frames are driven by the browser', (first.frames ?? 0) >= 180, `${first.frames} frames`);

    await page.reload({ waitUntil: 'load', timeout: WaitMs });
    const second = await waitForResults(page);
    report('the store survives a reload', !second.error && second.visits === first.visits + 1,
      second.error ?? `visit ${first.visits}, then ${second.visits}`);

    const canvas = await page.$('canvas');
    const box = await canvas.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    let taps = 0;
    try {
      await page.waitForFunction(
        () => window.linkCheck?.taps > 0 || document.title === 'linkcheck: aborted',
        { timeout: WaitMs, polling: 100 });
      taps = await page.evaluate(() => window.linkCheck?.taps ?? 0);
    } catch {
      // reported below
    }
    report('a touch tap reaches the game as a finger', taps === 1, `${taps} finger-downs`);

    await mkdir(path.dirname(screenshotFile), { recursive: true });
    const png = await canvas.screenshot({ type: 'png' });
    await writeFile(screenshotFile, png);
    const { corner: [r, g, b], white } = await pictureFacts(browser, png);
    report('the screenshot shows the canvas drawn green with the word on it',
      g > 120 && r < 80 && b < 80 && white > 100,
      `rgb(${r}, ${g}, ${b}) at a corner, ${white} white pixels, in ` +
        path.relative(process.cwd(), screenshotFile));
    report('the page logged no error', problems.length === 0,
      problems.length === 0 ? '' : problems.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

try {
  await main();
} catch (error) {
  report('browser test runs', false, error.message);
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exitCode = passed === results.length && passed > 0 ? 0 : 1;
