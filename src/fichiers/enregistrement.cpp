#include "enregistrement.h"

#include <zlib.h>

#include "boucle/evenements.h"
#include "empreinte.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tamsel::interne
{

namespace
{

struct FermeFichier
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermeFichier>;

#ifndef _WIN32
// What a file that is not a regular one is, for the reason it is refused; nullptr for a
// regular file.
const char *Genre(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO (a named pipe)";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}
#endif

// Opens the recording at `chemin` for reading, a regular file only: anything else is
// refused without being read or waited on (a FIFO with no writer would hold the open for
// ever, a device may never end). nullptr with the reason in `erreur`.
Fichier Ouvre(const std::string &chemin, std::string &erreur)
{
    erreur.clear();
#ifdef _WIN32
    std::error_code code;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, code);
    if (etat.type() == std::filesystem::file_type::not_found)
    {
        erreur = chemin + ": no recording there";
        return nullptr;
    }
    if (etat.type() == std::filesystem::file_type::directory)
    {
        erreur = chemin + ": a directory, not a recording";
        return nullptr;
    }
    if (!code && etat.type() != std::filesystem::file_type::regular)
    {
        erreur = chemin + ": not a regular file, not a recording";
        return nullptr;
    }
    Fichier f(std::fopen(chemin.c_str(), "rb"));
    if (f == nullptr)
        erreur = chemin + ": cannot be read: " + std::strerror(errno);
    return f;
#else
    // Without waiting: opening a FIFO for reading otherwise waits for a writer.
    const int fd = open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat etat = {};
    if (fd < 0)
    {
        const int raison = errno;
        if (raison == ENOENT)
            erreur = chemin + ": no recording there";
        else if (stat(chemin.c_str(), &etat) == 0 && Genre(etat.st_mode) != nullptr)
            erreur = chemin + ": " + Genre(etat.st_mode) + ", not a recording"; // a socket opens not at all
        else
            erreur = chemin + ": cannot be read: " + std::strerror(raison);
        return nullptr;
    }
    if (fstat(fd, &etat) != 0)
        erreur = chemin + ": cannot be read: " + std::strerror(errno);
    else if (Genre(etat.st_mode) != nullptr)
        erreur = chemin + ": " + Genre(etat.st_mode) + ", not a recording";
    if (!erreur.empty())
    {
        close(fd);
        return nullptr;
    }
    Fichier f(fdopen(fd, "rb"));
    if (f == nullptr)
    {
        erreur = chemin + ": cannot be read: " + std::strerror(errno);
        close(fd);
    }
    return f;
#endif
}

// Reads a file a line at a time, never more than LONGUEUR_LIGNE_MAX bytes of a line.
class LecteurLignes
{
public:
    enum class Lue
    {
        Ligne,   // a whole line, its end of line left out
        Coupee,  // the file's last line, with no end of line after it
        Longue,  // a line longer than LONGUEUR_LIGNE_MAX (what follows it is not read)
        Fin,     // nothing more
        Echouee, // the file could not be read (errno says why)
    };

    explicit LecteurLignes(std::FILE *f) : m_fichier(f) {}

    Lue Suivante(std::string &ligne)
    {
        ligne.clear();
        for (;;)
        {
            if (m_debut == m_fin)
            {
                m_debut = 0;
                m_fin = std::fread(m_tampon.data(), 1, m_tampon.size(), m_fichier);
                if (m_fin == 0)
                {
                    if (std::ferror(m_fichier) != 0)
                        return Lue::Echouee;
                    return ligne.empty() ? Lue::Fin : Lue::Coupee;
                }
            }
            const char *debut = m_tampon.data() + m_debut;
            const auto *fin_de_ligne = static_cast<const char *>(std::memchr(debut, '\n', m_fin - m_debut));
            const std::size_t n =
                fin_de_ligne != nullptr ? static_cast<std::size_t>(fin_de_ligne - debut) : m_fin - m_debut;
            if (ligne.size() + n > Enregistrement::LONGUEUR_LIGNE_MAX)
                return Lue::Longue;
            ligne.append(debut, n);
            m_debut += n;
            if (fin_de_ligne != nullptr)
            {
                ++m_debut;
                return Lue::Ligne;
            }
        }
    }

private:
    std::FILE *m_fichier;
    std::array<char, 16384> m_tampon{};
    std::size_t m_debut = 0;
    std::size_t m_fin = 0;
};

// The line as a message shows it, on one line: control bytes and bytes past ASCII as \xNN,
// and no more than its first 80 bytes.
std::string Montre(std::string_view ligne)
{
    constexpr std::size_t MONTRES = 80;
    std::string montree;
    for (const char c : ligne.substr(0, MONTRES))
    {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x20 || octet >= 0x7f)
        {
            static const char *const CHIFFRES = "0123456789abcdef";
            montree += "\\x";
            montree += CHIFFRES[octet >> 4];
            montree += CHIFFRES[octet & 0xf];
        }
        else
            montree += c;
    }
    if (ligne.size() > MONTRES)
        montree += "...";
    return montree;
}

bool Blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The line's fields, split at blanks; at most MOTS_MAX and one more, which is too many for
// any line.
constexpr std::size_t MOTS_MAX = 6;
void Decoupe(std::string_view ligne, std::vector<std::string_view> &mots)
{
    mots.clear();
    std::size_t i = 0;
    while (mots.size() <= MOTS_MAX)
    {
        while (i < ligne.size() && Blanc(ligne[i]))
            ++i;
        if (i == ligne.size())
            return;
        const std::size_t debut = i;
        while (i < ligne.size() && !Blanc(ligne[i]))
            ++i;
        mots.push_back(ligne.substr(debut, i - debut));
    }
}

// A whole decimal number from `min` to `max`, the whole of `mot`.
template <typename Entier> bool Nombre(std::string_view mot, Entier min, Entier max, Entier &valeur)
{
    Entier lu{};
    const char *fin = mot.data() + mot.size();
    const std::from_chars_result r = std::from_chars(mot.data(), fin, lu);
    if (r.ec != std::errc{} || r.ptr != fin || lu < min || lu > max)
        return false;
    valeur = lu;
    return true;
}

// A picture's fingerprint as the recorder writes it, XXH3's 64 bits in lowercase hexadecimal
// (16 digits; fewer in a recording edited by hand).
bool Empreinte(std::string_view mot)
{
    return !mot.empty() && mot.size() <= 16 && mot.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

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

// One reading of a recording: each line checked as it comes, the first fault said with the
// line's number and what is wrong with it.
class Lecture
{
public:
    Lecture(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur)
        : m_chemin(chemin), m_enregistrement(enregistrement), m_erreur(erreur)
    {
    }

    bool Lit(std::FILE *f)
    {
        LecteurLignes lecteur(f);
        for (;;)
        {
            const LecteurLignes::Lue lue = lecteur.Suivante(m_ligne);
            if (lue == LecteurLignes::Lue::Fin)
                break;
            if (++m_numero > Enregistrement::LIGNES_MAX)
                return Dit(": more than " + std::to_string(Enregistrement::LIGNES_MAX) +
                           " lines, more than a recording holds");
            if (lue == LecteurLignes::Lue::Echouee)
            {
                m_erreur = m_chemin + ": cannot be read: " + std::strerror(errno);
                return false;
            }
            if (lue == LecteurLignes::Lue::Longue)
                return m_numero == 1
                           ? PasUnEnregistrement()
                           : Dit(": a line longer than " + std::to_string(Enregistrement::LONGUEUR_LIGNE_MAX) +
                                 " bytes, which no recording has");
            Decoupe(m_ligne, m_mots);
            if (m_numero == 1 && !PremiereLigne())
                return false;
            if (lue == LecteurLignes::Lue::Coupee && !FinEntiere())
                return Faux("truncated: its last line is cut short");
            if (m_numero > 1 && !Ligne())
                return false;
        }
        if (m_numero == 0)
        {
            m_erreur = m_chemin + ": not a recording (it is empty)";
            return false;
        }
        if (!m_fin)
        {
            m_erreur = m_chemin + ": truncated (no \"fin\" line after its " +
                       std::to_string(m_enregistrement.etapes.size()) + " steps)";
            return false;
        }
        return true;
    }

private:
    // The reason, for this line: "FILE:N: raison: the line".
    bool Faux(const std::string &raison) { return Dit(": " + raison + ": " + Montre(m_ligne)); }
    bool Dit(const std::string &texte)
    {
        m_erreur = m_chemin + ":" + std::to_string(m_numero) + texte;
        return false;
    }
    bool PasUnEnregistrement()
    {
        m_erreur = m_chemin + ": not a recording (its first line is not \"tamsel-enregistrement " +
                   std::to_string(Enregistrement::FORMAT) + "\")";
        return false;
    }

    // A last line with no end of line after it is whole only as the last line of all, "fin"
    // with the number of steps (a cut in that number would give another).
    bool FinEntiere() const
    {
        return m_mots.size() == 2 && m_mots[0] == "fin" && !m_enregistrement.etapes.empty() &&
               m_mots[1] == std::to_string(m_enregistrement.etapes.size());
    }

    // Exactly `n` fields.
    bool Champs(std::size_t n)
    {
        if (m_mots.size() < n)
            return Faux("too few fields for a \"" + std::string(m_mots[0]) + "\" line");
        if (m_mots.size() > n)
            return Faux("\"" + std::string(m_mots[n]) + "\" after the line's last field");
        return true;
    }

    template <typename Entier> bool Champ(std::size_t i, const char *nom, Entier min, Entier max, Entier &valeur)
    {
        if (Nombre(m_mots[i], min, max, valeur))
            return true;
        return Faux(std::string("the ") + nom + " \"" + std::string(m_mots[i]) + "\" is not a whole number from " +
                    std::to_string(min) + " to " + std::to_string(max));
    }

    // Field i, the step whose line came last: a step's events (and the game's end) follow its
    // own "etape" line, before the next one.
    bool EtapeNotee(std::size_t i, unsigned &n)
    {
        if (!Champ(i, "step", 0u, std::numeric_limits<unsigned>::max(), n))
            return false;
        const std::size_t etapes = m_enregistrement.etapes.size();
        if (n >= etapes)
            return Faux("step " + std::to_string(n) + " is not recorded yet (its \"etape\" line comes first)");
        if (n + 1 < etapes)
            return Faux("a line of step " + std::to_string(n) + " after step " + std::to_string(etapes - 1) +
                        "'s line (a step's lines follow its own \"etape\" line)");
        return true;
    }

    bool Sens(std::size_t i, bool &bas)
    {
        bas = m_mots[i] == "bas";
        if (bas || m_mots[i] == "haut")
            return true;
        return Faux("\"" + std::string(m_mots[i]) + "\" is neither \"bas\" nor \"haut\"");
    }

    bool PremiereLigne()
    {
        if (m_mots.empty() || m_mots[0] != "tamsel-enregistrement")
            return PasUnEnregistrement();
        unsigned format = 0;
        if (!Champs(2) || !Champ(1, "format version", 0u, std::numeric_limits<unsigned>::max(), format))
            return false;
        if (format != Enregistrement::FORMAT)
            return Dit(": a recording of format " + std::to_string(format) + ", this shell reads format " +
                       std::to_string(Enregistrement::FORMAT));
        return true;
    }

    // A line of the header, which gives each of its lines once, before the first step.
    bool EnTete(bool &deja_lue, std::size_t champs = 2)
    {
        const std::string mot(m_mots[0]);
        if (deja_lue)
            return Faux("a second \"" + mot + "\" line (the header gives it once)");
        if (!m_enregistrement.etapes.empty())
            return Faux("\"" + mot + "\" after the first step (it belongs in the header)");
        deja_lue = true;
        return Champs(champs);
    }

    bool Ligne()
    {
        if (m_mots.empty() || m_mots[0][0] == '#')
            return true;
        if (m_fin)
            return Faux("a line after \"fin\"");
        const std::string_view mot = m_mots[0];
        Enregistrement &e = m_enregistrement;
        unsigned n = 0;
        if (mot == "tamsel")
            return EnTete(m_version_lue);
        if (mot == "empreinte")
        {
            if (!EnTete(m_empreinte_lue))
                return false;
            if (m_mots[1] != "xxh3-64")
                return Faux("fingerprints of kind \"" + std::string(m_mots[1]) +
                            "\", where this shell knows xxh3-64 only");
            return true;
        }
        if (mot == "graine")
            return EnTete(m_graine_lue) && Champ(1, "seed", Uint64{0}, std::numeric_limits<Uint64>::max(), e.graine);
        if (mot == "taille")
            return EnTete(m_taille_lue, 3) && Champ(1, "width", 1u, Reglages::COTE_MAX, e.largeur) &&
                   Champ(2, "height", 1u, Reglages::COTE_MAX, e.hauteur);
        if (mot == "etape")
        {
            Enregistrement::EtapeNotee etape{};
            if (!m_empreinte_lue || !m_graine_lue)
                return Faux(std::string("a step before the header's \"") + (m_empreinte_lue ? "graine" : "empreinte") +
                            "\" line");
            if (!Champs(5) || !Champ(1, "step", 0u, std::numeric_limits<unsigned>::max(), n) ||
                !Champ(2, "time", Uint32{0}, std::numeric_limits<Uint32>::max(), etape.temps) ||
                !Champ(3, "rate", 1u, 1000u, etape.cadence))
                return false;
            if (e.termine >= 0)
                return Faux("a step after the game's end (\"termine " + std::to_string(e.termine) + "\")");
            if (n != e.etapes.size())
                return Faux("step " + std::to_string(n) + " where step " + std::to_string(e.etapes.size()) +
                            " was due");
            if (!Empreinte(m_mots[4]))
                return Faux("the fingerprint \"" + std::string(m_mots[4]) +
                            "\" is not an xxh3-64 one (16 hexadecimal digits at most)");
            etape.empreinte = m_mots[4];
            e.etapes.push_back(std::move(etape));
            return true;
        }
        if (mot == "touche")
        {
            bool bas = false;
            int scancode = 0;
            if (m_mots.size() == 5 && m_mots[4] != "repetition")
                return Faux("\"" + std::string(m_mots[4]) + "\" where only \"repetition\" may follow");
            if (!Champs(m_mots.size() == 5 ? 5 : 4) || !EtapeNotee(1, n) || !Sens(2, bas) ||
                !Champ(3, "scancode", 0, SDL_NUM_SCANCODES - 1, scancode))
                return false;
            e.evenements.emplace(n, Touche(bas, scancode, m_mots.size() == 5));
            return true;
        }
        if (mot == "souris")
        {
            SDL_Event ev{};
            ev.type = SDL_MOUSEMOTION;
            if (!Champs(4) || !EtapeNotee(1, n) ||
                !Champ(2, "x", std::numeric_limits<Sint32>::min(), std::numeric_limits<Sint32>::max(), ev.motion.x) ||
                !Champ(3, "y", std::numeric_limits<Sint32>::min(), std::numeric_limits<Sint32>::max(), ev.motion.y))
                return false;
            e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "bouton")
        {
            bool bas = false;
            unsigned bouton = 0;
            SDL_Event ev{};
            if (!Champs(6) || !EtapeNotee(1, n) || !Sens(2, bas) || !Champ(3, "button", 1u, 32u, bouton) ||
                !Champ(4, "x", std::numeric_limits<Sint32>::min(), std::numeric_limits<Sint32>::max(), ev.button.x) ||
                !Champ(5, "y", std::numeric_limits<Sint32>::min(), std::numeric_limits<Sint32>::max(), ev.button.y))
                return false;
            ev.type = bas ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.state = bas ? SDL_PRESSED : SDL_RELEASED;
            ev.button.button = static_cast<Uint8>(bouton);
            ev.button.clicks = 1;
            e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "fermeture")
        {
            if (!Champs(2) || !EtapeNotee(1, n))
                return false;
            SDL_Event ev{};
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = SDL_WINDOWEVENT_CLOSE;
            e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "texte")
        {
            if (!Champs(3) || !EtapeNotee(1, n))
                return false;
            const std::string_view hex = m_mots[2];
            const std::string faux = "the text \"" + std::string(hex) + "\" is not 1 to 31 bytes in hexadecimal";
            if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > 31)
                return Faux(faux);
            std::string texte;
            for (std::size_t i = 0; i < hex.size(); i += 2)
            {
                unsigned octet = 0;
                const auto fin = hex.data() + i + 2;
                const auto lu = std::from_chars(hex.data() + i, fin, octet, 16);
                if (lu.ec != std::errc() || lu.ptr != fin || octet == 0)
                    return Faux(faux);
                texte += static_cast<char>(octet);
            }
            for (const SDL_Event &ev : Texte(texte))
                e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "manette")
        {
            int id = 0;
            if (!Champs(4) || !EtapeNotee(1, n) || !Champ(3, "pad", 0, std::numeric_limits<SDL_JoystickID>::max(), id))
                return false;
            const bool branchee = m_mots[2] == "branchee";
            if (!branchee && m_mots[2] != "debranchee")
                return Faux("\"" + std::string(m_mots[2]) + "\" is neither \"branchee\" nor \"debranchee\"");
            // A pad comes once until it goes: plugged in twice, it would count twice.
            const auto deja = m_branchees.find(id);
            if (branchee && deja != m_branchees.end())
                return Faux("pad " + std::to_string(id) + " plugged in again, where it is already (since step " +
                            std::to_string(deja->second) + ")");
            if (branchee)
                m_branchees.emplace(id, n);
            else
                m_branchees.erase(id);
            SDL_Event ev{};
            ev.type = EvenementManette() + (branchee ? 0 : 1);
            ev.user.code = id;
            e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "bouton-manette")
        {
            int id = 0;
            bool bas = false;
            unsigned bouton = 0;
            if (!Champs(5) || !EtapeNotee(1, n) ||
                !Champ(2, "pad", 0, std::numeric_limits<SDL_JoystickID>::max(), id) || !Sens(3, bas) ||
                !Champ(4, "pad button", 0u, static_cast<unsigned>(SDL_CONTROLLER_BUTTON_MAX) - 1, bouton))
                return false;
            e.evenements.emplace(n, BoutonManette(id, static_cast<int>(bouton), bas));
            return true;
        }
        if (mot == "axe")
        {
            int id = 0, valeur = 0;
            unsigned axe = 0;
            if (!Champs(5) || !EtapeNotee(1, n) ||
                !Champ(2, "pad", 0, std::numeric_limits<SDL_JoystickID>::max(), id) ||
                !Champ(3, "pad axis", 0u, static_cast<unsigned>(SDL_CONTROLLER_AXIS_MAX) - 1, axe) ||
                !Champ(4, "axis value", -32768, 32767, valeur))
                return false;
            e.evenements.emplace(n, AxeManette(id, static_cast<int>(axe), valeur));
            return true;
        }
        if (mot == "sortie")
        {
            if (!Champs(2) || !EtapeNotee(1, n))
                return false;
            SDL_Event ev{};
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = SDL_WINDOWEVENT_LEAVE;
            e.evenements.emplace(n, ev);
            return true;
        }
        if (mot == "termine")
        {
            if (!Champs(2) || !EtapeNotee(1, n))
                return false;
            if (e.termine >= 0)
                return Faux("a second \"termine\" line (the game ends once)");
            e.termine = static_cast<long>(n); // at most a million steps: a long holds it, on 32 bits too
            return true;
        }
        if (mot == "fin")
        {
            if (!Champs(2) || !Champ(1, "number of steps", 0u, std::numeric_limits<unsigned>::max(), n))
                return false;
            if (e.etapes.empty())
                return Faux("a recording of no steps");
            if (n != e.etapes.size())
                return Faux("the end after " + std::to_string(n) + " steps, where " + std::to_string(e.etapes.size()) +
                            " are recorded");
            m_fin = true;
            return true;
        }
        return Faux("not a line of a recording");
    }

    const std::string &m_chemin;
    Enregistrement &m_enregistrement;
    std::string &m_erreur;
    std::string m_ligne;
    std::vector<std::string_view> m_mots;
    unsigned long m_numero = 0;
    bool m_version_lue = false;
    bool m_empreinte_lue = false;
    bool m_graine_lue = false;
    bool m_taille_lue = false;
    bool m_fin = false;
    std::map<int, unsigned> m_branchees; // the pads plugged in, by id, and the step each came at
};

} // namespace

bool Enregistrement::Lit(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur)
{
    enregistrement = Enregistrement{};
    const Fichier f = Ouvre(chemin, erreur);
    if (f == nullptr)
        return false;
    if (Lecture(chemin, enregistrement, erreur).Lit(f.get()))
        return true;
    enregistrement = Enregistrement{}; // what was read of it goes now
    return false;
}

bool Enregistrement::RecritEmpreintes(const std::string &chemin, const std::vector<std::string> &empreintes,
                                      std::string &erreur)
{
    const Fichier source = Ouvre(chemin, erreur);
    if (source == nullptr)
        return false;
    const std::string echec = chemin + ": its fingerprints could not be written anew: ";
    // The new file goes beside the file itself, should the recording be a link to it.
    std::error_code code;
    std::filesystem::path cible = std::filesystem::canonical(chemin, code);
    if (code)
        cible = chemin;
    std::string nouveau = cible.string();
#ifdef _WIN32
    nouveau += ".maj-" + std::to_string(_getpid());
    Fichier sortie(std::fopen(nouveau.c_str(), "wb"));
#else
    nouveau += ".XXXXXX";
    const int fd = mkstemp(nouveau.data());
    struct stat etat = {};
    Fichier sortie;
    if (fd >= 0)
    {
        // The recording's own permissions (mkstemp makes it private to its owner).
        if (fstat(fileno(source.get()), &etat) == 0)
            fchmod(fd, etat.st_mode & 07777);
        sortie.reset(fdopen(fd, "wb"));
        if (sortie == nullptr)
            close(fd);
    }
#endif
    if (sortie == nullptr)
    {
        erreur = echec + std::strerror(errno) + " (no new file beside it); it is as it was";
        return false;
    }
    const auto echoue = [&](const std::string &raison) {
        sortie.reset();
        std::remove(nouveau.c_str());
        erreur = echec + raison + "; it is as it was";
        return false;
    };

    LecteurLignes lecteur(source.get());
    std::string ligne;
    std::vector<std::string_view> mots;
    bool ecrite = true;
    for (LecteurLignes::Lue lue = lecteur.Suivante(ligne); lue != LecteurLignes::Lue::Fin && ecrite;
         lue = lecteur.Suivante(ligne))
    {
        if (lue == LecteurLignes::Lue::Echouee)
            return echoue(std::string("it cannot be read: ") + std::strerror(errno));
        if (lue == LecteurLignes::Lue::Longue)
            return echoue("it has changed since it was read (a line too long)");
        Decoupe(ligne, mots);
        std::size_t n = 0;
        if (mots.size() == 5 && mots[0] == "etape" && !empreintes.empty() &&
            Nombre(mots[1], std::size_t{0}, empreintes.size() - 1, n))
        {
            std::string recrite;
            for (std::size_t i = 0; i < 4; ++i)
                recrite.append(mots[i]).append(" ");
            ligne = recrite + empreintes[n];
        }
        ligne += '\n';
        ecrite = std::fwrite(ligne.data(), 1, ligne.size(), sortie.get()) == ligne.size();
    }
    ecrite = ecrite && std::fflush(sortie.get()) == 0;
#ifndef _WIN32
    ecrite = ecrite && fsync(fileno(sortie.get())) == 0; // on disk before it takes the recording's place
#endif
    if (!ecrite)
        return echoue(std::strerror(errno));
    if (std::fclose(sortie.release()) != 0)
        return echoue(std::strerror(errno));
    std::filesystem::rename(nouveau, cible, code);
    if (code)
        return echoue(code.message());
    return true;
}

bool Enregistrement::LitImage(const std::string &images, unsigned n, const std::string &empreinte, std::size_t taille,
                              std::vector<unsigned char> &rgb, std::string &erreur)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::fopen(images.c_str(), "rb"), std::fclose);
    if (f == nullptr)
    {
        erreur = images + ": " + std::strerror(errno);
        return false;
    }
    char ligne[64];
    if (std::fgets(ligne, sizeof ligne, f.get()) == nullptr || std::strcmp(ligne, "tamsel-images 1\n") != 0)
    {
        erreur = images + ": not a recording's pictures";
        return false;
    }
    // Each step's line, then its compressed bytes, which are skipped up to step n.
    const uLong borne = compressBound(static_cast<uLong>(taille));
    while (std::fgets(ligne, sizeof ligne, f.get()) != nullptr)
    {
        unsigned etape = 0;
        unsigned long octets = 0;
        char fin = 0;
        if (std::sscanf(ligne, "etape %u %lu%c", &etape, &octets, &fin) != 3 || fin != '\n' || octets > borne)
            break;
        if (etape != n)
        {
            if (std::fseek(f.get(), static_cast<long>(octets), SEEK_CUR) != 0)
                break;
            continue;
        }
        std::vector<unsigned char> compresse(octets);
        rgb.assign(taille, 0);
        uLongf lus = static_cast<uLongf>(taille);
        if (std::fread(compresse.data(), 1, octets, f.get()) != octets ||
            uncompress(rgb.data(), &lus, compresse.data(), static_cast<uLong>(octets)) != Z_OK || lus != taille)
            break;
        const std::string lue = Empreinte(rgb.data(), rgb.size());
        if (lue == empreinte)
            return true;
        erreur = images;
        erreur.append(": its picture of step ")
            .append(std::to_string(n))
            .append(" is not the recorded one, its fingerprint ")
            .append(lue)
            .append(": the pictures of another session");
        return false;
    }
    erreur = images + ": no picture of step " + std::to_string(n) + " in it";
    return false;
}

} // namespace tamsel::interne
