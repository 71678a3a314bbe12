// The browser tests' own web server over a site folder: it counts the requests and bytes of each
// file, can hold every answer until the test lets it go, send through one shared slow link
// (a rate and a latency, as a phone's), and cut the connection part-way through a file once.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { types } from '../../web/serve.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function testServer(site) {
  const root = resolve(site);
  const state = {
    // file name -> requests, and bytes sent
    requests: {},
    bytes: {},
    // A promise every answer waits for (hold) or null.
    gate: null,
    // { bitsPerSecond, latencyMs } or null: one link shared by every answer.
    link: null,
    // { file, after } cuts the next answer of `file` after that many bytes of its body.
    cut: null,
    // Milliseconds each answer waits before it starts.
    delayMs: 0,
  };
  // When the shared link is next free.
  let linkFreeAt = 0;
  async function send(res, body) {
    const chunk = 16 * 1024;
    for (let at = 0; at < body.length; at += chunk) {
      const part = body.subarray(at, at + chunk);
      if (state.link) {
        const now = Date.now();
        const start = Math.max(now, linkFreeAt);
        linkFreeAt = start + (part.length * 8 * 1000) / state.link.bitsPerSecond;
        await sleep(linkFreeAt - now);
      }
      if (!res.write(part)) await new Promise((done) => res.once('drain', done));
    }
  }

  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    const name = file.slice(root.length + 1);
    state.requests[name] = (state.requests[name] || 0) + 1;
    try {
      if (!file.startsWith(root + sep)) throw Object.assign(new Error(), { code: 'ENOENT' });
      if (state.gate) await state.gate;
      if (state.delayMs) await sleep(state.delayMs);
      if (state.link) await sleep(state.link.latencyMs);
      let body = await readFile(file);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = gzipSync(body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      state.bytes[name] = (state.bytes[name] || 0) + body.length;
      if (state.cut && state.cut.file === name) {
        const cut = state.cut;
        state.cut = null;
        await send(res, body.subarray(0, cut.after));
        res.socket.destroy();
        return;
      }
      await send(res, body);
      res.end();
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    state,
    reset() {
      state.requests = {};
      state.bytes = {};
    },
    // Answers wait until the returned function is called.
    hold() {
      let release;
      state.gate = new Promise((done) => { release = done; });
      return () => { state.gate = null; release(); };
    },
    close() {
      server.closeAllConnections?.();
      server.close();
    },
  };
}
