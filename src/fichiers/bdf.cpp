/*
 * Reads a BDF bitmap font into a Bdf, refusing a malformed file with a std::runtime_error that
 * names the path and, for a fault within a line, the line number. LitBdf opens the file and walks
 * the font-level keywords; at each STARTCHAR it hands its Lecteur to LitCaractere, which consumes
 * lines through that character's ENDCHAR. Both thus share one reading position and one current
 * line of words, replaced by the next read. Keywords that neither function tests for are skipped.
 */
#include "bdf.h"

#include "plateforme/fichier_lu.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace tamsel::interne
{

namespace
{

constexpr const char *TROP_GRANDE = "larger than a font may be (16 MiB)";

// What is wrong with the file as a whole.
std::runtime_error Echec(const std::string &chemin, const std::string &quoi)
{
    return std::runtime_error("Police::Charge: " + chemin + ": " + quoi);
}

// Reads the file line by line, each cut into its words, and names the line of any fault.
class Lecteur
{
public:
    // Only a reference is kept, so the FichierLu must outlive the reader; LitBdf declares the file
    // first, which destroys it last.
    explicit Lecteur(FichierLu &fichier) : m_fichier(fichier) {}

    [[noreturn]] void Echoue(const std::string &quoi) const
    {
        throw std::runtime_error("Police::Charge: " + m_fichier.Chemin() + ": line " + std::to_string(m_numero) + ": " +
                                 quoi);
    }

    // The next line with a word on it, its words in `mots`; false at the end of the file.
    bool Suivante()
    {
        std::string ligne;
        for (;;)
        {
            // No line is longer than the file may be: a longer one is of a file grown since.
            const FichierLu::Lue lue = m_fichier.Suivante(ligne, BDF_OCTETS_MAX);
            if (lue == FichierLu::Lue::Fin)
                return false;
            if (lue == FichierLu::Lue::Echouee)
                throw Echec(m_fichier.Chemin(), "cannot be read: " + m_fichier.Raison());
            if (lue == FichierLu::Lue::Longue)
                throw Echec(m_fichier.Chemin(), TROP_GRANDE);
            m_numero = m_fichier.Numero();
            std::istringstream lus(ligne);
            // Clearing invalidates references obtained from Mot() or Mots() before this read.
            // After a false return there may be no word left, so Mot() is for use only after a
            // successful read.
            m_mots.clear();
            for (std::string mot; lus >> mot;)
                m_mots.push_back(mot);
            if (!m_mots.empty() && m_mots[0] != "COMMENT")
                return true;
        }
    }
    // The next line, which must be there: a file that ends first is truncated.
    void Exige(const char *attendu)
    {
        if (!Suivante())
        {
            // At the end of the file m_numero still names the last line taken in; the missing line
            // is reported as the one after it.
            m_numero = m_fichier.Numero() + 1;
            Echoue(std::string("the file ends where ") + attendu + " was expected (truncated)");
        }
    }
    const std::string &Mot() const { return m_mots[0]; }
    // The line's words after its keyword, exactly n of them, each a whole number from min to max.
    std::vector<int> Nombres(std::size_t n, long min, long max) const
    {
        if (m_mots.size() != n + 1)
            Echoue(m_mots[0] + " takes " + std::to_string(n) + " number" + (n == 1 ? "" : "s") + ", not " +
                   std::to_string(m_mots.size() - 1));
        std::vector<int> nombres;
        for (std::size_t i = 1; i <= n; ++i)
        {
            const char *debut = m_mots[i].c_str();
            char *fin = nullptr;
            // strtol signals overflow through errno but does not reset it on success, so a stale
            // ERANGE would have a good number refused.
            errno = 0;
            const long v = std::strtol(debut, &fin, 10);
            // The whole word must be consumed: "12x" stops at the x and is refused, rather than
            // read as 12.
            if (fin == debut || *fin != '\0' || errno == ERANGE)
                Echoue(m_mots[0] + ": '" + m_mots[i] + "' is not a whole number");
            // Compared as a long, before the narrowing below, so an oversized value is refused
            // instead of being cut down to an int.
            if (v < min || v > max)
                Echoue(m_mots[0] + ": " + m_mots[i] + " is out of bounds (" + std::to_string(min) + " to " +
                       std::to_string(max) + ")");
            nombres.push_back(static_cast<int>(v));
        }
        return nombres;
    }
    const std::vector<std::string> &Mots() const { return m_mots; }

private:
    FichierLu &m_fichier;
    unsigned long m_numero = 0; // the line of the words read last
    std::vector<std::string> m_mots;
};

int Chiffre(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One character, from the line after STARTCHAR to its ENDCHAR; false for one of no code point.
bool LitCaractere(Lecteur &l, const std::vector<int> &boite, int avance_police, CaractereBdf &c)
{
    // LONG_MIN marks an ENCODING not yet seen. It cannot be confused with -1, which is accepted
    // and means a character without a code point.
    long code = LONG_MIN;
    int avance = avance_police;
    // A character without its own BBX keeps the font's bounding box, just as one without DWIDTH
    // keeps the advance passed in.
    std::vector<int> bbx = boite;
    for (;;)
    {
        l.Exige("ENDCHAR");
        const std::string &mot = l.Mot();
        if (mot == "ENCODING")
        {
            if (l.Mots().size() < 2)
                l.Echoue("ENCODING takes a number");
            // "ENCODING -1 200" is allowed its second number, but only the first is used, so the
            // character still counts as having no code point.
            code = l.Nombres(l.Mots().size() == 3 && l.Mots()[1] == "-1" ? 2 : 1, -1, 0x10ffff)[0];
        }
        else if (mot == "DWIDTH")
            avance = l.Nombres(2, -BDF_DECALAGE_MAX, BDF_DECALAGE_MAX)[0];
        else if (mot == "BBX")
        {
            bbx = l.Nombres(4, -BDF_DECALAGE_MAX, BDF_DECALAGE_MAX);
            if (bbx[0] < 0 || bbx[0] > BDF_LARGEUR_MAX || bbx[1] < 0 || bbx[1] > BDF_HAUTEUR_MAX)
                l.Echoue("BBX: a glyph of " + std::to_string(bbx[0]) + " x " + std::to_string(bbx[1]) +
                         " pixels (at most 64 x 256)");
        }
        else if (mot == "BITMAP")
            break;
        else if (mot == "ENDCHAR" || mot == "STARTCHAR" || mot == "ENDFONT")
            l.Echoue(mot + " before the character's BITMAP");
    }
    if (code == LONG_MIN)
        l.Echoue("a character with no ENCODING");
    c.code = static_cast<char32_t>(code < 0 ? 0 : code);
    c.largeur = bbx[0];
    c.hauteur = bbx[1];
    c.x = bbx[2];
    c.y = bbx[3];
    c.avance = avance;
    c.lignes.clear();
    // Rows are padded to whole bytes, two digits each: a glyph 10 wide takes (10 + 7) / 8 = 2
    // bytes, hence 4 digits.
    const std::size_t chiffres = static_cast<std::size_t>((c.largeur + 7) / 8) * 2;
    for (int r = 0; r < c.hauteur; ++r)
    {
        l.Exige("a row of the BITMAP");
        if (l.Mots().size() != 1 || l.Mot().size() != chiffres)
            l.Echoue("a row of the BITMAP is " + std::to_string(chiffres) + " hexadecimal digits for a glyph " +
                     std::to_string(c.largeur) + " wide, not '" + l.Mot() + "'");
        std::uint64_t ligne = 0;
        for (const char h : l.Mot())
        {
            const int v = Chiffre(h);
            if (v < 0)
                l.Echoue("'" + l.Mot() + "' is not hexadecimal");
            // Each digit pushes the earlier ones up four bits, so the first ends highest. Words
            // are never empty, so a row that gets here has 2 to 16 digits and the shift below
            // stays between 0 and 56, within what 64 bits allow.
            ligne = (ligne << 4) | static_cast<std::uint64_t>(v);
        }
        // Left-aligned, the columns past the glyph's width dropped.
        ligne <<= 64 - 4 * chiffres;
        // For a width of 5 the mask keeps the top 5 bits. Width 64 has nothing to drop, and
        // shifting by 64 would be undefined.
        if (c.largeur < 64)
            ligne &= ~(~std::uint64_t{0} >> c.largeur);
        c.lignes.push_back(ligne);
    }
    l.Exige("ENDCHAR");
    if (l.Mot() != "ENDCHAR")
        l.Echoue("ENDCHAR expected after the glyph's " + std::to_string(c.hauteur) + " rows, not " + l.Mot());
    // Even a character without a code point has been read through its ENDCHAR, so the caller can
    // discard it and carry on at the next line.
    return code >= 0;
}

} // namespace

Bdf LitBdf(const std::string &chemin)
{
    FichierLu fichier(chemin, BDF_OCTETS_MAX);
    switch (fichier.Refuse())
    {
    case FichierLu::Refus::Aucun:
        break;
    case FichierLu::Refus::Absent:
        throw Echec(chemin, "no such file");
    case FichierLu::Refus::PasRegulier:
        throw Echec(chemin, "not a regular file");
    case FichierLu::Refus::TropGrand:
        throw Echec(chemin, TROP_GRANDE);
    case FichierLu::Refus::Illisible:
        throw Echec(chemin, "cannot be opened: " + fichier.Raison());
    }

    Lecteur l(fichier);
    if (!l.Suivante() || l.Mot() != "STARTFONT")
        throw Echec(chemin, "not a BDF font (it does not begin with STARTFONT)");
    Bdf bdf;
    std::vector<int> boite;
    // Values that stand for "not given": a real ascent or descent is at least 0, and INT_MIN makes
    // the box's width the default advance.
    int ascendant = -1, descendant = -1, avance = INT_MIN;
    for (;;)
    {
        l.Exige("ENDFONT");
        // This refers into the reader's current words. LitCaractere replaces them, so mot must not
        // be used after that call.
        const std::string &mot = l.Mot();
        if (mot == "FONTBOUNDINGBOX")
        {
            boite = l.Nombres(4, -BDF_DECALAGE_MAX, BDF_DECALAGE_MAX);
            if (boite[0] < 0 || boite[0] > BDF_LARGEUR_MAX || boite[1] <= 0 || boite[1] > BDF_HAUTEUR_MAX)
                l.Echoue("FONTBOUNDINGBOX: a box of " + std::to_string(boite[0]) + " x " + std::to_string(boite[1]) +
                         " pixels (at most 64 x 256)");
        }
        else if (mot == "FONT_ASCENT")
            ascendant = l.Nombres(1, 0, BDF_HAUTEUR_MAX)[0];
        else if (mot == "FONT_DESCENT")
            descendant = l.Nombres(1, 0, BDF_HAUTEUR_MAX)[0];
        else if (mot == "DWIDTH")
            avance = l.Nombres(2, -BDF_DECALAGE_MAX, BDF_DECALAGE_MAX)[0];
        else if (mot == "STARTCHAR")
        {
            // The box supplies each character's defaults, and boite[0] is read just below, so it
            // must be known by now.
            if (boite.empty())
                l.Echoue("STARTCHAR before the font's FONTBOUNDINGBOX");
            // Characters without a code point are not stored and do not count towards this limit.
            if (bdf.caracteres.size() == BDF_CARACTERES_MAX)
                l.Echoue("more than 65536 characters");
            CaractereBdf c;
            if (LitCaractere(l, boite, avance == INT_MIN ? boite[0] : avance, c))
                bdf.caracteres.push_back(std::move(c));
        }
        else if (mot == "ENDFONT")
            break;
    }
    // A font with no characters can reach ENDFONT without a box; this must be caught before boite
    // is indexed below.
    if (boite.empty())
        throw Echec(chemin, "no FONTBOUNDINGBOX");
    // Without FONT_ASCENT or FONT_DESCENT, the box decides: 16 high with a y offset of -4 gives 12
    // above the baseline and 4 below.
    bdf.ascendant = ascendant >= 0 ? ascendant : std::max(0, boite[1] + boite[3]);
    bdf.descendant = descendant >= 0 ? descendant : std::max(0, -boite[3]);
    if (bdf.ascendant + bdf.descendant == 0)
        throw Echec(chemin, "lines of no height (FONT_ASCENT and FONT_DESCENT both 0)");
    return bdf;
}

} // namespace tamsel::interne
