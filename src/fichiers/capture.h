#pragma once

#include <SDL.h>

#include <ctime>
#include <string>

// The player's screenshots (F12): the game's picture at the window's whole scale, as a PNG in
// the user's pictures folder.
namespace tamsel::interne
{

// The user's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs (in XDG_CONFIG_HOME, else
// ~/.config) on Linux and the like, the Pictures folder of the user's profile on Windows, where
// it exists; else the current folder (".").
std::string DossierImages();

// A file name from the game's title and the time: the title's characters that a file name
// cannot hold (/ \ : * ? " < > | and controls) as '_', "tamsel" for an empty title, then
// " YYYY-MM-DD HH-MM-SS.png".
std::string NomCapture(const std::string &titre, std::time_t quand);

// The most names a screenshot tries: its own, then with "-2" ... "-CAPTURE_NOMS_MAX" before
// ".png" where the ones before exist.
constexpr int CAPTURE_NOMS_MAX = 100;

// Writes the picture (`largeur` x `hauteur` pixels of three bytes) with each pixel an
// `echelle` x `echelle` block into the pictures folder, named for the title and `quand` (the
// time of the key press), and says on standard error where, or why it could not; never more
// than a line, never an end of the game.
void Capture(const Uint8 *brut, unsigned largeur, unsigned hauteur, unsigned echelle, const std::string &titre,
             std::time_t quand);

} // namespace tamsel::interne
