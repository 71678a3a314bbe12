// Finishes a built site folder: the page, the web app manifest and the offline worker, each
// stamped with the build's version (a hash of the game's files), and the sizes and SHA-256 of the
// files each of them fetches, so neither runs nor keeps a file of another build.
// Usage: node web/stamp_site.mjs SITE
// SITE must hold toyshelf.js, toyshelf.wasm, toyshelf.data and the icons; the page and the worker
// are read from this script's folder, so stamping again gives the same files.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const gameFiles = ['toyshelf.js', 'toyshelf.wasm', 'toyshelf.data'];
export const iconFiles = ['icon-192.png', 'icon-512.png'];
export const maskableIcon = 'icon-maskable-512.png';
// Fetched after the first frame (web/pictures.js): the pictures' denser copies, and the script.
export const laterFiles = ['toyshelf-2x.data'];
export const pictureScript = 'pictures.js';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export function stampSite(site) {
  const hash = createHash('sha256');
  const sizes = {};
  const digests = {};
  const later = [...laterFiles, pictureScript].filter((name) => existsSync(join(site, name)));
  for (const name of [...gameFiles, ...iconFiles, maskableIcon, ...later]) {
    const bytes = readFileSync(join(site, name));
    hash.update(name).update('\0').update(bytes);
    digests[name] = sha256(bytes);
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
    icons: [...iconFiles, maskableIcon].map((file) => {
      const size = /(\d+)/.exec(file)[1];
      return { src: file, sizes: `${size}x${size}`, type: 'image/png', purpose: file === maskableIcon ? 'maskable' : 'any' };
    }),
  };
  const manifestText = JSON.stringify(manifest, null, 2) + '\n';
  writeFileSync(join(site, 'manifest.webmanifest'), manifestText);

  const sha = Object.fromEntries(gameFiles.map((f) => [f, digests[f]]));
  // Fetched after the start, so the loading screen does not count them.
  const laterOnes = Object.fromEntries(later.filter((f) => laterFiles.includes(f))
    .map((f) => [f, { size: readFileSync(join(site, f)).length, sha256: digests[f] }]));
  const build = { version, sizes, sha256: sha, later: laterOnes };
  const pageText = pageTemplate.replace('__TOYSHELF_BUILD__', JSON.stringify(build));
  writeFileSync(join(site, 'index.html'), pageText);

  // The worker checks every file it keeps, the page included.
  const files = {
    './index.html': sha256(pageText),
    './manifest.webmanifest': sha256(manifestText),
    ...Object.fromEntries([...iconFiles, maskableIcon].map((f) => ['./' + f, digests[f]])),
    ...Object.fromEntries(gameFiles.map((f) => [`./${f}?v=${version}`, digests[f]])),
    // The page keeps the pictures' pack itself once it has it (the worker would fetch it at once).
    ...(later.includes(pictureScript) ? { ['./' + pictureScript]: digests[pictureScript] } : {}),
  };
  writeFileSync(join(site, 'sw.js'), workerTemplate.replace('__TOYSHELF_VERSION__', version)
    .replace('__TOYSHELF_FILES__', JSON.stringify(files, null, 2)));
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
