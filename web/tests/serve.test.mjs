// The page's static server: files of its folder only, and a bad request answered, not fatal.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../serve.mjs';

let server, top, port;
before(async () => {
  top = mkdtempSync(join(tmpdir(), 'placer-serve-'));
  mkdirSync(join(top, 'page'));
  writeFileSync(join(top, 'page', 'placer.html'), 'the page');
  writeFileSync(join(top, 'secret.txt'), 'outside');
  server = await serve(join(top, 'page'));
  port = server.address().port;
});
after(() => {
  server?.close();
  if (top) rmSync(top, { recursive: true, force: true });
});

// A raw request path, sent as written (no client-side normalising).
function get(path) {
  return new Promise((done, fail) => {
    const options = { host: '127.0.0.1', port, path, method: 'GET', headers: { Connection: 'close' } };
    const req = request(options, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => done({ status: res.statusCode, body }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('the server listens on 127.0.0.1 only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

test('the page folder is served and nothing outside it', async () => {
  const cases = [
    ['/', 200, 'the page'],
    ['/placer.html', 200, 'the page'],
    ['/missing.js', 404, ''],
    ['/../secret.txt', 404, ''],
    ['/..%2fsecret.txt', 403, ''],
    ['/%2e%2e/secret.txt', 404, ''],
    ['/%E0%A4%A', 400, ''],
  ];
  for (const [path, status, body] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    assert.equal(answer.body, body, path);
    assert.notEqual(answer.body, 'outside', path);
  }
  // Still serving after the bad requests.
  assert.equal((await get('/placer.html')).status, 200);
});
