// Reads the PNG files the kit writes (8 bits a channel, RGB or RGBA, not interlaced) into
// their red, green and blue bytes, rows top first: what a page's canvas is compared with.
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { largeur, hauteur, rgb }; throws on a file it cannot read.
function litPng(chemin) {
  const octets = fs.readFileSync(chemin);
  if (octets.readUInt32BE(0) !== 0x89504e47) throw new Error(`${chemin}: not a PNG file`);
  let position = 8, largeur = 0, hauteur = 0, canaux = 0;
  const donnees = [];
  while (position < octets.length) {
    const taille = octets.readUInt32BE(position);
    const type = octets.toString('latin1', position + 4, position + 8);
    const bloc = octets.subarray(position + 8, position + 8 + taille);
    if (type === 'IHDR') {
      largeur = bloc.readUInt32BE(0);
      hauteur = bloc.readUInt32BE(4);
      const profondeur = bloc[8], couleur = bloc[9], entrelace = bloc[12];
      if (profondeur !== 8 || (couleur !== 2 && couleur !== 6) || entrelace !== 0)
        throw new Error(`${chemin}: only 8-bit RGB or RGBA, not interlaced, is read here`);
      canaux = couleur === 2 ? 3 : 4;
    } else if (type === 'IDAT') donnees.push(bloc);
    else if (type === 'IEND') break;
    position += 12 + taille;
  }
  const brut = zlib.inflateSync(Buffer.concat(donnees));
  const ligne = largeur * canaux;
  const image = Buffer.alloc(ligne * hauteur);
  for (let y = 0; y < hauteur; ++y) {
    const filtre = brut[y * (ligne + 1)];
    const src = brut.subarray(y * (ligne + 1) + 1, (y + 1) * (ligne + 1));
    const dst = image.subarray(y * ligne, (y + 1) * ligne);
    const haut = y > 0 ? image.subarray((y - 1) * ligne, y * ligne) : null;
    for (let i = 0; i < ligne; ++i) {
      const a = i >= canaux ? dst[i - canaux] : 0, b = haut ? haut[i] : 0, c = haut && i >= canaux ? haut[i - canaux] : 0;
      const predit = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filtre];
      if (predit === undefined) throw new Error(`${chemin}: unknown row filter ${filtre}`);
      dst[i] = (src[i] + predit) & 0xff;
    }
  }
  if (canaux === 3) return { largeur, hauteur, rgb: image };
  const rgb = Buffer.alloc(largeur * hauteur * 3);
  for (let p = 0; p < largeur * hauteur; ++p) image.copy(rgb, p * 3, p * 4, p * 4 + 3);
  return { largeur, hauteur, rgb };
}

module.exports = { litPng };
