// The page around the compiled game: the URL's options as the game's command line, the store on
// IndexedDB, sound and music with the tab's visibility, the later fonts, best play's table, the
// service worker and window.quinbo, the hook that tests and players' tools read the game through.
'use strict';

(function () {
  // The page's own points of the start on its timeline (performance marks named quinbo:...; the
  // game marks its own), which the benchmark reads to take the first frame apart.
  const mark = (name) => performance.mark('quinbo:' + name);
  mark('page');
  const StoreFolder = '/store';
  const ScriptFile = '/script.txt';
  const LaterFonts = ['/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf',
                      '/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf'];
  // Best play's table as the build ships it (gzip of the game's own cache file), and where the
  // fetched bytes are put for the game to check: in the store's folder, so that the game keeps
  // them by renaming the file rather than copying it.
  const ShippedTable = 'best-play.table.gz';
  const ShippedFile = StoreFolder + '/best-play.shipped';
  // The sounds that only a match plays: their own package (Emscripten's file packager), whose
  // loader fetches it and puts the files in beside the menu's.
  const MatchSoundsData = 'quinbo-match.data';
  const MatchSoundsLoader = 'quinbo-match.js';
  const query = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  // The game's music, played by the browser itself (host/web/PageMusic): each file decoded once
  // into a looping buffer heard through a gain, in an audio context of the page's own, so that
  // while only the music plays SDL's context is let go and the game's thread mixes nothing. That
  // context runs only while the game wants music, waits for the first touch as SDL's does, and
  // stops while the tab is hidden.
  const music = { context: null, decoded: { path: null, buffer: null }, source: null, gain: null,
                  fadeEnd: 0, token: 0 };

  const quinbo = {
    // 'loading', 'running', then 'ended' once the game has stopped by itself (autoplay done).
    state: 'loading',
    exitStatus: null,
    // Frames the game has drawn.
    frames: 0,
    // Whether the game's loop is paused until input or its next timed change.
    asleep: false,
    // Milliseconds from the navigation's start to the game's start (what it fetched until then is
    // what it needs to start) and to its first frame.
    startedMs: null,
    firstFrameMs: null,
    // How many times the store has been written to IndexedDB, and whether a write is on its way.
    flushes: 0,
    flushing: false,
    error: null,
    // Best play's table: 'stored' (the game read its own copy), 'fetching', 'shipped' (fetched
    // and taken), 'refused' (fetched but damaged: the game makes it itself), 'failed' (no fetch);
    // the milliseconds from the navigation's start to the fetch's start, its end and the table
    // being ready, the milliseconds that the game's check of its stored copy and of the fetched
    // one took (each holds the page, between two frames), and the bytes fetched and unpacked.
    bestPlay: { state: null, startMs: null, fetchedMs: null, readyMs: null, storedCheckMs: null,
                fetchedCheckMs: null, fetchedBytes: null, bytes: null },
    // The match's sounds: 'waiting' (for the first frame), 'fetching', 'arrived' or 'failed';
    // the milliseconds from the navigation's start to the fetch's start and to their arrival.
    matchSounds: { state: 'waiting', startMs: null, arrivedMs: null },
    // How many times the game let the audio context go while nothing played, and asked for it
    // again for a sound; when it last asked, in milliseconds from the navigation's start.
    sound: { letGo: 0, wanted: 0, wantedMs: null },
    // The game's music: its file, 'decoding', 'playing', 'stopped' or 'failed', the gain the game
    // asks for, and as they are when read, the gain heard and the state of the music's context.
    music: {
      file: null,
      state: 'stopped',
      gain: 0,
      get heardGain() {
        return music.gain ? music.gain.gain.value : 0;
      },
      get contextState() {
        return music.context ? music.context.state : 'none';
      },
    },
    // The same JSON text as the desktop's --dump-state.
    dumpState() {
      if (!Module.quinboLoop) {
        return null;
      }
      return Module.UTF8ToString(Module._QuinboDumpState(Module.quinboLoop));
    },
    // Writes the store to IndexedDB now; resolves once it is there.
    flush() {
      return new Promise((resolve) => flushStore(resolve));
    },
  };
  window.quinbo = quinbo;

  // The desktop's options from the URL: ?seed=7&scene=1&set=KEY=VALUE&autoplay&script=TEXT
  // (the script's own text), and steps=N for N fixed frames of 1/60 s in each animation frame.
  function commandLine() {
    const args = ['--prefs', StoreFolder + '/prefs.sqlite'];
    for (const [name, value] of query) {
      if (name === 'seed' || name === 'scene' || name === 'set') {
        args.push('--' + name, value);
      } else if (name === 'autoplay' || name === 'fps') {
        args.push('--' + name);
      } else if (name === 'script') {
        args.push('--script', ScriptFile);
      }
    }
    return args;
  }

  // The store's files as last flushed; a frame that changed them starts a flush.
  let storeStamp = '';
  let flushAgain = false;
  let flushWaiters = [];
  function stampOfStore() {
    let stamp = '';
    for (const name of FS.readdir(StoreFolder)) {
      if (name !== '.' && name !== '..') {
        const stat = FS.stat(StoreFolder + '/' + name);
        stamp += name + ':' + stat.mtime.getTime() + ':' + stat.size + ';';
      }
    }
    return stamp;
  }
  function flushStore(done) {
    if (done) {
      flushWaiters.push(done);
    }
    if (quinbo.flushing) {
      flushAgain = true;
      return;
    }
    quinbo.flushing = true;
    storeStamp = stampOfStore();
    FS.syncfs(false, (fault) => {
      quinbo.flushing = false;
      quinbo.flushes += 1;
      if (fault) {
        console.error('store: cannot write to IndexedDB: ' + fault);
      }
      if (flushAgain) {
        flushAgain = false;
        flushStore();
        return;
      }
      const waiters = flushWaiters;
      flushWaiters = [];
      waiters.forEach((waiter) => waiter());
    });
  }

  // SDL's Web Audio context: suspended while the tab is hidden, as the music's is, and
  // while nothing is heard (host/web/QuietAudio), so that it stops calling the game's mixer.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  // The game found nothing playing for a while: it lets the context go, until it has a sound to
  // play (a touch or the tab shown again does not resume it then).
  let letGo = false;
  function soundQuiet() {
    const context = audioContext();
    if (context) {
      letGo = true;
      quinbo.sound.letGo += 1;
      context.suspend();
    }
  }
  // A sound or music is about to start after the context was let go. Resumed even while it
  // still reads 'running': the suspension asked for may not have taken yet, and a resume after it
  // undoes it. A hidden tab stays silent; showing it resumes the context.
  function soundWanted() {
    const context = audioContext();
    letGo = false;
    if (context && document.visibilityState === 'visible') {
      quinbo.sound.wanted += 1;
      quinbo.sound.wantedMs = performance.now();
      context.resume();
    }
  }

  function musicWanted() {
    return quinbo.music.state === 'decoding' || quinbo.music.state === 'playing';
  }
  // Before the first touch the browser keeps it suspended whatever is asked; a later resume starts it.
  function resumeMusic() {
    const context = music.context;
    if (context && context.state !== 'running' && musicWanted() &&
      document.visibilityState === 'visible') {
      context.resume();
    }
  }
  function endMusicSource() {
    music.token += 1;
    if (music.source) {
      music.source.stop();
      music.source.disconnect();
      music.gain.disconnect();
      music.source = null;
      music.gain = null;
    }
  }
  // Only the file last played is kept decoded: some 16 MB of samples for 43 s of music at 48 kHz,
  // against a fraction of a second to decode it again (off the page's thread) at the next change.
  function decodedMusic(path) {
    if (music.decoded.path !== path) {
      const bytes = FS.readFile(path);
      const buffer = music.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
        bytes.byteOffset + bytes.byteLength));
      music.decoded = { path, buffer };
      buffer.catch(() => {
        if (music.decoded.buffer === buffer) {
          music.decoded = { path: null, buffer: null };
        }
      });
    }
    return music.decoded.buffer;
  }
  // The game starts a file looping, faded in over those seconds; false when it cannot be played.
  function musicPlay(path, gain, fadeSeconds) {
    endMusicSource();
    // Music wants no quick start: the browser's largest buffers wake its audio thread least.
    if (!music.context && window.AudioContext) {
      music.context = new AudioContext({ latencyHint: 'playback' });
    }
    const context = music.context;
    if (!context || !FS.analyzePath(path).exists) {
      quinbo.music.state = 'stopped';
      return false;
    }
    const token = music.token;
    Object.assign(quinbo.music, { file: path, state: 'decoding', gain });
    resumeMusic();
    decodedMusic(path).then((buffer) => {
      if (token !== music.token) {
        return;
      }
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      const node = context.createGain();
      // The gain asked for may have changed while the file was decoded.
      const now = context.currentTime;
      music.fadeEnd = now + fadeSeconds;
      node.gain.setValueAtTime(0, now);
      node.gain.linearRampToValueAtTime(quinbo.music.gain, music.fadeEnd);
      source.connect(node).connect(context.destination);
      source.start();
      Object.assign(music, { source, gain: node });
      quinbo.music.state = 'playing';
    }).catch((fault) => {
      if (token === music.token) {
        quinbo.music.state = 'failed';
        console.warn('sound: cannot decode the music ' + path + ': ' + fault);
      }
    });
    return true;
  }
  // A change during the fade in ends where the fade would have.
  function musicGain(gain) {
    quinbo.music.gain = gain;
    if (music.gain) {
      const param = music.gain.gain;
      const now = music.context.currentTime;
      param.cancelScheduledValues(now);
      param.setValueAtTime(param.value, now);
      param.linearRampToValueAtTime(gain, Math.max(music.fadeEnd, now + 0.02));
    }
  }
  function musicStop() {
    endMusicSource();
    Object.assign(quinbo.music, { file: null, state: 'stopped' });
    if (music.context && music.context.state === 'running') {
      music.context.suspend();
    }
  }

  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (document.visibilityState === 'hidden') {
      if (quinbo.state !== 'loading') {
        flushStore();
      }
      if (context) {
        context.suspend();
      }
      if (music.context) {
        music.context.suspend();
      }
      return;
    }
    if (context && context.state === 'suspended' && !letGo) {
      context.resume();
    }
    resumeMusic();
  });
  window.addEventListener('pagehide', () => {
    if (quinbo.state !== 'loading') {
      flushStore();
    }
  });
  // Browsers let sound start only after a gesture: the first touch, click or key starts it.
  function startSound() {
    const context = audioContext();
    if (context && context.state === 'suspended' && document.visibilityState === 'visible' &&
      !letGo) {
      context.resume();
    }
    resumeMusic();
  }
  for (const type of ['touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, startSound, true);
  }
  // While the scene stands still the game pauses its loop (app/web/BrowserLoop): any event that
  // may be input for it, or the time its next timed change is due, resumes the loop, whose next
  // animation frame then reads the event from SDL's queue.
  let wakeTimer = null;
  function wake() {
    if (!quinbo.asleep) {
      return;
    }
    quinbo.asleep = false;
    clearTimeout(wakeTimer);
    wakeTimer = null;
    Module._QuinboWake();
  }
  for (const type of ['pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'keydown', 'keyup',
    'input', 'compositionend', 'resize', 'orientationchange', 'focus', 'blur']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  document.addEventListener('visibilitychange', wake);

  // No page scroll, zoom or text selection: the game takes every touch on the canvas.
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  document.addEventListener('gesturestart', (event) => event.preventDefault());

  // The bytes of a file of the build; an answer other than 200 is a fault.
  function fetchBytes(file) {
    return fetch(file).then((response) => {
      if (!response.ok) {
        throw new Error(response.status + ' ' + response.statusText);
      }
      return response.arrayBuffer();
    });
  }

  function fetchLaterFonts() {
    for (const path of LaterFonts) {
      const name = path.substring(path.lastIndexOf('/') + 1);
      fetchBytes('fonts/' + name).then((bytes) => {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(bytes));
      }).catch((fault) => console.error('fonts: cannot fetch ' + name + ': ' + fault));
    }
  }

  // Bytes that the server sent as they are (a .gz not unpacked on the way) are gunzipped here.
  async function gunzip(buffer) {
    const head = new Uint8Array(buffer, 0, Math.min(2, buffer.byteLength));
    if (head[0] !== 0x1f || head[1] !== 0x8b) {
      return new Uint8Array(buffer);
    }
    const stream = new Blob([buffer]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // After the first frame: the game reads its stored copy of best play's table and, when it has
  // none that is whole, the page fetches the shipped one and hands it over. Until then the hint
  // shows nothing and a computer seat waits; whatever goes wrong, the game makes the table.
  function fetchBestPlay() {
    const table = quinbo.bestPlay;
    const loop = Module.quinboLoop;
    const asked = performance.now();
    const wanted = Module._QuinboBestPlayWanted(loop);
    table.storedCheckMs = performance.now() - asked;
    if (!wanted) {
      table.state = 'stored';
      table.readyMs = performance.now();
      return;
    }
    table.state = 'fetching';
    table.startMs = performance.now();
    fetchBytes(ShippedTable).then((fetched) => {
      table.fetchedBytes = fetched.byteLength;
      return gunzip(fetched);
    }).then((bytes) => {
      table.fetchedMs = performance.now();
      table.bytes = bytes.byteLength;
      FS.writeFile(ShippedFile, bytes);
      const taken = Module.ccall('QuinboBestPlayArrived', 'number', ['number', 'string'],
        [loop, ShippedFile]);
      table.readyMs = taken ? performance.now() : null;
      table.fetchedCheckMs = performance.now() - table.fetchedMs;
      table.state = taken ? 'shipped' : 'refused';
      // A still menu draws no frame that would notice the store's new file.
      flushStore();
    }).catch((fault) => {
      console.warn('best play: cannot fetch ' + ShippedTable + ': ' + fault);
      table.state = 'failed';
      Module.ccall('QuinboBestPlayArrived', 'number', ['number', 'string'], [loop, '']);
    });
  }

  // After the first frame, so that the menu does not wait for them. Until they are in, the game
  // holds a match's sounds and music back rather than finding them missing (host/web/LaterSounds).
  // The page fetches the package itself and hands it to the packager's loader, which then puts
  // the files in as it runs: a failed fetch leaves the match silent, not the page broken.
  function fetchMatchSounds() {
    const sounds = quinbo.matchSounds;
    sounds.state = 'fetching';
    sounds.startMs = performance.now();
    fetchBytes(MatchSoundsData).then((bytes) => new Promise((resolve, reject) => {
      Module.getPreloadedPackage = (name) => (name.endsWith(MatchSoundsData) ? bytes : null);
      const loader = document.createElement('script');
      loader.src = MatchSoundsLoader;
      loader.onload = resolve;
      loader.onerror = () => reject(new Error('no ' + MatchSoundsLoader));
      document.body.appendChild(loader);
    })).then(() => matchSoundsDone('arrived')).catch((fault) => {
      console.error('sounds: cannot fetch the match\'s sounds: ' + fault);
      matchSoundsDone('failed');
    });
  }
  function matchSoundsDone(state) {
    quinbo.matchSounds.state = state;
    quinbo.matchSounds.arrivedMs = performance.now();
    Module.quinboSoundsPending = false;
    // A paused match asks for its music again, and starts it now.
    wake();
  }

  // The phone's keyboard types into a real text field, focused while the game edits a name.
  // Keys that SDL sees (a hardware keyboard's, with their keypress) reach the game through SDL;
  // what comes without them (a phone's letters and deletions, an IME's finished words) is
  // handed to the game here. The field keeps one blank, so that a deletion has something to take.
  const keyboard = document.getElementById('keyboard');
  let keyed = false;
  const resetField = () => {
    keyboard.value = ' ';
    keyboard.setSelectionRange(1, 1);
  };
  keyboard.addEventListener('keydown', (event) => {
    keyed = event.key !== 'Unidentified' && event.keyCode !== 229 && !event.isComposing;
  });
  keyboard.addEventListener('keyup', () => {
    keyed = false;
  });
  keyboard.addEventListener('input', (event) => {
    if (event.inputType === 'insertCompositionText') {
      return;
    }
    if (!keyed) {
      if (event.inputType.startsWith('delete')) {
        Module._QuinboPressKey(0);
      } else if (event.data) {
        Module.ccall('QuinboTypeText', null, ['string'], [event.data]);
      }
    }
    keyed = false;
    resetField();
  });
  keyboard.addEventListener('compositionend', (event) => {
    if (event.data) {
      Module.ccall('QuinboTypeText', null, ['string'], [event.data]);
    }
    resetField();
  });

  function fail(what) {
    quinbo.state = 'failed';
    quinbo.error = String(what);
    status.textContent = 'Quinbo cannot run here: ' + quinbo.error;
    status.style.display = '';
  }

  // The canvas keeps what the game drew into it once shown, so that a frame that changes a few
  // boxes (a countdown's digits, dice rolling) draws only those, instead of first putting the
  // whole last picture back, which costs SwiftShader as much as showing a frame.
  const canvas = document.getElementById('canvas');
  const getContext = canvas.getContext.bind(canvas);
  canvas.getContext = (type, attributes) => getContext(type,
    type.startsWith('webgl') ? { ...attributes, preserveDrawingBuffer: true } : attributes);

  window.Module = {
    canvas,
    arguments: commandLine(),
    quinboSoundsPending: true,
    quinboSoundQuiet: soundQuiet,
    quinboSoundWanted: soundWanted,
    quinboMusicPlay: musicPlay,
    quinboMusicGain: musicGain,
    quinboMusicStop: musicStop,
    quinboFixedSteps: Math.max(0, parseInt(query.get('steps') || '0', 10) || 0),
    print: (text) => console.log(text),
    // The game's log (standard error) tells what it did without a device; not a fault.
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(what),
    // Once quinbo.js has run, while the code compiles and the data comes: the store is read back
    // from IndexedDB meanwhile rather than after.
    preInit: [() => {
      mark('store-asked');
      FS.mkdir(StoreFolder);
      FS.mount(IDBFS, {}, StoreFolder);
      // The game starts once the store is read back from IndexedDB.
      addRunDependency('store');
      FS.syncfs(true, (fault) => {
        if (fault) {
          console.error('store: cannot read IndexedDB: ' + fault);
        }
        storeStamp = stampOfStore();
        mark('store-read');
        removeRunDependency('store');
      });
      if (query.has('script')) {
        FS.writeFile(ScriptFile, query.get('script'));
      }
    }],
    preRun: [() => mark('runtime')],
    // Emscripten's own instantiation, given the module that the page compiled (index.html).
    instantiateWasm: (imports, receive) => {
      window.quinboCode.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => {
          mark('code');
          receive(instance, module);
        }))
        .catch((fault) => fail('cannot start the game\'s code: ' + fault));
      return {};
    },
    // Called by the game (app/web/BrowserLoop).
    quinboStarted: (loop) => {
      Module.quinboLoop = loop;
      quinbo.startedMs = performance.now();
      quinbo.state = 'running';
      status.style.display = 'none';
      fetchLaterFonts();
    },
    quinboSleep: (milliseconds) => {
      quinbo.asleep = true;
      if (milliseconds >= 0) {
        wakeTimer = setTimeout(wake, milliseconds);
      }
    },
    quinboFrame: () => {
      if (quinbo.frames === 0) {
        // Milliseconds from the start of the page's navigation to the game's first frame.
        quinbo.firstFrameMs = performance.now();
        mark('first-frame');
        requestAnimationFrame(() => mark('first-frame-next'));
        setTimeout(fetchBestPlay, 0);
        setTimeout(fetchMatchSounds, 0);
      }
      quinbo.frames += 1;
      if (!quinbo.flushing && stampOfStore() !== storeStamp) {
        flushStore();
      }
    },
    quinboKeyboard: (shown) => {
      if (shown) {
        resetField();
        keyboard.focus({ preventScroll: true });
      } else {
        keyboard.blur();
        Module.canvas.focus({ preventScroll: true });
      }
    },
    quinboEnded: (code) => {
      quinbo.exitStatus = code;
      quinbo.state = 'ended';
      flushStore();
      // A player who quit gets the game back with a tap; a test's run stays ended for reading.
      if (!query.has('autoplay') && !query.has('script')) {
        status.textContent = 'Tap to play again';
        status.style.display = '';
        window.addEventListener('pointerup', () => flushStore(() => location.reload()),
          { once: true });
      }
    },
  };
  window.addEventListener('error', (event) => fail(event.message));

  // Offline and installed: the service worker keeps this build's files.
  if ('serviceWorker' in navigator && !query.has('nosw')) {
    navigator.serviceWorker.register('service-worker.js').catch(
      (fault) => console.error('offline: no service worker: ' + fault));
  }
})();
