// Two tabs of one browser profile on one saved store, in Debian's headless Chromium: tab A
// unlocks the star pop-it by video and tab B, whose picker was built before, shows it unlocked
// once it builds the picker again; then tab A's next save goes unannounced and tab B, not knowing
// of it, saves a colour tap over it. After a reload of each both tabs hold every change.
// Usage: node tests/web/tabs_test.mjs SITE [OUTPUT]   (OUTPUT gets the screenshots)
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';
import { DENSITY, H, U, W, interstitialClose, launchChromium, siteAndOutput, waitForRecordLine } from './harness.mjs';

const { site, output } = siteAndOutput('tabs_test', 'tabs-test-output');

const at = {
  squeezeBallCard: [112, 218],
  interstitialClose,
  // The close button of the full-screen ad, in its top right corner.
  fullAdClose: [W - 31, 31],
  lockedStarModel: [318, 512],
  videoReward: [W / 2 - 8 * U - 70 * U, H - 0.3 * H - 24 * U],
  // Colours that cost taps: yellow one, purple three; each shows a count badge until paid.
  yellowColour: [224, 605],
  yellowBadge: [211, 626],
  purpleColour: [311, 605],
};

const { server, url } = await serve(site, 0);
const browser = await launchChromium();
const failures = [];

function step(name) {
  console.log(`- ${name}`);
}

const starChosen = (l) => l.kind === 'analytics' && /切换皮肤-索引:3$/.test(l.event);

async function tab(context, name) {
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push(`${name}: page error: ${e.message}`));
  const notices = () => page.evaluate(() => window.toyshelf.notices);
  const t = {
    page,
    count: async () => (await notices()).length,
    synced: () => page.evaluate(() => window.toyshelf.synced | 0),
    waitFor: (match, from = 0, timeout = 30000) => waitForRecordLine(page, match, from, timeout, name),
    tap: (point) => page.touchscreen.tap(point[0], point[1]),
    async shot(what) {
      const png = await page.screenshot();
      writeFileSync(join(output, `tabs-${name}-${what}.png`), png);
      return decodePng(png);
    },
    async open(reload = false) {
      if (reload) await page.reload();
      else await page.goto(url);
      await page.waitForFunction(() => window.toyshelf && window.toyshelf.started, null, { timeout: 60000 });
      await t.waitFor((l) => l.kind === 'scene' && l.name === 'MainScene');
      await page.waitForTimeout(1000);
    },
    async openSqueezeBall() {
      const from = await t.count();
      await t.tap(at.squeezeBallCard);
      await t.waitFor((l) => l.kind === 'scene' && l.name === 'SqueezeBall', from);
      await t.waitFor((l) => l.kind === 'java' && l.method === 'ShowInterstitialAd', from);
      await page.waitForTimeout(500);
      await t.tap(at.interstitialClose);
      await page.waitForTimeout(500);
    },
    // Back to the chooser the way a toy's return button goes, past its full-screen ad.
    async leaveToy() {
      const from = await t.count();
      await page.keyboard.press('Escape');
      await t.waitFor((l) => l.kind === 'java' && l.method === 'ShowFullInterstitialAd', from);
      await page.waitForTimeout(500);
      await t.tap(at.fullAdClose);
      // The chooser slides in over the toy: its cards take taps once it is in place.
      await page.waitForTimeout(2000);
    },
    async unlockStarByVideo() {
      const from = await t.count();
      const before = await t.synced();
      await t.tap(at.lockedStarModel);
      await t.waitFor((l) => l.kind === 'java' && l.method === 'ShowVideoAD', from);
      // The reward button shows once the card's countdown is over, which software rendering slows.
      for (let tries = 0; ; tries++) {
        await page.waitForTimeout(1000);
        await t.tap(at.videoReward);
        try {
          await t.waitFor(starChosen, from, 1000);
          break;
        } catch (e) {
          if (tries >= 40) throw e;
        }
      }
      await page.waitForFunction((n) => window.toyshelf.synced > n, before, { timeout: 10000 });
    },
    async starIsUnlocked(why) {
      const from = await t.count();
      await t.tap(at.lockedStarModel);
      await t.waitFor(starChosen, from);
      const lines = (await notices()).slice(from);
      assert.ok(!lines.some((l) => l.kind === 'java' && l.method === 'ShowVideoAD'), `${name} ${why}: no video is asked for the star`);
    },
    async yellowBadgeShown(what) {
      const [r, g, b] = (await t.shot(what)).mean(at.yellowBadge[0] * DENSITY, at.yellowBadge[1] * DENSITY, 1);
      return r + g + b < 450;
    },
    async tapAndSave(point) {
      const before = await t.synced();
      await t.tap(point);
      await page.waitForFunction((n) => window.toyshelf.synced > n, before, { timeout: 10000 });
    },
  };
  return t;
}

try {
  const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: DENSITY,
                                             hasTouch: true, isMobile: true });
  const a = await tab(context, 'A');
  const b = await tab(context, 'B');
  await a.open();
  await b.open();
  await a.openSqueezeBall();
  await b.openSqueezeBall();
  assert.ok(await a.yellowBadgeShown('start'), 'the yellow colour starts with its count badge');

  step('tab A unlocks the star by video; tab B takes it up at once');
  const takenBefore = await b.page.evaluate(() => window.toyshelf.takenUp | 0);
  await a.unlockStarByVideo();
  await b.page.waitForFunction((n) => (window.toyshelf.takenUp | 0) > n, takenBefore, { timeout: 30000 });
  await b.leaveToy();
  await b.openSqueezeBall();
  await b.starIsUnlocked('with the picker built again');

  step('tab A pays the yellow colour unannounced; tab B, not knowing of it, pays a purple tap');
  await a.page.evaluate(() => { BroadcastChannel.prototype.postMessage = function () {}; });
  await a.tapAndSave(at.yellowColour);
  await b.tapAndSave(at.purpleColour);

  step('after a reload of each tab both tabs keep the star and the paid yellow colour');
  for (const [name, t] of [['A', a], ['B', b]]) {
    await t.open(true);
    await t.openSqueezeBall();
    assert.ok(!(await t.yellowBadgeShown('after-reload')), `${name}: the yellow colour is paid after the reload`);
    await t.starIsUnlocked('after the reload');
  }
  for (const [name, t] of [['A', a], ['B', b]]) {
    const errors = (await t.page.evaluate(() => window.toyshelf.notices)).filter((l) => l.kind === 'log' && l.level === 'error');
    assert.deepEqual(errors, [], `${name}: the game logged no errors`);
  }
} catch (e) {
  failures.push(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('tabs test passed');
