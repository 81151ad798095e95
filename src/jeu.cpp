#include "jeu.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "boucle/boucle.h"
#include "boucle/deroulement.h"
#include "fichiers/empreinte.h"
#include "fichiers/enregistrement.h"
#include "fichiers/images.h"
#include "plateforme/systeme.h"
#include "son.h"
#include "son/wav.h"

namespace tamsel
{

namespace
{

Uint64 NouvelleGraine()
{
    std::random_device hasard;
    // Two 32-bit draws make the high and low halves; the first is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    return Uint64{hasard()} << 32 | hasard();
}

// The pictures a failing replay writes for a person at step n, beside the recording (or in
// TAMSEL_ECHECS's folder): the one obtained, and where the recording kept its pictures
// (FILE.images, its picture of step n of the recorded fingerprint `empreinte`), the recorded
// one and their difference; what was written, said in a few words.
std::string ImagesDEchec(const interne::Environnement &environnement, const std::string &fichier, unsigned n,
                         const std::string &empreinte, const Uint8 *brut, unsigned largeur, unsigned hauteur)
{
    const std::filesystem::path enregistrement(fichier);
    const std::filesystem::path dossier = environnement.DossierEchecs(enregistrement.parent_path().string());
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

// The sounds a failing replay writes for a person at step n, beside its pictures: the one
// obtained, and where the recording kept its sounds (with its pictures) the recorded one, of
// the recorded fingerprint `empreinte`; what was written, said in a few words.
std::string SonsDEchec(const interne::Environnement &environnement, const std::string &fichier, unsigned n,
                       const std::string &empreinte, const std::vector<Sint16> &obtenu)
{
    const std::filesystem::path enregistrement(fichier);
    const std::filesystem::path dossier = environnement.DossierEchecs(enregistrement.parent_path().string());
    const auto chemin = [&](const char *quoi) {
        return (dossier / (enregistrement.filename().string() + ".etape-" + std::to_string(n) + "-" + quoi + ".wav"))
            .string();
    };
    std::string erreur;
    const std::string obtenue = chemin("obtenue");
    if (!interne::EcritWav(obtenue, obtenu.data(), obtenu.size() / 2, erreur))
        return "the sound obtained is not written (" + erreur + ")";
    if (empreinte.empty())
        return "the recorded step is silent; the sound obtained is " + obtenue;
    std::vector<Sint16> attendu;
    if (!interne::Enregistrement::LitSon(fichier + ".images", n, empreinte, 2 * obtenu.size() + FREQUENCE_SON, attendu,
                                         erreur))
        return "the sound obtained is " + obtenue + " (the recorded one is not kept: " + erreur +
               "; TAMSEL_ENREGISTRE_IMAGES=1 keeps it)";
    const std::string attendue = chemin("attendue");
    if (!interne::EcritWav(attendue, attendu.data(), attendu.size() / 2, erreur))
        return "the sound obtained is " + obtenue + " (the recorded one is not written: " + erreur + ")";
    return "written: " + obtenue + ", " + attendue;
}

// A run played on a window, recorded where the environment asks.
interne::Deroulement AlEcran(const interne::Environnement &environnement)
{
    interne::Deroulement deroulement;
    deroulement.graine = NouvelleGraine();
    deroulement.enregistre = environnement.enregistre;
    deroulement.enregistre_images = environnement.enregistre_images;
    deroulement.echelle = environnement.echelle;
    return deroulement;
}

// Why the replay's end is not the recorded one's, in its verdict's words; empty where it is:
// the recorded session ended at its last step, by the game's own end ("termine") or the
// window's close request, and the replayed one must end there, and so. `encore`: the replay
// had not ended after the recorded steps; else it ended at step `fin`, `fin_de_soi` if the
// game ended itself.
std::string FinDifferente(const interne::Enregistrement &enregistrement, bool encore, std::size_t fin, bool fin_de_soi)
{
    const std::size_t derniere = enregistrement.etapes.size() - 1;
    const std::string notee = enregistrement.termine >= 0
                                  ? "\"termine " + std::to_string(enregistrement.termine) + "\""
                                  : "\"fin " + std::to_string(enregistrement.etapes.size()) + "\"";
    if (encore)
        return "the recorded game ended at step " + std::to_string(derniere) + " (" + notee +
               "), the replayed one had not ended by then";
    if (fin != derniere)
        return "the replayed game ended at step " + std::to_string(fin) + ", the recorded one at step " +
               std::to_string(derniere) + " (" + notee + ")";
    if (fin_de_soi != (enregistrement.termine >= 0))
        return "step " + std::to_string(derniere) +
               (fin_de_soi ? ": the game ended itself, where the recorded one ended with the window's close request"
                           : ": the game ended with the window's close request, where the recorded one ended itself") +
               " (" + notee + ")";
    return "";
}

// Says the replay's verdict in its one line, and gives its status back.
int Verdict(int statut, const std::string &verdict)
{
    std::fprintf(stderr, "%s\n", verdict.c_str());
    return statut;
}

} // namespace

void Termine()
{
    if (interne::Boucle *boucle = interne::Boucle::Courante())
        boucle->DemandeFin();
}

void SaisieTexte(bool active)
{
    if (interne::Boucle *boucle = interne::Boucle::Courante())
        boucle->DemandeSaisie(active);
}

void ChangeTitre(const std::string &titre)
{
    if (interne::Boucle *boucle = interne::Boucle::Courante())
        boucle->DemandeTitre(titre);
}

Jeu::Jeu(EtapeDeJeu etape, const Reglages &reglages)
    : m_boucle(std::make_unique<interne::Boucle>(std::move(etape), reglages, AlEcran(interne::LitEnvironnement())))
{
}

// Defined here, where Boucle is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Jeu::~Jeu() = default;

bool Jeu::Etape()
{
    const bool encore = m_boucle->Etape();
    interne::FinEtape();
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
    const interne::Environnement environnement = interne::LitEnvironnement();
    if (!environnement.rejoue.empty())
        return Rejoue(etape, reglages, environnement.rejoue);
    try
    {
        // The game in its window on the heap till its end: in a browser the page's main loop
        // runs the steps after this frame has gone on (JoueEtapes never returns there).
        auto jeu = std::make_shared<Jeu>(etape, reglages);
        interne::JoueEtapes([jeu]() mutable -> unsigned {
            if (jeu->Etape())
                return jeu->Cadence();
            jeu.reset();
            return 0;
        });
    }
    catch (const interne::ReglagesRefuses &refus)
    {
        std::fprintf(stderr, "%s\n", refus.what());
        return 2;
    }
    return 0;
}

int Rejoue(const EtapeDeJeu &etape, const Reglages &reglages, const std::string &fichier)
{
    const interne::Environnement environnement = interne::LitEnvironnement();
    interne::Enregistrement enregistrement;
    std::string erreur;
    if (!interne::Enregistrement::Lit(fichier, enregistrement, erreur))
        return Verdict(2, erreur);
    if (SDL_WasInit(0) != 0)
        return Verdict(2, fichier + ": SDL is already started in this process; a replay starts and stops it itself");
    // Headless, at scale 1, the shell's trace off: a replay's output is its verdict.
    Reglages rejeu = reglages;
    rejeu.trace = false;
    interne::Deroulement deroulement;
    deroulement.a_l_ecran = false;
    deroulement.graine = enregistrement.graine;
    std::unique_ptr<interne::Boucle> boucle;
    try
    {
        boucle = std::make_unique<interne::Boucle>(etape, rejeu, deroulement);
    }
    catch (const interne::ReglagesRefuses &refus)
    {
        return Verdict(2, fichier + ": " + refus.what());
    }
    if (enregistrement.largeur != reglages.largeur || enregistrement.hauteur != reglages.hauteur)
        return Verdict(2, fichier + ": recorded with a picture of " + std::to_string(enregistrement.largeur) + " x " +
                              std::to_string(enregistrement.hauteur) + " pixels, the game's is " +
                              std::to_string(reglages.largeur) + " x " + std::to_string(reglages.hauteur));

    // Each step at its recorded time, its picture checked against the recorded one (unless
    // TAMSEL_MAJ=1 writes the fingerprints anew from this replay), then handed the recorded input.
    std::vector<std::string> obtenues, sons;
    std::string difference;
    bool fin_de_soi = false;
    const std::size_t taille = std::size_t{reglages.largeur} * reglages.hauteur * 3;
    const auto compare = [&](unsigned n, const Uint8 *brut, bool termine) {
        fin_de_soi = termine;
        obtenues.push_back(interne::Empreinte(brut, taille));
        const std::string &enregistree = enregistrement.etapes[n].empreinte;
        if (obtenues.back() != enregistree && !environnement.maj)
            difference = fichier + ": step " + std::to_string(n) + " differs: fingerprint " + obtenues.back() +
                         ", recorded " + enregistree + "; " +
                         ImagesDEchec(environnement, fichier, n, enregistree, brut, reglages.largeur, reglages.hauteur);
        // The step's sound, where the recording keeps sound (format 2; 0.3's and 0.4's do not).
        const std::vector<Sint16> &son = boucle->SonDeLEtape();
        sons.push_back(interne::EmpreinteSon(son.data(), son.size() / 2));
        const std::string &son_enregistre = enregistrement.etapes[n].son;
        if (difference.empty() && enregistrement.format >= 2 && sons.back() != son_enregistre && !environnement.maj)
            difference = fichier + ": step " + std::to_string(n) + "'s sound differs: fingerprint " +
                         (sons.back().empty() ? "none (silence)" : sons.back()) + ", recorded " +
                         (son_enregistre.empty() ? "none (silence)" : son_enregistre) + "; " +
                         SonsDEchec(environnement, fichier, n, son_enregistre, son);
        const auto evenements = enregistrement.evenements.equal_range(n);
        for (auto it = evenements.first; it != evenements.second; ++it)
            boucle->Pousse(it->second);
    };
    bool encore = true;
    while (encore && boucle->Etapes() < enregistrement.etapes.size() && difference.empty())
    {
        boucle->Fictive().Regle(enregistrement.etapes[boucle->Etapes()].temps);
        encore = boucle->Etape(compare);
    }
    const std::size_t fin = boucle->Etapes() - 1;
    boucle.reset(); // SDL shut down before the verdict
    if (!difference.empty())
        return Verdict(1, difference);
    const std::string fin_differente = FinDifferente(enregistrement, encore, fin, fin_de_soi);
    if (!fin_differente.empty())
        return Verdict(1, fichier + ": " + fin_differente);
    if (!environnement.maj)
        return Verdict(0, fichier + ": " + std::to_string(enregistrement.etapes.size()) +
                              " steps replayed, every picture as recorded");
    if (!interne::Enregistrement::RecritEmpreintes(fichier, obtenues, sons, erreur))
        return Verdict(2, "TAMSEL_MAJ: " + erreur);
    return Verdict(0, "TAMSEL_MAJ: " + fichier + ": the fingerprints of its " + std::to_string(obtenues.size()) +
                          " steps written anew");
}

} // namespace tamsel
