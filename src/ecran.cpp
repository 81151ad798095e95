/*
 * Holds a picture as packed red, green, blue bytes, row after row from the top, and checks it
 * against what a test expects. The check is either by a fingerprint of the bytes or against a
 * golden PNG, pixel by pixel. A failed check leaves pictures on disk for a person to look at, and
 * the verdict stays a failure even if they cannot be written. The byte buffer and its two
 * dimensions must change together, since each pixel's offset is worked out from them.
 */
#include "ecran.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "boucle/deroulement.h"
#include "fichiers/empreinte.h"
#include "fichiers/images.h"

namespace tamsel
{

Ecran::Ecran() : m_octets(Fenetre::TAILLE_ECRAN_BRUT, 0) {}

Ecran::Ecran(const Uint8 *brut) : m_octets(brut, brut + Fenetre::TAILLE_ECRAN_BRUT) {}

// Copies largeur x hauteur x 3 bytes, so brut must hold at least that many. The product is widened
// to size_t first, so that it does not wrap at the width of unsigned.
Ecran::Ecran(const Uint8 *brut, unsigned largeur, unsigned hauteur)
    : m_octets(brut, brut + std::size_t{largeur} * hauteur * 3), m_largeur(largeur), m_hauteur(hauteur)
{
}

// brut must not point into this object's own bytes, which assign overwrites.
void Ecran::Reprend(const Uint8 *brut, unsigned largeur, unsigned hauteur)
{
    m_largeur = largeur;
    m_hauteur = hauteur;
    m_octets.assign(brut, brut + std::size_t{largeur} * hauteur * 3); // in the storage it has
}

Pixel Ecran::Point(int x, int y) const
{
    // Outside the picture the answer is black, which a caller cannot tell from a pixel that is
    // black.
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= m_largeur || static_cast<unsigned>(y) >= m_hauteur)
        return Pixel{0, 0, 0};
    // In a picture 510 wide, (2, 1) is pixel 512, whose red is at byte 1536.
    const std::size_t i = (static_cast<std::size_t>(y) * m_largeur + static_cast<std::size_t>(x)) * 3;
    return Pixel{m_octets[i], m_octets[i + 1], m_octets[i + 2]};
}

std::string Ecran::Empreinte() const
{
    // Only the bytes count, not the dimensions: the same bytes taken as 2 x 3 or 3 x 2 give the
    // same fingerprint.
    return interne::Empreinte(m_octets.data(), m_octets.size());
}

bool Ecran::EcritPpm(const std::string &chemin) const
{
    return interne::EcritPpm(chemin, m_octets.data(), m_largeur, m_hauteur);
}

bool Ecran::EcritPng(const std::string &chemin) const
{
    std::string erreur;
    return interne::EcritPng(chemin, m_octets.data(), m_largeur, m_hauteur, erreur);
}

static bool FinitPar(const std::string &texte, const std::string &fin)
{
    // The length is compared first, as the subtraction would wrap for a text shorter than the
    // ending.
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// Writes the picture only on a mismatch. The ending is matched by case, so any name not ending in
// ".png" exactly gets a PPM.
bool Ecran::Verifie(const std::string &empreinte, const std::string &chemin) const
{
    if (Empreinte() == empreinte)
        return true;
    // Cleared so that an earlier call's error is not reported as this one's; the PPM writer gives
    // no error text of its own.
    errno = 0;
    std::string erreur;
    const bool ecrit = FinitPar(chemin, ".png")
                           ? interne::EcritPng(chemin, m_octets.data(), m_largeur, m_hauteur, erreur)
                           : EcritPpm(chemin);
    if (!ecrit)
        std::fprintf(stderr, "the picture could not be written to %s: %s\n", chemin.c_str(),
                     !erreur.empty() ? erreur.c_str()
                     : errno != 0    ? std::strerror(errno)
                                     : "write error");
    return false;
}

// Returns an empty string for a match, otherwise a message saying what differs and which files
// were written.
std::string Ecran::Ecart(const std::string &reference) const
{
    std::string erreur;
    const interne::Environnement environnement = interne::LitEnvironnement();
    // In this mode nothing is compared: the current picture replaces the golden and counts as a
    // match.
    if (environnement.maj)
    {
        if (!interne::EcritPng(reference, m_octets.data(), m_largeur, m_hauteur, erreur))
            return "TAMSEL_MAJ: the golden picture " + reference + " could not be written: " + erreur;
        std::fprintf(stderr, "TAMSEL_MAJ: %s written anew (%s)\n", reference.c_str(), Empreinte().c_str());
        return "";
    }
    // The pictures for a person, in the working directory (or TAMSEL_ECHECS's folder).
    const std::filesystem::path nom = std::filesystem::path(reference).stem();
    const std::filesystem::path dossier = environnement.DossierEchecs(std::filesystem::current_path().string());
    // For a reference "ref/titre.png" this gives "titre-obtenue.png"; references with the same
    // stem in different folders share these names.
    const auto ici = [&nom, &dossier](const char *suffixe) { return (dossier / (nom.string() + suffixe)).string(); };
    const std::string obtenue = ici("-obtenue.png");
    // Written before the golden is read, so that every failure message below can name it.
    std::string ecrites = interne::EcritPng(obtenue, m_octets.data(), m_largeur, m_hauteur, erreur)
                              ? obtenue
                              : "none (" + obtenue + ": " + erreur + ")";

    // A golden of any other size cannot be the picture: refused from its header, before
    // memory is taken for what it declares.
    std::vector<unsigned char> attendu;
    unsigned largeur = 0, hauteur = 0;
    const bool lue = interne::LitPng(reference, attendu, largeur, hauteur, erreur,
                                     interne::TailleMax{m_largeur, m_hauteur, std::uint64_t{m_largeur} * m_hauteur});
    // Tested before lue, so that a golden refused for its size is reported with its dimensions,
    // not as unreadable.
    if (largeur != 0 && (largeur != m_largeur || hauteur != m_hauteur))
        return "the golden picture " + reference + " is " + std::to_string(largeur) + " x " + std::to_string(hauteur) +
               ", not " + std::to_string(m_largeur) + " x " + std::to_string(m_hauteur) +
               "; the picture obtained: " + ecrites;
    if (!lue)
        return "the golden picture " + reference + " cannot be read (" + erreur +
               "); the picture obtained: " + ecrites + "; TAMSEL_MAJ=1 writes it as the golden";

    std::size_t differents = 0, premier = 0;
    // One length serves both buffers, which relies on the size check above.
    const std::vector<unsigned char> ecart =
        interne::ImageEcart(attendu.data(), m_octets.data(), attendu.size(), differents, premier);
    if (differents == 0)
    {
        // The picture written in advance is of no use once the two match.
        std::remove(obtenue.c_str());
        return "";
    }
    const std::string chemin_attendu = ici("-attendue.png"), chemin_ecart = ici("-ecart.png");
    if (interne::EcritPng(chemin_attendu, attendu.data(), largeur, hauteur, erreur))
        ecrites += ", " + chemin_attendu;
    if (interne::EcritPng(chemin_ecart, ecart.data(), largeur, hauteur, erreur))
        ecrites += ", " + chemin_ecart;
    // premier is a byte offset, and must be that of a pixel's red for the channels read below. At
    // width 510, 1536 gives pixel 512, shown as (2, 1).
    const std::size_t p = premier / 3;
    char message[512];
    std::snprintf(message, sizeof message,
                  "the picture differs from %s: fingerprint %s, the golden's %s; %zu of %u pixels differ, the first at "
                  "(%zu, %zu): (%u, %u, %u) where the golden has (%u, %u, %u); written: ",
                  reference.c_str(), Empreinte().c_str(), interne::Empreinte(attendu.data(), attendu.size()).c_str(),
                  differents, m_largeur * m_hauteur, p % m_largeur, p / m_largeur, m_octets[premier],
                  m_octets[premier + 1], m_octets[premier + 2], attendu[premier], attendu[premier + 1],
                  attendu[premier + 2]);
    // Appended outside the fixed buffer, so that a long reference path cutting the message short
    // does not lose the list of files.
    return message + ecrites;
}

} // namespace tamsel
