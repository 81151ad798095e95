#include "enregistrement.h"

#include <fstream>
#include <sstream>

namespace tamsel::interne
{

namespace
{

SDL_Event Touche(bool bas, int scancode, bool repetition)
{
    SDL_Event e{};
    e.type = bas ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = bas ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repetition ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    return e;
}

// "bas" or "haut"; false for anything else.
bool Sens(const std::string &mot, bool &bas)
{
    bas = mot == "bas";
    return bas || mot == "haut";
}

} // namespace

bool Enregistrement::Lit(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur)
{
    enregistrement = Enregistrement{};
    std::ifstream f(chemin);
    if (!f)
    {
        erreur = chemin + ": no recording there";
        return false;
    }
    std::string ligne;
    int format = 0;
    std::string mot;
    if (!std::getline(f, ligne) || !(std::istringstream(ligne) >> mot >> format) || mot != "tamsel-enregistrement")
    {
        erreur = chemin + ": not a recording (its first line is not \"tamsel-enregistrement " + std::to_string(FORMAT) +
                 "\")";
        return false;
    }
    if (format != FORMAT)
    {
        erreur = chemin + ": a recording of format " + std::to_string(format) + ", this shell reads format " +
                 std::to_string(FORMAT);
        return false;
    }
    bool fin = false;
    for (unsigned numero = 2; std::getline(f, ligne); ++numero)
    {
        std::istringstream l(ligne);
        if (!(l >> mot) || mot[0] == '#' || mot == "tamsel" || mot == "empreinte")
            continue;
        const std::string ici = chemin + ":" + std::to_string(numero) + ": ";
        long n = -1;
        bool lue = false;
        if (fin)
        {
            erreur = ici + "a line after \"fin\"";
            return false;
        }
        // Every line but the seed's names a step: one recorded already, or the next one.
        const bool etape_lue =
            mot != "graine" && l >> n && n >= 0 &&
            (mot == "etape" || mot == "fin" || static_cast<std::size_t>(n) < enregistrement.etapes.size());
        if (mot == "graine")
            lue = static_cast<bool>(l >> enregistrement.graine);
        else if (!etape_lue)
        {
            // not a line of a recording
        }
        else if (mot == "etape")
        {
            EtapeNotee etape{};
            lue = static_cast<std::size_t>(n) == enregistrement.etapes.size() &&
                  static_cast<bool>(l >> etape.temps >> etape.cadence >> etape.empreinte) && etape.cadence > 0;
            if (lue)
                enregistrement.etapes.push_back(etape);
        }
        else if (mot == "touche")
        {
            std::string sens, repetition;
            int scancode = 0;
            bool bas = false;
            lue = static_cast<bool>(l >> sens >> scancode) && Sens(sens, bas) && scancode >= 0 &&
                  scancode < SDL_NUM_SCANCODES;
            l >> repetition;
            if (lue)
                enregistrement.evenements.emplace(n, Touche(bas, scancode, repetition == "repetition"));
        }
        else if (mot == "souris")
        {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            lue = static_cast<bool>(l >> e.motion.x >> e.motion.y);
            if (lue)
                enregistrement.evenements.emplace(n, e);
        }
        else if (mot == "bouton")
        {
            std::string sens;
            unsigned bouton = 0;
            bool bas = false;
            SDL_Event e{};
            lue = static_cast<bool>(l >> sens >> bouton >> e.button.x >> e.button.y) && Sens(sens, bas) &&
                  bouton >= 1 && bouton <= 32;
            e.type = bas ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.state = bas ? SDL_PRESSED : SDL_RELEASED;
            e.button.button = static_cast<Uint8>(bouton);
            e.button.clicks = 1;
            if (lue)
                enregistrement.evenements.emplace(n, e);
        }
        else if (mot == "fermeture")
        {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            enregistrement.evenements.emplace(n, e);
            lue = true;
        }
        else if (mot == "termine")
        {
            enregistrement.termine = n;
            lue = true;
        }
        else if (mot == "fin")
        {
            fin = static_cast<std::size_t>(n) == enregistrement.etapes.size();
            lue = fin;
        }
        if (!lue)
        {
            erreur = ici;
            erreur += "not a line of a recording: ";
            erreur += ligne;
            return false;
        }
    }
    if (!fin)
    {
        erreur = chemin + ": truncated (no \"fin\" line after its " + std::to_string(enregistrement.etapes.size()) +
                 " steps)";
        return false;
    }
    return true;
}

bool Enregistrement::RecritEmpreintes(const std::string &chemin, const std::vector<std::string> &empreintes,
                                      std::string &erreur)
{
    std::ifstream f(chemin);
    std::string texte, ligne;
    while (std::getline(f, ligne))
    {
        std::istringstream l(ligne);
        std::string mot, temps, cadence;
        std::size_t n = 0;
        if (l >> mot >> n >> temps >> cadence && mot == "etape" && n < empreintes.size())
        {
            std::ostringstream recrite;
            recrite << mot << ' ' << n << ' ' << temps << ' ' << cadence << ' ' << empreintes[n];
            ligne = recrite.str();
        }
        texte += ligne;
        texte += '\n';
    }
    std::ofstream sortie(chemin, std::ios::trunc);
    if (!(sortie << texte) || !sortie.flush())
    {
        erreur = chemin + " could not be written";
        return false;
    }
    return true;
}

} // namespace tamsel::interne
