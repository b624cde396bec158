// Playing the page as a person does, for the browser tests and the web benchmark: taps where the
// page's pixels show something (the Play button by its colour, a board by its white ground and its
// odd tile by comparing the tiles), never through a hook of the game's.
import {waitForFrame, canvasPixels} from './harness.mjs';
import {playButton, colourCount, oddTile, differenceIn, counters} from './pixels.mjs';

export const WAIT_MS = 60000;

// Polls the page's pixels until `find` answers something (the game animates its screens in).
export async function waitForPixels(page, find, what, timeout = WAIT_MS) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const image = await canvasPixels(page);
    const found = find(image);
    if (found) return {found, image};
    await new Promise((r) => setTimeout(r, 150));
  }
  throw new Error(`${what} did not show within ${timeout / 1000} s`);
}

// A tap as the screen takes one: a touch on the phone, a click on the desktop. Device pixels in.
export async function tap(page, screen, x, y) {
  const cssX = x / screen.deviceScaleFactor;
  const cssY = y / screen.deviceScaleFactor;
  if (screen.hasTouch) await page.touchscreen.tap(cssX, cssY);
  else await page.mouse.click(cssX, cssY);
}

export const centre = (box) => ({x: box.x + box.width / 2, y: box.y + box.height / 2});

// A board of `columns` × `rows` is up when a white square takes most of the screen's width or height.
export function board(image, columns, rows) {
  const found = oddTile(image, columns, rows);
  const side = Math.min(image.width, image.height);
  const square = Math.abs(found.board.width - found.board.height) < found.board.width * 0.1;
  return square && found.board.width > side * 0.4 && found.contrast > 5 ? found : null;
}

// The main menu, past the how-to-play slideshow of a first start (a tap closes it).
export async function mainMenu(page, screen) {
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

// Waits until the page shows a board of `grid` ([columns, rows]) whose tiles have settled (two
// pictures in a row alike inside it: the tiles' entrance is over and they take taps), and returns
// it with its counters.
export async function boardUp(page, screen, grid, timeout = WAIT_MS) {
  const block = 4 * screen.deviceScaleFactor;
  let previous = null;
  return waitForPixels(page, (image) => {
    const found = board(image, grid[0], grid[1]);
    const settled = found && previous && differenceIn(previous, image, found.board) < 0.5;
    previous = image;
    if (!settled) return null;
    const pillsFound = counters(image, found.board, block);
    return pillsFound && pillsFound.lives ? {...found, counters: pillsFound} : null;
  }, 'a board', timeout);
}

// A tab opened just after another closed may find the record still held (the hold goes a moment
// after the tab) and say so; once the hold is free, a reload plays, as it would for a person.
export async function waitForOwnTab(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zelvoria-first-frame').length > 0 ||
    document.getElementById('message').textContent.includes('already open'), {timeout: WAIT_MS});
  if (await page.evaluate(() => document.getElementById('message').textContent.includes('already open'))) {
    await page.waitForFunction(async () => (await navigator.locks.query()).held.length === 0, {timeout: WAIT_MS});
    await page.reload({waitUntil: 'load'});
  }
}

// One entry of the record as IndexedDB holds it, or null.
export async function idbEntry(page, key) {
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
