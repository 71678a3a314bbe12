// The web build as an app on a phone, in Debian's headless Chromium: installable (no
// installability errors), started and played with the network off after one visit, a second
// build taking over whole on the next load, the loading screen counting every byte, the browser's
// back and Escape doing what a toy's return button does, and the notice when progress cannot be
// saved (no IndexedDB, IndexedDB failing to open, site data blocked, and a copy to IndexedDB
// failing while the game's own write works).
// Usage: node tests/web/app_test.mjs SITE [OUTPUT]   (OUTPUT gets screenshots and a work folder)
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync, appendFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { testServer } from './test_server.mjs';
import { gameFiles, stampSite } from '../../web/stamp_site.mjs';
import { decodePng } from './png.mjs';
import { DENSITY, H, W, chromium, chromiumArgs, chromiumPath, interstitialClose, launchChromium, siteAndOutput, waitForRecordLine } from './harness.mjs';

const { site, output } = siteAndOutput('app_test', 'app-test-output');

const at = {
  squeezeBallCard: [112, 230],
  interstitialClose,
  middleBubble: [202, 245],
  // The middle of the notice strip at the top.
  notice: [W / 2, 6],
};
const phone = { viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true };

// The site is served from a folder of its own, so a second build can replace the first.
const live = resolve(output, 'live');
rmSync(live, { recursive: true, force: true });
cpSync(site, live, { recursive: true });
const server = await testServer(live);
const { url } = server;
const browser = await launchChromium();
const failures = [];
const figures = {};

const started = Date.now();
function step(name) {
  console.log(`- ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

// A page with the helpers the checks share.
async function phonePage(context) {
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') console.log(`  page: ${m.text()}`);
  });
  const notices = () => page.evaluate(() => window.toyshelf.notices);
  const helpers = {
    page,
    count: async () => (await notices()).length,
    waitFor: (match, from = 0, timeout = 30000) => waitForRecordLine(page, match, from, timeout),
    async open(how = 'goto') {
      if (how === 'reload') await page.reload();
      else await page.goto(url);
      await page.waitForFunction(() => window.toyshelf && window.toyshelf.firstFrame, null, { timeout: 60000 });
      await helpers.waitFor((l) => l.kind === 'scene' && l.name === 'MainScene');
      await page.waitForTimeout(1000);
    },
    async shot(name) {
      const png = await page.screenshot();
      writeFileSync(join(output, `app-${name}.png`), png);
      return decodePng(png);
    },
    async openSqueezeBall() {
      const from = await helpers.count();
      await page.touchscreen.tap(...at.squeezeBallCard);
      await helpers.waitFor((l) => l.kind === 'scene' && l.name === 'SqueezeBall', from);
      await helpers.waitFor((l) => l.kind === 'java' && l.method === 'ShowInterstitialAd', from);
      await page.waitForTimeout(500);
      await page.touchscreen.tap(...at.interstitialClose);
      await page.waitForTimeout(500);
    },
    // A toy plays: a bubble pressed sounds.
    async popBubble() {
      const from = await helpers.count();
      await page.touchscreen.tap(...at.middleBubble);
      await helpers.waitFor((l) => l.kind === 'sound' && l.clip === 'Pop', from);
    },
    // The chooser's squeeze-ball card is pink where it is drawn.
    async chooserDrawn(name) {
      const picture = await helpers.shot(name);
      const [r, g, b] = picture.mean(at.squeezeBallCard[0] * DENSITY, at.squeezeBallCard[1] * DENSITY);
      assert.ok(r > b + 10 && r > g + 10, `${name}: the squeeze-ball card is drawn (${r}, ${g}, ${b})`);
      return picture;
    },
    async noticeShown(name) {
      const picture = await helpers.shot(name);
      const [r, g, b] = picture.mean(at.notice[0] * DENSITY, at.notice[1] * DENSITY, 2);
      return r > g + 60 && r > b + 60;
    },
  };
  return helpers;
}

// A browser profile of its own (installability is never granted to an incognito context), with
// Chromium preferences written in before it starts.
const contexts = [];
async function profileContext(name, preferences = {}) {
  const dir = resolve(output, `profile-${name}`);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, 'Default'), { recursive: true });
  writeFileSync(join(dir, 'Default', 'Preferences'), JSON.stringify(preferences));
  const context = await chromium.launchPersistentContext(dir, {
    ...phone, executablePath: chromiumPath, headless: true, args: chromiumArgs });
  contexts.push(context);
  return context;
}

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

try {
  step('the loading screen counts every byte and says one thing until the first frame');
  const context = await profileContext('first');
  await context.addInitScript(() => {
    window.statusTexts = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      window.statusTexts.push(status.textContent);
      new MutationObserver(() => window.statusTexts.push(status.textContent))
        .observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  let app = await phonePage(context);
  await app.open();
  const loading = await app.page.evaluate(() => ({
    loaded: window.toyshelf.loaded, texts: window.statusTexts,
    hidden: getComputedStyle(document.getElementById('loading')).display === 'none',
  }));
  const bytes = gameFiles.reduce((sum, f) => sum + readFileSync(join(site, f)).length, 0);
  assert.equal(loading.loaded.total, bytes, 'the bar counts the js, the wasm and the data');
  assert.equal(loading.loaded.received, bytes, 'every byte arrived');
  assert.ok(loading.hidden, 'the loading screen is gone with the first frame');
  for (const text of loading.texts)
    assert.match(text, /^(Loading…( \d+%)?|Starting…)$/, 'only the page\'s own status text shows');
  await app.chooserDrawn('online');
  figures.firstFrameOnlineMs = Math.round(await app.page.evaluate(() => window.toyshelf.firstFrameMs));
  assert.ok(!(await app.noticeShown('saving')), 'no notice while progress is saved');

  step('Chromium finds the page installable');
  const version = await app.page.evaluate(() => window.toyshelf.worker);
  assert.equal(version, await app.page.evaluate(() => window.toyshelf.build.version), 'the offline worker is ready');
  const cdp = await context.newCDPSession(app.page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  figures.installabilityErrors = installabilityErrors;
  assert.deepEqual(installabilityErrors, [], 'no installability errors');

  step('the browser\'s back and Escape do what a toy\'s return button does; the page stays');
  await app.page.evaluate(() => { window.samePage = true; });
  await app.openSqueezeBall();
  const pageUrl = app.page.url();
  for (const [how, press] of [['back', () => app.page.goBack()], ['Escape', () => app.page.keyboard.press('Escape')]]) {
    const from = await app.count();
    await press();
    await app.waitFor((l) => l.kind === 'sound' && l.clip === 'Bubble', from);
    await app.waitFor((l) => l.kind === 'java' && l.method === 'ShowFullInterstitialAd', from);
    await app.page.waitForTimeout(500);
    assert.equal(app.page.url(), pageUrl, `${how}: the page's address stays`);
    assert.ok(await app.page.evaluate(() => window.samePage === true), `${how}: the page was not left`);
    // The chooser is open over the toy now; a second press keeps the player there, quietly.
    await app.page.touchscreen.tap(...at.interstitialClose);
    await app.page.waitForTimeout(300);
    const again = await app.count();
    await press();
    await app.page.waitForTimeout(800);
    const after = (await app.page.evaluate(() => window.toyshelf.notices)).slice(again);
    assert.ok(!after.some((l) => l.kind === 'sound' || l.kind === 'scene'), `${how} on the chooser does nothing`);
    assert.ok(await app.page.evaluate(() => window.samePage === true), `${how} on the chooser keeps the page`);
    if (how === 'back') {
      await app.open('reload');
      await app.page.evaluate(() => { window.samePage = true; });
      await app.openSqueezeBall();
    }
  }

  step('with the network off, a reload starts the game from the offline copy and a toy plays');
  await context.setOffline(true);
  await app.open('reload');
  figures.firstFrameOfflineMs = Math.round(await app.page.evaluate(() => window.toyshelf.firstFrameMs));
  // Where the time goes: the page, the game's files read and compiled, the runtime up, the frame.
  figures.offline = await app.page.evaluate(() => [performance.getEntriesByType('navigation')[0].responseEnd,
    window.toyshelf.fetchedMs, window.toyshelf.startedMs, window.toyshelf.firstFrameMs].map(Math.round));
  await app.chooserDrawn('offline');
  await app.openSqueezeBall();
  await app.popBubble();
  await context.setOffline(false);
  await context.close();

  step('a second build served after the first takes over whole on the next load');
  const second = resolve(output, 'second-build');
  rmSync(second, { recursive: true, force: true });
  cpSync(site, second, { recursive: true });
  appendFileSync(join(second, 'toyshelf.js'), '\n// the second build\n');
  const build2 = stampSite(second);
  assert.notEqual(build2.version, version, 'the second build has a version of its own');
  const context2 = await profileContext('second');
  app = await phonePage(context2);
  await app.open();
  assert.equal(await app.page.evaluate(() => window.toyshelf.worker), version);
  cpSync(second, live, { recursive: true });
  // The start does not wait for the server: the offline copy plays while the new build is fetched.
  await app.open('reload');
  assert.equal(await app.page.evaluate(() => window.toyshelf.build.version), version, 'the offline copy starts');
  // The new worker caches the new build whole, then drops the old one; slowly while the page draws
  // multisampled in software (SwiftShader), so the bound is generous: the loop ends when it is done.
  for (const until = Date.now() + 120000; Date.now() < until; await app.page.waitForTimeout(250)) {
    const names = await app.page.evaluate(() => caches.keys());
    if (names.length === 1 && names[0] === 'toyshelf-' + build2.version) break;
  }
  await app.open('reload');
  assert.equal(await app.page.evaluate(() => window.toyshelf.build.version), build2.version, 'the next start runs the new build');
  const cached = await app.page.evaluate(async (v) => {
    const names = await caches.keys();
    const cache = await caches.open('toyshelf-' + v);
    const out = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = await crypto.subtle.digest('SHA-256', body);
      out[new URL(request.url).pathname.split('/').pop() || 'index.html'] =
        [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
    }
    return { names, files: out };
  }, build2.version);
  assert.deepEqual(cached.names, ['toyshelf-' + build2.version], 'only the second build is kept');
  for (const name of [...gameFiles, 'index.html', 'sw.js'].filter((n) => n !== 'sw.js'))
    assert.equal(cached.files[name], sha(readFileSync(join(second, name))), `the cached ${name} is the second build's`);
  await context2.setOffline(true);
  await app.open('reload');
  assert.equal(await app.page.evaluate(() => window.toyshelf.build.version), build2.version, 'offline: the second build');
  await app.chooserDrawn('second-build-offline');
  await context2.close();
  cpSync(site, live, { recursive: true });

  step('progress that cannot be saved is said on screen, and the game still plays');
  const noSaving = [
    ['no IndexedDB', (c) => c.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    })],
    ['IndexedDB cannot be opened', (c) => c.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    })],
  ];
  for (const [name, prepare] of [...noSaving, ['site data blocked', null]]) {
    let ctx;
    if (prepare) {
      ctx = await browser.newContext(phone);
      await prepare(ctx);
    } else {
      // A profile whose site data is blocked: Chromium refuses IndexedDB to every page.
      ctx = await profileContext('blocked', { profile: { default_content_setting_values: { cookies: 2 } } });
    }
    app = await phonePage(ctx);
    await app.open();
    await app.waitFor((l) => l.kind === 'log' && /^Progress is not being saved/.test(l.text));
    const tag = name.replace(/\W+/g, '-');
    assert.ok(await app.noticeShown(`${tag}-chooser`), `${name}: the notice shows on the chooser`);
    await app.chooserDrawn(`${tag}-chooser`);
    await app.openSqueezeBall();
    assert.ok(await app.noticeShown(`${tag}-toy`), `${name}: the notice shows in the toy`);
    await app.popBubble();
    await ctx.close();
  }

  step('only the page knows a copy to IndexedDB failed: the notice shows, and goes with the next good copy');
  {
    const ctx = await browser.newContext(phone);
    // The folder in memory takes every write; only the copy into IndexedDB fails, while asked to.
    await ctx.addInitScript(() => {
      window.failCopies = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.failCopies) throw new DOMException('the disk is full', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    app = await phonePage(ctx);
    await app.open();
    await app.waitFor((l) => l.kind === 'log' && /^Progress is not being saved/.test(l.text));
    assert.ok(await app.noticeShown('copy-failed-chooser'), 'the notice shows when only the copy failed');
    const lines = await app.page.evaluate(() => window.toyshelf.notices);
    assert.ok(!lines.some((l) => l.kind === 'log' && /not saved|Could not save/.test(l.text)),
      'the game\'s own write went through');
    await app.page.evaluate(() => { window.failCopies = false; });
    const synced = await app.page.evaluate(() => window.toyshelf.synced);
    // The toy's first start saves its counters: the next copy, which now works.
    await app.openSqueezeBall();
    await app.page.waitForFunction((n) => window.toyshelf.synced > n, synced, { timeout: 30000 });
    await app.page.waitForTimeout(500);
    assert.ok(!(await app.noticeShown('copy-works-again-toy')), 'the notice goes after a good copy');
    await ctx.close();
  }

  assert.deepEqual(failures, [], 'the pages raised no errors');
  console.log(`app figures: first frame ${figures.firstFrameOnlineMs} ms online, ${figures.firstFrameOfflineMs} ms offline ` +
              `(page ${figures.offline[0]} ms, files ${figures.offline[1]} ms, runtime ${figures.offline[2]} ms); ` +
              `installability errors: ${JSON.stringify(figures.installabilityErrors)}`);
  console.log('app test passed');
} catch (e) {
  console.error(`app test failed: ${e.stack || e.message}`);
  process.exitCode = 1;
} finally {
  // A profile's browser is a process of its own.
  for (const context of contexts) await context.close().catch(() => {});
  await browser.close();
  server.close();
}
