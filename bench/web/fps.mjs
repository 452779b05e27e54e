// The web half of bench/web/fps.sh: opens the page in chromium on a 390x844 phone screen, replays
// bench/web/play.txt in real time and prints one JSON line of what it measured.
//   node bench/web/fps.mjs PAGE_DIR ANGLE_BACKEND FROM_S TO_S
// ANGLE_BACKEND is "gl" (ANGLE over the system's OpenGL: Mesa's llvmpipe on Xvfb, so DISPLAY must
// be set) or "swiftshader" (Chromium's own software Vulkan, what the browser tests use).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const [pageDir, backend, fromS, toS] = process.argv.slice(2);
const from = Number(fromS), to = Number(toS);
const here = dirname(fileURLToPath(import.meta.url));
// Playwright is the browser tests' package (npm ci --prefix web).
const { chromium } = createRequire(join(here, '..', '..', 'web', 'package.json'))('playwright-core');
const events = readFileSync(join(here, 'play.txt'), 'utf8').split('\n')
  .filter((l) => l.trim() && !l.startsWith('#')).map((l) => l.trim().split(/\s+/));

const args = { gl: ['--use-angle=gl', '--ignore-gpu-blocklist'],
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] }[backend];
if (!args) throw new Error(`fps.mjs: unknown ANGLE backend '${backend}' (gl or swiftshader)`);
const server = await serve(pageDir);
const browser = await chromium.launch({ executablePath: process.env.PLACER_CHROMIUM || '/usr/bin/chromium',
  chromiumSandbox: process.getuid?.() !== 0,
  args: [...args, '--disable-background-networking', '--disable-component-update', '--no-first-run'] });
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 });
  // Each frame's start (the animation frame it runs in) and end (after its swap), in page time.
  await context.addInitScript(() => {
    window.placerBench = { starts: [], ends: [] };
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => raf((t) => { window.placerBench.starts.push(performance.now()); f(t); });
  });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/placer.html`);
  await page.waitForFunction(() => window.Module && Module.placerFrames > 10, null, { timeout: 60000 });
  const renderer = await page.evaluate(() => {
    const gl = Module.canvas.getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  });
  await page.evaluate(() => {
    const done = Module.placerFrameDone;
    Module.placerFrameDone = () => { window.placerBench.ends.push(performance.now()); done(); };
  });
  const t0 = await page.evaluate(() => performance.now());
  const sleepUntil = async (s) => {
    const now = await page.evaluate(() => performance.now());
    if (t0 + s * 1000 > now) await page.waitForTimeout(t0 + s * 1000 - now);
  };
  let play = null;
  const timed = [...events.map((e) => ({ at: Number(e[0]), e })), { at: from, mark: 'from' }, { at: to, mark: 'to' }]
    .sort((a, b) => a.at - b.at);
  const marks = {};
  for (const step of timed) {
    await sleepUntil(step.at);
    if (step.mark) {
      marks[step.mark] = await page.evaluate(() => ({ t: performance.now(), frames: Module.placerFrames }));
      continue;
    }
    const [, kind, a, b] = step.e;
    if (kind === 'click') {
      play = await page.evaluate((p) => Module.placerPoint(p), a);
      if (!play) throw new Error(`fps.mjs: ${a} is not on screen`);
      const [x, y] = play.split(' ').map(Number);
      const box = await page.locator('#canvas').boundingBox();
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      await page.mouse.click(box.x + x * box.width / size[0], box.y + box.height - y * box.height / size[1]);
    } else if (kind === 'key') {
      await (b === 'down' ? page.keyboard.down(a) : page.keyboard.up(a));
    }
  }
  const inPlay = await page.evaluate(() => !Module.placerPoint('MainMenu/Body/Play'));
  const bench = await page.evaluate(() => window.placerBench);
  // The main thread's work of each frame in the window: from its animation frame to its swap.
  const work = [];
  for (const end of bench.ends) {
    if (end < marks.from.t || end > marks.to.t) continue;
    const start = bench.starts.filter((s) => s <= end).pop();
    if (start !== undefined) work.push(end - start);
  }
  // And the time from each frame's end to the next one's, as the native recording has it.
  const ends = bench.ends.filter((e) => e >= marks.from.t && e <= marks.to.t);
  const intervals = ends.slice(1).map((e, i) => e - ends[i]);
  const pick = (list, q) => {
    const sorted = [...list].sort((a, b) => a - b);
    return sorted.length ? +sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2) : NaN;
  };
  const fps = (marks.to.frames - marks.from.frames) * 1000 / (marks.to.t - marks.from.t);
  console.log(JSON.stringify({ side: `web (${backend})`, renderer, inPlay, fps: +fps.toFixed(1),
    frameMedianMs: pick(intervals, 0.5), frameP95Ms: pick(intervals, 0.95),
    workMedianMs: pick(work, 0.5), workP95Ms: pick(work, 0.95) }));
} finally {
  await browser.close();
  server.close();
}
