/*
 * Reads a recorded session into an Enregistrement, rewrites its fingerprints, and fetches single
 * pictures or sounds from a second file. Lit hands the opened file to a Lecture, which splits each
 * line into views of its own buffer, checks it against what earlier lines established and stops at
 * the first fault. RecritEmpreintes copies the recording to a new file beside it, which takes its
 * place only once fully written. LitImage and LitSon both go through LitGardes, then compare the
 * fingerprint of what was unpacked with the expected one. Failures come back as false with the
 * reason in `erreur`.
 */
#include "enregistrement.h"

#include <zlib.h>

#include "boucle/evenements.h"
#include "empreinte.h"
#include "lignes_evenements.h"
#include "plateforme/fichier_lu.h"
#include "plateforme/systeme.h"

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

namespace tamsel::interne
{

namespace
{

// A file written, closed however its writing ends.
using Fichier = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// The recording opened, a regular file only; false with the reason in `erreur`.
bool Ouvert(const FichierLu &fichier, std::string &erreur)
{
    erreur.clear();
    switch (fichier.Refuse())
    {
    case FichierLu::Refus::Aucun:
        return true;
    case FichierLu::Refus::Absent:
        erreur = fichier.Chemin() + ": no recording there";
        break;
    case FichierLu::Refus::PasRegulier:
        erreur = fichier.Chemin() + ": " + fichier.Raison() + ", not a recording";
        break;
    case FichierLu::Refus::TropGrand:
    case FichierLu::Refus::Illisible:
        erreur = fichier.Chemin() + ": cannot be read: " + fichier.Raison();
        break;
    }
    return false;
}

// The line as a message shows it, on one line: control bytes and bytes past ASCII as \xNN,
// and no more than its first 80 bytes.
std::string Montre(std::string_view ligne)
{
    // Counted before escaping: 80 bytes that all need \xNN show as 320 characters.
    constexpr std::size_t MONTRES = 80;
    std::string montree;
    for (const char c : ligne.substr(0, MONTRES))
    {
        // Where char is signed, 0xe9 would be negative and its shift would index before CHIFFRES.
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

// The carriage return is a blank too, so one left at a line's end never becomes part of the last
// field.
bool Blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The line's fields, split at blanks; at most MOTS_MAX and one more, which is too many for
// any line.
constexpr std::size_t MOTS_MAX = 6;
// The fields are views into `ligne`: they hold only while its text is neither changed nor freed.
void Decoupe(std::string_view ligne, std::vector<std::string_view> &mots)
{
    mots.clear();
    std::size_t i = 0;
    // The size is tested before another field is taken, so the loop stops at seven and not six: a
    // line of nine words gives seven, and a blank line none.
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

// A whole decimal number from `min` to `max`, the whole of `mot`; with a '-' before it only
// where `signe` allows one.
template <typename Entier> bool Nombre(std::string_view mot, Entier min, Entier max, Entier &valeur, bool signe = true)
{
    // For a signed type from_chars takes a '-', and "-0" would even pass a minimum of 0, so the
    // sign has to be refused beforehand.
    if (!signe && !mot.empty() && mot[0] == '-')
        return false;
    Entier lu{};
    const char *fin = mot.data() + mot.size();
    const std::from_chars_result r = std::from_chars(mot.data(), fin, lu);
    // "12x" reads as 12 but leaves `ptr` on the x, and a number too large for the type sets `ec`.
    // `valeur` is written only when every test has passed.
    if (r.ec != std::errc{} || r.ptr != fin || lu < min || lu > max)
        return false;
    valeur = lu;
    return true;
}

// A picture's fingerprint as the recorder writes it, XXH3's 64 bits in lowercase hexadecimal
// (16 digits; fewer in a recording edited by hand).
bool Empreinte(std::string_view mot)
{
    // Only the shape is checked. Capitals are refused, as fingerprints are compared as text.
    return !mot.empty() && mot.size() <= 16 && mot.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// One reading of a recording: each line checked as it comes, the first fault said with the
// line's number and what is wrong with it.
class Lecture
{
public:
    // Keeps references only, so the file, the recording and the reason must outlive the reading.
    Lecture(FichierLu &fichier, Enregistrement &enregistrement, std::string &erreur)
        : m_fichier(fichier), m_enregistrement(enregistrement), m_erreur(erreur)
    {
    }

    // Takes each line through the same order of tests: the limits, the first line's form, whether
    // a last line was cut, then what the line says. True only once a "fin" line has been accepted.
    bool Lit()
    {
        for (;;)
        {
            const FichierLu::Lue lue = m_fichier.Suivante(m_ligne, Enregistrement::LONGUEUR_LIGNE_MAX);
            if (lue == FichierLu::Lue::Fin)
                break;
            if (m_fichier.Numero() > Enregistrement::LIGNES_MAX)
                return Dit("more than " + std::to_string(Enregistrement::LIGNES_MAX) +
                           " lines, more than a recording holds");
            if (lue == FichierLu::Lue::Echouee)
            {
                m_erreur = m_fichier.Chemin() + ": cannot be read: " + m_fichier.Raison();
                return false;
            }
            // A first line this long points to another kind of file altogether, so the message
            // speaks of the file and not of one bad line.
            if (lue == FichierLu::Lue::Longue)
                return m_fichier.Numero() == 1
                           ? PasUnEnregistrement()
                           : Dit("a line longer than " + std::to_string(Enregistrement::LONGUEUR_LIGNE_MAX) +
                                 " bytes, which no recording has");
            Decoupe(m_ligne, m_mots);
            if (m_fichier.Numero() == 1 && !PremiereLigne())
                return false;
            // Comes after the first line's own check, so that a short text of another kind is
            // called not a recording rather than truncated.
            if (lue == FichierLu::Lue::Coupee && !FinEntiere())
                return Faux("truncated: its last line is cut short");
            if (m_fichier.Numero() > 1 && !Ligne())
                return false;
        }
        if (m_fichier.Numero() == 0)
        {
            m_erreur = m_fichier.Chemin() + ": not a recording (it is empty)";
            return false;
        }
        // A file cut exactly between two lines has no faulty line; only the missing "fin" shows
        // it.
        if (!m_fin)
        {
            m_erreur = m_fichier.Chemin() + ": truncated (no \"fin\" line after its " +
                       std::to_string(m_enregistrement.etapes.size()) + " steps)";
            return false;
        }
        return true;
    }

private:
    // The reason, for this line: "FILE:N: raison: the line".
    bool Faux(const std::string &raison) { return Dit(raison + ": " + Montre(m_ligne)); }
    // "FILE:N: quoi".
    bool Dit(const std::string &quoi)
    {
        // Returning false lets a check end with `return Dit(...)`, and the failure pass up through
        // the && chains to Lit.
        m_erreur = m_fichier.Dit(quoi);
        return false;
    }
    // Names the file without a line number, since the fault is with the whole of it.
    bool PasUnEnregistrement()
    {
        m_erreur = m_fichier.Chemin() + ": not a recording (its first line is not \"tamsel-enregistrement " +
                   std::to_string(Enregistrement::FORMAT) + "\")";
        return false;
    }

    // A last line with no end of line after it is whole only as the last line of all, "fin"
    // with the number of steps (a cut in that number would give another).
    bool FinEntiere() const
    {
        // With 120 steps read, a file cut after "fin 12" does not match "120" and counts as
        // truncated, while "fin 120" passes. A comment or blanks with no end of line are refused
        // as well.
        return m_mots.size() == 2 && m_mots[0] == "fin" && !m_enregistrement.etapes.empty() &&
               m_mots[1] == std::to_string(m_enregistrement.etapes.size());
    }

    // Exactly `n` fields.
    bool Champs(std::size_t n)
    {
        // m_mots[0] exists here: PremiereLigne and Ligne deal with lines of no fields before they
        // come to this.
        if (m_mots.size() < n)
            return Faux("too few fields for a \"" + std::string(m_mots[0]) + "\" line");
        if (m_mots.size() > n)
            return Faux("\"" + std::string(m_mots[n]) + "\" after the line's last field");
        return true;
    }

    // Reads field i as a number, called `nom` in the message. Champs must have passed first, as
    // nothing here checks that the line has a field i.
    template <typename Entier>
    bool Champ(std::size_t i, const char *nom, Entier min, Entier max, Entier &valeur, bool signe = true)
    {
        if (Nombre(m_mots[i], min, max, valeur, signe))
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
        // With steps 0 to 4 read, 5 and above are not recorded yet, 3 and below are past, and only
        // 4 goes through. This test comes first, so n + 1 below cannot wrap to 0.
        if (n >= etapes)
            return Faux("step " + std::to_string(n) + " is not recorded yet (its \"etape\" line comes first)");
        if (n + 1 < etapes)
            return Faux("a line of step " + std::to_string(n) + " after step " + std::to_string(etapes - 1) +
                        "'s line (a step's lines follow its own \"etape\" line)");
        return true;
    }

    // The field `champ` of an event's line, into `valeurs`.
    bool Valeur(const ChampLigne &champ, ValeursLigne &valeurs)
    {
        const std::string_view mot = m_mots[champ.colonne];
        // Columns 0 and 1 are the line's word and its step, so the value of column 2 is kept at
        // index 0.
        long long &nombre = valeurs.nombres[champ.colonne - 2];
        if (champ.sorte == ChampLigne::Sorte::Nombre)
            return Champ(champ.colonne, champ.nom, champ.min, champ.max, nombre, champ.signe);
        if (champ.sorte == ChampLigne::Sorte::Texte)
            return Octets(champ, mot, valeurs.texte);
        // A field of two possible words: `oui` gives 1, `non` gives 0.
        nombre = mot == champ.oui ? 1 : 0;
        if (nombre != 0 || mot == champ.non)
            return true;
        return Faux("\"" + std::string(mot) + "\" is neither \"" + champ.oui + "\" nor \"" + champ.non + "\"");
    }

    // A text field: its bytes, none of them 0, two hexadecimal digits each.
    bool Octets(const ChampLigne &champ, std::string_view hex, std::string &texte)
    {
        // One message for both faults below: a wrong length, and a pair that is not hexadecimal or
        // is 00.
        const std::string faux = "the " + std::string(champ.nom) + " \"" + std::string(hex) + "\" is not " +
                                 std::to_string(champ.min) + " to " + std::to_string(champ.max) +
                                 " bytes in hexadecimal";
        const auto octets = static_cast<long long>(hex.size() / 2);
        if (hex.size() % 2 != 0 || octets < champ.min || octets > champ.max)
            return Faux(faux);
        for (std::size_t i = 0; i < hex.size(); i += 2)
        {
            unsigned octet = 0;
            const auto fin = hex.data() + i + 2;
            // "41" adds an 'A'. "4g" reads as 4 but stops before the pair's end, so it is refused,
            // and a sign is not taken for an unsigned number.
            const auto lu = std::from_chars(hex.data() + i, fin, octet, 16);
            if (lu.ec != std::errc() || lu.ptr != fin || octet == 0)
                return Faux(faux);
            texte += static_cast<char>(octet);
        }
        return true;
    }

    // An event's line, of the kind `genre`: its fields checked in their order, the events it
    // stands for kept.
    bool Evenement(const GenreLigne &genre)
    {
        // The word and the step come before the kind's own fields: a kind of three fields has
        // lines of five words, or six with its optional last word.
        const std::size_t champs = 2 + genre.champs.size();
        ValeursLigne valeurs;
        // An extra word counts as the optional one only where the kind has one; elsewhere Champs
        // reports it.
        valeurs.facultatif = genre.facultatif != nullptr && m_mots.size() == champs + 1;
        if (valeurs.facultatif && m_mots[champs] != genre.facultatif)
            return Faux("\"" + std::string(m_mots[champs]) + "\" where only \"" + genre.facultatif + "\" may follow");
        unsigned n = 0;
        if (!Champs(valeurs.facultatif ? champs + 1 : champs) || !EtapeNotee(1, n))
            return false;
        for (const ChampLigne &champ : genre.champs)
            if (!Valeur(champ, valeurs))
                return false;
        const std::vector<SDL_Event> evenements = genre.fait(valeurs);
        // Vient sees all of the line's events before the first of them is kept.
        for (const SDL_Event &evenement : evenements)
            if (!Vient(evenement, n))
                return false;
        for (const SDL_Event &evenement : evenements)
            m_enregistrement.evenements.emplace(n, evenement);
        return true;
    }

    // A pad comes once until it goes: plugged in twice, it would count twice.
    bool Vient(const SDL_Event &evenement, unsigned n)
    {
        // EvenementManette() is a pad coming and the number after it a pad going; other events
        // pass. `user.code` carries the pad's id.
        if (evenement.type != EvenementManette() && evenement.type != EvenementManette() + 1)
            return true;
        const int id = evenement.user.code;
        if (evenement.type == EvenementManette() + 1)
        {
            // Erasing an id that is not in the map changes nothing, so a pad may go without having
            // come.
            m_branchees.erase(id);
            return true;
        }
        const auto deja = m_branchees.find(id);
        if (deja != m_branchees.end())
            return Faux("pad " + std::to_string(id) + " plugged in again, where it is already (since step " +
                        std::to_string(deja->second) + ")");
        m_branchees.emplace(id, n);
        return true;
    }

    // Must run before the other lines: it sets the format, on which the reading of "son" lines
    // depends.
    bool PremiereLigne()
    {
        if (m_mots.empty() || m_mots[0] != "tamsel-enregistrement")
            return PasUnEnregistrement();
        unsigned format = 0;
        if (!Champs(2) || !Champ(1, "format version", 0u, std::numeric_limits<unsigned>::max(), format))
            return false;
        if (format < Enregistrement::FORMAT_MIN || format > Enregistrement::FORMAT)
            return Dit("a recording of format " + std::to_string(format) + ", this shell reads formats " +
                       std::to_string(Enregistrement::FORMAT_MIN) + " to " + std::to_string(Enregistrement::FORMAT));
        m_enregistrement.format = static_cast<int>(format);
        return true;
    }

    // A line of the header, which gives each of its lines once, before the first step.
    bool EnTete(bool &deja_lue, std::size_t champs = 2)
    {
        const std::string mot(m_mots[0]);
        // `deja_lue` is the caller's flag for this one word, so a repeated line is caught wherever
        // it stands in the header.
        if (deja_lue)
            return Faux("a second \"" + mot + "\" line (the header gives it once)");
        if (!m_enregistrement.etapes.empty())
            return Faux("\"" + mot + "\" after the first step (it belongs in the header)");
        deja_lue = true;
        return Champs(champs);
    }

    // Sends a line to its checks by its first word. Values enter the recording as soon as they
    // pass, so the order of tests counts: the number of fields first, since the later tests index
    // m_mots, then the numbers, then their place among the steps. Blank lines and those starting
    // with '#' are skipped, even after "fin".
    bool Ligne()
    {
        if (m_mots.empty() || m_mots[0][0] == '#')
            return true;
        if (m_fin)
            return Faux("a line after \"fin\"");
        const std::string_view mot = m_mots[0];
        Enregistrement &e = m_enregistrement;
        unsigned n = 0;
        // The second field of this line is neither checked nor kept; only its presence counts.
        if (mot == "tamsel")
            return EnTete(m_version_lue);
        if (mot == "empreinte")
        {
            if (!EnTete(m_empreinte_lue))
                return false;
            // Empreinte computes XXH3 only, so fingerprints of another kind could not be compared
            // with its results.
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
            // Of the header only these two are required; "tamsel" and "taille" may be missing.
            // Where both required lines are absent, the message names "empreinte".
            if (!m_empreinte_lue || !m_graine_lue)
                return Faux(std::string("a step before the header's \"") + (m_empreinte_lue ? "graine" : "empreinte") +
                            "\" line");
            if (!Champs(5) || !Champ(1, "step", 0u, std::numeric_limits<unsigned>::max(), n) ||
                !Champ(2, "time", Uint32{0}, std::numeric_limits<Uint32>::max(), etape.temps) ||
                !Champ(3, "rate", 1u, 1000u, etape.cadence))
                return false;
            if (e.termine >= 0)
                return Faux("a step after the game's end (\"termine " + std::to_string(e.termine) + "\")");
            // Steps run from 0 without gaps, so a step's number is also its index in `etapes`: the
            // fourth "etape" line must say 3.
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
        // In a recording of format 1 this word is not taken here and goes on to the tests below.
        if (mot == "son" && e.format >= 2)
        {
            if (!Champs(3) || !Champ(1, "step", 0u, std::numeric_limits<unsigned>::max(), n))
                return false;
            // The empty case is tested first, as size() - 1 would wrap round to the largest value.
            if (e.etapes.empty() || n != e.etapes.size() - 1)
                return Faux("the sound of step " + std::to_string(n) + " away from its \"etape\" line");
            // An empty `son` means that no sound line has come for the step; RecritEmpreintes
            // likewise writes none for an empty fingerprint.
            if (!e.etapes.back().son.empty())
                return Faux("a second sound for step " + std::to_string(n));
            if (!Empreinte(m_mots[2]))
                return Faux("the fingerprint \"" + std::string(m_mots[2]) +
                            "\" is not an xxh3-64 one (16 hexadecimal digits at most)");
            e.etapes.back().son = m_mots[2];
            return true;
        }
        // The fields of an event are described by its GenreLigne, so Evenement handles each kind
        // alike.
        if (const GenreLigne *genre = GenreDe(mot))
            return Evenement(*genre);
        if (mot == "termine")
        {
            if (!Champs(2) || !EtapeNotee(1, n))
                return false;
            // A value of 0 or more marks the game as ended, step 0 included; an "etape" line after
            // it is refused, while events of that last step may still follow.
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
            // Gaps between steps are already ruled out by the "etape" lines; this count catches
            // steps lost at the end.
            if (n != e.etapes.size())
                return Faux("the end after " + std::to_string(n) + " steps, where " + std::to_string(e.etapes.size()) +
                            " are recorded");
            m_fin = true;
            return true;
        }
        return Faux("not a line of a recording");
    }

    FichierLu &m_fichier;
    Enregistrement &m_enregistrement;
    std::string &m_erreur;
    std::string m_ligne;
    // Views into m_ligne, made anew for each line: what must last longer is copied, as a step's
    // fingerprint is.
    std::vector<std::string_view> m_mots;
    // One flag for each header line, handed to EnTete, which sets it.
    bool m_version_lue = false;
    bool m_empreinte_lue = false;
    bool m_graine_lue = false;
    bool m_taille_lue = false;
    // Set by an accepted "fin": from then on only blank lines and comments pass.
    bool m_fin = false;
    std::map<int, unsigned> m_branchees; // the pads plugged in, by id, and the step each came at
};

} // namespace

// The caller gets a whole recording or an empty one: it is reset before the reading and again on
// failure, because Lecture fills it as it goes.
bool Enregistrement::Lit(const std::string &chemin, Enregistrement &enregistrement, std::string &erreur)
{
    enregistrement = Enregistrement{};
    FichierLu fichier(chemin);
    if (!Ouvert(fichier, erreur))
        return false;
    if (Lecture(fichier, enregistrement, erreur).Lit())
        return true;
    enregistrement = Enregistrement{}; // what was read of it goes now
    return false;
}

// Puts `empreintes[n]` and `sons[n]` in place of step n's fingerprints and copies the other lines,
// giving an end of line to a last one that had none. Lines are recognised by their first word and
// number of fields only, without the checks of Lecture, so the file should have been read by Lit
// before.
bool Enregistrement::RecritEmpreintes(const std::string &chemin, const std::vector<std::string> &empreintes,
                                      const std::vector<std::string> &sons, std::string &erreur)
{
    FichierLu source(chemin);
    if (!Ouvert(source, erreur))
        return false;
    const std::string echec = chemin + ": its fingerprints could not be written anew: ";
    // The new file goes beside the file itself, should the recording be a link to it.
    std::error_code code;
    // Renaming onto a link would replace the link and leave the file it points to as it was. A
    // path that cannot be resolved is used as given.
    std::filesystem::path cible = std::filesystem::canonical(chemin, code);
    if (code)
        cible = chemin;
    std::string nouveau;
    // The deleter closes the file on an early return; `nouveau` receives its path, needed for the
    // rename or the removal.
    Fichier sortie(CreeACote(cible.string(), source.Permissions(), nouveau), std::fclose);
    if (sortie == nullptr)
    {
        erreur = echec + std::strerror(errno) + " (no new file beside it); it is as it was";
        return false;
    }
    // Ends the failures from here on. The new file is closed before it is removed, as Windows does
    // not normally delete an open one; the recording itself has not been touched.
    const auto echoue = [&](const std::string &raison) {
        sortie.reset();
        std::remove(nouveau.c_str());
        erreur = echec + raison + "; it is as it was";
        return false;
    };

    std::string ligne;
    std::vector<std::string_view> mots;
    bool ecrite = true;
    bool avec_sons = false; // a recording of format 2: each step's sound line follows its step's
    for (FichierLu::Lue lue = source.Suivante(ligne, Enregistrement::LONGUEUR_LIGNE_MAX);
         lue != FichierLu::Lue::Fin && ecrite; lue = source.Suivante(ligne, Enregistrement::LONGUEUR_LIGNE_MAX))
    {
        if (lue == FichierLu::Lue::Echouee)
            return echoue("it cannot be read: " + source.Raison());
        if (lue == FichierLu::Lue::Longue)
            return echoue("it has changed since it was read (a line too long)");
        Decoupe(ligne, mots);
        std::size_t n = 0;
        if (mots.size() == 2 && mots[0] == "tamsel-enregistrement")
            avec_sons = mots[1] != "1";
        if (avec_sons && mots.size() == 3 && mots[0] == "son")
            continue; // written again after its step's line, from the replay
        // The empty test must come before size() - 1, which would wrap. With three fingerprints,
        // steps 0 to 2 are rewritten, and the "etape" line of a later step fails Nombre and is
        // copied as it stands.
        if (mots.size() == 5 && mots[0] == "etape" && !empreintes.empty() &&
            Nombre(mots[1], std::size_t{0}, empreintes.size() - 1, n))
        {
            // Built apart because `mots` are views into `ligne`, which may change only once they
            // are copied. The word, step, time and rate stay, joined by single spaces; the fifth
            // field alone is new.
            std::string recrite;
            for (std::size_t i = 0; i < 4; ++i)
                recrite.append(mots[i]).append(" ");
            ligne = recrite + empreintes[n];
            if (avec_sons && n < sons.size() && !sons[n].empty())
                ligne += "\nson " + std::to_string(n) + " " + sons[n];
        }
        ligne += '\n';
        ecrite = std::fwrite(ligne.data(), 1, ligne.size(), sortie.get()) == ligne.size();
    }
    ecrite = ecrite && SurLeDisque(sortie.get()); // before it takes the recording's place
    if (!ecrite)
        return echoue(std::strerror(errno));
    // Closing writes out what is still buffered and can fail. The pointer is released first
    // because the file may not be closed a second time, whatever fclose returns.
    if (std::fclose(sortie.release()) != 0)
        return echoue(std::strerror(errno));
    // On POSIX systems the rename is one step: whoever opens the recording finds the old one or
    // the new, never a part.
    std::filesystem::rename(nouveau, cible, code);
    if (code)
        return echoue(code.message());
    return true;
}

namespace
{

// Step n's bytes kept under `mot` ("etape": its picture, "son": its sound) in a recording's
// pictures file, of `taille_max` bytes at most; false with a one-line reason in `erreur` where
// the file, or they in it, are missing or damaged, or the file is not a regular one.
bool LitGardes(const std::string &images, const char *mot, unsigned n, std::size_t taille_max,
               std::vector<unsigned char> &octets, std::string &erreur, const char *quoi)
{
    const FichierLu fichier(images);
    if (fichier.Refuse() != FichierLu::Refus::Aucun)
    {
        erreur =
            images + ": " +
            (fichier.Refuse() == FichierLu::Refus::Absent        ? std::string(std::strerror(ENOENT))
             : fichier.Refuse() == FichierLu::Refus::PasRegulier ? fichier.Raison() + ", not a recording's pictures"
                                                                 : fichier.Raison());
        return false;
    }
    std::FILE *const f = fichier.Flux();
    char ligne[64];
    // The comparison includes the end of line, so a longer or unfinished first line is refused.
    if (std::fgets(ligne, sizeof ligne, f) == nullptr || std::strcmp(ligne, "tamsel-images 1\n") != 0)
    {
        erreur = images + ": not a recording's pictures";
        return false;
    }
    // Each record's line, then its compressed bytes, which are skipped up to the one asked for.
    const uLong borne = compressBound(static_cast<uLong>(taille_max));
    // Each `break` leads to the one message at the end: a damaged record, a file that stops short
    // and a step that is not there are all reported as absent.
    while (std::fgets(ligne, sizeof ligne, f) != nullptr)
    {
        char genre[8] = "";
        unsigned etape = 0;
        unsigned long compresses = 0;
        char fin = 0;
        // "etape 12 3456" gives the kind, step 12 and 3456 compressed bytes to follow. The fourth
        // conversion must be the end of line, which refuses an extra word or a line too long for
        // `ligne`; %7s leaves room for the closing zero.
        if (std::sscanf(ligne, "%7s %u %lu%c", genre, &etape, &compresses, &fin) != 4 || fin != '\n')
            break;
        if (etape != n || std::strcmp(genre, mot) != 0)
        {
            // Seeking past the end of a file is no error in itself; the next fgets then finds
            // nothing and the loop ends.
            if (std::fseek(f, static_cast<long>(compresses), SEEK_CUR) != 0)
                break;
            continue;
        }
        // compressBound is the most that zlib's compress makes of `taille_max` bytes, so a larger
        // size is refused before that much memory is asked for.
        if (compresses > borne)
            break;
        std::vector<unsigned char> compresse(compresses);
        // Room for the largest size allowed: uncompress fails rather than write beyond it, and
        // otherwise sets `lus` to the real length, to which `octets` is then cut.
        octets.assign(taille_max, 0);
        uLongf lus = static_cast<uLongf>(taille_max);
        if (std::fread(compresse.data(), 1, compresses, f) != compresses ||
            uncompress(octets.data(), &lus, compresse.data(), static_cast<uLong>(compresses)) != Z_OK)
            break;
        octets.resize(lus);
        return true;
    }
    erreur = images + ": no " + quoi + " of step " + std::to_string(n) + " in it";
    return false;
}

// The reason a kept picture or sound of another fingerprint is refused.
std::string DAutreSession(const std::string &images, unsigned n, const char *quoi, const std::string &lue)
{
    return images + ": its " + quoi + " of step " + std::to_string(n) + " is not the recorded one, its fingerprint " +
           lue + ": the " + quoi + "s of another session";
}

} // namespace

// Accepts only a picture of exactly `taille` bytes with the fingerprint `empreinte`. LitGardes
// refuses a longer one, the size test here a shorter one. After a false return `rgb` may still
// hold bytes, which are not to be used.
bool Enregistrement::LitImage(const std::string &images, unsigned n, const std::string &empreinte, std::size_t taille,
                              std::vector<unsigned char> &rgb, std::string &erreur)
{
    if (!LitGardes(images, "etape", n, taille, rgb, erreur, "picture"))
        return false;
    if (rgb.size() != taille)
    {
        erreur = images + ": no picture of step " + std::to_string(n) + " in it";
        return false;
    }
    // With two arguments this is the hash from empreinte.h, not the check of a fingerprint's shape
    // above.
    const std::string lue = Empreinte(rgb.data(), rgb.size());
    if (lue == empreinte)
        return true;
    erreur = DAutreSession(images, n, "picture", lue);
    return false;
}

// Fetches a step's sound, which unlike a picture may have any length up to `trames_max` frames,
// and rebuilds its samples before checking their fingerprint. As with LitImage, the output may be
// filled even when the result is false.
bool Enregistrement::LitSon(const std::string &images, unsigned n, const std::string &empreinte, std::size_t trames_max,
                            std::vector<Sint16> &echantillons, std::string &erreur)
{
    std::vector<unsigned char> octets;
    if (!LitGardes(images, "son", n, 4 * trames_max, octets, erreur, "sound"))
        return false;
    // A frame is four bytes and two samples: 1600 bytes give 400 frames, so 800 samples. Dividing
    // first drops the bytes of an unfinished frame: 1603 gives 800 too.
    echantillons.resize(octets.size() / 4 * 2);
    // Low byte first on any machine, the order EmpreinteSon hashes: the bytes 34 12 give 0x1234.
    for (std::size_t i = 0; i < echantillons.size(); ++i)
        echantillons[i] = static_cast<Sint16>(static_cast<Uint16>(octets[2 * i] | octets[2 * i + 1] << 8));
    const std::string lue = EmpreinteSon(echantillons.data(), echantillons.size() / 2);
    if (lue == empreinte)
        return true;
    erreur = DAutreSession(images, n, "sound", lue);
    return false;
}

} // namespace tamsel::interne
