// Packs the pictures' denser copies ("Sprites/<name>@2x.png") of an asset folder into one file,
// the web's second download: a 4-byte little-endian length, a JSON index of that many bytes
// ({"files": [{"path", "size"}]}, paths relative to the asset folder, sorted), then the files'
// bytes in the index's order.
// Usage: node web/pack_pictures.mjs ASSETS OUT
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const packName = 'toyshelf-2x.data';
export const isDenserCopy = (name) => /@\dx\.png$/.test(name);

export function packPictures(assets) {
  const names = readdirSync(join(assets, 'Sprites')).filter(isDenserCopy).sort();
  const bodies = names.map((n) => readFileSync(join(assets, 'Sprites', n)));
  const index = Buffer.from(JSON.stringify({ files: names.map((n, i) => ({ path: `Sprites/${n}`, size: bodies[i].length })) }));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  return Buffer.concat([length, index, ...bodies]);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [assets, out] = process.argv.slice(2);
  if (!assets || !out) {
    console.error('usage: node web/pack_pictures.mjs ASSETS OUT');
    process.exit(2);
  }
  writeFileSync(out, packPictures(assets));
}
