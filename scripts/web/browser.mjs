// What the browser tests share: a server of one folder on 127.0.0.1, Debian's headless Chromium
// started through puppeteer-core (nothing downloaded), a PNG's facts read by the browser, and
// what the game's Web Audio output plays after a touch.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.css': 'text/css',
  '.ttf': 'font/ttf',
};

// Serves FOLDER's files, nothing outside it, on a free port of 127.0.0.1; a path that `replaced`
// holds (a Map of paths to bytes, which a test may change meanwhile) is answered with its bytes.
export function serve(base, port = 0, replaced = new Map()) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const stand = replaced.get(decodeURIComponent(url.pathname));
    if (stand) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Cache-Control': 'no-store' });
      response.end(stand);
      return;
    }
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
    server.listen(port, '127.0.0.1', () => resolve(server));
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

// Headless Chromium with software WebGL 2, kept off the closed network.
export function launchChromium() {
  const asRoot = process.getuid?.() === 0;
  return puppeteer.launch({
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
}

// A PNG's colour at a corner, its count of near-white pixels and the share that is not black, read by the browser's own
// decoder in a blank page.
export async function pictureFacts(browser, png) {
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
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200) white += 1;
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30) lit += 1;
      }
      return { corner: Array.from(pixels.slice(0, 3)), white, lit: lit / (pixels.length / 4) };
    }, Buffer.from(png).toString('base64'));
  } finally {
    await page.close();
  }
}


// One line a check ("ok - NAME" or "FAILED - NAME: DETAIL"), then "N passed, M failed" after the
// heading; the process fails unless every check passed.
// Listens to what SDL's Web Audio output plays from now on: each buffer's loudest sample, and
// the touches on the page, in the page's own time.
export async function listenToOutput(page, timeoutMs = 90_000) {
  await page.waitForFunction(() => window.Module.SDL2?.audio?.scriptProcessorNode, { timeout: timeoutMs });
  await page.evaluate(() => {
    window.outputBuffers = [];
    window.touches = [];
    window.addEventListener('touchstart', () => window.touches.push(performance.now()), true);
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const mix = node.onaudioprocess;
    node.onaudioprocess = (event) => {
      mix(event);
      const samples = event.outputBuffer.getChannelData(0);
      let peak = 0;
      for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
      window.outputBuffers.push({ at: performance.now(), peak,
        seconds: samples.length / event.outputBuffer.sampleRate });
    };
  });
}

// The sound heard after the page's last touch: the milliseconds from the touch to the first
// buffer with sound in it, and the seconds of output from there to the last such buffer; null
// when nothing was heard.
export const heardAfterTouch = (page) => page.evaluate(() => {
  const touched = window.touches[window.touches.length - 1];
  const after = window.outputBuffers.filter((buffer) => buffer.at > touched);
  const first = after.findIndex((buffer) => buffer.peak > 1e-3);
  if (first < 0) return null;
  let last = first;
  after.forEach((buffer, i) => { if (buffer.peak > 1e-3) last = i; });
  const seconds = after.slice(first, last + 1).reduce((sum, buffer) => sum + buffer.seconds, 0);
  return { lateMs: after[first].at - touched, seconds };
});

export class Checks {
  constructor(heading = '') {
    this.heading = heading;
    this.results = [];
  }

  report(name, ok, detail) {
    this.results.push(ok);
    console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${detail ? `: ${detail}` : ''}`);
  }

  // Runs the checks of main(); a throw is a failed check of its own.
  async run(main) {
    try {
      await main();
    } catch (error) {
      this.report('the test runs', false, error.stack ?? error.message);
    }
    const passed = this.results.filter(Boolean).length;
    console.log(`${this.heading}${passed} passed, ${this.results.length - passed} failed`);
    process.exitCode = passed === this.results.length && passed > 0 ? 0 : 1;
  }
}
