// Opens the link check page in Debian's headless Chromium, served from 127.0.0.1 only, and checks
// what it reports: each library's result, its store across a reload, a touch tap, a screenshot.
//   node scripts/web/browser-test.mjs [FOLDER] [--screenshot FILE]
// FOLDER defaults to build/web-linkcheck; CHROMIUM names the browser if it is not on PATH.
import { writeFile, stat, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchChromium, pictureFacts, Checks } from './browser.mjs';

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

const checks = new Checks();
const report = checks.report.bind(checks);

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

async function main() {
  await stat(path.join(folder, 'index.html'));
  const server = await serve(folder);
  const address = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launchChromium();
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

await checks.run(main);
