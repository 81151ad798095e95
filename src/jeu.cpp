#include "jeu.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "boucle/boucle.h"
#include "fichiers/empreinte.h"
#include "fichiers/enregistrement.h"
#include "fichiers/images.h"
#ifdef __EMSCRIPTEN__
#include "plateforme/web.h"
#endif

namespace tamsel
{

namespace
{

const char *Variable(const char *nom)
{
    const char *valeur = std::getenv(nom);
    return valeur != nullptr && *valeur != '\0' ? valeur : nullptr;
}

Uint64 NouvelleGraine()
{
    std::random_device hasard;
    return Uint64{hasard()} << 32 | hasard();
}

// The pictures a failing replay writes for a person at step n, beside the recording (or in
// TAMSEL_ECHECS's folder): the one obtained, and where the recording kept its pictures
// (FILE.images, its picture of step n of the recorded fingerprint `empreinte`), the recorded
// one and their difference; what was written, said in a few words.
std::string ImagesDEchec(const std::string &fichier, unsigned n, const std::string &empreinte, const Uint8 *brut,
                         unsigned largeur, unsigned hauteur)
{
    const std::filesystem::path enregistrement(fichier);
    const std::filesystem::path dossier = interne::DossierEchecs(enregistrement.parent_path().string());
    const auto chemin = [&](const char *quoi) {
        return (dossier / (enregistrement.filename().string() + ".etape-" + std::to_string(n) + "-" + quoi + ".png"))
            .string();
    };
    const std::size_t taille = std::size_t{largeur} * hauteur * 3;
    std::string erreur;
    const std::string obtenue = chemin("obtenue");
    if (!interne::EcritPng(obtenue, brut, largeur, hauteur, erreur))
        return "the picture obtained is not written (" + erreur + ")";
    std::vector<unsigned char> attendue;
    if (!interne::Enregistrement::LitImage(fichier + ".images", n, empreinte, taille, attendue, erreur))
        return "the picture obtained is " + obtenue + " (the recorded one is not kept: " + erreur +
               "; TAMSEL_ENREGISTRE_IMAGES=1 keeps them)";
    std::size_t differents = 0, premier = 0;
    const std::vector<unsigned char> ecart = interne::ImageEcart(attendue.data(), brut, taille, differents, premier);
    const std::string chemin_attendue = chemin("attendue"), chemin_ecart = chemin("ecart");
    if (!interne::EcritPng(chemin_attendue, attendue.data(), largeur, hauteur, erreur) ||
        !interne::EcritPng(chemin_ecart, ecart.data(), largeur, hauteur, erreur))
        return "the picture obtained is " + obtenue + " (the recorded one is not written: " + erreur + ")";
    return std::to_string(differents) + " pixels differ; written: " + obtenue + ", " + chemin_attendue + ", " +
           chemin_ecart;
}

interne::Deroulement AlEcran()
{
    interne::Deroulement deroulement;
    deroulement.graine = NouvelleGraine();
    if (const char *enregistre = Variable("TAMSEL_ENREGISTRE"))
        deroulement.enregistre = enregistre;
    return deroulement;
}

} // namespace

void Termine()
{
    interne::Boucle::DemandeFin();
}

void SaisieTexte(bool active)
{
    interne::Boucle::DemandeSaisie(active);
}

void ChangeTitre(const std::string &titre)
{
    interne::Boucle::DemandeTitre(titre);
}

Jeu::Jeu(EtapeDeJeu etape, const Reglages &reglages)
    : m_boucle(std::make_unique<interne::Boucle>(std::move(etape), reglages, AlEcran()))
{
}

Jeu::~Jeu() = default;

bool Jeu::Etape()
{
    const bool encore = m_boucle->Etape();
#ifdef __EMSCRIPTEN__
    interne::web::FinEtape();
#endif
    return encore;
}

unsigned Jeu::Cadence() const
{
    return m_boucle->Cadence();
}

int Joue(const EtapeDeJeu &etape)
{
    return Joue(etape, Reglages{});
}

int Joue(const EtapeDeJeu &etape, const Reglages &reglages)
{
    if (const char *rejoue = Variable("TAMSEL_REJOUE"))
        return Rejoue(etape, reglages, rejoue);
    const std::string refus = interne::ReglagesRefuses(reglages);
    if (!refus.empty())
    {
        std::fprintf(stderr, "%s\n", refus.c_str());
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The page's main loop runs the steps; the game in its window on the heap till its end.
    auto jeu = std::make_shared<Jeu>(etape, reglages);
    interne::web::BouclePage([jeu]() mutable -> unsigned {
        if (jeu->Etape())
            return jeu->Cadence();
        jeu.reset();
        return 0;
    });
#else
    Jeu jeu(etape, reglages);
    while (jeu.Etape())
    {
    }
    return 0;
#endif
}

int Rejoue(const EtapeDeJeu &etape, const Reglages &reglages, const std::string &fichier)
{
    interne::Enregistrement enregistrement;
    std::string erreur;
    if (!interne::Enregistrement::Lit(fichier, enregistrement, erreur))
    {
        std::fprintf(stderr, "%s\n", erreur.c_str());
        return 2;
    }
    const std::string refus = interne::ReglagesRefuses(reglages);
    if (!refus.empty())
    {
        std::fprintf(stderr, "%s: %s\n", fichier.c_str(), refus.c_str());
        return 2;
    }
    if (enregistrement.largeur != reglages.largeur || enregistrement.hauteur != reglages.hauteur)
    {
        std::fprintf(stderr, "%s: recorded with a picture of %u x %u pixels, the game's is %u x %u\n", fichier.c_str(),
                     enregistrement.largeur, enregistrement.hauteur, reglages.largeur, reglages.hauteur);
        return 2;
    }
    if (SDL_WasInit(0) != 0)
    {
        std::fprintf(stderr, "%s: SDL is already started in this process; a replay starts and stops it itself\n",
                     fichier.c_str());
        return 2;
    }
    // Headless, at scale 1, the shell's trace off: a replay's output is its verdict.
    Reglages rejeu = reglages;
    rejeu.trace = false;
    // TAMSEL_MAJ=1: the recording's fingerprints written anew from this replay.
    const char *maj = Variable("TAMSEL_MAJ");
    const bool mise_a_jour = maj != nullptr && std::string(maj) == "1";
    std::vector<std::string> obtenues;
    int statut = 0;
    std::string verdict;
    {
        interne::Deroulement deroulement;
        deroulement.a_l_ecran = false;
        deroulement.graine = enregistrement.graine;
        interne::Boucle boucle(etape, rejeu, deroulement);
        bool fin_de_soi = false; // the replayed game ended itself
        const auto compare = [&](unsigned n, const Uint8 *brut, bool termine) {
            fin_de_soi = termine;
            const std::string empreinte =
                interne::Empreinte(brut, std::size_t{reglages.largeur} * reglages.hauteur * 3);
            obtenues.push_back(empreinte);
            if (empreinte != enregistrement.etapes[n].empreinte && !mise_a_jour)
            {
                verdict = fichier + ": step " + std::to_string(n) + " differs: fingerprint " + empreinte +
                          ", recorded " + enregistrement.etapes[n].empreinte + "; " +
                          ImagesDEchec(fichier, n, enregistrement.etapes[n].empreinte, brut, reglages.largeur,
                                       reglages.hauteur);
                statut = 1;
            }
            const auto evenements = enregistrement.evenements.equal_range(n);
            for (auto it = evenements.first; it != evenements.second; ++it)
                boucle.Pousse(it->second);
        };
        bool encore = true;
        while (encore && boucle.Etapes() < enregistrement.etapes.size() && statut == 0)
        {
            boucle.Fictive().Regle(enregistrement.etapes[boucle.Etapes()].temps);
            encore = boucle.Etape(compare);
        }
        // The recorded session ended at its last step, by the game's own end ("termine") or
        // the window's close request; the replayed one must end there, and so.
        const std::size_t derniere = enregistrement.etapes.size() - 1;
        const std::string fin_notee = enregistrement.termine >= 0
                                          ? "\"termine " + std::to_string(enregistrement.termine) + "\""
                                          : "\"fin " + std::to_string(enregistrement.etapes.size()) + "\"";
        if (statut == 0 && encore)
        {
            verdict = fichier + ": the recorded game ended at step " + std::to_string(derniere) + " (" + fin_notee +
                      "), the replayed one had not ended by then";
            statut = 1;
        }
        else if (statut == 0 && boucle.Etapes() - 1 != derniere)
        {
            verdict = fichier + ": the replayed game ended at step " + std::to_string(boucle.Etapes() - 1) +
                      ", the recorded one at step " + std::to_string(derniere) + " (" + fin_notee + ")";
            statut = 1;
        }
        else if (statut == 0 && fin_de_soi != (enregistrement.termine >= 0))
        {
            verdict = fichier + ": step " + std::to_string(derniere) +
                      (fin_de_soi ? ": the game ended itself, where the recorded one ended with the window's close "
                                    "request"
                                  : ": the game ended with the window's close request, where the recorded one ended "
                                    "itself") +
                      " (" + fin_notee + ")";
            statut = 1;
        }
    }
    if (statut == 0 && mise_a_jour)
    {
        if (interne::Enregistrement::RecritEmpreintes(fichier, obtenues, erreur))
            verdict = "TAMSEL_MAJ: " + fichier + ": the fingerprints of its " + std::to_string(obtenues.size()) +
                      " steps written anew";
        else
        {
            verdict = "TAMSEL_MAJ: " + erreur;
            statut = 2;
        }
    }
    else if (statut == 0)
        verdict = fichier + ": " + std::to_string(enregistrement.etapes.size()) +
                  " steps replayed, every picture as recorded";
    std::fprintf(stderr, "%s\n", verdict.c_str());
    return statut;
}

} // namespace tamsel
