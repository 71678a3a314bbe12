// The web build in a real browser: Debian's headless Chromium (WebGL 2 on SwiftShader) opens the
// served page as a phone would, with touch and a high-density screen, and the test checks from
// what the page shows and records that the chooser is drawn, a tap opens a toy, a tap on a
// bubble sounds and vibrates, a video-locked skin unlocks with a rewarded video, the unlock
// is still there after a reload, and two fingers at once pop two bubbles.
// Usage: node tests/web/browser_test.mjs SITE [OUTPUT]   (OUTPUT gets the screenshots)
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';
import { DENSITY, H, U, W, interstitialClose, launchChromium, siteAndOutput, waitForRecordLine } from './harness.mjs';

const { site, output } = siteAndOutput('browser_test', 'browser-test-output');

const at = {
  squeezeBallCard: [112, 218],
  interstitialClose,
  middleBubble: [202, 235],
  nextBubble: [246, 249],
  lockedStarModel: [318, 512],
  starLock: [343, 537],
  videoReward: [W / 2 - 8 * U - 70 * U, H - 0.3 * H - 24 * U],
};

const { server, url } = await serve(site, 0);
const browser = await launchChromium();
const failures = [];
let page;

function step(name) {
  console.log(`- ${name}`);
}

const waitForNotice = (match, from = 0, timeout = 30000) => waitForRecordLine(page, match, from, timeout);
const count = () => page.evaluate(() => window.toyshelf.notices.length);
const tap = (point) => page.touchscreen.tap(point[0], point[1]);
const click = (point) => page.mouse.click(point[0], point[1]);

async function shot(name) {
  const png = await page.screenshot();
  writeFileSync(join(output, `${name}.png`), png);
  return decodePng(png);
}

async function open(reload = false) {
  if (reload) await page.reload();
  else await page.goto(url);
  await page.waitForFunction(() => window.toyshelf && window.toyshelf.started, null, { timeout: 60000 });
  await waitForNotice((l) => l.kind === 'scene' && l.name === 'MainScene');
  // A few frames, so the chooser has its first picture.
  await page.waitForTimeout(1500);
}

async function openSqueezeBall() {
  const from = await count();
  await tap(at.squeezeBallCard);
  await waitForNotice((l) => l.kind === 'scene' && l.name === 'SqueezeBall', from);
  await waitForNotice((l) => l.kind === 'java' && l.method === 'ShowInterstitialAd', from);
  await page.waitForTimeout(500);
  await tap(at.interstitialClose);
  await page.waitForTimeout(500);
}

try {
  const context = await browser.newContext({
    viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true,
  });
  // The vibrations the page asks for, as the phone would get them.
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  page = await context.newPage();
  page.on('console', (m) => {
    // The game's start-up figure, and anything the page reports as an error.
    if (m.type() === 'error' || /first frame presented/.test(m.text())) console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));

  step('the chooser is drawn, crisp at the screen density');
  await open();
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON(), scroll: document.scrollingElement.scrollHeight };
  });
  assert.equal(canvas.width, W * DENSITY, 'the canvas has a pixel per device pixel across');
  assert.equal(canvas.height, H * DENSITY, 'the canvas has a pixel per device pixel down');
  assert.ok(canvas.scroll <= H, 'the page does not scroll');
  let picture = await shot('chooser');
  const [r, g, b] = picture.mean(at.squeezeBallCard[0] * DENSITY, at.squeezeBallCard[1] * DENSITY);
  assert.ok(r > b + 10 && r > g + 10, `the squeeze-ball card is pink (${r}, ${g}, ${b})`);
  const tree = picture.mean(340 * DENSITY, 440 * DENSITY);
  assert.ok(tree[2] > tree[0] + 20, `the Christmas-tree card is blue (${tree})`);

  step('a tap opens a toy');
  await openSqueezeBall();
  picture = await shot('squeeze-ball');
  const bubble = picture.mean(at.middleBubble[0] * DENSITY, at.middleBubble[1] * DENSITY);
  assert.ok(bubble[0] > bubble[2], `the ball is drawn where the chooser was (${bubble})`);
  const lockedLook = picture.mean(at.starLock[0] * DENSITY, at.starLock[1] * DENSITY, 3);

  step('a tap on a bubble plays its sound and asks for a vibration');
  let from = await count();
  await tap(at.middleBubble);
  await waitForNotice((l) => l.kind === 'sound' && l.clip === 'Pop', from);
  await waitForNotice((l) => l.kind === 'vibrate', from);
  const vibrations = await page.evaluate(() => window.vibrations);
  assert.ok(vibrations.length >= 1 && vibrations[vibrations.length - 1] > 0, `navigator.vibrate was asked (${vibrations})`);
  const audio = await page.evaluate(() => window.toyshelf.audioState());
  assert.ok(audio.length >= 1 && audio.every((s) => s === 'running'), `sound runs after the first touch (${audio})`);

  step('a hidden page stands still and goes on when shown again');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  from = await count();
  await tap(at.nextBubble);
  await page.waitForTimeout(1500);
  assert.ok(!(await page.evaluate(() => window.toyshelf.notices)).slice(from).some((l) => l.kind === 'sound'),
            'no sound while the page is hidden');
  await setHidden(false);
  await waitForNotice((l) => l.kind === 'sound' && l.clip === 'Pop', from);

  step('a video-locked skin unlocks with a rewarded video');
  from = await count();
  await tap(at.lockedStarModel);
  await waitForNotice((l) => l.kind === 'java' && l.method === 'ShowVideoAD', from);
  const syncedBefore = await page.evaluate(() => window.toyshelf.synced);
  // The reward button shows once the card's countdown is over; software rendering makes the
  // game's clock slow, so it is pressed until the skin changes.
  const changed = (l) => l.kind === 'analytics' && /切换皮肤-索引:3$/.test(l.event);
  for (let tries = 0; ; tries++) {
    await page.waitForTimeout(1000);
    if (tries === 3) await shot('rewarded-video');
    await tap(at.videoReward);
    try {
      await waitForNotice(changed, from, 1000);
      break;
    } catch (e) {
      if (tries >= 40) throw e;
    }
  }
  // The unlock is saved at once, and copied to IndexedDB.
  await page.waitForFunction((n) => window.toyshelf.synced > n, syncedBefore, { timeout: 10000 });
  await shot('unlocked');

  step('after a reload the unlock is still there');
  await open(true);
  await openSqueezeBall();
  from = await count();
  // A mouse is a pointer too.
  await click(at.lockedStarModel);
  await waitForNotice(changed, from);
  const lines = (await page.evaluate(() => window.toyshelf.notices)).slice(from);
  assert.ok(!lines.some((l) => l.kind === 'java' && l.method === 'ShowVideoAD'), 'no video is asked for the unlocked skin');
  // The browser's folders have no hard links: the id made at the first start is kept all the same.
  const all = await page.evaluate(() => window.toyshelf.notices);
  assert.ok(!all.some((l) => l.kind === 'log' && /^Device id/.test(l.text)), 'the device id is kept');
  await page.waitForTimeout(500);
  picture = await shot('after-reload');
  const unlockedLook = picture.mean(at.starLock[0] * DENSITY, at.starLock[1] * DENSITY, 3);
  const change = Math.hypot(...lockedLook.map((v, k) => v - unlockedLook[k]));
  assert.ok(change > 40, `the star's lock is gone (${lockedLook} then ${unlockedLook})`);

  const errors = (await page.evaluate(() => window.toyshelf.notices)).filter((l) => l.kind === 'log' && l.level === 'error');
  assert.deepEqual(errors, [], 'the game logged no errors');

  step('a lost WebGL context comes back: the chooser draws again and a tap opens a toy');
  {
    await open(true);
    const before = (await shot('before-context-loss')).mean(at.squeezeBallCard[0] * DENSITY, at.squeezeBallCard[1] * DENSITY);
    let from = await count();
    // The extension stands in for the browser dropping the context under memory pressure. It is
    // kept from before the loss: a lost context hands out no extensions.
    const lose = (how) => page.evaluate((how) => {
      if (!window.loseContextForTest) {
        const gl = document.getElementById('canvas').getContext('webgl2');
        window.loseContextForTest = gl && gl.getExtension('WEBGL_lose_context');
      }
      const ext = window.loseContextForTest;
      if (!ext) return false;
      ext[how]();
      return true;
    }, how);
    assert.ok(await lose('loseContext'), 'the page has a WebGL 2 context with WEBGL_lose_context');
    await waitForNotice((l) => l.kind === 'log' && /GL context was lost/.test(l.text), from);
    await page.waitForTimeout(500);
    from = await count();
    assert.ok(await lose('restoreContext'), 'the context can be given back');
    await waitForNotice((l) => l.kind === 'log' && /GL context was replaced/.test(l.text), from);
    await page.waitForTimeout(1000);
    const after = (await shot('after-context-loss')).mean(at.squeezeBallCard[0] * DENSITY, at.squeezeBallCard[1] * DENSITY);
    const shift = Math.hypot(...before.map((v, k) => v - after[k]));
    assert.ok(shift < 6, `the chooser is drawn again as before (${before} then ${after})`);
    await openSqueezeBall();
    const ball = (await shot('squeeze-ball-after-context-loss')).mean(at.middleBubble[0] * DENSITY, at.middleBubble[1] * DENSITY);
    assert.ok(ball[0] > ball[2], `the ball is drawn after the context came back (${ball})`);
    const errors = (await page.evaluate(() => window.toyshelf.notices)).filter((l) => l.kind === 'log' && l.level === 'error');
    assert.deepEqual(errors, [], 'the game logged no errors around the lost context');
  }

  step('a page of another shape shows the game portrait, centred');
  // [page width, height] -> the canvas's CSS size: no wider than 3:5, no narrower than 9:22.
  for (const [w, h, cw, ch] of [[1280, 720, 432, 720], [360, 1000, 360, 880], [480, 800, 480, 800]]) {
    const other = await browser.newPage({ viewport: { width: w, height: h } });
    await other.goto(url);
    await other.waitForFunction(() => window.toyshelf && window.toyshelf.started, null, { timeout: 60000 });
    await other.waitForTimeout(500);
    const box = await other.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    await other.close();
    assert.deepEqual([box.width, box.height, box.x, box.y], [cw, ch, (w - cw) / 2, (h - ch) / 2], `the canvas in a ${w}x${h} page`);
  }
  step('two fingers at once on the squeeze ball pop two bubbles');
  {
    // A page of its own, fresh storage, the toy entered as above; both touch points go down in
    // one touch event, as a hand on a phone's screen does.
    const hand = await browser.newContext({
      viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true,
    });
    const p = await hand.newPage();
    p.on('pageerror', (e) => failures.push(`page error (two fingers): ${e.message}`));
    const notices = () => p.evaluate(() => window.toyshelf.notices);
    const until = async (match, from, timeout = 30000) => {
      for (const start = Date.now(); ; await p.waitForTimeout(100)) {
        const hit = (await notices()).slice(from).filter(match);
        if (hit.length) return hit;
        if (Date.now() - start > timeout) throw new Error(`two fingers: no record line came in ${timeout} ms`);
      }
    };
    await p.goto(url);
    await p.waitForFunction(() => window.toyshelf && window.toyshelf.started, null, { timeout: 60000 });
    await until((l) => l.kind === 'scene' && l.name === 'MainScene', 0);
    await p.waitForTimeout(1500);
    let mark = (await notices()).length;
    await p.touchscreen.tap(...at.squeezeBallCard);
    await until((l) => l.kind === 'java' && l.method === 'ShowInterstitialAd', mark);
    await p.waitForTimeout(500);
    await p.touchscreen.tap(...at.interstitialClose);
    await p.waitForTimeout(500);

    const cdp = await hand.newCDPSession(p);
    mark = (await notices()).length;
    const points = [at.middleBubble, at.nextBubble].map(([x, y], id) => ({ x, y, id, radiusX: 2, radiusY: 2 }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until((l) => l.kind === 'sound' && l.clip === 'Pop', mark);
    await p.waitForTimeout(1500);
    const pops = (await notices()).slice(mark).filter((l) => l.kind === 'sound' && l.clip === 'Pop');
    assert.equal(pops.length, 2, `one pop under each finger (${pops.length})`);
    await p.screenshot({ path: join(output, 'two-fingers.png') });
    await hand.close();
  }

  assert.deepEqual(failures, [], 'the page raised no errors');
  console.log('browser test passed');
} catch (e) {
  if (page) await shot('failure').catch(() => {});
  console.error(`browser test failed: ${e.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
