// The web build served on the loopback and Debian's Chromium driven by puppeteer-core, for the
// browser tests and the web benchmark.
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');

// A phone's screen and a desktop's.
export const SCREENS = {
  phone: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  desktop: {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
};

// Chromium as found on PATH, or where ZELVORIA_CHROMIUM says.
export function chromiumPath() {
  if (process.env.ZELVORIA_CHROMIUM) return process.env.ZELVORIA_CHROMIUM;
  for (const name of ['chromium', 'chromium-headless-shell', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set ZELVORIA_CHROMIUM)');
}

// tools/web/serve.py on a free loopback port; resolves with its address once it listens.
export function serve(folder) {
  return new Promise((resolvePromise, reject) => {
    const server = spawn('python3', [join(root, 'tools/web/serve.py'), folder, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: {...process.env, ZELVORIA_SERVE_QUIET: '1'},
    });
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(seen);
      if (match) resolvePromise({url: match[0], stop: () => server.kill('SIGTERM')});
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
  });
}

// A new browser with an empty profile of its own; gone with close().
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'zelvoria-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // WebGL without a GPU: Chromium's software renderer.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    // Sound plays without a gesture in the tests, as it would after a player's first tap.
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile, protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A page of the game on `screen`, with every console error and page error collected.
export async function openGame(browser, url, screen, {waitForFirstFrame = true} = {}) {
  const page = await browser.newPage();
  await page.setViewport(screen);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url, {waitUntil: 'load'});
  if (waitForFirstFrame) await waitForFrame(page);
  return {page, errors};
}

// Until the game has drawn its first frame (the page marks it).
export async function waitForFrame(page, timeout = 90000) {
  await page.waitForFunction(() => performance.getEntriesByName('zelvoria-first-frame').length > 0,
    {timeout, polling: 100});
}

// The canvas's pixels (device pixels) as {width, height, data: RGBA}.
export async function canvasPixels(page) {
  const png = await page.screenshot({type: 'png', captureBeyondViewport: false});
  const {PNG} = await import('./png.mjs');
  return PNG.decode(png);
}

export {existsSync};
