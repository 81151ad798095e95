#pragma once

#include <SDL.h>

#include <cstddef>
#include <ctime>
#include <string>

// The player's screenshots (F12): the game's picture at the window's whole scale, as a PNG in
// the user's pictures folder.
namespace tamsel::interne
{

// The most bytes of the title a screenshot's name keeps: with the time and a number after it,
// well under what file systems take in a name (255 bytes; 143 on eCryptfs).
constexpr std::size_t CAPTURE_TITRE_OCTETS_MAX = 100;

// A file name from the game's title and the time: the title as the window shows it (each
// byte that is not UTF-8 as U+FFFD, no control characters) with what Windows refuses in a
// name (/ \ : * ? " < > |) as '_', cut where a character ends to CAPTURE_TITRE_OCTETS_MAX
// bytes, without dots and spaces at its ends; "tamsel" where nothing is left; then
// " YYYY-MM-DD HH-MM-SS.png".
std::string NomCapture(const std::string &titre, std::time_t quand);

// The most names a screenshot tries: its own, then with "-2" ... "-CAPTURE_NOMS_MAX" before
// ".png" where the ones before exist.
constexpr int CAPTURE_NOMS_MAX = 100;

// Writes the picture (`largeur` x `hauteur` pixels of three bytes) with each pixel an
// `echelle` x `echelle` block into a new file of the screenshots' folder, named for the title
// and `quand` (the time of the key press), and says on standard error where, or why it could
// not: a line, after DossierImages' line where it has one; never an end of the game.
void Capture(const Uint8 *brut, unsigned largeur, unsigned hauteur, unsigned echelle, const std::string &titre,
             std::time_t quand);

} // namespace tamsel::interne
