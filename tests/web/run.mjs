// The web build in a real browser (Debian's Chromium, headless), on a phone's screen and a desktop's:
//   node tests/web/run.mjs [BUILD_WEB_DIR]
// Everything the tests tap they find on the page's pixels (the Play button by its colour, the odd
// tile by comparing the tiles), never through a hook of the game's.
import {test, describe, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {SCREENS, root, serve, launch, openGame, waitForFrame} from './harness.mjs';
import {playButton, differenceIn, boardBox, boxOf} from './pixels.mjs';
import {WAIT_MS, waitForPixels, tap, centre, board as boardOf, mainMenu, boardUp as boardOfGridUp, waitForOwnTab,
  idbEntry} from './play.mjs';

const folder = resolve(process.argv[2] || join(root, 'build-web'));
const levels = JSON.parse(readFileSync(join(root, 'content/levels.json'), 'utf8')).levels;
const firstGrid = levels[0].boards[0].grid.split('x').map(Number);
const board = (image) => boardOf(image, firstGrid[0], firstGrid[1]);
const boardUp = (page, screen, timeout) => boardOfGridUp(page, screen, firstGrid, timeout);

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
      // The level pictures were fetched for the level, none of them for the first menu frame.
      const pictures = await game.page.evaluate(() => {
        const frame = performance.getEntriesByName('zelvoria-first-frame')[0].startTime;
        const fetched = performance.getEntriesByType('resource').filter((e) => e.name.includes('/resources/levels/'));
        return {beforeFirstFrame: fetched.filter((e) => e.startTime <= frame).map((e) => e.name),
          names: fetched.map((e) => new URL(e.name).pathname)};
      });
      assert.deepEqual(pictures.beforeFirstFrame, []);
      const first = levels[0].boards[0];
      for (const side of ['same', 'odd']) {
        assert.ok(pictures.names.includes(`/resources/${first[side].picture}`),
          `the first board's ${side} picture was fetched: ${pictures.names.join(' ')}`);
      }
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

    test('after one visit the game starts and plays a level with the network gone', async () => {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.close();
      const offline = await browser.newPage();
      await offline.setViewport(screen);
      await offline.setOfflineMode(true);
      await offline.goto(server.url, {waitUntil: 'load'});
      await waitForOwnTab(offline);
      await waitForFrame(offline);
      const {play} = await mainMenu(offline, screen);
      // A level's pictures come from the offline copy too.
      const p = centre(play);
      await tap(offline, screen, p.x, p.y);
      await boardUp(offline, screen);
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

    test('a damaged level picture is refused as it arrives, in the words of the desktop\'s start-up', async () => {
      const context = await browser.createBrowserContext();
      const damaged = await context.newPage();
      await damaged.setViewport(screen);
      // The first board's odd picture cut short on its way, as a bad copy on a server would be.
      const picture = levels[0].boards[0].odd.picture;
      const bytes = readFileSync(join(folder, 'resources', picture));
      await damaged.setBypassServiceWorker(true);
      await damaged.setRequestInterception(true);
      damaged.on('request', (request) => {
        if (new URL(request.url()).pathname === `/resources/${picture}`) {
          request.respond({status: 200, contentType: 'image/png', body: bytes.subarray(0, bytes.length - 20)});
        } else {
          request.continue();
        }
      });
      const errors = [];
      const refused = new Promise((resolve, reject) => {
        damaged.on('console', (message) => {
          if (message.type() !== 'error') return;
          errors.push(message.text());
          if (message.text().includes(picture)) resolve(message.text());
        });
        setTimeout(() => reject(new Error(`no error line named ${picture}: ${errors.join(' | ')}`)), WAIT_MS).unref();
      });
      await damaged.goto(server.url, {waitUntil: 'load'});
      const {play} = await mainMenu(damaged, screen);
      const p = centre(play);
      await tap(damaged, screen, p.x, p.y);
      const line = await refused;
      assert.ok(line.startsWith(`E|The picture ${picture} is not a readable picture (Could not load PNG '`), line);
      assert.deepEqual(errors, [line]);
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
