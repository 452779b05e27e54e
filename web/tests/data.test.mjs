// The page's placer.data against the assets folder: every asset is packed as it stands now, so the
// page (and the browser tests) never run on assets older than the sources.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const PAGE_DIR = process.env.PLACER_WEB_PAGE || 'build/web/app';
const SOURCE_DIR = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesUnder(join(dir, e.name)) : [join(dir, e.name)]);
}

test('placer.data holds every asset as it is in the sources', () => {
  const script = readFileSync(join(PAGE_DIR, 'placer.js'), 'utf8');
  const at = script.indexOf('loadPackage({"files":');
  assert.ok(at >= 0, 'placer.js lists the packed files');
  const list = script.slice(at + 'loadPackage('.length, script.indexOf('})', at) + 1);
  const packed = new Map(JSON.parse(list).files.map((f) => [f.filename, f]));
  const data = readFileSync(join(PAGE_DIR, 'placer.data'));
  const assets = join(SOURCE_DIR, 'assets');
  const stale = [];
  for (const file of filesUnder(assets)) {
    const name = '/assets/' + relative(assets, file);
    const entry = packed.get(name);
    if (!entry) stale.push(`${name} is missing`);
    else if (!data.subarray(entry.start, entry.end).equals(readFileSync(file))) stale.push(`${name} differs`);
    packed.delete(name);
  }
  for (const name of packed.keys()) if (name.startsWith('/assets/')) stale.push(`${name} is no longer an asset`);
  assert.deepEqual(stale, [], 'rebuild the page (bash scripts/web.sh --build)');
});
