// The examples' pages in a real browser: headless chromium, driven by puppeteer-core.
//
// Each page is served from this machine's loopback and played with the input of
// scenarios.txt, on a clock of the test's own (the page's performance.now, which SDL's tick
// counter reads, moves by the step's budget after each step and never within one), so that a
// page's steps see the times the kit's do; its canvas, read back at the steps scenarios.txt
// looks at, must be the kit's picture of that step (written by web_attendu) pixel for pixel,
// at scale 1 and at scale 2, the largest whole scale of a page 800 x 700 and 1100 x 1100.
// Each step's sound, as the page reports its fingerprint, must be the kit's for that step
// (sonnerie, a game of the tests' own, plays tones at known steps), and the page's audio runs
// (chromium started with --autoplay-policy=no-user-gesture-required), resumed by a click or a
// key once suspended, as the page template does for browsers that wait for one.
// Then on the real clock: keys reach the game only while its canvas has the focus, Escape
// ends the ball and its last picture stays on the page, the trace comes one console line a
// step, and the steps come at the game's rate.
//
// Settings (environment): TAMSEL_PAGES, the folder of the pages (build-web/examples);
// TAMSEL_ATTENDUS, the folder of the kit's pictures and of etapes.txt, its step counts;
// TAMSEL_PAGE_JEU, the ball built as a game of its own (tests/web/jeu), checked as the example;
// TAMSEL_PAGE_SON, the page of sonnerie (tests/web/sonnerie.cpp);
// CHROMIUM, the browser (else `chromium` found on PATH).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { litPng } = require('./png.js');

const PAGES = process.env.TAMSEL_PAGES || path.resolve(__dirname, '../../build-web/examples');
const ATTENDUS = process.env.TAMSEL_ATTENDUS || path.resolve(__dirname, '../../build-web/attendus');
// A game's own page, built against the installed library: the ball's main as the example's.
const PAGE_JEU = process.env.TAMSEL_PAGE_JEU;
const PAGE_SON = process.env.TAMSEL_PAGE_SON;
const COTE = 510;

// Chromium: the CHROMIUM setting, else `chromium` on PATH; Debian's launcher script there
// gives way to the browser it starts, which takes only the flags given here.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dossier of (process.env.PATH || '').split(path.delimiter)) {
    const candidat = path.join(dossier, 'chromium');
    if (!fs.existsSync(candidat)) continue;
    const debut = fs.readFileSync(candidat).subarray(0, 2).toString();
    const derriere = '/usr/lib/chromium/chromium';
    return debut === '#!' && fs.existsSync(derriere) ? derriere : candidat;
  }
  throw new Error('chromium is neither on PATH nor named by CHROMIUM');
}

// The scenarios of scenarios.txt, by game: {etapes, regards, entrees: {step: [input...]}}.
function litScenarios() {
  const scenarios = {};
  for (const ligne of fs.readFileSync(path.join(__dirname, 'scenarios.txt'), 'utf8').split('\n')) {
    const mots = ligne.trim().split(/\s+/);
    if (mots.length < 2 || mots[0].startsWith('#')) continue;
    const [jeu, quoi, ...reste] = mots;
    const s = (scenarios[jeu] ??= { etapes: 0, regards: [], entrees: {} });
    if (quoi === 'steps') s.etapes = Number(reste[0]);
    else if (quoi === 'look') s.regards.push(...reste.map(Number));
    else (s.entrees[reste[0]] ??= []).push({ quoi, arguments: reste.slice(1) });
  }
  return scenarios;
}

// The kit's step counts: {game: steps run}.
function litEtapes() {
  const etapes = {};
  for (const ligne of fs.readFileSync(path.join(ATTENDUS, 'etapes.txt'), 'utf8').trim().split('\n')) {
    const [jeu, n] = ligne.split(' ');
    etapes[jeu] = Number(n);
  }
  return etapes;
}

// The kit's sound fingerprints of a game's steps: [fingerprint of step 0, of step 1, ...].
function litSons(jeu) {
  return fs.readFileSync(path.join(ATTENDUS, `${jeu}-son.txt`), 'utf8').trim().split('\n').map((l) => l.split(' ')[1]);
}

// The pages' folder on 127.0.0.1, a free port; under each /NAME/ of `autres`, its folder.
function sert(dossier, autres) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const serveur = http.createServer((requete, reponse) => {
    let chemin = path.normalize(decodeURIComponent(new URL(requete.url, 'http://x').pathname));
    let racine = dossier;
    for (const [prefixe, autre] of Object.entries(autres))
      if (chemin.startsWith(`/${prefixe}/`)) {
        racine = autre;
        chemin = chemin.slice(prefixe.length + 1);
      }
    const nom = path.join(racine, chemin);
    if (!nom.startsWith(racine) || !fs.existsSync(nom) || !fs.statSync(nom).isFile()) {
      reponse.writeHead(404).end();
      return;
    }
    reponse.writeHead(200, { 'Content-Type': types[path.extname(nom)] || 'application/octet-stream' });
    fs.createReadStream(nom).pipe(reponse);
  });
  return new Promise((resolu) => serveur.listen(0, '127.0.0.1', () => resolu(serveur)));
}

// Runs in the page before its scripts, on the test's clock when `scenario` is given: gives each
// step's input at its step, keeps the pictures looked at (each grid pixel read from its block
// at the canvas's scale, with the number of canvas pixels that differ from their block's
// first), and counts the steps and the end.
function sonde(scenario) {
  const etat = (window.__tamsel = { etape: -1, captures: {}, sons: [], fin: null, debut: 0 });
  const COTE = 510;
  const lit = (canvas) => {
    const k = canvas.width / COTE;
    const contexte = canvas.getContext('2d');
    const rgba = contexte.getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(COTE * COTE * 3);
    let ecarts = 0;
    for (let y = 0; y < canvas.height; ++y)
      for (let x = 0; x < canvas.width; ++x) {
        const p = (y * canvas.width + x) * 4;
        const g = (Math.floor(y / k) * COTE + Math.floor(x / k)) * 3;
        if (x % k === 0 && y % k === 0) {
          rgb[g] = rgba[p];
          rgb[g + 1] = rgba[p + 1];
          rgb[g + 2] = rgba[p + 2];
        } else if (rgb[g] !== rgba[p] || rgb[g + 1] !== rgba[p + 1] || rgb[g + 2] !== rgba[p + 2]) ++ecarts;
      }
    let texte = '';
    for (let i = 0; i < rgb.length; i += 0x8000) texte += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return { largeur: canvas.width, hauteur: canvas.height, ecarts, rgb: btoa(texte) };
  };
  if (scenario) {
    let maintenant = 1000;
    performance.now = () => maintenant;
    const touche = (canvas, type, code) =>
      canvas.dispatchEvent(new KeyboardEvent(type, { code, key: code, bubbles: true, cancelable: true }));
    const souris = (canvas, type, x, y) => {
      const r = canvas.getBoundingClientRect();
      const k = canvas.width / COTE;
      const options = { clientX: r.left + (x + 0.5) * k, clientY: r.top + (y + 0.5) * k, button: 0, bubbles: true };
      canvas.dispatchEvent(new MouseEvent(type, options));
    };
    window.addEventListener('tamsel-etape', (e) => {
      const canvas = e.target;
      const { etape, cadence } = e.detail;
      if (scenario.regards.includes(etape)) etat.captures[etape] = lit(canvas);
      // Given once step n is shown, an input is seen by the game at step n + 1, as the kit's
      // script has it. The shell's own keys (the rate's F3, F4, F5) are taken in by the window
      // as the step ends: between two steps, where a browser hands input over, that is the
      // next step's end, one later than in the kit, where input comes while a step's picture
      // shows; they are given a step ahead, so that the rate changes at the kit's step.
      const propres = (n) => (scenario.entrees[n] || []).filter((e) => !/^F[345]$/.test(e.arguments[0]));
      const du_shell = (n) => (scenario.entrees[n] || []).filter((e) => /^F[345]$/.test(e.arguments[0]));
      for (const entree of [...propres(etape), ...du_shell(etape + 1)]) {
        const [a, b] = entree.arguments;
        if (entree.quoi === 'down' || entree.quoi === 'tap') touche(canvas, 'keydown', a);
        if (entree.quoi === 'up' || entree.quoi === 'tap') touche(canvas, 'keyup', a);
        if (entree.quoi === 'click') {
          souris(canvas, 'mousemove', Number(a), Number(b));
          souris(canvas, 'mousedown', Number(a), Number(b));
          souris(canvas, 'mouseup', Number(a), Number(b));
        }
      }
      if (cadence > 0) maintenant += Math.floor(1000 / cadence);
    });
  }
  window.addEventListener('tamsel-etape', (e) => {
    etat.etape = e.detail.etape;
    etat.sons[e.detail.etape] = e.detail.son;
    if (etat.etape === 0) etat.debut = Date.now();
  });
  window.addEventListener('tamsel-fin', (e) => {
    etat.fin = e.detail.etapes;
    etat.derniere = lit(e.target);
  });
}

let navigateur, serveur, base, profil;
const scenarios = litScenarios();

before(async () => {
  const autres = {};
  if (PAGE_JEU) autres.jeu = path.dirname(path.resolve(PAGE_JEU));
  if (PAGE_SON) autres.son = path.dirname(path.resolve(PAGE_SON));
  serveur = await sert(path.resolve(PAGES), autres);
  base = `http://127.0.0.1:${serveur.address().port}`;
  profil = fs.mkdtempSync(path.join(os.tmpdir(), 'tamsel-chromium-'));
  const arguments_ = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
    '--hide-scrollbars', `--user-data-dir=${profil}`];
  if (process.getuid?.() === 0) arguments_.push('--no-sandbox');
  navigateur = await puppeteer.launch({ executablePath: chromium(), ignoreDefaultArgs: true, args: arguments_ });
});

after(async () => {
  await navigateur?.close();
  serveur?.close();
  if (profil) fs.rmSync(profil, { recursive: true, force: true });
});

// A new tab on a game's page, `largeur` x `hauteur`, with the probe (and the scenario's clock).
async function ouvre(jeu, largeur, hauteur, scenario) {
  const page = await navigateur.newPage();
  await page.setViewport({ width: largeur, height: hauteur });
  const erreurs = [];
  const console_ = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  page.on('console', (m) => console_.push({ type: m.type(), texte: m.text() }));
  await page.evaluateOnNewDocument(sonde, scenario);
  await page.goto(`${base}/${jeu}.html`);
  return { page, erreurs, console_ };
}

const etat = (page) => page.evaluate(() => ({ etape: window.__tamsel.etape, fin: window.__tamsel.fin }));

// How long a wait for something that has to happen lasts before it is called a hang: long,
// since it ends as soon as the thing happens, and a loaded machine may take seconds.
const ATTENTE = 30000;

// Waits until the page's state answers `condition`, for ATTENTE at most.
async function attend(page, condition, quoi) {
  const fin = Date.now() + ATTENTE;
  for (;;) {
    const e = await etat(page);
    if (condition(e)) return e;
    if (Date.now() > fin) throw new Error(`${quoi}: not within ${ATTENTE} ms (step ${e.etape}, end ${e.fin})`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The canvas's picture as read by the probe, against the kit's PNG: an empty text when every
// pixel is the same, else what differs.
function ecart(capture, k, png, quoi) {
  const attendu = litPng(png);
  if (capture.largeur !== COTE * k || capture.hauteur !== COTE * k)
    return `${quoi}: the canvas is ${capture.largeur} x ${capture.hauteur}, not ${COTE * k} x ${COTE * k}`;
  if (capture.ecarts !== 0) return `${quoi}: ${capture.ecarts} canvas pixels differ from the first of their block`;
  const obtenu = Buffer.from(capture.rgb, 'base64');
  let differents = 0, premier = -1;
  for (let p = 0; p < COTE * COTE; ++p)
    if (obtenu[p * 3] !== attendu.rgb[p * 3] || obtenu[p * 3 + 1] !== attendu.rgb[p * 3 + 1] ||
      obtenu[p * 3 + 2] !== attendu.rgb[p * 3 + 2]) {
      if (premier < 0) premier = p;
      ++differents;
    }
  if (differents === 0) return '';
  const couleur = (b, p) => `(${b[p * 3]}, ${b[p * 3 + 1]}, ${b[p * 3 + 2]})`;
  return `${quoi}: ${differents} of ${COTE * COTE} pixels differ from ${png}, the first at ` +
    `(${premier % COTE}, ${Math.floor(premier / COTE)}): ${couleur(obtenu, premier)}, expected ${couleur(attendu.rgb, premier)}`;
}

const cas = [[1, 800, 700, 'carre'], [1, 800, 700, 'balle'], [2, 1100, 1100, 'carre'], [2, 1100, 1100, 'balle']];
if (PAGE_JEU) cas.push([1, 800, 700, 'balle', `jeu/${path.basename(PAGE_JEU, '.html')}`]);
if (PAGE_SON) cas.push([1, 800, 700, 'sonnerie', `son/${path.basename(PAGE_SON, '.html')}`]);
for (const [k, largeur, hauteur, jeu, adresse] of cas) {
  {
    test(`${adresse ?? jeu}'s page at scale ${k} shows and sounds the kit's steps for the same input`, async () => {
      const scenario = scenarios[jeu];
      const { page, erreurs } = await ouvre(adresse ?? jeu, largeur, hauteur, scenario);
      try {
        const kit = litEtapes()[jeu];
        const derniere = Math.min(kit, scenario.etapes) - 1;
        await attend(page, (e) => e.etape >= derniere, `${jeu}: step ${derniere}`);
        const captures = await page.evaluate(() => window.__tamsel.captures);
        for (const n of scenario.regards) {
          assert.ok(captures[n], `${jeu}: step ${n} was never shown`);
          assert.equal(ecart(captures[n], k, path.join(ATTENDUS, `${jeu}-${n}.png`), `${jeu} step ${n}`), '');
        }
        // Each step's sound but the last's, which the page is not told.
        const sons = await page.evaluate(() => window.__tamsel.sons);
        assert.deepEqual(sons.slice(0, derniere), litSons(jeu).slice(0, derniere), `${jeu}: the steps' sounds`);
        if (kit < scenario.etapes) {
          // The game ended itself (Escape): at the kit's step, its last picture kept on the canvas.
          const { fin } = await attend(page, (e) => e.fin !== null, `${jeu}: its end`);
          assert.equal(fin, kit, `${jeu}: the page ran ${fin} steps, the kit ${kit}`);
          const derniere_ = await page.evaluate(() => window.__tamsel.derniere);
          assert.equal(ecart(derniere_, k, path.join(ATTENDUS, `${jeu}-${kit - 1}.png`), `${jeu} after its end`), '');
        }
        assert.deepEqual(erreurs, []);
      } finally {
        await page.close();
      }
    });
  }
}

// The state of the page's audio context (SDL's, made at the game's first sound), or null.
const audio = (page) => page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? null);

// Waits until the page's audio context is in state `voulu`, for ATTENTE at most.
async function attendAudio(page, voulu, quoi) {
  const fin = Date.now() + ATTENTE;
  for (let etat_ = await audio(page); etat_ !== voulu; etat_ = await audio(page)) {
    if (Date.now() > fin) throw new Error(`${quoi}: the audio is ${etat_}, not ${voulu}, within ${ATTENTE} ms`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

if (PAGE_SON)
  test('the page\'s audio runs from the first sound, and a click or a key resumes it once suspended', async () => {
    const { page, erreurs } = await ouvre(`son/${path.basename(PAGE_SON, '.html')}`, 800, 700);
    try {
      await attend(page, (e) => e.etape >= 1, 'the first steps');
      // Sonnerie's first tone comes at step 3.
      await attendAudio(page, 'running', 'the first sound');
      // A browser that waits for a gesture: the page template resumes the audio at the page's
      // click or key, each time (emscripten's own resumption answers only the first of each).
      for (const geste of [() => page.mouse.click(400, 350), () => page.keyboard.press('KeyA'),
        () => page.mouse.click(10, 10), () => page.keyboard.press('KeyB')]) {
        await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
        await attendAudio(page, 'suspended', 'suspended');
        await geste();
        await attendAudio(page, 'running', 'resumed');
      }
      assert.deepEqual(erreurs, []);
    } finally {
      await page.close();
    }
  });

// Where the square is: its top-left corner, read from the canvas (scale 1).
const carre = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let p = 0; p < d.length; p += 4)
      if (d[p] === 255 && d[p + 1] === 200 && d[p + 2] === 0) return { x: (p / 4) % c.width, y: Math.floor(p / 4 / c.width) };
    return null;
  });

// Holds a key through the real keyboard for at least `etapes` steps.
async function tient(page, code, etapes) {
  // Counted from once the key is down: a step may come between reading the count and the press.
  await page.keyboard.down(code);
  const depuis = (await etat(page)).etape;
  await attend(page, (e) => e.etape >= depuis + etapes, `${code} held`);
  await page.keyboard.up(code);
  const apres = (await etat(page)).etape;
  await attend(page, (e) => e.etape >= apres + 2, `${code} released`);
}

test('keys reach the game while its canvas has the focus, and only then', async () => {
  const { page, erreurs, console_ } = await ouvre('carre', 800, 700);
  try {
    await attend(page, (e) => e.etape >= 3, 'the first steps');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'canvas', 'the canvas has the focus at start');
    const avant = await carre(page);
    await tient(page, 'ArrowRight', 10);
    const apres = await carre(page);
    assert.equal(apres.y, avant.y);
    assert.ok(apres.x >= avant.x + 30, `the square went from x = ${avant.x} to ${apres.x} with ArrowRight held`);

    // The focus elsewhere on the page: the keys are the page's, not the game's.
    await page.evaluate(() => {
      const b = document.createElement('button');
      b.textContent = 'elsewhere';
      document.body.appendChild(b);
      b.focus();
    });
    await tient(page, 'ArrowDown', 10);
    assert.deepEqual(await carre(page), apres, 'the square moved while the canvas had not the focus');

    // A click on the canvas gives it the focus back.
    await page.mouse.click(400, 350);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'canvas');
    await tient(page, 'ArrowDown', 10);
    const enfin = await carre(page);
    assert.ok(enfin.y >= apres.y + 30, `the square went from y = ${apres.y} to ${enfin.y} with ArrowDown held`);

    // The trace: one console line a step, each a whole step's markers.
    const { etape } = await etat(page);
    const lignes = console_.filter((m) => m.type === 'log').map((m) => m.texte);
    assert.ok(lignes.length >= etape - 1, `${lignes.length} console lines for ${etape + 1} steps`);
    for (const ligne of lignes.slice(1)) assert.equal(ligne, 'Deb. ActualiserEcran()Bp 2Bp 2.5 Bp3Bp4');
    assert.deepEqual(erreurs, []);
  } finally {
    await page.close();
  }
});

test('the steps come at the game\'s rate, and Escape ends the ball with its last picture kept', async () => {
  const { page, erreurs } = await ouvre('balle', 800, 700);
  try {
    await attend(page, (e) => e.etape >= 1, 'the first steps');
    const debut = await page.evaluate(() => ({ etape: window.__tamsel.etape, t: performance.now() }));
    await new Promise((r) => setTimeout(r, 1000));
    const fin = await page.evaluate(() => ({ etape: window.__tamsel.etape, t: performance.now() }));
    const cadence = ((fin.etape - debut.etape) * 1000) / (fin.t - debut.t);
    // 60 a second asked, 16 ms a step: at most 62.5; a loaded machine may lag behind.
    assert.ok(cadence <= 64 && cadence >= 20, `${cadence.toFixed(1)} steps a second`);

    await page.keyboard.press('Escape');
    const { fin: etapes } = await attend(page, (e) => e.fin !== null, 'the end after Escape');
    assert.ok(etapes > fin.etape);
    const derniere = await page.evaluate(() => window.__tamsel.derniere);
    assert.equal(derniere.largeur, COTE);
    assert.equal(derniere.hauteur, COTE);
    // The ball's dark blue background, kept on the canvas.
    const rgb = Buffer.from(derniere.rgb, 'base64');
    assert.deepEqual([rgb[0], rgb[1], rgb[2]], [15, 15, 40]);
    const encore = await etat(page);
    await new Promise((r) => setTimeout(r, 200));
    assert.deepEqual(await etat(page), encore, 'a step ran after the end');
    assert.deepEqual(erreurs, []);
  } finally {
    await page.close();
  }
});
