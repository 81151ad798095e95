#include "capture.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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
// XDG_PICTURES_DIR="$HOME/Images" in user-dirs.dirs, $HOME expanded; empty where it says none.
std::string DossierXdg()
{
    const std::string home = Variable("HOME");
    std::string config = Variable("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream fichier(config + "/user-dirs.dirs");
    std::string ligne;
    const std::string cle = "XDG_PICTURES_DIR=\"";
    while (std::getline(fichier, ligne))
    {
        if (ligne.compare(0, cle.size(), cle) != 0 || ligne.size() < cle.size() + 1 || ligne.back() != '"')
            continue;
        std::string valeur = ligne.substr(cle.size(), ligne.size() - cle.size() - 1);
        if (valeur.compare(0, 5, "$HOME") == 0)
            valeur.replace(0, 5, home);
        return valeur;
    }
    return "";
}
#endif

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
        const std::string chemin = (std::filesystem::path(dossier) / essai).string();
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

std::string DossierImages()
{
#ifdef _WIN32
    const std::string profil = Variable("USERPROFILE");
    if (!profil.empty() && EstDossier(profil + "\\Pictures"))
        return profil + "\\Pictures";
#else
    std::string xdg = DossierXdg();
    if (EstDossier(xdg))
        return xdg;
    const std::string home = Variable("HOME");
    if (!home.empty() && EstDossier(home + "/Pictures"))
        return home + "/Pictures";
#endif
    return ".";
}

std::string NomCapture(const std::string &titre, std::time_t quand)
{
    std::string nom;
    for (const char c : titre)
    {
        const auto u = static_cast<unsigned char>(c);
        const bool interdit = u < 0x20 || u == 0x7F || std::string("/\\:*?\"<>|").find(c) != std::string::npos;
        nom += interdit ? '_' : c;
    }
    if (nom.empty())
        nom = "tamsel";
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
    const std::size_t k = echelle < 1 ? 1 : echelle;
    const std::size_t l = largeur * k, h = hauteur * k;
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
    std::string erreur;
    const std::string chemin = CreeFichierNeuf(DossierImages(), NomCapture(titre, quand), erreur);
    if (chemin.empty())
        std::fprintf(stderr, "screenshot: %s\n", erreur.c_str());
    else if (EcritPng(chemin, image.data(), static_cast<unsigned>(l), static_cast<unsigned>(h), erreur))
        std::fprintf(stderr, "screenshot: %s\n", chemin.c_str());
    else
    {
        // The file is this screenshot's own, with none or part of the picture: its name is given back.
        std::error_code e;
        std::filesystem::remove(chemin, e);
        std::fprintf(stderr, "screenshot: %s could not be written (%s)\n", chemin.c_str(), erreur.c_str());
    }
}

} // namespace tamsel::interne
