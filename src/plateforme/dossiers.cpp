/*
 * Finds a folder for screenshots by trying candidates in order and checking on disk each one it
 * returns. On Linux and the like, the folder user-dirs.dirs names comes first, ~/Pictures is tried
 * only where it names none, and the home folder is the last resort. A refusal travels as a string,
 * empty meaning no objection, and ends up in the player's notice.
 */
#include "dossiers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tamsel::interne
{

namespace
{

bool EstDossier(const std::string &chemin)
{
    // With an error code passed, a path that cannot be examined counts as no folder instead of
    // throwing.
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
        // The key is 18 characters, the opening quote included. A line holding the key alone also
        // ends in a quote, so 19 are required: the length taken below would otherwise wrap round.
        if (ligne.compare(0, cle.size(), cle) != 0 || ligne.size() < cle.size() + 1 || ligne.back() != '"')
            continue;
        std::string valeur = ligne.substr(cle.size(), ligne.size() - cle.size() - 1);
        if (valeur.compare(0, 5, "$HOME") != 0)
            return valeur;
        // With a home of /home/u, "$HOME/Images" becomes "/home/u/Images".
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
    // The folder's presence decides, not the call's result: one that already existed is accepted
    // too.
    if (EstDossier(dossier))
        return "";
    return "the pictures folder " + dossier + " cannot be made (" + e.message() + ")";
}
#endif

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
    // Skipped when a named folder was refused, so that the notice about the home folder stays
    // true.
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

} // namespace tamsel::interne
