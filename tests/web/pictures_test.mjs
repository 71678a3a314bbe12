// The pictures' denser copies, the web's second download: fetched once after the first frame,
// checked, kept in the build's offline cache and taken up by the game; after a reload offline
// they come from that cache; a pack that is not the build's is neither used nor kept.
// Usage: node tests/web/pictures_test.mjs SITE [OUTPUT]
import assert from 'node:assert/strict';
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { laterFiles, stampSite } from '../../web/stamp_site.mjs';
import { testServer } from './test_server.mjs';
import { DENSITY, H, W, launchChromium, siteAndOutput } from './harness.mjs';

const { site, output } = siteAndOutput('pictures_test', 'pictures-test-output');
const phone = { viewport: { width: W, height: H }, deviceScaleFactor: DENSITY, hasTouch: true, isMobile: true };
const pack = laterFiles[0];

const live = resolve(output, 'pictures-live');
rmSync(live, { recursive: true, force: true });
cpSync(site, live, { recursive: true });
const build = stampSite(live);
assert.ok(build.later[pack].size > 0, `the build stamps ${pack}`);
assert.equal(build.sizes[pack], undefined, 'the loading screen does not wait for it');

const server = await testServer(live);
const browser = await launchChromium();
const failures = [];
const started = Date.now();
const step = (name) => console.log(`- ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);

async function newPage() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const lines = [];
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  page.on('console', (m) => lines.push(m.text()));
  return { context, page, lines };
}
const firstFrame = (page) => page.waitForFunction(() => window.toyshelf && window.toyshelf.firstFrame, null, { timeout: 60000 });
const settled = (page) => page.waitForFunction(() => window.toyshelf.picturesArrived || window.toyshelf.picturesError,
  null, { timeout: 60000 });
const pictures = (page) => page.evaluate(() => ({
  arrived: window.toyshelf.picturesArrived || 0, from: window.toyshelf.picturesFrom, error: window.toyshelf.picturesError,
}));
const kept = (page) => page.evaluate(async (name) => {
  const cache = await caches.open(name);
  return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop()).includes('toyshelf-2x.data');
}, 'toyshelf-' + build.version);
// The game's line saying how many sprites found their copies, as a number (or -1 before it came).
async function takenUp(page, lines) {
  await page.waitForFunction(() => true);
  for (let i = 0; i < 100; ++i) {
    const line = lines.find((l) => l.includes('denser pictures arrived'));
    if (line) return Number(/arrived: (\d+)/.exec(line)[1]);
    await page.waitForTimeout(100);
  }
  return -1;
}

try {
  step('a first visit fetches the pack once, after the first frame, checks it, keeps it and uses it');
  server.reset();
  let { context, page, lines } = await newPage();
  await page.goto(server.url);
  await firstFrame(page);
  await settled(page);
  let got = await pictures(page);
  assert.equal(got.error, undefined, 'the pack is accepted');
  assert.equal(got.from, 'network');
  assert.equal(server.state.requests[pack], 1, 'the pack is asked for once');
  assert.ok(await kept(page), 'the pack is kept in the build\'s offline cache');
  assert.ok(await takenUp(page, lines) > 0, 'sprites on screen take up their copies');

  step('a reload offline takes the pack from the offline cache and uses it again');
  await page.evaluate(() => window.toyshelf.worker);
  await context.setOffline(true);
  server.reset();
  lines.length = 0;
  await page.reload({ waitUntil: 'commit' });
  await firstFrame(page);
  await settled(page);
  got = await pictures(page);
  assert.equal(got.error, undefined, 'the kept pack is accepted');
  assert.equal(got.from, 'cache');
  assert.equal(server.state.requests[pack], undefined, 'nothing is asked of the server');
  assert.ok(await takenUp(page, lines) > 0, 'offline, the sprites take up their copies');
  await context.close();

  step('a pack that is not the build\'s is neither used nor kept');
  const bytes = readFileSync(join(live, pack));
  bytes[bytes.length - 1] ^= 0xff;
  writeFileSync(join(live, pack), bytes);
  ({ context, page, lines } = await newPage());
  await page.goto(server.url);
  await firstFrame(page);
  await settled(page);
  got = await pictures(page);
  assert.match(got.error || '', /not this build/, 'the pack is refused');
  assert.equal(got.arrived, 0, 'the game is not told of it');
  assert.ok(!(await kept(page)), 'nothing of it is kept');
  assert.ok(!lines.some((l) => l.includes('denser pictures arrived')), 'the game keeps its 1x pictures');
  await context.close();

  assert.deepEqual(failures, [], 'no page errors');
  console.log('pictures test passed');
} finally {
  await browser.close();
  await server.close();
}
