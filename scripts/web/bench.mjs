// The browser build's figures beside the desktop build's, in one run on this machine: bytes until
// the menu (gzip -9), the first frame, best play's table (its bytes, its fetch, the time until it
// is ready, fetched on a fresh profile and read back from IndexedDB), a frame during a match, an
// idle menu tab's CPU, and whether one seed replays the same match (in the browser twice, and
// against the desktop).
//   node scripts/web/bench.mjs [RUNS] [table]   (build/web and build/release/quinbo built
//                                               beforehand; "table": best play's table alone)
//   node scripts/web/bench.mjs [RUNS] idle [FOLDER...]   the idle menu tab alone, RUNS times in
//                                               each case, of build/web or of each FOLDER (builds
//                                               side by side, their runs taken in turn)
//   node scripts/web/bench.mjs [RUNS] first [FOLDER...]  the first frame alone, of build/web or
//                                               of each FOLDER beside the desktop build next to it
//                                               (FOLDER/../release/quinbo), runs taken in turn, and
//                                               the page's start taken apart by its marks
import { readFileSync, readdirSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { gunzipSync, gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchChromium, listenToOutput, heardAfterTouch } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const web = path.join(root, 'build/web');
const quinbo = path.join(root, 'build/release/quinbo');
const runs = Number(process.argv[2] ?? 5);
const tableOnly = process.argv[3] === 'table';
const idleOnly = process.argv[3] === 'idle';
const firstOnly = process.argv[3] === 'first';
const Phone = { width: 360, height: 640, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true };
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor(values.length * q)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// Everything the page fetches before the menu shows (the later fonts and the match's sounds come
// after the first frame).
function bytesUntilMenu() {
  const files = ['index.html', 'quinbo-page.js', 'quinbo.js', 'quinbo.wasm', 'quinbo.data',
    'manifest.webmanifest', 'icons/quinbo-32.png', 'icons/quinbo-256.png'];
  const rows = files.map((file) => {
    const bytes = readFileSync(path.join(web, file));
    return { file, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  // The fonts that only some names need, and the sounds that only a match plays.
  const later = [...readdirSync(path.join(web, 'fonts')).map((file) => `fonts/${file}`),
    'quinbo-match.js', 'quinbo-match.data'].map((file) => {
    const bytes = readFileSync(path.join(web, file));
    return { file, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  return { rows, later };
}

// Milliseconds from the process's start to its first frame drawn, as the desktop build reports.
function desktopFirstFrame(game = quinbo) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'quinbo-bench-'));
  try {
    const stamp = path.join(folder, 'stamp');
    const start = process.hrtime.bigint();
    const startWall = BigInt(Date.now()) * 1_000_000n;
    execFileSync(game, ['--frames', '1', '--first-frame-stamp', stamp, '--prefs',
      path.join(folder, 'prefs.sqlite')], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
      stdio: 'ignore',
    });
    void start;
    return Number(BigInt(readFileSync(stamp, 'utf8').trim()) - startWall) / 1e6;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The CPU seconds used so far by a process and all its descendants (the browser's processes).
function treeCpuSeconds(pid) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const stack = [pid];
  while (stack.length) {
    const next = stack.pop();
    total += times.get(next) ?? 0;
    stack.push(...(children.get(next) ?? []));
  }
  return total;
}

// silent: the page gets no Web Audio, so the game runs without a sound device.
async function withPage(browser, url, screen, body, { silent = false } = {}) {
  // A browser or one of its contexts (a fresh profile).
  const page = await browser.newPage();
  await page.setViewport(screen);
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument((noAudio) => {
    if (noAudio) {
      window.AudioContext = undefined;
      window.webkitAudioContext = undefined;
    }
    // The work of each animation frame, and when it ran.
    window.benchFrames = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      window.benchFrames.push({ at: start, work: performance.now() - start });
    });
  }, silent);
  await page.goto(url, { waitUntil: 'load' });
  try {
    return await body(page);
  } finally {
    await page.close();
  }
}

const dumpOf = async (page) => JSON.parse(await page.evaluate(() => window.quinbo.dumpState()));

async function waitFor(page, test, timeoutMs = 120_000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await page.evaluate(test)) return true;
    await sleep(100);
  }
  return false;
}

async function autoplayFaces(browser, address) {
  return withPage(browser, `${address}?nosw&seed=7&autoplay&steps=16`,
    { ...Phone, width: 180, height: 320, deviceScaleFactor: 1 }, async (page) => {
      await waitFor(page, () => window.quinbo?.state === 'ended', 240_000);
      return (await dumpOf(page)).banks.map((bank) => `${bank.player}:${bank.key}:${bank.faces.join('')}`);
    });
}

function desktopFaces() {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'quinbo-bench-'));
  try {
    const file = path.join(folder, 'dump.json');
    execFileSync(quinbo, ['--headless', '--seed', '7', '--autoplay', '--dump-state', file,
      '--prefs', path.join(folder, 'prefs.sqlite')], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
      stdio: 'ignore',
    });
    return JSON.parse(readFileSync(file, 'utf8')).banks
      .map((bank) => `${bank.player}:${bank.key}:${bank.faces.join('')}`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A blank page whose WebGL 2 canvas, as large as the game's, is cleared (to another colour each
// time) in every animation frame, or with everyMs in one animation frame that often.
function clearCanvas(page, everyMs) {
  return page.evaluate((every) => {
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(innerWidth * devicePixelRatio);
    canvas.height = Math.round(innerHeight * devicePixelRatio);
    canvas.style.cssText = 'position:fixed;inset:0;width:100vw;height:100vh';
    document.body.append(canvas);
    const gl = canvas.getContext('webgl2', { alpha: false, antialias: false });
    let frame = 0;
    const draw = () => {
      frame += 1;
      gl.clearColor((frame % 60) / 60, 0.3, 0.2, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      if (!every) requestAnimationFrame(draw);
    };
    if (every) {
      setInterval(() => requestAnimationFrame(draw), every);
    } else {
      requestAnimationFrame(draw);
    }
  }, everyMs);
}

// The CPU of every browser process over 10 s of a menu left alone (after 5 s to settle), the
// frames drawn and run meanwhile, and the audio contexts' states at the end (SDL's/the music's).
async function idleMenu(browser, url, silent) {
  return withPage(browser, url, Phone, async (page) => {
    await waitFor(page, () => window.quinbo?.frames > 0);
    await sleep(5000);
    // A browser, or one of its contexts.
    const pid = (browser.process ? browser : browser.browser()).process().pid;
    const before = treeCpuSeconds(pid);
    const counts = () => page.evaluate(() => ({ drawn: window.quinbo.frames, run: window.benchFrames.length }));
    const countsBefore = await counts();
    await sleep(10_000);
    const countsAfter = await counts();
    // SDL's context, and the page's own for the music where the build has one.
    const audio = await page.evaluate(() => (window.Module.SDL2?.audioContext?.state ?? 'none') +
      (window.quinbo.music ? `/${window.quinbo.music.contextState}` : ''));
    // The game's own work in each animation frame run meanwhile (its step and GL commands).
    const work = await page.evaluate((from) => window.benchFrames.slice(from).map((frame) => frame.work),
      countsBefore.run);
    return { cpu: (treeCpuSeconds(pid) - before) / 10, drawn: countsAfter.drawn - countsBefore.drawn,
      run: countsAfter.run - countsBefore.run, audio, workMs: median(work) };
  }, { silent });
}

// The page's first frame from the navigation's start, and the points of its start: when each file
// was in (resource timings) and the page's and the game's own marks.
async function pageFirstFrame(browser, url) {
  return withPage(browser, url, Phone, async (page) => {
    await waitFor(page, () => window.quinbo?.firstFrameMs !== null &&
      performance.getEntriesByName('quinbo:first-frame-next').length > 0);
    return page.evaluate(() => {
      const points = {};
      for (const entry of performance.getEntriesByType('resource')) {
        const file = entry.name.replace(/^.*\//, '').replace(/\?.*$/, '');
        if (/^quinbo\.(js|wasm|data)$/.test(file)) points[`${file} in`] = entry.responseEnd;
      }
      for (const entry of performance.getEntriesByType('mark')) {
        if (entry.name.startsWith('quinbo:')) points[entry.name.slice(7)] = entry.startTime;
      }
      return { firstFrameMs: window.quinbo.firstFrameMs, points };
    });
  });
}

if (firstOnly) {
  const folders = process.argv.length > 4 ? process.argv.slice(4).map((folder) => path.resolve(folder)) : [web];
  const servers = await Promise.all(folders.map((folder) => serve(folder)));
  const browser = await launchChromium();
  const desktop = folders.map(() => []);
  const pages = folders.map(() => []);
  const again = folders.map(() => []);
  try {
    for (let run = 0; run < runs; ++run) {
      for (let i = 0; i < folders.length; ++i) {
        desktop[i].push(desktopFirstFrame(path.join(folders[i], '../release/quinbo')));
        // A fresh profile each time (nothing in IndexedDB from the last), then the same profile
        // again: a player's next visit, the store read back and checked.
        const context = await browser.createBrowserContext();
        try {
          const url = `http://127.0.0.1:${servers[i].address().port}/?nosw`;
          pages[i].push(await pageFirstFrame(context, url));
          again[i].push(await pageFirstFrame(context, url));
        } finally {
          await context.close();
        }
      }
    }
  } finally {
    await browser.close();
    servers.forEach((server) => server.close());
  }
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  folders.forEach((folder, i) => {
    const name = path.relative(root, folder) || folder;
    const frames = pages[i].map((page) => page.firstFrameMs);
    const later = again[i].map((page) => page.firstFrameMs);
    console.log(`${name}: first frame, desktop median ${median(desktop[i]).toFixed(0)} ms (${list(desktop[i])}); page on a fresh profile median ${median(frames).toFixed(0)} ms from the navigation (${list(frames)}), ratio ${(median(frames) / median(desktop[i])).toFixed(2)}; the same profile again ${median(later).toFixed(0)} ms (${list(later)}), ratio ${(median(later) / median(desktop[i])).toFixed(2)}; load average ${os.loadavg().map((v) => v.toFixed(1)).join(' ')}`);
    // Each point's median over the fresh profiles' runs, in the order the start reaches them.
    const runsPoints = pages[i].map((page) => page.points);
    const names = [...new Set(runsPoints.flatMap((points) => Object.keys(points)))];
    const points = names.map((point) => ({ point, at: median(runsPoints.map((p) => p[point]).filter((v) => v !== undefined)) }))
      .sort((a, b) => a.at - b.at);
    let before = 0;
    for (const { point, at } of points) {
      console.log(`  ${point.padEnd(18)} ${at.toFixed(0).padStart(5)} ms  (+${(at - before).toFixed(0)}; ${list(runsPoints.map((p) => p[point] ?? NaN))})`);
      before = at;
    }
  });
  process.exit(0);
}

if (idleOnly) {
  const folders = process.argv.length > 4 ? process.argv.slice(4).map((folder) => path.resolve(folder)) : [web];
  const servers = await Promise.all(folders.map((folder) => serve(folder)));
  const browser = await launchChromium();
  // The countdown ticks once a second with a life awaited; the music on (the default) or off;
  // and the page given no Web Audio, so that the game runs without a sound device.
  const due = encodeURIComponent('SavedDate=12/26/2099 00:00:00');
  const cases = [];
  for (const [menu, query] of [['countdown', `&set=nbLives=1&set=${due}`], ['still', '']]) {
    cases.push({ name: `${menu}, music on`, query, silent: false });
    cases.push({ name: `${menu}, music off`, query: `${query}&set=MusicOn=0`, silent: false });
    cases.push({ name: `${menu}, no Web Audio`, query: `${query}&set=MusicOn=0`, silent: true });
  }
  try {
    // A page arrow's sound on the menu with the music off: how late it is heard after the touch
    // and for how long, with the audio context resumed for it after the game let it go, and with
    // it running (a second arrow soon after the first). The arrows on the 1080 x 1920 layout at a
    // third of a point a unit; a turn of the camera takes a second, and taps during it are lost.
    const context = await browser.createBrowserContext();
    try {
      const address = `http://127.0.0.1:${servers[servers.length - 1].address().port}/`;
      const taps = await withPage(context, `${address}?nosw&scene=1&set=MusicOn=0`, Phone, async (page) => {
        await waitFor(page, () => window.quinbo?.frames > 0);
        await listenToOutput(page);
        const heard = { resumed: [], running: [] };
        const tap = async (x, kind) => {
          await page.touchscreen.tap(x, Phone.height - 190 / 3);
          await sleep(1200);
          heard[kind].push(await heardAfterTouch(page));
        };
        for (let run = 0; run < runs; ++run) {
          await waitFor(page, () => window.Module.SDL2?.audioContext?.state === 'suspended', 10_000);
          await tap(run % 2 ? 130 / 3 : 950 / 3, 'resumed');
          await tap(run % 2 ? 950 / 3 : 130 / 3, 'running');
        }
        return heard;
      });
      for (const [kind, list] of Object.entries(taps)) {
        const late = list.map((h) => (h ? h.lateMs.toFixed(0) : '-'));
        const long = list.map((h) => (h ? h.seconds.toFixed(2) : '-'));
        console.log(`a page arrow's sound, context ${kind}: heard ${median(list.map((h) => h?.lateMs ?? Infinity)).toFixed(0)} ms after the touch (median; ${late.join(', ')}), for ${long.join(', ')} s; load average ${os.loadavg()[0].toFixed(1)}`);
      }
    } finally {
      await context.close();
    }

    // The floor under a countdown's tick: a blank page that clears a WebGL 2 canvas of the same
    // size once a second, in one animation frame, as the game's paused loop draws once a tick.
    const floorCpu = [];
    for (let run = 0; run < runs; ++run) {
      floorCpu.push(await withPage(browser, 'about:blank', Phone, async (page) => {
        await clearCanvas(page, 1000);
        await sleep(3000);
        const pid = browser.process().pid;
        const before = treeCpuSeconds(pid);
        await sleep(10_000);
        return (treeCpuSeconds(pid) - before) / 10;
      }));
    }
    console.log(`floor, a blank page clearing a 540x960 WebGL 2 canvas once a second: median ${(median(floorCpu) * 100).toFixed(1)} % of a core (${floorCpu.map((v) => (v * 100).toFixed(1)).join(', ')}); load average ${os.loadavg()[0].toFixed(1)}`);

    for (const c of cases) {
      const results = folders.map(() => []);
      for (let run = 0; run < runs; ++run) {
        for (let i = 0; i < folders.length; ++i) {
          // A fresh profile each time, so that no run leaves the store to the next.
          const context = await browser.createBrowserContext();
          try {
            const address = `http://127.0.0.1:${servers[i].address().port}/`;
            results[i].push(await idleMenu(context, `${address}?nosw&scene=1${c.query}`, c.silent));
          } finally {
            await context.close();
          }
        }
      }
      folders.forEach((folder, i) => {
        const cpu = results[i].map((r) => (r.cpu * 100).toFixed(1));
        const last = results[i][results[i].length - 1];
        const work = results[i].map((r) => (Number.isNaN(r.workMs) ? '-' : r.workMs.toFixed(1)));
        console.log(`idle menu tab, ${c.name}, ${path.relative(root, folder) || folder}: median ${(median(results[i].map((r) => r.cpu)) * 100).toFixed(1)} % of a core (${cpu.join(', ')}), ${last.drawn} frames drawn and ${last.run} run in 10 s, the game's work a frame ${work.join(', ')} ms, audio ${results[i].map((r) => r.audio).join(' ')}; load average ${os.loadavg()[0].toFixed(1)}`);
      });
    }
  } finally {
    await browser.close();
    servers.forEach((server) => server.close());
  }
  process.exit(0);
}

const { rows, later } = bytesUntilMenu();
for (const row of [...rows, ...later]) {
  console.log(`bytes: ${row.file} ${mb(row.raw)}, ${mb(row.gzip)} gzipped`);
}
const total = rows.reduce((sum, row) => sum + row.gzip, 0);
console.log(`bytes until the menu: ${mb(total)} gzipped (${mb(rows.reduce((s, r) => s + r.raw, 0))} raw)`);

const desktop = tableOnly ? [] : Array.from({ length: runs }, desktopFirstFrame);
if (!tableOnly) console.log(`first frame, desktop: median ${median(desktop).toFixed(0)} ms of ${runs} (${desktop.map((v) => v.toFixed(0)).join(', ')})`);

const server = await serve(web);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
try {
  const pageFirst = [];
  for (let i = 0; i < (tableOnly ? 0 : runs); ++i) {
    pageFirst.push(await withPage(browser, `${address}?nosw`, Phone, async (page) => {
      await waitFor(page, () => window.quinbo?.firstFrameMs !== null);
      return page.evaluate(() => window.quinbo.firstFrameMs);
    }));
  }
  if (!tableOnly) console.log(`first frame, browser (from navigation, files served by 127.0.0.1, no cache): median ${median(pageFirst).toFixed(0)} ms (${pageFirst.map((v) => v.toFixed(0)).join(', ')}); ratio ${(median(pageFirst) / median(desktop)).toFixed(2)}`);

  // Best play's table on a fresh profile (fetched), then on the same profile again (stored).
  const table = readFileSync(path.join(web, 'best-play.table.gz'));
  console.log(`bytes: best-play.table.gz ${mb(table.length)} (${mb(gunzipSync(table).length)} raw), fetched after the first frame`);
  const tableRuns = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    try {
      const facts = [];
      for (const visit of ['fresh', 'again']) {
        facts.push(await withPage(context, `${address}?nosw`, Phone, async (page) => {
          await waitFor(page, () => window.quinbo?.bestPlay.readyMs !== null &&
            !window.quinbo.flushing);
          return page.evaluate(() => ({ ...window.quinbo.bestPlay, firstFrameMs: window.quinbo.firstFrameMs }));
        }));
      }
      tableRuns.push(facts);
    } finally {
      await context.close();
    }
  }
  const fetched = tableRuns.map(([fresh]) => fresh);
  const stored = tableRuns.map(([, again]) => again);
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  console.log(`best play's table, fresh profile (${fetched.map((f) => f.state).join(', ')}): fetch ${median(fetched.map((f) => f.fetchedMs - f.startMs)).toFixed(0)} ms median (${list(fetched.map((f) => f.fetchedMs - f.startMs))}) from ${median(fetched.map((f) => f.startMs - f.firstFrameMs)).toFixed(0)} ms after the first frame; ready ${median(fetched.map((f) => f.readyMs)).toFixed(0)} ms from the navigation (${list(fetched.map((f) => f.readyMs))}), ${median(fetched.map((f) => f.readyMs - f.firstFrameMs)).toFixed(0)} ms after the first frame; the game's check and keeping of it ${median(fetched.map((f) => f.fetchedCheckMs)).toFixed(0)} ms (${list(fetched.map((f) => f.fetchedCheckMs))})`);
  console.log(`best play's table, the same profile again (${stored.map((f) => f.state).join(', ')}): ready ${median(stored.map((f) => f.readyMs)).toFixed(0)} ms from the navigation (${list(stored.map((f) => f.readyMs))}), ${median(stored.map((f) => f.readyMs - f.firstFrameMs)).toFixed(0)} ms after the first frame; the game's read and check of its stored copy ${median(stored.map((f) => f.storedCheckMs)).toFixed(0)} ms (${list(stored.map((f) => f.storedCheckMs))})`);

  if (!tableOnly) {
    // A match played in real time by the built-in player: the frames while the game scene runs.
    const match = await withPage(browser, `${address}?nosw&seed=7&autoplay`, Phone, async (page) => {
      await waitFor(page, async () => JSON.parse(window.quinbo?.dumpState?.() ?? '{}').scene === 2);
      await page.evaluate(() => { window.benchFrames = []; });
      await sleep(20_000);
      return page.evaluate(() => window.benchFrames);
    });
    const work = match.map((frame) => frame.work);
    const gaps = match.slice(1).map((frame, i) => frame.at - match[i].at);
    console.log(`match frames (540x960, swiftshader): ${match.length} in 20 s; work median ${median(work).toFixed(1)} ms, 90th ${quantile(work, 0.9).toFixed(1)} ms; frame to frame median ${median(gaps).toFixed(1)} ms, 90th ${quantile(gaps, 0.9).toFixed(1)} ms`);

    // The menu left alone: the CPU of every browser process over 10 s, with the sound and without
    // it. The match above spent a life, so the menu's countdown ticks once a second.
    for (const silent of [false, true]) {
      const idle = await idleMenu(browser, `${address}?nosw&scene=1`, silent);
      console.log(`idle menu tab${silent ? ' without sound' : ''}: ${(idle.cpu * 100).toFixed(1)} % of a core (all browser processes), ${idle.drawn} frames drawn and ${idle.run} animation frames run in 10 s`);
    }

    // The floor under a frame: a WebGL 2 page that only clears a canvas of the same size each frame.
    const floor = await withPage(browser, 'about:blank', Phone, async (page) => {
      await clearCanvas(page, 0);
      await sleep(2000);
      await page.evaluate(() => { window.benchFrames = []; });
      await sleep(5000);
      return page.evaluate(() => window.benchFrames);
    });
    const floorGaps = floor.slice(1).map((frame, i) => frame.at - floor[i].at);
    console.log(`floor, a WebGL 2 page clearing 540x960 each frame: ${floor.length} frames in 5 s, frame to frame median ${median(floorGaps).toFixed(1)} ms`);

    const first = await autoplayFaces(browser, address);
    const second = await autoplayFaces(browser, address);
    const native = desktopFaces();
    const same = (a, b) => a.length === b.length && a.every((value, i) => value === b[i]);
    console.log(`seed 7, steps=16: the browser replays the same banks: ${same(first, second)} (${first.length} banks); the desktop's --headless run banks the same faces: ${same(first, native)}` +
      (same(first, native) ? '' : ` (first difference at bank ${first.findIndex((value, i) => value !== native[i])}: ${first.find((value, i) => value !== native[i])} vs ${native.find((value, i) => value !== first[i])})`));
  }
} finally {
  await browser.close();
  server.close();
}
