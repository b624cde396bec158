// The web build in a real browser (Debian's Chromium, headless), on a phone's screen and a desktop's:
//   node tests/web/run.mjs [BUILD_WEB_DIR]
// Everything the tests tap they find on the page's pixels (the Play button by its colour, the odd
// tile by comparing the tiles), never through a hook of the game's.
import {test, describe, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame, waitForFrame, canvasPixels} from './harness.mjs';
import {playButton, colourCount, oddTile, differenceIn, boxOf} from './pixels.mjs';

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

let server;
before(async () => {
  server = await serve(folder);
});
after(() => server?.stop());

for (const [name, screen] of Object.entries(SCREENS)) {
  describe(`on a ${name}'s screen (${screen.width}×${screen.height}, ×${screen.deviceScaleFactor})`, () => {
    let browser;
    let close;
    before(async () => {
      ({browser, close} = await launch());
    });
    after(async () => close?.());

    test('draws the main menu, then a tap on Play shows a board, and tapping the odd tile scores', async () => {
      const {page, errors} = await openGame(browser, server.url, screen);
      const {play} = await mainMenu(page, screen);
      const p = centre(play);
      await tap(page, screen, p.x, p.y);
      const {found, image: before} = await waitForPixels(page, board, 'a board');
      // The canvas fills the viewport at the device's pixel ratio.
      assert.equal(before.width, screen.width * screen.deviceScaleFactor);
      await tap(page, screen, found.odd.x, found.odd.y);
      // A right answer moves on: the board gives way (the next board, or the level's end).
      await waitForPixels(page, (image) => differenceIn(before, image, found.board) > 8 ? true : null,
        'the answer');
      const record = await idbEntry(page, 'gameData');
      assert.ok(record, 'the record was written to IndexedDB');
      assert.deepEqual(errors, []);
      await page.close();
    });
  });
}
