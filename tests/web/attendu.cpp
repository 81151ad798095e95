// Writes the kit's pictures and sounds the web tests compare the pages with: each game of
// scenarios.txt played in the kit with that input, the picture of each step it looks at
// written as DIR/GAME-STEP.png, each step's sound fingerprint as a line STEP FINGERPRINT of
// DIR/GAME-son.txt, and a line GAME STEPS on standard output, the number of steps the kit ran
// (fewer than asked where the game ended itself).
// Usage: web_attendu SCENARIOS DIR
#include <tamsel/essai.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "balle.h"
#include "carre.h"
#include "sonnerie.h"

using namespace tamsel;

namespace
{

// The few keys the scenarios use, by the browser's name for them.
SDL_Scancode Touche(const std::string &code)
{
    static const std::map<std::string, SDL_Scancode> touches{
        {"ArrowLeft", SDL_SCANCODE_LEFT}, {"ArrowRight", SDL_SCANCODE_RIGHT},
        {"ArrowUp", SDL_SCANCODE_UP},     {"ArrowDown", SDL_SCANCODE_DOWN},
        {"Escape", SDL_SCANCODE_ESCAPE},  {"Space", SDL_SCANCODE_SPACE},
        {"F3", SDL_SCANCODE_F3},          {"F4", SDL_SCANCODE_F4},
        {"F5", SDL_SCANCODE_F5}};
    const auto t = touches.find(code);
    return t == touches.end() ? SDL_SCANCODE_UNKNOWN : t->second;
}

struct Scenario
{
    unsigned etapes = 0;
    std::set<unsigned> regards;
};

// Reads the scenario of one game into its kit; false where a line cannot be read.
bool Lit(const std::string &fichier, const std::string &jeu, Essai &essai, Scenario &scenario)
{
    std::ifstream flux(fichier);
    std::string ligne;
    while (std::getline(flux, ligne))
    {
        std::istringstream mots(ligne);
        std::string nom, quoi;
        if (!(mots >> nom >> quoi) || nom[0] == '#' || nom != jeu)
            continue;
        unsigned etape = 0;
        std::string code;
        int x = 0, y = 0;
        if (quoi == "steps" && mots >> scenario.etapes)
            continue;
        if (quoi == "look")
        {
            while (mots >> etape)
                scenario.regards.insert(etape);
            continue;
        }
        if (quoi == "click" && mots >> etape >> x >> y)
        {
            essai.Clique(etape, x, y);
            continue;
        }
        if (!(mots >> etape >> code) || Touche(code) == SDL_SCANCODE_UNKNOWN)
        {
            std::fprintf(stderr, "%s: cannot read \"%s\"\n", fichier.c_str(), ligne.c_str());
            return false;
        }
        if (quoi == "down")
            essai.Appuie(etape, Touche(code));
        else if (quoi == "up")
            essai.Relache(etape, Touche(code));
        else if (quoi == "tap")
            essai.Tape(etape, Touche(code));
        else
        {
            std::fprintf(stderr, "%s: cannot read \"%s\"\n", fichier.c_str(), ligne.c_str());
            return false;
        }
    }
    return flux.eof();
}

// The game as its page plays it (its main: Escape ends the ball's).
EtapeDeJeu Partie(const std::string &nom)
{
    if (nom == "carre")
        return Carre{};
    if (nom == "sonnerie")
        return Sonnerie{};
    return [balle = Balle{}](Grille &image, const Entrees &entrees) mutable {
        if (entrees.Appuyee(SDL_SCANCODE_ESCAPE))
            Termine();
        balle(image, entrees);
    };
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s SCENARIOS DIR\n", argv[0]);
        return 2;
    }
    for (const std::string jeu : {"carre", "balle", "sonnerie"})
    {
        Essai essai(Partie(jeu));
        Scenario scenario;
        if (!Lit(argv[1], jeu, essai, scenario))
            return 2;
        bool ecrites = true;
        std::ofstream sons(std::string(argv[2]) + "/" + jeu + "-son.txt");
        const unsigned etapes = essai.Joue(scenario.etapes, [&](unsigned etape, const Ecran &ecran, const Bande &son) {
            if (scenario.regards.count(etape) != 0)
                ecrites =
                    ecran.EcritPng(std::string(argv[2]) + "/" + jeu + "-" + std::to_string(etape) + ".png") && ecrites;
            sons << etape << ' ' << son.Empreinte() << '\n';
        });
        sons.close();
        if (!ecrites || !sons)
        {
            std::fprintf(stderr, "the pictures and sounds of %s could not all be written into %s\n", jeu.c_str(),
                         argv[2]);
            return 1;
        }
        std::printf("%s %u\n", jeu.c_str(), etapes);
    }
    return 0;
}
