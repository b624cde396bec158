// The web build's budgets, measured beside the native build in one run (make bench-web):
//   node tests/web/bench.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
// - bytes to the first menu frame, as served (gzip where the browser takes it): at most 12 MB;
// - navigation to the first menu frame in headless Chromium: at most 2.5× the native start-up
//   (the native game in a window under Xvfb, from exec to its first frame shown);
// - CPU per frame: at most 3× the native build's, both on the first start's slideshow over its clip
//   (every process of the browser against the game's own, each on the processor: no GPU here);
// - the frame interval there: p95 at most 18 ms.
// Prints one line per figure and a JSON summary; exits 1 when a budget is missed.
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, readFileSync, readdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame} from './harness.mjs';

const folder = resolve(process.argv[2] || join(root, 'build-web'));
const native = resolve(process.argv[3] || join(root, 'build'));
const screen = SCREENS.phone;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const TICK_MS = 10; // /proc's clock ticks (USER_HZ 100)

// CPU time (ms) of a process and every process under it, from /proc.
function treeCpuMs(rootPid) {
  const parents = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) * TICK_MS);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, ms] of cpu) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        total += ms;
        break;
      }
    }
  }
  return total;
}

// The native game in a window under Xvfb (display :97) on a fresh record: the first start's slideshow
// over its clip, as the page shows it on a fresh profile.
function startXvfb() {
  const xvfb = spawn('Xvfb', [':97', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
  return {stop: () => xvfb.kill('SIGTERM'), ready: new Promise((r) => setTimeout(r, 1500))};
}

function nativeArgs(frames, data) {
  return ['--frames', String(frames), '--data-dir', data, '--window', `${screen.width}x${screen.height}`];
}

// Exec to the first frame shown (the log line of frame 1), the median of three starts.
async function nativeStartup() {
  const times = [];
  for (let i = 0; i < 3; i++) {
    const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
    const started = performance.now();
    const game = spawn(join(native, 'zelvoria'), nativeArgs(2, data),
      {env: {...process.env, DISPLAY: ':97'}, stdio: ['ignore', 'ignore', 'pipe']});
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

// CPU per frame: a run of 720 frames against one of 120 (a 60 Hz frame cap), so start-up and
// shutdown cancel out.
function nativeFrameCpu() {
  const cpu = (frames) => {
    const data = mkdtempSync(join(tmpdir(), 'zelvoria-bench-'));
    const run = spawnSync('bash', ['-c', 'TIMEFORMAT=%U+%S; time "$@" >/dev/null 2>&1', 'bash', join(native, 'zelvoria'),
      ...nativeArgs(frames, data)], {encoding: 'utf8', env: {...process.env, DISPLAY: ':97'}});
    rmSync(data, {recursive: true, force: true});
    const [user, system] = run.stderr.trim().split('\n').pop().split('+').map(Number);
    return (user + system) * 1000;
  };
  return (cpu(720) - cpu(120)) / 600;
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
    // A second in, as for the native game: the first start's slideshow over its clip.
    await new Promise((r) => setTimeout(r, 1000));
    const browserPid = browser.process().pid;
    const cpuBefore = treeCpuMs(browserPid);
    const intervals = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 601) requestAnimationFrame(step);
        else done(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }));
    // Every process of the browser: the page, its workers and the compositor drawing WebGL in software.
    figures.webFrameCpuMs = (treeCpuMs(browserPid) - cpuBefore) / intervals.length;
    const sorted = [...intervals].sort((a, b) => a - b);
    figures.p95FrameIntervalMs = sorted[Math.floor(sorted.length * 0.95)];
  } finally {
    await close();
    server.stop();
  }
  const xvfb = startXvfb();
  try {
    await xvfb.ready;
    figures.nativeStartupMs = await nativeStartup();
    figures.nativeFrameCpuMs = nativeFrameCpu();
  } finally {
    xvfb.stop();
  }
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
