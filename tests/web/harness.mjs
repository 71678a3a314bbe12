// What both browser tests share: their command line, playwright-core from the build folder,
// the phone they emulate and Debian's headless Chromium drawing WebGL 2 on SwiftShader.
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

// `node tests/web/NAME.mjs SITE [OUTPUT]`; OUTPUT is made if missing.
export function siteAndOutput(name, defaultOutput) {
  const [site, output = defaultOutput] = process.argv.slice(2);
  if (!site) {
    console.error(`usage: node tests/web/${name}.mjs SITE [OUTPUT]`);
    process.exit(2);
  }
  mkdirSync(output, { recursive: true });
  return { site, output };
}

// playwright-core is installed in the build folder, not in the tree.
const require = createRequire(join(process.env.TOYSHELF_NODE_MODULES || process.cwd(), 'x.js'));
export const { chromium } = require('playwright-core');

// A 9:16 phone in CSS pixels, drawn at twice the density.
export const W = 405, H = 720, DENSITY = 2;
// The desktop host's cards are laid out for a screen 360 units wide.
export const U = W / 360;
// The close button of the interstitial card.
export const interstitialClose = [(W - Math.min(320 * U, W)) / 2 + Math.min(320 * U, W) - 28 * U,
                                  (H - Math.min(440 * U, H)) / 2 + 28 * U];

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumArgs = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
if (process.getuid && process.getuid() === 0) chromiumArgs.push('--no-sandbox');

export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
}

// Waits until the page's record has a line that `match` accepts, after `from` lines; the error
// names `label` (a tab, say) and shows the last lines that came.
export async function waitForRecordLine(page, match, from = 0, timeout = 30000, label = '') {
  const start = Date.now();
  for (;;) {
    const lines = await page.evaluate(() => window.toyshelf.notices);
    const hit = lines.slice(from).find(match);
    if (hit) return hit;
    if (Date.now() - start > timeout) throw new Error(`${label ? label + ': ' : ''}no record line came in ${timeout} ms; the last ones:\n` +
      lines.slice(-12).map((l) => JSON.stringify(l)).join('\n'));
    await page.waitForTimeout(100);
  }
}
