// The web build in headless chromium on a phone-sized touch screen: the page served from
// 127.0.0.1, driven by taps, drags and keys as a player would, and read through the page's
// hooks (an object's screen point, a stored value) and screenshots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { decodePng, regionStats } from './png.mjs';

const PAGE_DIR = process.env.PLACER_WEB_PAGE || 'build/web/app';
const SOURCE_DIR = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const HOSTED = 'placer.example';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

function chromiumPath() {
  if (process.env.PLACER_CHROMIUM) return process.env.PLACER_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let server, browser, base, profile;
before(async () => {
  server = await serve(PAGE_DIR);
  base = `http://127.0.0.1:${server.address().port}/placer.html`;
  profile = mkdtempSync(join(tmpdir(), 'placer-web-'));
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Chromium refuses its sandbox to root only.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      // The same server under a name that is not loopback, as a hosted page is.
      `--host-resolver-rules=MAP ${HOSTED} 127.0.0.1`],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Opens the page in a fresh phone and waits for the game's frames to run.
async function openGame(context, query = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(base + query);
  await page.waitForFunction(() => window.Module && Module.placerFrames > 10, null, { timeout: 60000 })
    .catch((e) => { throw new Error(`the game never ran: ${problems.join('; ') || e.message}`); });
  return page;
}

// The screen point of an object (input script's @PATH) in page pixels, or null.
async function pointOf(page, path) {
  const answer = await page.evaluate((p) => Module.placerPoint(p), path);
  if (!answer) return null;
  const [x, y] = answer.split(' ').map(Number);
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + x * box.width / (await canvasSize(page)).w, y: box.y + box.height - y * box.height / (await canvasSize(page)).h };
}
async function canvasSize(page) {
  return page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
}
async function waitFrames(page, n) {
  const start = await page.evaluate(() => Module.placerFrames);
  await page.waitForFunction((s) => Module.placerFrames >= s, start + n, { timeout: 30000 });
}
async function storedInt(page, key) {
  return page.evaluate((k) => Module.placerStoredInt(k, -1), key);
}

// A finger on the touch screen, through the browser's own touch events.
async function touch(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  return {
    down: (p) => send('touchStart', p),
    move: (p) => send('touchMove', p),
    up: () => send('touchEnd'),
  };
}

// The fields of a component of one of location 0's stations, as the game reads them.
function stationFields(name, type) {
  const scene = JSON.parse(readFileSync(join(SOURCE_DIR, 'assets/scenes/Location0.json'), 'utf8')
    .replace(/^\s*\/\/.*$/gm, ''));
  const stations = scene.objects.find((o) => o.name === 'Stations');
  const station = stations?.children?.find((o) => o.name === name);
  const component = station?.components?.find((c) => c.type === type);
  assert.ok(component, `Location0.json has a station ${name} with a ${type}`);
  return component.fields;
}

// Steers the floating joystick from the player towards an object until the player stands on it,
// as a player's thumb does: the push follows the object's screen point as the camera moves.
async function walkTo(page, path, timeout = 20000) {
  const finger = await touch(page);
  const start = await pointOf(page, 'Player');
  assert.ok(start, 'the player is on screen');
  await finger.down(start);
  const end = Date.now() + timeout;
  try {
    for (;;) {
      const [player, target] = [await pointOf(page, 'Player'), await pointOf(page, path)];
      assert.ok(player && target, `the player and ${path} are on screen`);
      const dx = target.x - player.x, dy = target.y - player.y, d = Math.hypot(dx, dy);
      if (d < 12) return;
      assert.ok(Date.now() < end, `the player reached ${path} (still ${d.toFixed(0)} pixels away)`);
      const push = Math.min(60, 20 + d);
      await finger.move({ x: start.x + push * dx / d, y: start.y + push * dy / d });
      await waitFrames(page, 2);
    }
  } finally {
    await finger.up();
  }
}

// A stored value once it meets `ok` and has not changed for a second (a payment's pieces fly one
// by one): the value then.
async function settled(page, key, ok, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let last = await storedInt(page, key), since = Date.now();
  for (;;) {
    await page.waitForTimeout(100);
    const now = await storedInt(page, key);
    if (now !== last) [last, since] = [now, Date.now()];
    else if (ok(now) && Date.now() - since >= 1000) return now;
    assert.ok(Date.now() < end, `${what} (${key} is ${now})`);
  }
}

// The stored values of `keys`, by key.
async function storedInts(page, keys) {
  return Object.fromEntries(await Promise.all(keys.map(async (k) => [k, await storedInt(page, k)])));
}

// The stored values of `keys` once they have stayed the same over IndexedDB writes after the frames
// that committed them.
async function writtenStore(page, keys, timeout = 20000) {
  const read = () => storedInts(page, keys);
  const end = Date.now() + timeout;
  for (;;) {
    const before = await read();
    const writes = await page.evaluate(() => Module.placerWrites || 0);
    await page.waitForFunction((w) => Module.placerWrites > w + 2, writes, { timeout: 15000 });
    const after = await read();
    if (JSON.stringify(before) === JSON.stringify(after)) return after;
    assert.ok(Date.now() < end, `the store settles (${JSON.stringify(after)})`);
  }
}

async function tapPlay(page) {
  const play = await pointOf(page, 'MainMenu/Body/Play');
  assert.ok(play, 'the main menu shows its play button');
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => !Module.placerPoint('MainMenu/Body/Play'),
    null, { timeout: 15000 });
}

describe('the game in a browser', () => {
  test('the main menu renders: a lit play button on a drawn scene', async () => {
    const context = await browser.newContext(PHONE);
    const page = await openGame(context);
    await waitFrames(page, 30);
    const play = await pointOf(page, 'MainMenu/Body/Play');
    assert.ok(play, 'the play button is on screen');
    const shot = decodePng(await page.screenshot());
    const whole = regionStats(shot, 0, 0, shot.width, shot.height);
    assert.ok(whole.colours > 200, `the screen is drawn, not blank (${whole.colours} colours)`);
    assert.ok(Math.max(...whole.mean) > 30, `the screen is not black (mean ${whole.mean})`);
    const button = regionStats(shot, Math.round(play.x) - 20, Math.round(play.y) - 8, 40, 16);
    const top = regionStats(shot, 0, 0, shot.width, 40);
    const apart = button.mean.reduce((d, v, k) => d + Math.abs(v - top.mean[k]), 0);
    assert.ok(apart > 40, `the play button stands out from the top of the screen (${button.mean} vs ${top.mean})`);
    await context.close();
  });

  test('a tap on play enters the game, and a joystick drag walks the player', async () => {
    const context = await browser.newContext(PHONE);
    const page = await openGame(context);
    await tapPlay(page);
    await waitFrames(page, 30);
    // The player against the scenery: the cameras follow the player, its start point stays put.
    const relative = async () => {
      const [p, s] = [await pointOf(page, 'Player'), await pointOf(page, 'Location0/PlayerStart')];
      assert.ok(p && s, 'the player and its start point are on screen');
      return { x: p.x - s.x, y: p.y - s.y };
    };
    const before = await relative();
    const finger = await touch(page);
    const start = { x: 195, y: 700 };
    await finger.down(start);
    for (let i = 1; i <= 6; ++i) {
      await finger.move({ x: start.x + 10 * i, y: start.y - 12 * i });
      await waitFrames(page, 2);
    }
    await waitFrames(page, 60);
    await finger.up();
    await waitFrames(page, 10);
    const afterDrag = await relative();
    const moved = Math.hypot(afterDrag.x - before.x, afterDrag.y - before.y);
    assert.ok(moved > 20, `the player walked (${moved.toFixed(1)} pixels against the scenery)`);
    await context.close();
  });

  test('the gold chain: walk through the river to the sieve, and a sieve drag washes the load', async () => {
    const context = await browser.newContext(PHONE);
    const page = await openGame(context);
    await tapPlay(page);
    // As the native gold-chain run (a frame's game time is the real time it took): right into the
    // river, downstream with the current while the plate fills, then left into the sieving station.
    const keys = page.keyboard;
    await keys.down('d');
    await page.waitForTimeout(1400);
    await keys.down('s');
    await page.waitForTimeout(50);
    await keys.up('d');
    await page.waitForTimeout(3100);
    await keys.down('a');
    await page.waitForTimeout(50);
    await keys.up('s');
    await page.waitForTimeout(2050);
    await keys.up('a');
    await page.waitForFunction(() => !!Module.placerPoint('Location0/SievingStation/Sieve'), null, { timeout: 5000 })
      .catch(() => assert.fail('the sieving mini-game shows its sieve'));
    const finger = await touch(page);
    const sieve = await pointOf(page, 'Location0/SievingStation/Sieve');
    await finger.down(sieve);
    for (let i = 0; i < 20; ++i) {
      await finger.move({ x: sieve.x + (i % 2 ? -60 : 60), y: sieve.y });
      await waitFrames(page, 6);
    }
    await finger.up();
    await page.waitForFunction(
      () => !!Module.placerPoint('InGame/Body/SievingPanel/Collect'),
      null, { timeout: 20000 });
    await context.close();
  });

  test('money earned and paid in play outlives a reload of the page', async () => {
    // Nuggets in hand (what a few trips to the craft zone bring): the convert zone turns them into
    // money, the unlock spot left of the start takes it, and a reload keeps both.
    const convert = stationFields('ConvertNuggetToMoney', 'ConvertZone');
    const spot = stationFields('UnlockAutomat', 'UnlockScript');
    const price = spot._unlockData._unlockPrice;
    const nuggets = 2 * convert._valueRequired;
    const context = await browser.newContext(PHONE);
    let page = await openGame(context, `?pref=PlayerNuggets=int:${nuggets}`);
    await tapPlay(page);
    assert.equal(await storedInt(page, 'PlayerMoney'), 0, 'no money to begin with');

    await walkTo(page, 'Stations/ConvertNuggetToMoney');
    const earned = await settled(page, 'PlayerMoney', (m) => m > 0, 'the convert zone pays for the nuggets');
    // Fewer in hand than were preset: the walk past the craft zone may have picked up more.
    assert.ok(await storedInt(page, 'PlayerNuggets') < nuggets, 'the zone took the nuggets');

    await walkTo(page, 'Stations/UnlockAutomat');
    const left = await settled(page, 'PlayerMoney', (m) => m < earned, 'the unlock spot takes the money');
    const paid = earned - left;
    assert.ok(paid < price, `the spot is paid in part (${paid} of ${price}), so its progress is stored`);
    const owed = await storedInt(page, 'UnlockAutomat_price');
    assert.equal(owed, price - paid, 'the spot owes what was not paid');

    // What the store holds once IndexedDB has it (a loose piece may still fly to the player).
    const keys = ['PlayerMoney', 'UnlockAutomat_price', 'PlayerNuggets'];
    const kept = await writtenStore(page, keys);
    assert.deepEqual([kept.PlayerMoney, kept.UnlockAutomat_price], [left, owed]);
    await page.close();
    page = await openGame(context);
    const reloaded = await storedInts(page, keys);
    assert.deepEqual(reloaded, kept, 'the money, the paid part and the nuggets in hand are still there');
    await context.close();
  });

  test("a link's ?pref= presets the store on this machine's own server only, never on a hosted page", async () => {
    const port = server.address().port;
    const cases = [
      [`http://127.0.0.1:${port}`, true],
      [`http://localhost:${port}`, true],
      [`http://${HOSTED}:${port}`, false],
    ];
    for (const [origin, presets] of cases) {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      await page.goto(`${origin}/placer.html?pref=PlayerMoney=int:777`);
      await page.waitForFunction(() => window.Module && Module.placerFrames > 10, null, { timeout: 60000 });
      const money = await storedInt(page, 'PlayerMoney');
      assert.equal(money === 777, presets, `${origin}: PlayerMoney is ${money}`);
      await context.close();
    }
  });

  test('without WebGL 2 the page says so instead of showing a blank canvas', async () => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(base);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await message.textContent(), /WebGL 2/);
    assert.equal(await page.locator('#canvas').isVisible(), false);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not downloaded');
    await context.close();
  });
});
