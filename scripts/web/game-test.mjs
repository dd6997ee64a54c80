// The game itself in Debian's headless Chromium, served from 127.0.0.1 (build/web/, made by
// scripts/web.sh): the splash then the menu, the bytes fetched before the game started (at most
// 2.5 MB gzipped), the match's sounds played whether or not the match began before their package
// came, best play's table fetched after the first frame and
// kept, the room still drawn after the menu has sat idle, a touch tap on PLAY, an autoplayed whole
// game whose every bank is checked against the rules, the store (the table too) across a reload,
// the hint shown from the kept table, a damaged shipped table refused and the table made instead,
// an idle menu that runs almost no frames, and the page served offline by its service worker.
// Writes a PNG of each
// scene, web-*.png, into build/web-pictures/ (--pictures docs: into docs/, as the README shows).
//   node scripts/web/game-test.mjs [FOLDER] [--pictures FOLDER]
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { gunzipSync, gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launchChromium, pictureFacts, Checks, listenToOutput, heardAfterTouch } from './browser.mjs';
import { checkBanks } from './rules-check.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const picturesAt = args.indexOf('--pictures');
const pictures = path.resolve(picturesAt >= 0 ? args.splice(picturesAt, 2)[1]
  : path.join(root, 'build/web-pictures'));
const folder = path.resolve(args[0] ?? path.join(root, 'build/web'));
// Swiftshader on a loaded 2-core machine is slow; every wait is bounded by these.
const WaitMs = 90_000;
const GameWaitMs = 240_000;
const Splash = 0;
const Menu = 1;
const Game = 2;
const Win = 3;
// A phone's portrait screen at 1.5 pixels a point: 540x960 pixels, as the desktop's own pictures.
const Phone = { width: 360, height: 640, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true };
const Names = ['Zoé', '李雷'];
// The built-in player's game on a small screen, sixteen fixed frames of 1/60 s an animation
// frame: a whole game in well under a minute of swiftshader.
const Small = { width: 180, height: 320, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const ShippedTable = '/best-play.table.gz';
// How long the idle menu is watched.
const IdleMs = 3000;
const CountdownMs = 6000;
// The budget of everything fetched before the game has started (what the menu needs), gzip -9.
const FirstBytesBudget = 2.5e6;
// The sounds that only a match plays, in their own package fetched after the first frame.
const MatchOnlySounds = ['music.ogg', 'triangleBank.wav', 'quinboFull.mp3', 'clicDice.mp3',
  'impactDie1.wav', 'impactFelt1.wav', 'impactWood1.wav'];

const checks = new Checks('game in the browser: ');
const report = checks.report.bind(checks);

async function dump(page) {
  const text = await page.evaluate(() => window.quinbo?.dumpState?.() ?? null);
  return text ? JSON.parse(text) : null;
}

// Polls the game's dump until `test` holds for it; the last dump, or null when time ran out.
async function waitForDump(page, test, timeoutMs = WaitMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const state = await page.evaluate(() => window.quinbo?.state);
    if (state === 'failed') {
      throw new Error(`the game failed: ${await page.evaluate(() => window.quinbo.error)}`);
    }
    const now = await dump(page).catch(() => null);
    if (now && test(now)) {
      return now;
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return null;
}

// Errors are the page's own faults; the game's log lines (stderr) come as warnings and are shown.
// prepare(page), when given, runs before the page loads (to watch what it makes from the start).
async function open(browser, address, problems, screen = Phone, prepare = null) {
  const page = await browser.newPage();
  await page.setViewport(screen);
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  // The animation frames the page runs, counted as the browser calls them.
  await page.evaluateOnNewDocument(() => {
    window.animationFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      window.animationFrames += 1;
      callback(time);
    });
  });
  if (prepare) await prepare(page);
  await page.goto(address, { waitUntil: 'load', timeout: WaitMs });
  return page;
}

// The page's figures of best play's table, with what the dump says of it.
async function waitForTable(page, test, timeoutMs = WaitMs) {
  const end = Date.now() + timeoutMs;
  let facts = null;
  while (Date.now() < end) {
    facts = await page.evaluate(() => ({ ...window.quinbo.bestPlay,
      firstFrameMs: window.quinbo.firstFrameMs }));
    facts.dumped = (await dump(page).catch(() => null))?.bestPlayTable ?? null;
    if (test(facts)) return facts;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return null;
}

function tableDetail(facts) {
  if (!facts) return 'not in time';
  const ms = (value) => (value === null ? '-' : `${Math.round(value)} ms`);
  return `${facts.state} (dump: ${facts.dumped}); first frame ${ms(facts.firstFrameMs)}, fetch ` +
    `${ms(facts.startMs)} to ${ms(facts.fetchedMs)}, ready ${ms(facts.readyMs)}; checks ` +
    `${ms(facts.storedCheckMs)} (stored), ${ms(facts.fetchedCheckMs)} (fetched); ` +
    `${facts.fetchedBytes ?? '-'} bytes fetched, ${facts.bytes ?? '-'} unpacked`;
}

// The animation frames run so far and the frames the game drew.
const frameCounts = (page) => page.evaluate(() => ({
  run: window.animationFrames,
  drawn: window.quinbo.frames,
}));

// The files the page had asked for by a time of its own (window.quinbo's startedMs or
// firstFrameMs), the page itself too, and their sum gzipped at level 9 as a server would send them.
async function fetchedBy(page, mark) {
  const names = await page.evaluate((key) => [location.href, ...performance
    .getEntriesByType('resource').filter((entry) => entry.startTime < window.quinbo[key])
    .map((entry) => entry.name)], mark);
  const files = [...new Set(names.map((name) => new URL(name).pathname.replace(/\/$/, '/index.html')))];
  let total = 0;
  for (const file of files) {
    total += gzipSync(await readFile(path.join(folder, file)), { level: 9 }).length;
  }
  return { total, files };
}

// The game's log lines about sound, from now on.
function listenForSound(page) {
  const lines = [];
  page.on('console', (message) => {
    if (/sound/.test(message.text())) lines.push(message.text());
  });
  return lines;
}

// Whether a match played its own sounds (the bank's, Quinbo's and an impact, as the dump's events
// say), every match-only file is in the page's file system, and no sound file was missing.
async function matchSoundFacts(page, state, soundLog) {
  const heard = new Set((state?.events ?? []).filter((event) => event.kind === 'sound')
    .map((event) => event.file));
  const inPlace = await page.evaluate((names) => names.filter((name) =>
    FS.analyzePath('/assets/sounds/' + name).exists), MatchOnlySounds);
  const ok = inPlace.length === MatchOnlySounds.length &&
    ['triangleBank.wav', 'quinboFull.mp3'].every((file) => heard.has(file)) &&
    [...heard].some((file) => file.startsWith('impact')) &&
    !soundLog.some((text) => /no such sound file|cannot read/.test(text));
  return { ok, detail: `played ${[...heard].sort().join(' ')}; in place ${inPlace.length} of ` +
    `${MatchOnlySounds.length}${soundLog.length ? '; ' + soundLog.join(' | ') : ''}` };
}

async function shoot(page, name) {
  const canvas = await page.$('canvas');
  const png = await canvas.screenshot({ type: 'png' });
  await writeFile(path.join(pictures, `web-${name}.png`), png);
  return png;
}

async function main() {
  await mkdir(pictures, { recursive: true });
  const replaced = new Map();
  const server = await serve(folder, 0, replaced);
  const port = server.address().port;
  const address = `http://127.0.0.1:${port}/`;
  const browser = await launchChromium();
  const problems = [];
  try {
    const names = Names.map((name, i) =>
      `set=${['PlayerOneName', 'PlayerTwoName'][i]}=${encodeURIComponent(name)}`).join('&');
    let page = await open(browser, `${address}?seed=11&${names}`, problems);

    const splash = await waitForDump(page, (state) => state.scene === Splash);
    report('the page shows the splash', splash !== null);
    if (splash) await shoot(page, 'splash');
    const menu = await waitForDump(page, (state) => state.scene === Menu);
    // What the game needs to start is all the menu needs: the rest comes after it has started.
    const needed = await fetchedBy(page, 'startedMs');
    report('the menu needs at most 2.5 MB gzipped', menu !== null && needed.total <= FirstBytesBudget,
      `${(needed.total / 1e6).toFixed(2)} MB: ${needed.files.join(' ')}`);
    const first = await fetchedBy(page, 'firstFrameMs');
    report('the match\'s sounds come after the first frame',
      !first.files.some((file) => file.startsWith('/quinbo-match')));
    report('then the menu', menu !== null, menu ? `at frame ${menu.frame}` : '');
    report('the names given in the URL are the game\'s',
      menu !== null && menu.preferences.PlayerOneName === Names[0] &&
        menu.preferences.PlayerTwoName === Names[1]);
    // Best play's table: fetched after the first frame (the profile is fresh), taken, and kept.
    const table = await waitForTable(page, (facts) => facts.state !== 'fetching' &&
      facts.state !== null && facts.dumped !== null);
    report('best play\'s table arrives after the first frame and is taken',
      table?.state === 'shipped' && table.dumped === 'shipped' && table.startMs >= table.firstFrameMs,
      tableDetail(table));
    await page.waitForFunction(() => !window.quinbo.flushing, { timeout: WaitMs });
    report('the canvas is sharp at the device pixel ratio',
      await page.evaluate(() => document.querySelector('canvas').width === Math.round(
        window.innerWidth * window.devicePixelRatio)));

    // Idle: nothing moves in the menu; the room must still be there, not the cleared buffer, and
    // the loop must not run at the display's rate for a picture that stays.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const idleBefore = await frameCounts(page);
    await new Promise((resolve) => setTimeout(resolve, IdleMs));
    const idleAfter = await frameCounts(page);
    report('the idle menu runs and draws almost no frames',
      idleAfter.run - idleBefore.run <= 2 && idleAfter.drawn - idleBefore.drawn <= 2,
      `${idleAfter.run - idleBefore.run} animation frames run, ` +
        `${idleAfter.drawn - idleBefore.drawn} drawn in ${IdleMs / 1000} s`);
    const idle = await pictureFacts(browser, await shoot(page, 'menu'));
    report('the 3D room is drawn after the menu sat idle', idle.lit > 0.6,
      `${Math.round(idle.lit * 100)} % of the picture is not black`);

    // One finger on PLAY, where the menu puts it: the middle, near the bottom.
    const livesBefore = menu?.preferences.nbLives;
    await page.touchscreen.tap(Phone.width / 2, Phone.height * 0.9);
    const match = await waitForDump(page, (state) => state.scene === Game && state.frame > 0);
    report('a touch tap on PLAY starts a match', match !== null);
    const spent = await waitForDump(page, (state) => state.preferences.nbLives === livesBefore - 1,
      10_000);
    report('the match took a life', spent !== null, `${livesBefore} before`);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await shoot(page, 'match');

    // The menu's music gave way to the match's, which the page plays in its turn.
    const matchMusic = await page.waitForFunction(() => window.quinbo.music?.state === 'playing' &&
      /\/music\.ogg$/.test(window.quinbo.music.file), { timeout: 10_000 }).catch(() => null);
    report('the match\'s music plays in the page', matchMusic !== null,
      await page.evaluate(() => `${window.quinbo.music?.state} ${window.quinbo.music?.file}`));

    // The tab hidden, then shown again: the sound (the music with it) stops and comes back.
    const setVisibility = (state) => page.evaluate((visibility) => {
      Object.defineProperty(document, 'visibilityState', { value: visibility, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    // SDL's context may have been let go while only the music played: it comes back as it was.
    const audioState = () => page.evaluate(() => ({ sdl: window.Module.SDL2?.audioContext?.state,
      letGo: window.quinbo.sound.letGo, wanted: window.quinbo.sound.wanted,
      music: window.quinbo.music?.contextState }));
    const playing = await audioState();
    await setVisibility('hidden');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const hidden = await audioState();
    await setVisibility('visible');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const shownAgain = await audioState();
    // Each time the game let it go is followed by one time it asked for it again.
    const sdlBack = shownAgain.letGo > shownAgain.wanted ? 'suspended' : 'running';
    const describeAudio = (state) => `SDL ${state.sdl}, music ${state.music}`;
    report('the sound pauses while the tab is hidden and comes back when it shows',
      playing.music === 'running' && hidden.sdl === 'suspended' && hidden.music === 'suspended' &&
        shownAgain.sdl === sdlBack && shownAgain.music === 'running',
      `${describeAudio(playing)}, hidden ${describeAudio(hidden)}, shown ${describeAudio(shownAgain)}`);
    await page.close();

    // A whole game from the splash by the built-in player, several fixed frames a frame.
    page = await open(browser, `${address}?seed=7&autoplay&steps=16`, problems, Small);
    const soundLog = listenForSound(page);
    const start = await waitForDump(page, (state) => state.scene === Menu);
    let win = null;
    let sawWin = false;
    const end = Date.now() + GameWaitMs;
    while (Date.now() < end) {
      const state = await page.evaluate(() => window.quinbo.state);
      if (state !== 'running') break;
      const now = await dump(page);
      sawWin = sawWin || now.scene === Win;
      if (now.match) win = now;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const ended = await page.evaluate(() => ({ state: window.quinbo.state, status: window.quinbo.exitStatus }));
    report('the autoplayed game ends back at the menu', ended.state === 'ended' && ended.status === 0,
      `${ended.state}, status ${ended.status}`);
    const last = await dump(page);
    // The win scene may come and go between two looks at a fast page: the scenes the game asked
    // for say it too.
    sawWin = sawWin || (last?.requestedLoads ?? []).includes(Win);
    report('the win scene was shown', sawWin);
    report('the menu is back', last?.scene === Menu);
    report('the game took a life', start !== null && last !== null &&
      (last.preferences.nbLives < start.preferences.nbLives || start.preferences.nbLives === 0),
      start && last ? `${start.preferences.nbLives} before, ${last.preferences.nbLives} after` : '');
    const played = await matchSoundFacts(page, last, soundLog);
    report('the match had its own sounds', played.ok, played.detail);
    const banks = checkBanks(last?.banks ?? [], win?.match?.players?.length ?? 2);
    report('every bank scores as the rules say', banks.ok, banks.detail);
    const highScore = last?.preferences.HighScore;
    report('a high score is kept', highScore > 0, `${highScore}`);
    report('the winner is kept', last?.preferences.WinnerScore > 0,
      `${last?.preferences.WinnerName} with ${last?.preferences.WinnerScore}`);
    // The page writes the store by itself once the game has changed it; nothing is asked here.
    await page.waitForFunction(() => !window.quinbo.flushing, { timeout: WaitMs });
    await page.close();

    // A reload, with nothing in the URL: the store comes back from IndexedDB.
    page = await open(browser, address, problems);
    const again = await waitForDump(page, (state) => state.scene === Menu);
    report('a reload keeps the high score',
      highScore > 0 && again?.preferences.HighScore === highScore,
      `${again?.preferences.HighScore}`);
    report('and the names', again?.preferences.PlayerOneName === Names[0] &&
      again?.preferences.PlayerTwoName === Names[1]);
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    report('a service worker keeps the page', controlled);
    report('and best play\'s table in its cache', await page.evaluate(async (file) => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match(file.substring(1))) return true;
      }
      return false;
    }, ShippedTable));
    await page.close();

    // The match with the bulb on: the kept table is read back from IndexedDB, and the hint shows
    // the expected final total at the turn's start.
    page = await open(browser, `${address}?scene=${Game}&set=HintOn=1`, problems);
    const hinted = await waitForDump(page, (state) => state.match?.hint?.total != null);
    report('the hint shows from the table kept in IndexedDB',
      hinted !== null && hinted.bestPlayTable === 'loaded' &&
        (await page.evaluate(() => window.quinbo.bestPlay.state)) === 'stored',
      hinted ? `${hinted.bestPlayTable}, total ${hinted.match.hint.total}` : '');
    await page.close();

    // A damaged table served to a fresh profile: refused, and the game makes its own; the hint
    // then shows all the same.
    const good = gunzipSync(await readFile(path.join(folder, ShippedTable)));
    good[good.length >> 1] ^= 0x10;
    replaced.set(ShippedTable, gzipSync(good));
    const fresh = await browser.createBrowserContext();
    try {
      const damagedPage = await fresh.newPage();
      await damagedPage.setViewport(Phone);
      // Every long wait between two animation frames, to see what making the table costs.
      await damagedPage.evaluateOnNewDocument(() => {
        window.longFrames = [];
        let last = performance.now();
        const watch = (now) => {
          if (now - last > 100) window.longFrames.push({ at: now, ms: now - last });
          last = now;
          requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
      });
      damagedPage.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
      });
      await damagedPage.goto(`${address}?scene=${Game}&set=HintOn=1&nosw`,
        { waitUntil: 'load', timeout: WaitMs });
      const refused = await waitForTable(damagedPage, (facts) => facts.state === 'refused');
      const made = await waitForDump(damagedPage, (state) => state.bestPlayTable === 'computed' &&
        state.match?.hint?.total != null);
      const longest = await damagedPage.evaluate((after) => Math.max(0, ...window.longFrames
        .filter((frame) => frame.at > after).map((frame) => frame.ms)), refused?.fetchedMs ?? 0);
      report('a damaged shipped table is refused and the table made instead, hint shown',
        refused !== null && made !== null, `${tableDetail(refused)}; then ${made?.bestPlayTable}, ` +
        `the longest frame after the refusal ${Math.round(longest)} ms`);
    } finally {
      replaced.delete(ShippedTable);
      await fresh.close();
    }

    // A match that begins with the page (its sounds asked for before their package has come),
    // on a fresh profile: it plays them once they are in, and none is taken as missing.
    const early = await browser.createBrowserContext();
    try {
      const earlyPage = await early.newPage();
      await earlyPage.setViewport(Small);
      const earlyLog = listenForSound(earlyPage);
      await earlyPage.goto(`${address}?scene=${Game}&seed=7&autoplay&steps=16&nosw`,
        { waitUntil: 'load', timeout: WaitMs });
      const begun = await waitForDump(earlyPage, (state) => state.scene === Game);
      // The match's scene loads its sounds before the first frame, and the package is asked for
      // only after it.
      const late = await earlyPage.evaluate(() => window.quinbo.matchSounds.startMs === null ||
        window.quinbo.matchSounds.startMs >= window.quinbo.firstFrameMs);
      const heardAll = await waitForDump(earlyPage, (state) => {
        if (earlyLog.some((text) => /no such sound file|cannot read/.test(text))) return true;
        const files = state.events.filter((event) => event.kind === 'sound').map((event) => event.file);
        return files.includes('triangleBank.wav') && files.includes('quinboFull.mp3') &&
          files.some((file) => file.startsWith('impact'));
      });
      const facts = await matchSoundFacts(earlyPage, heardAll ?? await dump(earlyPage), earlyLog);
      report('a match begun before its sounds came plays them once they are in',
        begun !== null && late && facts.ok, `${late ? '' : 'the package came first; '}${facts.detail}`);
    } finally {
      await early.close();
    }

    // The win scene of the game just played, at the phone's size, for the pictures.
    page = await open(browser, `${address}?scene=${Win}`, problems);
    const shown = await waitForDump(page, (state) => state.scene === Win && state.unscaledTime > 1);
    report('the win scene shows the kept winner', shown !== null);
    if (shown) await shoot(page, 'win');
    await page.close();

    // A name typed with the page's text field focused: a keyboard's keys through SDL, then what
    // a phone's keyboard sends without key events (a letter, a deletion).
    // The first turn to the right faces the players' station, where the names card is.
    const script = 'wait 1\npress ArrowRight\nwait 2\ntap PlayerKind\nframes 2\n' +
      'click-object PlayerField1\nwait 600\n';
    page = await open(browser, `${address}?scene=${Menu}&script=${encodeURIComponent(script)}`,
      problems);
    const editing = await waitForDump(page, (state) => state.menu?.nameFields[0].editing === true);
    report('a name field is edited', editing !== null, editing?.menu.nameFields[0].shown);
    report('the page\'s text field is focused for the phone\'s keyboard',
      await page.evaluate(() => document.activeElement?.id === 'keyboard'));
    for (let i = 0; i < Array.from(Names[0]).length; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('Ana');
    const typed = await waitForDump(page, (state) => state.menu.nameFields[0].shown === 'Ana', 10_000);
    report('keys typed reach the name', typed !== null);
    await page.keyboard.sendCharacter('ß');
    const composed = await waitForDump(page,
      (state) => state.menu.nameFields[0].shown === 'Anaß', 10_000);
    await page.evaluate(() => document.getElementById('keyboard').dispatchEvent(
      new InputEvent('input', { inputType: 'deleteContentBackward' })));
    const deleted = await waitForDump(page,
      (state) => state.menu.nameFields[0].shown === 'Ana', 10_000);
    report('a phone keyboard\'s letter and deletion reach the name', composed !== null && deleted !== null,
      (await dump(page)).menu.nameFields[0].shown);
    await page.close();

    // The menu with the music off: nothing is heard once its page sound has ended, so the audio
    // context is let go, and a tap on a page arrow resumes it before the arrow's sound, which is
    // heard whole, as long as the same sound played while the context ran.
    const quiet = await browser.createBrowserContext();
    try {
      const quietPage = await quiet.newPage();
      await quietPage.setViewport(Phone);
      quietPage.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
      });
      await quietPage.goto(`${address}?scene=${Menu}&set=MusicOn=0&nosw`,
        { waitUntil: 'load', timeout: WaitMs });
      await waitForDump(quietPage, (state) => state.scene === Menu && state.frame > 0);
      await listenToOutput(quietPage);
      const contextState = () => quietPage.evaluate(() => window.Module.SDL2.audioContext.state);
      const arrowSounds = async () => (await dump(quietPage)).events.filter((event) =>
        event.kind === 'sound' && event.file === 'clicRoll.wav').length;
      // The right arrow, on the 1080 x 1920 layout at a third of a point a unit: 950 across,
      // 190 up from the bottom.
      const tapArrow = async (x) => {
        const before = await arrowSounds();
        await quietPage.touchscreen.tap(x, Phone.height - 190 / 3);
        await waitForDump(quietPage, () => true, 100);
        const end = Date.now() + 10_000;
        while (Date.now() < end && await arrowSounds() === before) {
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        // The sound's 0.7 s and a little more.
        await new Promise((resolve) => setTimeout(resolve, 1500));
        return { played: await arrowSounds() > before, heard: await heardAfterTouch(quietPage) };
      };
      const running = await contextState();
      const whileRunning = await tapArrow(950 / 3);
      await quietPage.waitForFunction(() => window.quinbo.sound?.letGo > 0 &&
        window.Module.SDL2.audioContext.state === 'suspended', { timeout: 10_000 }).catch(() => {});
      const letGo = await contextState();
      // The left arrow turns the camera back.
      const afterQuiet = await tapArrow(130 / 3);
      const resumed = await contextState();
      const sound = await quietPage.evaluate(() => window.quinbo.sound ?? { letGo: 0, wanted: 0 });
      const describe = (tap) => (tap.heard ? `heard ${Math.round(tap.heard.lateMs)} ms after ` +
        `the touch for ${tap.heard.seconds.toFixed(2)} s` : 'not heard');
      report('a silent menu lets its audio context go, and a tap that plays a sound resumes it',
        running === 'running' && letGo === 'suspended' && sound.wanted > 0 &&
          whileRunning.played && afterQuiet.played && whileRunning.heard !== null &&
          afterQuiet.heard !== null &&
          Math.abs(afterQuiet.heard.seconds - whileRunning.heard.seconds) < 0.05,
        `${running}, then ${letGo} (let go ${sound.letGo} times), then ${resumed}; running: ` +
          `${describe(whileRunning)}; resumed: ${describe(afterQuiet)}`);
      await quietPage.close();
    } finally {
      await quiet.close();
    }

    // The menu with the music on: the page plays it itself, heard at the game's volume, while
    // SDL's context, with nothing else to play, is let go; the music switch stops it.
    const musical = await browser.createBrowserContext();
    try {
      // Every gain node the page makes, to listen to what it passes on.
      const watchGains = (page) => page.evaluateOnNewDocument(() => {
        window.gainNodes = [];
        const createGain = AudioContext.prototype.createGain;
        AudioContext.prototype.createGain = function () {
          const node = createGain.call(this);
          window.gainNodes.push(node);
          return node;
        };
      });
      const musicPage = await open(musical, `${address}?scene=${Menu}&nosw`, problems, Phone,
        watchGains);
      const shown = await waitForDump(musicPage, (state) => state.scene === Menu && state.frame > 0);
      const musicState = () => musicPage.evaluate(() => ({ ...window.quinbo.music,
        sdl: window.Module.SDL2?.audioContext?.state, letGo: window.quinbo.sound.letGo }));
      // The loudest sample of the last 2048 that the page's music gain passed on.
      const musicPeak = () => musicPage.evaluate(async () => {
        const node = window.gainNodes.findLast((gain) => gain.context !== window.Module.SDL2?.audioContext);
        if (!node) return 0;
        const analyser = node.context.createAnalyser();
        node.connect(analyser);
        await new Promise((resolve) => setTimeout(resolve, 300));
        const samples = new Float32Array(analyser.fftSize);
        analyser.getFloatTimeDomainData(samples);
        node.disconnect(analyser);
        return samples.reduce((peak, sample) => Math.max(peak, Math.abs(sample)), 0);
      });
      await musicPage.waitForFunction(() => window.quinbo.music.state === 'playing' &&
        window.quinbo.sound.letGo > 0 && window.Module.SDL2?.audioContext?.state === 'suspended',
      { timeout: 10_000 }).catch(() => {});
      const playingState = await musicState();
      const playingPeak = await musicPeak();
      // The menu's music source at its own volume (0.6), at the mixer's steps of 1/128.
      const expectedGain = Math.round(0.6 * (shown?.masterVolume ?? 1) * 128) / 128;
      const describeMusic = (state, peak) => `${state.state} ${state.file ?? ''} at ` +
        `${(state.heardGain ?? 0).toFixed(3)} (asked ${(state.gain ?? 0).toFixed(3)}), its context ` +
        `${state.contextState}, peak ${peak.toFixed(3)}; SDL's context ${state.sdl}, let go ${state.letGo} times`;
      report('the menu\'s music plays in the page at the game\'s volume while SDL\'s context is let go',
        playingState.state === 'playing' && /menuMusic/.test(playingState.file ?? '') &&
          playingState.contextState === 'running' &&
          Math.abs(playingState.heardGain - expectedGain) < 1e-3 && playingPeak > 1e-3 &&
          playingState.letGo > 0 && playingState.sdl === 'suspended',
        `${describeMusic(playingState, playingPeak)}; expected gain ${expectedGain.toFixed(3)}`);
      // The menu's music switch, on the 1080 x 1920 layout at a third of a point a unit: 545
      // across, 110 down from the top.
      await musicPage.touchscreen.tap(545 / 3, 110 / 3);
      const switchedOff = await waitForDump(musicPage, (state) => state.preferences.MusicOn === 0,
        10_000);
      await musicPage.waitForFunction(() => window.quinbo.music.state === 'stopped' &&
        window.quinbo.music.contextState === 'suspended', { timeout: 10_000 }).catch(() => {});
      const stoppedState = await musicState();
      const stoppedPeak = await musicPeak();
      report('the music switch stops the page\'s music',
        switchedOff !== null && stoppedState.state === 'stopped' &&
          stoppedState.contextState === 'suspended' && stoppedPeak === 0,
        `MusicOn ${switchedOff ? 0 : 'still 1'}; ${describeMusic(stoppedState, stoppedPeak)}`);
      await musicPage.close();
    } finally {
      await musical.close();
    }

    // The menu with its last life spent ticks a countdown once a second: each tick draws once, and
    // between the ticks the loop waits. Last, since the lives it sets stay in the store.
    const dueDate = encodeURIComponent('SavedDate=12/26/2099 00:00:00');
    page = await open(browser, `${address}?scene=${Menu}&set=nbLives=1&set=${dueDate}`, problems);
    await waitForDump(page, (state) => state.scene === Menu && state.frame > 0);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const tickBefore = await frameCounts(page);
    await new Promise((resolve) => setTimeout(resolve, CountdownMs));
    const tickAfter = await frameCounts(page);
    const seconds = CountdownMs / 1000;
    const ticksDrawn = tickAfter.drawn - tickBefore.drawn;
    report('a countdown in the menu draws once a second and waits between',
      ticksDrawn >= seconds - 1 && ticksDrawn <= seconds + 1 &&
        tickAfter.run - tickBefore.run <= 2 * seconds + 2,
      `${tickAfter.run - tickBefore.run} animation frames run, ${ticksDrawn} drawn in ${seconds} s`);
    await page.close();

    // Offline: the server stops, the service worker answers.
    // The browser's idle or half-opened connections would hold the close for minutes (until
    // the server's request timeout): they are cut at once.
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
    page = await open(browser, address, problems);
    const offline = await waitForDump(page, (state) => state.scene === Menu);
    report('the page plays offline with the server stopped', offline !== null);
    const offlineTable = await waitForTable(page, (facts) => facts.dumped !== null);
    report('with best play\'s table read from IndexedDB', offlineTable?.dumped === 'loaded',
      tableDetail(offlineTable));
    await page.close();

    // Loading a page whose server is gone logs a failed fetch or two; nothing else may show.
    const real = problems.filter((text) => !/Failed to load resource|net::ERR_/.test(text));
    report('the pages logged no error', real.length === 0, real.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

await checks.run(main);
