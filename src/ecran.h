#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "fenetre.h"

namespace tamsel
{

// The picture of one frame step as the window showed it: a copy of its raw screen, as many
// rows of as many pixels as the game's picture has (510 of 510 unless its settings say
// otherwise), three bytes a pixel (red, green, blue), top row first.
class Ecran
{
public:
    // All black, 510 x 510.
    Ecran();
    // A copy of the 780,300 bytes of a raw screen.
    explicit Ecran(const Uint8 *brut);
    // A copy of a picture of `largeur` x `hauteur` pixels, three bytes each.
    Ecran(const Uint8 *brut, unsigned largeur, unsigned hauteur);

    unsigned Largeur() const { return m_largeur; }
    unsigned Hauteur() const { return m_hauteur; }
    // The pixel in column x of row y; black outside the picture.
    Pixel Point(int x, int y) const;
    const std::vector<Uint8> &Octets() const { return m_octets; }

    // 16 hexadecimal digits computed from the bytes alone (xxHash's XXH3, 64 bits), so the
    // same picture gives the same fingerprint whatever the renderer, SDL's version or the machine.
    std::string Empreinte() const;
    // Writes the picture as a binary PPM file; false if the file cannot be written.
    bool EcritPpm(const std::string &chemin) const;
    // Writes the picture as a PNG file; false if it cannot be written.
    bool EcritPng(const std::string &chemin) const;
    // The names of 0.3, kept for 0.4.
    [[deprecated("use EcritPpm")]] bool EcrisPpm(const std::string &chemin) const { return EcritPpm(chemin); }
    [[deprecated("use EcritPng")]] bool EcrisPng(const std::string &chemin) const { return EcritPng(chemin); }
    // True when the fingerprint is the one given; otherwise writes the picture to the file
    // named (PNG if its name ends in .png, else PPM), for a person to look at (or says on
    // standard error why it could not), and returns false.
    bool Verifie(const std::string &empreinte, const std::string &chemin) const;
    // Compares the picture with the golden picture in the PNG file `reference`, of the same size: empty when
    // every pixel is the same. Otherwise a one-line message with both fingerprints, how many
    // pixels differ, the first with both colours, and the full paths of the pictures written
    // for a person into the working directory (a test's build folder): NAME-obtenue.png,
    // NAME-attendue.png and NAME-ecart.png (the differing pixels in red over the golden,
    // dimmed), NAME being the golden's name without .png. With TAMSEL_MAJ=1 in the
    // environment the golden is written anew from the picture instead, which is said on
    // standard error, and the answer is empty.
    std::string Ecart(const std::string &reference) const;

private:
    // The kit copies each step's raw screen into the one picture it hands the test, in the
    // storage that picture already has.
    friend class Essai;
    void Reprend(const Uint8 *brut, unsigned largeur, unsigned hauteur);

    std::vector<Uint8> m_octets;
    unsigned m_largeur = Fenetre::LARGEUR;
    unsigned m_hauteur = Fenetre::HAUTEUR;
};

} // namespace tamsel
