#include "capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "images.h"
#include "plateforme/dossiers.h"
#include "plateforme/systeme.h"
#include "plateforme/titre.h"

namespace tamsel::interne
{

namespace
{

// The picture with each pixel a k x k block.
std::vector<Uint8> Agrandie(const Uint8 *brut, unsigned largeur, unsigned hauteur, unsigned k)
{
    const std::size_t l = std::size_t{largeur} * k, h = std::size_t{hauteur} * k;
    std::vector<Uint8> image(l * h * 3);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < l; ++x)
        {
            const Uint8 *p = brut + ((y / k) * largeur + x / k) * 3;
            Uint8 *q = &image[(y * l + x) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    return image;
}

// Creates in `dossier` a file of the name `nom` ("....png") that did not exist, else of the
// first of its names with "-2" ... "-CAPTURE_NOMS_MAX" that does not, and gives its path:
// created exclusively, so that another screenshot (of this game or another) taking the same
// name at the same moment is never written over. "" where none can be, `erreur` saying why.
std::string CreeFichierNeuf(const std::string &dossier, const std::string &nom, std::string &erreur)
{
    const std::size_t point = nom.rfind('.');
    for (int k = 1; k <= CAPTURE_NOMS_MAX; ++k)
    {
        const std::string essai = k == 1 ? nom : nom.substr(0, point) + "-" + std::to_string(k) + nom.substr(point);
        std::string chemin = (std::filesystem::path(dossier) / essai).string();
        const int pourquoi = CreeNeuf(chemin);
        if (pourquoi == 0)
            return chemin;
        if (pourquoi != EEXIST)
        {
            erreur = chemin + " could not be written (" + std::strerror(pourquoi) + ")";
            return "";
        }
    }
    erreur = (std::filesystem::path(dossier) / nom).string() + " and its names up to -" +
             std::to_string(CAPTURE_NOMS_MAX) + " before .png are all taken: nothing written";
    return "";
}

} // namespace

std::string NomCapture(const std::string &titre, std::time_t quand)
{
    // The title as the window shows it: valid UTF-8 without control characters, so that what
    // Windows refuses, all ASCII, never falls inside a character.
    std::string nom = TitreNettoye(titre);
    for (char &c : nom)
        if (std::string("/\\:*?\"<>|").find(c) != std::string::npos)
            c = '_';
    std::size_t fin = std::min(nom.size(), CAPTURE_TITRE_OCTETS_MAX);
    while (fin < nom.size() && (static_cast<unsigned char>(nom[fin]) & 0xC0u) == 0x80u)
        --fin; // not inside a character
    nom.resize(fin);
    // No name ending in a dot or a space (Windows drops them), none hidden by a leading dot.
    const std::size_t debut = nom.find_first_not_of(". ");
    nom = debut == std::string::npos ? "tamsel" : nom.substr(debut, nom.find_last_not_of(". ") - debut + 1);
    const std::tm heure = HeureLocale(quand);
    char date[32];
    std::strftime(date, sizeof date, " %Y-%m-%d %H-%M-%S.png", &heure);
    return nom + date;
}

void Capture(const Uint8 *brut, unsigned largeur, unsigned hauteur, unsigned echelle, const std::string &titre,
             std::time_t quand)
{
    std::string avis;
    const std::string dossier = DossierImages(avis);
    if (!avis.empty())
        std::fprintf(stderr, "%s\n", avis.c_str());
    if (dossier.empty())
        return;
    std::string erreur;
    const std::string chemin = CreeFichierNeuf(dossier, NomCapture(titre, quand), erreur);
    if (chemin.empty())
    {
        std::fprintf(stderr, "screenshot: %s\n", erreur.c_str());
        return;
    }
    const unsigned k = echelle < 1 ? 1 : echelle;
    if (EcritPng(chemin, Agrandie(brut, largeur, hauteur, k).data(), largeur * k, hauteur * k, erreur))
    {
        std::fprintf(stderr, "screenshot: %s\n", chemin.c_str());
        return;
    }
    // The file is this screenshot's own, with none or part of the picture: its name is given back.
    std::error_code e;
    std::filesystem::remove(chemin, e);
    std::fprintf(stderr, "screenshot: %s could not be written (%s)\n", chemin.c_str(), erreur.c_str());
}

} // namespace tamsel::interne
