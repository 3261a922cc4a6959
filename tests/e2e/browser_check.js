// Loads compiled HTML pages in headless Chromium and works them like a reader.
//
//   node browser_check.js DIR PAGE MODE
//
// serves DIR over HTTP on the loopback interface, opens PAGE and, by MODE:
//   tree      PAGE is a frameset whose contents frame is the contents tree:
//             the tree script draws the tree, a click on a closed folder
//             shows its children, a click on an entry opens its page in the
//             main frame;
//   frames    PAGE is a frameset with the plain contents page: a click on an
//             entry opens its page in the main frame;
//   noframes  PAGE is a page without frames: a click on a link to another
//             page opens that page.
//   anchor    PAGE is a page with an anchor ("N001.html#hd3"), as the
//             contents and index windows hand it to the browser: the page
//             shows the anchor's heading in view.
// Every console error, script error and request that fails (a missing page
// or image) is a problem.  Prints one line per check and ends with exit
// status 0 when there was no problem, 1 otherwise.
// Chromium is the one on PATH (or CHROMIUM); playwright-core comes from
// NODE_PATH.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const [dir, startPage, mode] = process.argv.slice(2);
if (!dir || !startPage || !mode) {
  console.error('usage: node browser_check.js DIR PAGE tree|frames|noframes|anchor');
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const d of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(d || '.', name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

// A static file server for DIR; every request that finds no file is noted.
const missing = [];
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const root = path.resolve(dir);
  const file = path.join(root, name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    if (name === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    missing.push(name);
    res.writeHead(404);
    res.end();
    return;
  }
  const types = { '.html': 'text/html; charset=iso-8859-1', '.htm': 'text/html; charset=iso-8859-1',
                  '.gif': 'image/gif', '.bmp': 'image/bmp', '.jpg': 'image/jpeg', '.png': 'image/png' };
  res.writeHead(200, { 'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});

const problems = [];
function check(ok, text) {
  console.log((ok ? 'ok: ' : 'PROBLEM: ') + text);
  if (!ok) problems.push(text);
}

// Polls `probe` until it returns a truthy value or the time is up.
async function waitFor(probe, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    let value;
    try { value = await probe(); } catch (e) { value = null; }
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function frameNamed(page, name) {
  return page.frames().find((f) => f.name() === name) || null;
}

// The links of a frame's document: [text, href] pairs.
async function linksOf(frame) {
  return frame.evaluate(() => Array.from(document.querySelectorAll('a')).map((a) => [a.textContent.trim(), a.getAttribute('href') || '']));
}

// Clicks the first link of `frame` that leads to a page and waits until the
// main frame shows that page.
async function followEntry(page, frame) {
  const main = await waitFor(() => frameNamed(page, 'main'), 'the main frame');
  const shown = main.url().split('#')[0].split('/').pop();
  // A link to a page other than the one the main frame shows now.
  const links = await linksOf(frame);
  const index = links.findIndex(([, href]) => href && !href.startsWith('javascript:') && href.includes('.htm') &&
                                           href.split('#')[0] !== shown);
  check(index >= 0, 'the ' + frame.name() + ' frame has a link to another page than ' + shown);
  if (index < 0) return;
  const wanted = links[index][1].split('#')[0];
  await frame.locator('a').nth(index).click();
  await waitFor(async () => main.url().split('#')[0].endsWith('/' + wanted), 'the main frame to show ' + wanted);
  check(true, 'a click on "' + links[index][0] + '" shows ' + wanted + ' in the main frame');
}

async function run(browser, base) {
  const page = await browser.newPage();
  page.on('console', (msg) => { if (msg.type() === 'error') problems.push('console error: ' + msg.text()); });
  page.on('pageerror', (error) => problems.push('script error: ' + error.message));
  page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));
  const response = await page.goto(base + '/' + startPage, { waitUntil: 'load' });
  check(response && response.ok(), 'opens ' + startPage);

  if (mode === 'tree') {
    const tree = await waitFor(() => frameNamed(page, 'tree'), 'the tree frame');
    await waitFor(async () => (await linksOf(tree)).length > 0, 'the tree to be drawn');
    const before = await linksOf(tree);
    const folders = before.filter(([, href]) => href.startsWith('javascript:parent.onclickpage'));
    const entries = before.length - folders.length;
    check(entries > 0, 'the tree script draws ' + entries + ' entries');
    check(folders.length > 0, 'the tree has ' + folders.length + ' folders');
    if (folders.length > 0) {
      const opened = folders.findIndex(() => true);
      const folderLink = tree.locator('a[href^="javascript:parent.onclickpage"]').nth(opened);
      const image = await folderLink.locator('img').getAttribute('src');
      await folderLink.click();
      const after = await waitFor(async () => {
        const now = await linksOf(tree);
        return now.length > before.length ? now : null;
      }, 'the folder to open');
      check(true, 'a click on a folder shows ' + (after.length - before.length) + ' more entries');
      const imageNow = await tree.locator('a[href^="javascript:parent.onclickpage"]').nth(opened).locator('img').getAttribute('src');
      check(imageNow !== image, 'the opened folder shows another image (' + image + ' -> ' + imageNow + ')');
      // Every image of the tree has loaded.
      const broken = await tree.evaluate(() => Array.from(document.images).filter((i) => !i.complete || i.naturalWidth === 0).map((i) => i.getAttribute('src')));
      check(broken.length === 0, 'every tree image loads' + (broken.length ? ': ' + broken.join(', ') : ''));
    }
    await followEntry(page, tree);
  } else if (mode === 'frames') {
    const contents = await waitFor(() => page.frames().find((f) => f !== page.mainFrame() && f.name() !== 'main' && f.name() !== ''), 'the contents frame');
    await waitFor(async () => (await linksOf(contents)).length > 0, 'the contents page');
    await followEntry(page, contents);
  } else if (mode === 'noframes') {
    const links = await linksOf(page.mainFrame());
    const here = startPage.split('/').pop();
    const toPage = ([, href]) => href && !href.startsWith('#') && !href.includes(':') && href.includes('.htm') &&
                                 href.split('#')[0] !== here;
    // A link to a heading, else any link to another page.
    let index = links.findIndex((link) => toPage(link) && link[1].includes('#hd'));
    if (index < 0) index = links.findIndex(toPage);
    check(index >= 0, 'the page links to another page');
    if (index >= 0) {
      const wanted = links[index][1].split('#')[0];
      // A link with a target frame that the page does not have opens a
      // window of that name.
      await page.locator('a').nth(index).click();
      const shows = (p) => p.url().split('#')[0].endsWith('/' + wanted);
      const opened = await waitFor(async () => page.context().pages().find(shows), wanted + ' to open');
      await opened.waitForLoadState('load');
      check(true, 'a click on "' + links[index][0] + '" opens ' + wanted +
                  (opened === page ? '' : ' in a window of its own'));
      const broken = await opened.evaluate(() => Array.from(document.images).filter((i) => !i.complete || i.naturalWidth === 0).map((i) => i.getAttribute('src')));
      check(broken.length === 0, 'every image of ' + wanted + ' loads' + (broken.length ? ': ' + broken.join(', ') : ''));
    }
  } else if (mode === 'anchor') {
    const anchor = startPage.split('#')[1] || '';
    check(anchor !== '', 'the address names an anchor');
    const place = await page.evaluate((name) => {
      const target = document.getElementsByName(name)[0] || document.getElementById(name);
      if (!target) return null;
      const box = target.getBoundingClientRect();
      return { hash: location.hash, top: box.top, height: window.innerHeight, text: (target.parentElement || target).textContent.trim() };
    }, anchor);
    check(place !== null, 'the page has the anchor ' + anchor);
    if (place) {
      check(place.hash === '#' + anchor, 'the browser stands at #' + anchor);
      check(place.top >= 0 && place.top < place.height, 'the anchor is in view (top ' + place.top + ')');
      console.log('heading: ' + place.text);
    }
  } else {
    throw new Error('unknown mode ' + mode);
  }
  // Late script errors of the pages just opened.
  await new Promise((r) => setTimeout(r, 300));
}

(async () => {
  const executablePath = findChromium();
  if (!executablePath) {
    console.error('PROBLEM: no chromium on PATH');
    process.exit(1);
  }
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const base = 'http://127.0.0.1:' + server.address().port;
  const args = [];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath, args, headless: true, timeout: 60000 });
  try {
    await run(browser, base);
  } catch (e) {
    problems.push(String(e && e.message ? e.message : e));
  } finally {
    await browser.close();
    server.close();
  }
  for (const name of missing) problems.push('missing file: ' + name);
  for (const p of problems) console.log('PROBLEM: ' + p);
  console.log(problems.length === 0 ? 'browser check passed' : problems.length + ' problems');
  process.exit(problems.length === 0 ? 0 : 1);
})();
