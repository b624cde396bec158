// The web build's budgets, measured beside the native build in one run (make bench-web):
//   node tests/web/bench.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
// - bytes to the first menu frame, as served (gzip where the browser takes it): at most 12 MB;
// - navigation to the first menu frame in headless Chromium: at most 2.5× the native start-up
//   (the native game in a window under Xvfb, from exec to its first frame shown), both on a first start;
// - CPU per frame of a running 7 × 7 board: at most 3× the native build's (every process of the
//   browser against the game's own, each on the processor: no GPU here), the native game drawing the
//   page's device pixels (and, for comparison, the phone's CSS pixels);
// - the frame interval on that board: p95 at most 18 ms.
// Both play the first level whose first board is 7 × 7, on a record that has reached it, and tap
// Play where the page's pixels show it. Prints one line per figure and a JSON summary; exits 1 when
// a budget is missed.
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, readFileSync, readdirSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame, waitForFrame} from './harness.mjs';
import {PNG} from './png.mjs';
import {tap, centre, board, mainMenu, boardUp, waitForOwnTab, idbEntry} from './play.mjs';

const folder = resolve(process.argv[2] || join(root, 'build-web'));
const native = resolve(process.argv[3] || join(root, 'build'));
const screen = SCREENS.phone;
const levels = JSON.parse(readFileSync(join(root, 'content/levels.json'), 'utf8')).levels;
const boardLevel = levels.findIndex((level) => level.boards[0].grid === '7x7');
if (boardLevel < 0) throw new Error('no level of content/levels.json starts with a 7x7 board');
const GRID = [7, 7];
const DISPLAY = ':97';
// The board in play is measured for this long (a 7 × 7 board runs 15 s).
const BOARD_MS = 6000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const TICK_MS = 10; // /proc's clock ticks (USER_HZ 100)

// CPU time (ms) of a process and every process under it, from /proc, by the kind of Chromium
// process (its --type: renderer, gpu-process, utility, …; "browser" for the one without).
function treeCpuMs(rootPid) {
  const parents = new Map();
  const cpu = new Map();
  const kinds = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) * TICK_MS);
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      kinds.set(Number(name), /--type=([a-z-]+)/.exec(command)?.[1] ?? 'browser');
    } catch {
      // gone meanwhile
    }
  }
  const byKind = {};
  let total = 0;
  for (const [pid, ms] of cpu) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        total += ms;
        byKind[kinds.get(pid)] = (byKind[kinds.get(pid)] ?? 0) + ms;
        break;
      }
    }
  }
  return {total, byKind};
}

// An Xvfb of the benchmark's own, large enough for a window of the phone's device pixels.
async function startXvfb() {
  const xvfb = spawn('Xvfb', [DISPLAY, '-screen', '0', '1400x2900x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
  const socket = `/tmp/.X11-unix/X${DISPLAY.slice(1)}`;
  for (let i = 0; i < 200 && !existsSync(socket); i++) await new Promise((r) => setTimeout(r, 50));
  if (!existsSync(socket)) throw new Error(`Xvfb did not start on ${DISPLAY}`);
  return {stop: () => xvfb.kill('SIGTERM')};
}

const nativeEnv = {...process.env, DISPLAY, ALSOFT_DRIVERS: 'null'};

function runNative(args) {
  const run = spawnSync(join(native, 'zelvoria'), args, {encoding: 'utf8', env: nativeEnv});
  if (run.status !== 0) throw new Error(`zelvoria ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  return run.stdout;
}

// A player record that has reached the level: the game's own fresh record with its level moved on
// (stored as plain JSON, which the game reads as it reads a record of before the envelope).
function recordAtTheBoard() {
  const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
  try {
    runNative(['--headless', '--frames', '2', '--data-dir', data]);
    const record = JSON.parse(runNative(['save', 'show', '--data-dir', data]).trim());
    record.levelIndex = boardLevel;
    record.lastUnlockedLevelIndex = boardLevel;
    return JSON.stringify(record);
  } finally {
    rmSync(data, {recursive: true, force: true});
  }
}

// A native data folder holding `record`.
function nativeFolderWith(record) {
  const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
  runNative(['--headless', '--frames', '2', '--data-dir', data]);
  const store = spawnSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE preferences SET value = ? WHERE key = 'gameData'", (sys.argv[2],))
db.commit()`, join(data, 'preferences.sqlite3'), record], {encoding: 'utf8'});
  if (store.status !== 0) throw new Error(`cannot store the record: ${store.stderr}`);
  return data;
}

// The native game in a window of `size` on a fresh record: exec to the first frame shown (the log
// line of frame 1), the median of three starts.
async function nativeStartup(size) {
  const times = [];
  for (let i = 0; i < 3; i++) {
    const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
    const started = performance.now();
    const game = spawn(join(native, 'zelvoria'), ['--frames', '2', '--data-dir', data, '--window', size],
      {env: nativeEnv, stdio: ['ignore', 'ignore', 'pipe']});
    let text = '';
    let at = null;
    game.stderr.on('data', (chunk) => {
      text += chunk;
      if (at === null && text.includes('Playing on the record')) at = performance.now() - started;
    });
    const code = await new Promise((r) => game.on('exit', r));
    rmSync(data, {recursive: true, force: true});
    if (code !== 0 || at === null) throw new Error(`the native game failed (${code}): ${text}`);
    times.push(at);
  }
  return median(times);
}

// One native run of `frames` frames in a window of `size` on the record: Play is clicked where the
// page showed it, 1.5 s after the first frame (the menu has come in by then). Its CPU time (ms), and
// whether its last frame shows the 7 × 7 board.
async function nativeBoardRun(record, size, play, frames) {
  const data = nativeFolderWith(record);
  const shot = join(data, 'last.png');
  try {
    const game = spawn('bash', ['-c', 'TIMEFORMAT=%U+%S; time "$@" >/dev/null 2>&1', 'bash', join(native, 'zelvoria'),
      '--frames', String(frames), '--data-dir', data, '--window', size, '--screenshot', shot],
    {env: nativeEnv, stdio: ['ignore', 'ignore', 'pipe']});
    let text = '';
    game.stderr.on('data', (chunk) => {
      text += chunk;
    });
    const pid = await new Promise((done, fail) => {
      const poll = setInterval(() => {
        const found = spawnSync('pgrep', ['-P', String(game.pid), 'zelvoria'], {encoding: 'utf8'}).stdout.trim();
        if (found) {
          clearInterval(poll);
          done(found.split('\n')[0]);
        }
      }, 20);
      game.on('exit', () => {
        clearInterval(poll);
        fail(new Error(`the native game ended at once: ${text}`));
      });
    });
    const window = spawnSync('xdotool', ['search', '--sync', '--onlyvisible', '--pid', pid],
      {encoding: 'utf8', env: nativeEnv}).stdout.trim().split('\n')[0];
    await new Promise((r) => setTimeout(r, 1500));
    spawnSync('xdotool', ['mousemove', '--window', window, String(Math.round(play.x)), String(Math.round(play.y)),
      'click', '1'], {env: nativeEnv});
    await new Promise((r) => game.on('exit', r));
    const [user, system] = text.trim().split('\n').pop().split('+').map(Number);
    const image = PNG.decode(readFileSync(shot));
    return {cpuMs: (user + system) * 1000, onBoard: board(image, GRID[0], GRID[1]) !== null};
  } finally {
    rmSync(data, {recursive: true, force: true});
  }
}

// CPU per frame on the board: a run of 900 frames against one of 420, both on the board from
// well before frame 420 to the end (its 15 s have not run out by frame 900), so start-up, the menu
// and the level's loading cancel out. The median of three pairs.
async function nativeBoardFrameCpu(record, size, play) {
  const perFrame = [];
  for (let i = 0; i < 3; i++) {
    const short = await nativeBoardRun(record, size, play, 420);
    const long = await nativeBoardRun(record, size, play, 900);
    if (!short.onBoard || !long.onBoard) throw new Error(`the native game at ${size} did not show the 7x7 board`);
    perFrame.push((long.cpuMs - short.cpuMs) / 480);
  }
  return median(perFrame);
}

// The page on the record: the record is put in IndexedDB by a first tab, which then closes, and a
// second tab starts on it (as a reload would), taps Play and waits for the board.
async function webBoard(browser, url, record) {
  const first = await openGame(browser, url, screen);
  await first.page.evaluate((text) => new Promise((done, fail) => {
    const request = indexedDB.open('zelvoria', 1);
    request.onsuccess = () => {
      const tx = request.result.transaction('entries', 'readwrite');
      tx.objectStore('entries').put(text, 'gameData');
      tx.oncomplete = () => done();
      tx.onerror = () => fail(tx.error);
    };
    request.onerror = () => fail(request.error);
  }), record);
  await first.page.close();
  const page = await browser.newPage();
  await page.setViewport(screen);
  await page.goto(url, {waitUntil: 'load'});
  await waitForOwnTab(page);
  await waitForFrame(page);
  if (await idbEntry(page, 'gameData') === null) throw new Error('the record did not reach the second tab');
  const {play} = await mainMenu(page, screen);
  await tap(page, screen, centre(play).x, centre(play).y);
  await boardUp(page, screen, GRID);
  return {page, play: centre(play)};
}

async function main() {
  const record = recordAtTheBoard();
  const server = await serve(folder);
  const {browser, close} = await launch();
  const figures = {boardLevel: boardLevel + 1};
  let play;
  try {
    const {page} = await openGame(browser, server.url, screen);
    figures.startupMs = await page.evaluate(() => performance.getEntriesByName('zelvoria-first-frame')[0].startTime);
    figures.bytesToFirstFrame = await page.evaluate(() => {
      const at = performance.getEntriesByName('zelvoria-first-frame')[0].startTime;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return entries.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.transferSize || 0), 0);
    });
    await page.close();

    const onBoard = await webBoard(browser, server.url, record);
    play = onBoard.play;
    const browserPid = browser.process().pid;
    const cpuBefore = treeCpuMs(browserPid);
    const intervals = await onBoard.page.evaluate((ms) => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (t - times[0] < ms) requestAnimationFrame(step);
        else done(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }), BOARD_MS);
    // Every process of the browser: the page, its workers and the compositor drawing WebGL in software.
    const cpuAfter = treeCpuMs(browserPid);
    figures.webFrameCpuMs = (cpuAfter.total - cpuBefore.total) / intervals.length;
    figures.webFrameCpuMsByProcess = Object.fromEntries(Object.entries(cpuAfter.byKind)
      .map(([kind, ms]) => [kind, (ms - (cpuBefore.byKind[kind] ?? 0)) / intervals.length]));
    figures.webFrames = intervals.length;
    const sorted = [...intervals].sort((a, b) => a - b);
    figures.p95FrameIntervalMs = sorted[Math.floor(sorted.length * 0.95)];
    const onScreen = await onBoard.page.evaluate(() => performance.getEntriesByName('zelvoria-first-frame').length);
    if (!onScreen) throw new Error('the page lost its game');
  } finally {
    await close();
    server.stop();
  }
  const xvfb = await startXvfb();
  try {
    const devicePixels = `${screen.width * screen.deviceScaleFactor}x${screen.height * screen.deviceScaleFactor}`;
    const cssPixels = `${screen.width}x${screen.height}`;
    figures.nativeStartupMs = await nativeStartup(cssPixels);
    figures.nativeFrameCpuMs = await nativeBoardFrameCpu(record, devicePixels, play);
    figures.nativeFrameCpuMsAtCssPixels = await nativeBoardFrameCpu(record, cssPixels,
      {x: play.x / screen.deviceScaleFactor, y: play.y / screen.deviceScaleFactor});
  } finally {
    xvfb.stop();
  }
  const budgets = [
    ['bytes to the first menu frame', figures.bytesToFirstFrame, 12 * 1024 * 1024, 'bytes'],
    ['start-up (web / native)', figures.startupMs / figures.nativeStartupMs, 2.5, '×'],
    ['CPU per frame of a 7x7 board (web / native at the same pixels)', figures.webFrameCpuMs / figures.nativeFrameCpuMs,
      3, '×'],
    ['p95 frame interval on a 7x7 board', figures.p95FrameIntervalMs, 18, 'ms'],
  ];
  let missed = 0;
  for (const [what, value, limit, unit] of budgets) {
    const ok = value <= limit;
    if (!ok) missed++;
    console.log(`${ok ? 'within' : 'OVER  '} ${what}: ${value.toFixed(2)} ${unit} (budget ${limit} ${unit})`);
  }
  console.log(`       CPU per frame of a 7x7 board (web / native at the phone's CSS pixels): ` +
    `${(figures.webFrameCpuMs / figures.nativeFrameCpuMsAtCssPixels).toFixed(2)} × (no budget)`);
  console.log(JSON.stringify(figures));
  process.exit(missed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
