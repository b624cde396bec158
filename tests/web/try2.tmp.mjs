import {SCREENS, serve, launch, openGame, canvasPixels} from './harness.mjs';
import {playButton, oddTile} from './pixels.mjs';
const server = await serve('/work/wt-web/build-web');
const {browser, close} = await launch();
const screen = SCREENS.desktop;
const {page, errors} = await openGame(browser, server.url, screen);
for (let i = 0; i < 50; i++) {
  const img = await canvasPixels(page); const p = playButton(img);
  if (p && p.width > img.width * 0.1) { console.log('play', p); await page.mouse.click(p.x + p.width/2, p.y + p.height/2); break; }
  await page.mouse.click(screen.width/2, 50); await new Promise(r => setTimeout(r, 300));
}
await new Promise(r => setTimeout(r, 3000));
await page.screenshot({path: '/tmp/web-desk-board.png'});
const img = await canvasPixels(page); console.log(oddTile(img, 2, 2));
console.log(errors);
await close(); server.stop();
