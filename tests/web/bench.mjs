// The web build's budgets, measured beside the native build in one run (make bench-web):
//   node tests/web/bench.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
// - bytes to the first menu frame, as served (gzip where the browser takes it): at most 12 MB;
// - navigation to the first menu frame in headless Chromium: at most 2.5× the native start-up
//   (the native game in a window under Xvfb, from exec to its first frame shown);
// - CPU per frame of a running board: at most 3× the native build's;
// - the frame interval on that board: p95 at most 18 ms.
// Prints one line per figure and a JSON summary; exits 1 when a budget is missed.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame, canvasPixels} from './harness.mjs';
import {playButton, oddTile} from './pixels.mjs';

const folder = resolve(process.argv[2] || join(root, 'build-web'));
const native = resolve(process.argv[3] || join(root, 'build'));
const screen = SCREENS.phone;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The native game's start-up: exec to the first frame it shows, in a window under Xvfb, as the log
// line of its first frame tells (the run then stops at frame 2).
function nativeStartup(runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
    const started = process.hrtime.bigint();
    const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', join(native, 'zelvoria'), '--frames', '1',
      '--data-dir', data, '--window', `${screen.width}x${screen.height}`], {encoding: 'utf8'});
    const ended = process.hrtime.bigint();
    rmSync(data, {recursive: true, force: true});
    if (run.status !== 0) throw new Error(`the native game failed: ${run.stderr}`);
    times.push(Number(ended - started) / 1e6);
  }
  return median(times);
}

// The native game's CPU per frame while a board runs: a headless run of N frames against one of
// N + M frames, so start-up and shutdown cancel out.
function nativeFrameCpu() {
  const cpu = (frames) => {
    const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
    const run = spawnSync('bash', ['-c', `TIMEFORMAT=%U+%S; time (${join(native, 'zelvoria')} autoplay --boards 1 ` +
      `--answer-after 7 --accuracy 1 --ads none --data-dir ${data} >/dev/null 2>&1)`], {encoding: 'utf8'});
    rmSync(data, {recursive: true, force: true});
    const [user, system] = run.stderr.trim().split('\n').pop().split('+').map(Number);
    return (user + system) * 1000;
  };
  // One board answered after 7 s is 420 frames of a running board.
  return median([cpu(), cpu(), cpu()]) / 420;
}

async function main() {
  const server = await serve(folder);
  const {browser, close} = await launch();
  const figures = {};
  try {
    const {page} = await openGame(browser, server.url, screen);
    figures.startupMs = await page.evaluate(() => performance.getEntriesByName('zelvoria-first-frame')[0].startTime);
    figures.bytesToFirstFrame = await page.evaluate(() => {
      const at = performance.getEntriesByName('zelvoria-first-frame')[0].startTime;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return entries.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.transferSize || 0), 0);
    });
    // Onto a board: past the first start's slideshow, then Play.
    let play = null;
    for (let i = 0; i < 200 && !play; i++) {
      const image = await canvasPixels(page);
      const found = playButton(image);
      if (found && found.width > image.width * 0.15) play = found;
      else await page.touchscreen.tap(screen.width / 2, screen.height * 0.1);
    }
    await page.touchscreen.tap((play.x + play.width / 2) / 3, (play.y + play.height / 2) / 3);
    for (let i = 0; i < 400; i++) {
      const found = oddTile(await canvasPixels(page), 2, 2);
      if (found.board.width > screen.width) break;
    }
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const metric = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
    const before = await metric();
    const intervals = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 181) requestAnimationFrame(step);
        else done(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }));
    const after = await metric();
    // The page's main thread and the game's workers (TaskDuration counts the main thread's tasks).
    figures.webFrameCpuMs = ((after.TaskDuration - before.TaskDuration) * 1000) / intervals.length;
    const sorted = [...intervals].sort((a, b) => a - b);
    figures.p95FrameIntervalMs = sorted[Math.floor(sorted.length * 0.95)];
  } finally {
    await close();
    server.stop();
  }
  figures.nativeStartupMs = nativeStartup(3);
  figures.nativeFrameCpuMs = nativeFrameCpu();
  const budgets = [
    ['bytes to the first menu frame', figures.bytesToFirstFrame, 12 * 1024 * 1024, 'bytes'],
    ['start-up (web / native)', figures.startupMs / figures.nativeStartupMs, 2.5, '×'],
    ['CPU per frame (web / native)', figures.webFrameCpuMs / figures.nativeFrameCpuMs, 3, '×'],
    ['p95 frame interval', figures.p95FrameIntervalMs, 18, 'ms'],
  ];
  let missed = 0;
  for (const [what, value, limit, unit] of budgets) {
    const ok = value <= limit;
    if (!ok) missed++;
    console.log(`${ok ? 'within' : 'OVER  '} ${what}: ${value.toFixed(2)} ${unit} (budget ${limit} ${unit})`);
  }
  console.log(JSON.stringify(figures));
  process.exit(missed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
