// Serves the web build, compressed as a web server would send it, on 127.0.0.1 unless another
// host (an address of this machine, or 0.0.0.0 for all of them) is given.
// Usage: node web/serve.mjs SITE [PORT] [HOST]   (PORT 0 picks a free one; the URL is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { networkInterfaces } from 'node:os';

// What each of the site's files is sent as; the tests' own server sends the same.
export const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// An address other machines on the network can reach this one at (the first non-loopback IPv4).
function lanAddress() {
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) return a.address;
  return '127.0.0.1';
}

export function serve(site, port = 0, host = '127.0.0.1') {
  const root = resolve(site);
  // Compressed once per file version.
  const cache = new Map();
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
      // Nothing outside the site folder.
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: 'ENOENT' });
      const info = await stat(file);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      let body = await readFile(file);
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        const key = file + ':' + info.mtimeMs;
        if (!cache.has(key)) cache.set(key, gzipSync(body));
        body = cache.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end(e.code === 'ENOENT' || e.code === 'EISDIR' ? 'not found\n' : 'server error\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const shown = host === '0.0.0.0' || host === '::' ? lanAddress() : host.includes(':') ? `[${host}]` : host;
      done({ server, url: `http://${shown}:${server.address().port}/` });
    });
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port, host] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE [PORT] [HOST]');
    process.exit(2);
  }
  const { url } = await serve(site, Number(port || 8080), host || '127.0.0.1');
  console.log(`toyshelf is served at ${url} (Ctrl-C stops it)`);
  if (host && host !== '127.0.0.1' && host !== 'localhost' && host !== '::1')
    console.log('Over plain http from another device the page plays, but installs and plays offline only from a ' +
                'secure origin: https, or http://localhost forwarded to the phone (see the README).');
}
