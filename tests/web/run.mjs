// The web build in a real browser (Debian's Chromium, headless), on a phone's screen and a desktop's:
//   node tests/web/run.mjs [BUILD_WEB_DIR]
// Everything the tests tap they find on the page's pixels (the Play button by its colour, the odd
// tile by comparing the tiles), never through a hook of the game's.
import {test, describe, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame, waitForFrame, canvasPixels} from './harness.mjs';
import {playButton, colourCount, oddTile, differenceIn, counters, boardBox, boxOf} from './pixels.mjs';

const folder = resolve(process.argv[2] || join(root, 'build-web'));
const levels = JSON.parse(readFileSync(join(root, 'content/levels.json'), 'utf8')).levels;
const firstGrid = levels[0].boards[0].grid.split('x').map(Number);
const WAIT_MS = 60000;

// Polls the page's pixels until `find` answers something (the game animates its screens in).
async function waitForPixels(page, find, what, timeout = WAIT_MS) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await canvasPixels(page);
    const found = find(last);
    if (found) return {found, image: last};
    await new Promise((r) => setTimeout(r, 150));
  }
  throw new Error(`${what} did not show within ${timeout / 1000} s`);
}

// A tap as the screen takes one: a touch on the phone, a click on the desktop. Device pixels in.
async function tap(page, screen, x, y) {
  const cssX = x / screen.deviceScaleFactor;
  const cssY = y / screen.deviceScaleFactor;
  if (screen.hasTouch) await page.touchscreen.tap(cssX, cssY);
  else await page.mouse.click(cssX, cssY);
}

const centre = (box) => ({x: box.x + box.width / 2, y: box.y + box.height / 2});

// A board is up when a white square takes most of the screen's width or height.
function board(image) {
  const found = oddTile(image, firstGrid[0], firstGrid[1]);
  const side = Math.min(image.width, image.height);
  const square = Math.abs(found.board.width - found.board.height) < found.board.width * 0.1;
  return square && found.board.width > side * 0.4 && found.contrast > 5 ? found : null;
}

// The main menu, past the how-to-play slideshow of a first start (a tap closes it).
async function mainMenu(page, screen) {
  await waitForFrame(page);
  const end = Date.now() + WAIT_MS;
  while (Date.now() < end) {
    const image = await canvasPixels(page);
    const play = playButton(image);
    if (play && play.width > image.width * 0.15 && colourCount(image) > 20) return {play, image};
    await tap(page, screen, image.width / 2, image.height * 0.1);
    await new Promise((r) => setTimeout(r, 400));
  }
  throw new Error('the main menu did not show');
}

async function idbEntry(page, key) {
  return page.evaluate((name) => new Promise((done) => {
    const request = indexedDB.open('zelvoria', 1);
    request.onsuccess = () => {
      const get = request.result.transaction('entries', 'readonly').objectStore('entries').get(name);
      get.onsuccess = () => done(get.result ?? null);
      get.onerror = () => done(null);
    };
    request.onerror = () => done(null);
  }), key);
}

// Waits until the page shows a board whose tiles have settled (two pictures in a row alike inside
// it: the tiles' entrance is over and they take taps), and returns it with its counters.
async function boardUp(page, screen, timeout = WAIT_MS) {
  const block = 4 * screen.deviceScaleFactor;
  let previous = null;
  return waitForPixels(page, (image) => {
    const found = board(image);
    const settled = found && previous && differenceIn(previous, image, found.board) < 0.5;
    previous = image;
    if (!settled) return null;
    const pillsFound = counters(image, found.board, block);
    return pillsFound && pillsFound.lives ? {...found, counters: pillsFound} : null;
  }, 'a board', timeout);
}

// A stand-in for the Web Share API that keeps what the page handed it.
async function recordShares(page) {
  await page.evaluateOnNewDocument(() => {
    window.zelvoriaTestShares = [];
    navigator.canShare = () => true;
    navigator.share = async (data) => {
      const files = await Promise.all((data.files || []).map(async (file) => ({
        name: file.name, type: file.type, size: file.size,
        head: Array.from(new Uint8Array(await file.slice(0, 8).arrayBuffer())),
      })));
      window.zelvoriaTestShares.push({text: data.text, url: data.url, title: data.title, files});
    };
  });
}

// A tab opened just after another closed may find the record still held (the hold goes a moment
// after the tab) and say so; once the hold is free, a reload plays, as it would for a person.
async function waitForOwnTab(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zelvoria-first-frame').length > 0 ||
    document.getElementById('message').textContent.includes('already open'), {timeout: WAIT_MS});
  if (await page.evaluate(() => document.getElementById('message').textContent.includes('already open'))) {
    await page.waitForFunction(async () => (await navigator.locks.query()).held.length === 0, {timeout: WAIT_MS});
    await page.reload({waitUntil: 'load'});
  }
}

let server;
before(async () => {
  server = await serve(folder);
});
after(() => server?.stop());

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

for (const [name, screen] of Object.entries(SCREENS)) {
  describe(`on a ${name}'s screen (${screen.width}x${screen.height}, pixel ratio ${screen.deviceScaleFactor})`, () => {
    let browser;
    let close;
    let game;
    before(async () => {
      ({browser, close} = await launch());
    });
    after(async () => close?.());

    test('draws the main menu; a tap on Play shows a board; tapping the odd tile raises the score', async () => {
      game = await openGame(browser, server.url, screen);
      await recordShares(game.page);
      const {play, image: menu} = await mainMenu(game.page, screen);
      // The canvas fills the viewport at the device's pixel ratio.
      assert.equal(menu.width, screen.width * screen.deviceScaleFactor);
      assert.equal(menu.height, screen.height * screen.deviceScaleFactor);
      const p = centre(play);
      await tap(game.page, screen, p.x, p.y);
      const {found, image: before} = await boardUp(game.page, screen);
      await tap(game.page, screen, found.odd.x, found.odd.y);
      // The score's counter shows another number on an undimmed screen, the lives' the same (a digit
      // changed moves the pill's mean by about 2; the dimmed "Time is up!" screen is no board).
      await waitForPixels(game.page, (image) => board(image) &&
        differenceIn(before, image, found.counters.score) > 1 &&
        differenceIn(before, image, found.counters.lives) < 0.3 ? true : null, 'a higher score');
    });

    test('a board left to run out costs a life', async () => {
      // The next board, left alone: its time bar empties.
      const {found, image: before} = await boardUp(game.page, screen);
      const seconds = levels[0].boardTime;
      // The lives' counter shows another number on the next board (undimmed), the score the same.
      await waitForPixels(game.page, (image) => board(image) &&
        differenceIn(before, image, found.counters.lives) > 1 &&
        differenceIn(before, image, found.counters.score) < 0.3 ? true : null, 'a life lost', (seconds + 30) * 1000);
    });

    test('the share button hands the board\'s picture as a PNG file to the Web Share API', async () => {
      await game.page.reload({waitUntil: 'load'});
      const {play} = await mainMenu(game.page, screen);
      const p = centre(play);
      await tap(game.page, screen, p.x, p.y);
      const {image} = await boardUp(game.page, screen);
      const share = centre(playButton(image));
      await tap(game.page, screen, share.x, share.y);
      await game.page.waitForFunction(() => window.zelvoriaTestShares.length > 0, {timeout: WAIT_MS});
      const [shared] = await game.page.evaluate(() => window.zelvoriaTestShares);
      assert.equal(shared.files.length, 1);
      assert.equal(shared.files[0].type, 'image/png');
      assert.deepEqual(shared.files[0].head, PNG_SIGNATURE);
      assert.ok(shared.files[0].size > 1000, `a picture of the board, not ${shared.files[0].size} bytes`);
    });

    test('reload keeps the record', async () => {
      const stored = await idbEntry(game.page, 'gameData');
      assert.ok(stored, 'the record is in IndexedDB');
      await game.page.reload({waitUntil: 'load'});
      await waitForFrame(game.page);
      const read = await game.page.evaluate(() => Module.zelvoriaRecord.get('gameData'));
      assert.equal(read, stored, 'the game started on the stored record');
    });

    test('a second tab on the same record says so and does not play', async () => {
      const second = await browser.newPage();
      await second.setViewport(screen);
      await second.goto(server.url, {waitUntil: 'load'});
      await second.waitForFunction(() => document.getElementById('message').textContent.includes('already open'),
        {timeout: WAIT_MS});
      assert.equal(await second.evaluate(() => typeof window.Module), 'undefined');
      await second.close();
    });

    test('after one visit the game starts with the network gone', async () => {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.close();
      const offline = await browser.newPage();
      await offline.setViewport(screen);
      await offline.setOfflineMode(true);
      await offline.goto(server.url, {waitUntil: 'load'});
      await waitForOwnTab(offline);
      await waitForFrame(offline);
      await mainMenu(offline, screen);
      await offline.close();
    });

    test('with the browser refusing storage the game plays on, and its saves are told failing', async () => {
      const context = await browser.createBrowserContext();
      const refused = await context.newPage();
      await refused.setViewport(screen);
      // A private window's refusal: IndexedDB cannot be opened at all.
      await refused.evaluateOnNewDocument(() => {
        indexedDB.open = () => {
          throw new DOMException('refused', 'InvalidStateError');
        };
      });
      await refused.goto(server.url, {waitUntil: 'load'});
      await waitForFrame(refused);
      const {play} = await mainMenu(refused, screen);
      const p = centre(play);
      await tap(refused, screen, p.x, p.y);
      // A board comes (the notice covers its top edge, so only its white ground is looked for) under
      // the notice: a red band across the top of the screen.
      await waitForPixels(refused, (image) => {
        const ground = boardBox(image);
        const red = boxOf(image, ([r, g, b]) => r > 130 && g < 70 && b < 70,
          {x: 0, y: 0, width: image.width, height: Math.floor(image.height * 0.1)});
        return ground.width > Math.min(image.width, image.height) * 0.4 && red && red.width > image.width * 0.9
          ? true : null;
      }, 'a board under the notice that progress cannot be saved');
      assert.ok(await refused.evaluate(() => Module.zelvoriaSaves.failing && Module.zelvoriaSaves.failed > 0));
      await context.close();
    });

    test('no error in the console during a whole level', async () => {
      const level = await openGame(browser, server.url, screen, {waitForFirstFrame: false});
      await waitForOwnTab(level.page);
      const {play} = await mainMenu(level.page, screen);
      const p = centre(play);
      await tap(level.page, screen, p.x, p.y);
      // Every board of the first level answered right, each after the one before has given way.
      for (let i = 0; i < levels[0].boards.length; i++) {
        const {found, image} = await boardUp(level.page, screen);
        await tap(level.page, screen, found.odd.x, found.odd.y);
        await waitForPixels(level.page, (now) => differenceIn(image, now, found.board) > 8 ? true : null,
          `the answer to board ${i + 1}`);
      }
      // The level's end: no board any more (the level-completed screen and its clip).
      await waitForPixels(level.page, (now) => board(now) ? null : true, 'the level\'s end');
      assert.deepEqual(level.errors, []);
      await level.page.close();
    });
  });
}
