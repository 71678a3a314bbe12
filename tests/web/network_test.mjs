// The web app on a real network, against a server of the test's own: a first visit moves each of
// the game's files once; a deploy caught half-way (the new page, the old code) is never run or
// kept, neither at a first visit (which says so and tries again) nor at a later one (which plays
// the last complete build); a connection cut in the middle of the wasm recovers with the Retry
// button and by itself when the browser is online again; an installed app starts from its offline
// copy while the server answers nothing.
// Usage: node tests/web/network_test.mjs SITE [OUTPUT]
// With TOYSHELF_WEB_FIGURES=1 it also times a first visit over a shared 1.6 Mbit/s link with
// 150 ms latency, and a start while the server takes 4 s to answer (figures only, no checks).
import assert from 'node:assert/strict';
import { cpSync, readFileSync, rmSync, appendFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { gameFiles, stampSite } from '../../web/stamp_site.mjs';
import { testServer } from './test_server.mjs';
import { DENSITY, H, W, launchChromium, siteAndOutput } from './harness.mjs';

const { site, output } = siteAndOutput('network_test', 'network-test-output');
const phone = { viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true };

// Two builds: the one given, and a second one whose code differs.
const first = resolve(output, 'network-first');
const second = resolve(output, 'network-second');
const live = resolve(output, 'network-live');
for (const dir of [first, second, live]) rmSync(dir, { recursive: true, force: true });
cpSync(site, first, { recursive: true });
cpSync(site, second, { recursive: true });
appendFileSync(join(second, 'toyshelf.js'), '\n// the second build\n');
const build1 = stampSite(first);
const build2 = stampSite(second);
// What the server holds: `build`, or with `code` the page and worker of one build and the code of another.
function deploy(build, code = build) {
  cpSync(build, live, { recursive: true });
  if (code !== build) cpSync(join(code, 'toyshelf.js'), join(live, 'toyshelf.js'));
}
deploy(first);

const server = await testServer(live);
const browser = await launchChromium();
const failures = [];
const figures = {};
const started = Date.now();
const step = (name) => console.log(`- ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);

async function newPage() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  return { context, page };
}
const firstFrame = (page, timeout = 60000) =>
  page.waitForFunction(() => window.toyshelf && window.toyshelf.firstFrame, null, { timeout });
const worker = (page) => page.evaluate(() => window.toyshelf.worker);
const version = (page) => page.evaluate(() => window.toyshelf.build.version);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);
const retryShown = (page) => page.evaluate(() => !document.getElementById('retry').hidden &&
  !document.getElementById('loading').classList.contains('done'));
// The names of the files in a cache, query strings left out.
const cachedFiles = (page, name) => page.evaluate(async (n) => {
  const cache = await caches.open(n);
  return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop() || 'index.html').sort();
}, name);
// Waits until the installing worker, if any, has finished (installed, or failed and dropped).
const installSettled = (page) => page.waitForFunction(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return !r || !r.installing;
}, null, { timeout: 30000, polling: 200 });

try {
  step('a first visit moves each of the game\'s files once, and keeps them for offline play');
  server.reset();
  let { context, page } = await newPage();
  await page.goto(server.url);
  await firstFrame(page);
  assert.equal(await worker(page), build1.version, 'the offline worker is ready');
  figures.firstVisitRequests = { ...server.state.requests };
  // The page, the worker, the manifest and the icons too: the worker takes what the page loaded.
  for (const name of gameFiles) assert.equal(server.state.requests[name], 1, `${name} is asked for once`);
  for (const [name, count] of Object.entries(server.state.requests)) assert.equal(count, 1, `${name} is asked for once`);
  assert.deepEqual(await cacheNames(page), ['toyshelf-' + build1.version]);
  for (const name of gameFiles)
    assert.ok((await cachedFiles(page, 'toyshelf-' + build1.version)).includes(name), `${name} is kept`);

  step('an installed app starts from its offline copy while the server answers nothing');
  let release = server.hold();
  server.reset();
  await page.reload({ waitUntil: 'commit' });
  await firstFrame(page);
  assert.deepEqual(server.state.bytes, {}, 'the first frame came before the server sent a byte');
  release();
  await context.close();

  step('a deploy caught half-way at a first visit: never run or kept; said, tried again, then played');
  deploy(second, first);
  ({ context, page } = await newPage());
  server.reset();
  await page.goto(server.url);
  await page.waitForFunction(() => window.toyshelf.mixedBuild === true, null, { timeout: 60000 });
  assert.match(await statusText(page), /new version/, 'the page says an update is in progress');
  assert.equal(await page.evaluate(() => window.toyshelf.started), false, 'the other build\'s code never ran');
  assert.ok(server.state.requests['toyshelf.js'] >= 2, 'the code was asked for again');
  assert.ok(!(await cachedFiles(page, 'toyshelf-' + build2.version)).includes('toyshelf.js'), 'the wrong code is not kept');
  deploy(second);
  await firstFrame(page);
  assert.equal(await version(page), build2.version);
  assert.equal(await worker(page), build2.version);
  await context.close();

  step('a deploy caught half-way at a later visit: the last complete build plays and stays');
  deploy(first);
  ({ context, page } = await newPage());
  await page.goto(server.url);
  await firstFrame(page);
  assert.equal(await worker(page), build1.version);
  deploy(second, first);
  server.reset();
  await page.reload();
  await firstFrame(page);
  assert.equal(await version(page), build1.version, 'the offline copy plays');
  // The new worker looks, finds the code is not its build's, and is dropped.
  await page.waitForFunction(() => true);
  for (const until = Date.now() + 30000; !server.state.requests['toyshelf.js'] && Date.now() < until;)
    await page.waitForTimeout(200);
  assert.ok(server.state.requests['toyshelf.js'] >= 1, 'the new worker fetched the code');
  await installSettled(page);
  assert.deepEqual(await cacheNames(page), ['toyshelf-' + build1.version], 'the complete build is kept, nothing of the mixed one');
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  assert.equal(await version(page), build1.version, 'offline, the last complete build still plays');
  await context.setOffline(false);
  await context.close();

  step('a connection cut in the middle of the wasm: Retry, and a retry by itself once online');
  deploy(first);
  const wasmBytes = gzipSync(readFileSync(join(first, 'toyshelf.wasm'))).length;
  for (const how of ['retry button', 'online again']) {
    ({ context, page } = await newPage());
    server.state.cut = { file: 'toyshelf.wasm', after: Math.floor(wasmBytes / 2) };
    await page.goto(server.url);
    await page.waitForFunction(() => !document.getElementById('retry').hidden, null, { timeout: 60000 });
    assert.ok(await retryShown(page), `${how}: a Retry button shows`);
    assert.match(await statusText(page), /could not be loaded/);
    assert.ok(!(await cachedFiles(page, 'toyshelf-' + build1.version)).includes('toyshelf.wasm'), `${how}: no half wasm is kept`);
    if (how === 'retry button') {
      await page.click('#retry');
    } else {
      await context.setOffline(true);
      await page.waitForTimeout(200);
      await context.setOffline(false);
    }
    await firstFrame(page);
    assert.equal(await worker(page), build1.version);
    assert.ok((await cachedFiles(page, 'toyshelf-' + build1.version)).includes('toyshelf.wasm'), `${how}: the whole wasm is kept`);
    await context.close();
  }

  if (process.env.TOYSHELF_WEB_FIGURES === '1') {
    step('figures: a first visit over 1.6 Mbit/s with 150 ms latency, and a start from a 4 s server');
    const compressed = [...gameFiles, 'index.html'].reduce((s, f) => s + gzipSync(readFileSync(join(first, f))).length, 0);
    server.state.link = { bitsPerSecond: 1.6e6, latencyMs: 150 };
    server.reset();
    ({ context, page } = await newPage());
    const t0 = Date.now();
    await page.goto(server.url, { timeout: 120000 });
    await firstFrame(page, 120000);
    figures.slowFirstFrameMs = Date.now() - t0;
    // Where the time went, in the page's own clock (from its navigation).
    figures.slowPage = await page.evaluate(() => {
      const t = window.toyshelf;
      const arrived = Object.fromEntries(Object.entries(t.arrivedMs || {}).map(([f, ms]) => [f, Math.round(ms)]));
      return { arrived, fetchedMs: Math.round(t.fetchedMs), startedMs: Math.round(t.startedMs), firstFrameMs: Math.round(t.firstFrameMs) };
    });
    figures.slowBytesMs = Math.round((compressed * 8 * 1000) / 1.6e6);
    figures.slowBytes = { ...server.state.bytes };
    await worker(page);
    server.state.link = null;
    server.state.delayMs = 4000;
    const t1 = Date.now();
    await page.reload({ waitUntil: 'commit' });
    await firstFrame(page);
    figures.delayedServerFirstFrameMs = Date.now() - t1;
    server.state.delayMs = 0;
    await context.setOffline(true);
    const t2 = Date.now();
    await page.reload();
    await firstFrame(page);
    figures.offlineFirstFrameMs = Date.now() - t2;
    await context.close();
  }

  assert.deepEqual(failures, [], 'the pages raised no errors');
  console.log(`network figures: ${JSON.stringify(figures)}`);
  console.log('network test passed');
} catch (e) {
  console.error(`network test failed: ${e.stack || e.message}`);
  console.log(`network figures so far: ${JSON.stringify(figures)}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
