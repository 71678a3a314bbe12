// The page at rest: once nothing changes it stops asking for an animation frame every display
// frame and draws nothing; a tap after the rest is drawn in the next animation frame or the one
// after; the smash glass's idle timer still raises its event when its time is up. Resting is not
// drawing slowly: the canvas keeps its density.
// The page's animation frames (distinct frame times) and the frames in which WebGL drew are
// counted by an init script, so the test needs nothing from the game for them.
// Usage: node tests/web/rest_test.mjs SITE [OUTPUT]
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { serve } from '../../web/serve.mjs';
import { DENSITY, H, W, interstitialClose, launchChromium, siteAndOutput, waitForRecordLine } from './harness.mjs';

const { site } = siteAndOutput('rest_test', 'rest-test-output');

const at = { smashGlassCard: [108, 540], glass: [202, 330] };
const idleSeconds = JSON.parse(readFileSync(new URL('../../assets/data/smash_glass.json', import.meta.url))).idleSeconds;
// A display runs 60 animation frames a second; a page at rest must run well under half of them.
const DISPLAY_HZ = 60;

const { server, url } = await serve(site, 0);
const browser = await launchChromium();
const failures = [];
const step = (name) => console.log(`- ${name}`);

try {
  const context = await browser.newContext({
    viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(() => {
    const rest = window.restProbe = { ticks: 0, drawnTicks: [], touches: [] };
    let lastTime = -1, drewThisTick = false, awaitingAnswer = false;
    const raf = window.requestAnimationFrame.bind(window);
    const tick = (t) => {
      if (t === lastTime) return;
      lastTime = t;
      rest.ticks++;
      drewThisTick = false;
    };
    window.requestAnimationFrame = (f) => raf((t) => {
      tick(t);
      f(t);
    });
    // From a touch until something is drawn every display frame is counted, whether or not the
    // game asks for it: the answer's delay is counted in the display's frames.
    const countUntilAnswered = () => raf((t) => {
      tick(t);
      if (awaitingAnswer) countUntilAnswered();
    });
    // A tick that drew: any draw call, clear or blit of the canvas's WebGL context in it.
    const proto = window.WebGL2RenderingContext && WebGL2RenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'clear', 'blitFramebuffer']) {
      const original = proto && proto[name];
      if (!original) continue;
      proto[name] = function (...args) {
        if (!drewThisTick) {
          drewThisTick = true;
          awaitingAnswer = false;
          rest.drawnTicks.push({ tick: rest.ticks, ms: performance.now() });
        }
        return original.apply(this, args);
      };
    }
    window.addEventListener('touchstart', () => {
      rest.touches.push({ tick: rest.ticks, ms: performance.now() });
      awaitingAnswer = true;
      countUntilAnswered();
    }, { capture: true, passive: true });
  });
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  const probe = () => page.evaluate(() => window.restProbe);
  const count = () => page.evaluate(() => window.toyshelf.notices.length);
  const tap = (point) => page.touchscreen.tap(point[0], point[1]);
  // Waits until no tick has drawn for `quietMs` (at most `timeout`).
  async function untilStill(quietMs = 2000, timeout = 60000) {
    await page.waitForFunction((quiet) => {
      const drawn = window.restProbe.drawnTicks;
      return drawn.length > 0 && performance.now() - drawn[drawn.length - 1].ms > quiet;
    }, quietMs, { timeout, polling: 200 });
  }

  await page.goto(url);
  await page.waitForFunction(() => window.toyshelf && window.toyshelf.firstFrame, null, { timeout: 60000 });
  step('the chooser at rest keeps the screen\'s density');
  await waitForRecordLine(page, (l) => l.kind === 'scene' && l.name === 'MainScene');
  await untilStill();
  // Two seconds of slow frames lower the density; the chooser draws a few frames and rests, and
  // a rest is not a slow frame.
  await page.waitForTimeout(3000);
  assert.equal(await page.evaluate(() => document.getElementById('canvas').width), W * DENSITY,
               'the canvas has a pixel per device pixel across');
  let from = await count();
  await tap(at.smashGlassCard);
  await waitForRecordLine(page, (l) => l.kind === 'scene' && l.name === 'SmashGlass', from);
  await waitForRecordLine(page, (l) => l.kind === 'java' && l.method === 'ShowInterstitialAd', from);
  await page.waitForTimeout(500);
  await tap(interstitialClose);

  step('a toy at rest asks for few animation frames and draws in none');
  await untilStill();
  const before = await probe();
  const started = await page.evaluate(() => performance.now());
  await page.waitForTimeout(4000);
  const after = await probe();
  const seconds = (await page.evaluate(() => performance.now()) - started) / 1000;
  const ticks = after.ticks - before.ticks;
  const drawn = after.drawnTicks.length - before.drawnTicks.length;
  console.log(`  ${ticks} animation frames in ${seconds.toFixed(1)} s at rest, ${drawn} drawn`);
  assert.equal(drawn, 0, 'nothing is drawn at rest');
  assert.ok(ticks < 0.5 * DISPLAY_HZ * seconds, `the page rests between frames (${ticks} animation frames in ${seconds.toFixed(1)} s)`);

  step('a tap after the rest is drawn in the next animation frame or the one after');
  const drawnBefore = after.drawnTicks.length;
  const touchesBefore = after.touches.length;
  from = await count();
  await tap(at.glass);
  await page.waitForFunction((n) => window.restProbe.drawnTicks.length > n, drawnBefore, { timeout: 10000 });
  const tapped = await probe();
  const touch = tapped.touches[touchesBefore];
  const answer = tapped.drawnTicks[drawnBefore];
  assert.ok(touch, 'the tap reached the page');
  console.log(`  drawn ${answer.tick - touch.tick} display frames (${(answer.ms - touch.ms).toFixed(0)} ms) after the touch`);
  assert.ok(answer.tick - touch.tick >= 1 && answer.tick - touch.tick <= 2,
            `the tap is drawn ${answer.tick - touch.tick} animation frames after it`);
  await waitForRecordLine(page, (l) => l.kind === 'sound', from, 10000);

  step(`the idle timer still raises its event ${idleSeconds} s after the last touch`);
  // The shards fall and settle; then the page rests until the idle timer shows the video button.
  await untilStill(1000, 60000);
  const still = await probe();
  await page.waitForFunction((n) => window.restProbe.drawnTicks.length > n, still.drawnTicks.length,
                             { timeout: (idleSeconds + 30) * 1000, polling: 200 });
  const woke = (await probe()).drawnTicks[still.drawnTicks.length];
  const lastTouch = still.touches[still.touches.length - 1];
  const waited = (woke.ms - lastTouch.ms) / 1000;
  console.log(`  the idle timer's drawing came ${waited.toFixed(2)} s after the last touch`);
  // Game time never runs ahead of the page's clock, but the count takes in the whole step of the
  // frame that saw the touch (at most the longest step, 0.1 s); a rest that lost its timer comes
  // far later.
  assert.ok(waited >= idleSeconds - 0.25, `not before its time (${waited.toFixed(2)} s)`);
  assert.ok(waited <= idleSeconds + 10, `when its time is up (${waited.toFixed(2)} s)`);
} catch (e) {
  failures.push(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}

if (failures.length) {
  console.error(`rest_test: ${failures.length} failure(s):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('rest_test: the page rests, answers a tap at once and keeps its idle timer');
