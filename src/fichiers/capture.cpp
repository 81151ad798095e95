#include "capture.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "images.h"
#include "plateforme/titre.h"

namespace tamsel::interne
{

namespace
{

bool EstDossier(const std::string &chemin)
{
    std::error_code e;
    return !chemin.empty() && std::filesystem::is_directory(chemin, e);
}

std::string Variable(const char *nom)
{
    const char *valeur = std::getenv(nom);
    return valeur != nullptr ? valeur : "";
}

#ifndef _WIN32
// XDG_PICTURES_DIR="$HOME/Images" in user-dirs.dirs, $HOME expanded; empty where it says none,
// or names $HOME and there is none.
std::string DossierXdg(const std::string &home)
{
    std::string config = Variable("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    std::ifstream fichier(config + "/user-dirs.dirs");
    std::string ligne;
    const std::string cle = "XDG_PICTURES_DIR=\"";
    while (!config.empty() && std::getline(fichier, ligne))
    {
        if (ligne.compare(0, cle.size(), cle) != 0 || ligne.size() < cle.size() + 1 || ligne.back() != '"')
            continue;
        std::string valeur = ligne.substr(cle.size(), ligne.size() - cle.size() - 1);
        if (valeur.compare(0, 5, "$HOME") != 0)
            return valeur;
        return home.empty() ? "" : valeur.replace(0, 5, home);
    }
    return "";
}

// Why the XDG pictures folder cannot hold screenshots, after making it where it is missing
// (its last level only: a folder of a disk that is not there is not made); "" where it can.
std::string RefusXdg(const std::string &dossier)
{
    if (!std::filesystem::path(dossier).is_absolute())
        return "the pictures folder " + dossier + " is not an absolute path";
    std::error_code e;
    std::filesystem::create_directory(dossier, e);
    if (EstDossier(dossier))
        return "";
    return "the pictures folder " + dossier + " cannot be made (" + e.message() + ")";
}
#endif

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
        const int fichier = open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fichier >= 0)
        {
            close(fichier);
            return chemin;
        }
        if (errno != EEXIST)
        {
            erreur = chemin + " could not be written (" + std::strerror(errno) + ")";
            return "";
        }
    }
    erreur = (std::filesystem::path(dossier) / nom).string() + " and its names up to -" +
             std::to_string(CAPTURE_NOMS_MAX) + " before .png are all taken: nothing written";
    return "";
}

} // namespace

std::string DossierImages(std::string &avis)
{
#ifdef _WIN32
    const char *nom = "USERPROFILE";
    std::string maison = Variable(nom);
    const std::string refus_images;
    if (!maison.empty() && EstDossier(maison + "\\Pictures"))
        return maison + "\\Pictures";
#else
    const char *nom = "HOME";
    std::string maison = Variable(nom);
    std::string xdg = DossierXdg(maison);
    const std::string refus_images = xdg.empty() ? "" : RefusXdg(xdg);
    if (!xdg.empty() && refus_images.empty())
        return xdg;
    if (xdg.empty() && !maison.empty() && EstDossier(maison + "/Pictures"))
        return maison + "/Pictures";
#endif
    std::string refus_maison;
    if (maison.empty())
        refus_maison = std::string(nom) + " is not set";
    else if (!EstDossier(maison))
        refus_maison = std::string(nom) + " (" + maison + ") is not a folder";
    if (refus_maison.empty())
    {
        avis = refus_images.empty() ? "" : "screenshot: " + refus_images + ": into the home folder instead";
        return maison;
    }
    avis = "screenshot: " + (refus_images.empty() ? "" : refus_images + ", and ") + refus_maison + ": nothing written";
    return "";
}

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
    std::tm heure{};
#ifdef _WIN32
    localtime_s(&heure, &quand);
#else
    localtime_r(&quand, &heure);
#endif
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
