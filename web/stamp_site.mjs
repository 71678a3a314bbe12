// Finishes a built site folder: the page, the web app manifest and the offline worker, each
// stamped with the build's version (a hash of the game's files) and the game's file sizes.
// Usage: node web/stamp_site.mjs SITE
// SITE must hold toyshelf.js, toyshelf.wasm, toyshelf.data and the icons; the page and the worker
// are read from this script's folder, so stamping again gives the same files.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const gameFiles = ['toyshelf.js', 'toyshelf.wasm', 'toyshelf.data'];
export const iconFiles = ['icon-192.png', 'icon-512.png'];

export function stampSite(site) {
  const hash = createHash('sha256');
  const sizes = {};
  for (const name of [...gameFiles, ...iconFiles]) {
    const bytes = readFileSync(join(site, name));
    hash.update(name).update('\0').update(bytes);
    if (gameFiles.includes(name)) sizes[name] = bytes.length;
  }
  // The page and the worker templates are part of the build too.
  const pageTemplate = readFileSync(join(here, 'index.html'), 'utf8');
  const workerTemplate = readFileSync(join(here, 'sw.js'), 'utf8');
  hash.update(pageTemplate).update(workerTemplate);
  const version = hash.digest('hex').slice(0, 16);

  const manifest = {
    name: 'toyshelf',
    short_name: 'toyshelf',
    description: 'Six small, untimed toys to fiddle with.',
    id: './',
    start_url: './',
    scope: './',
    display: 'fullscreen',
    orientation: 'portrait',
    theme_color: '#ede6dc',
    background_color: '#ede6dc',
    icons: iconFiles.map((file) => {
      const size = /(\d+)/.exec(file)[1];
      return { src: file, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
    }),
  };
  writeFileSync(join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

  const build = { version, sizes };
  writeFileSync(join(site, 'index.html'), pageTemplate.replace('__TOYSHELF_BUILD__', JSON.stringify(build)));

  const files = ['./', './index.html', './manifest.webmanifest', ...iconFiles.map((f) => './' + f),
    ...gameFiles.map((f) => `./${f}?v=${version}`)];
  writeFileSync(join(site, 'sw.js'), workerTemplate.replace('__TOYSHELF_VERSION__', version)
    .replace('__TOYSHELF_FILES__', JSON.stringify(files)));
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/stamp_site.mjs SITE');
    process.exit(2);
  }
  const build = stampSite(site);
  console.log(`web build version ${build.version}`);
}
