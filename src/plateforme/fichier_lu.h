#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A file opened to be read, safely.
//
// Decides: that only a regular file is read, what was opened being looked at (never a name
// looked at, then opened), and how its lines are cut and bounded.
// Systems: all; the C library's own names for descriptors on Windows.
// Never: waits on what it opens (a FIFO, a device), or reads past the bounds given.
namespace tamsel::interne
{

// A file the shell reads (a recording, a font, a picture), a regular file only: it is opened
// first, then what was opened is looked at (never the name looked at, then opened: the file
// could change between), so that what is read is what was checked. Anything else (a
// directory, a FIFO, a device) is refused without being read or waited on: a FIFO with no
// writer would hold the opening for ever, a device may never end. Read whole through Flux()
// or a line at a time through Suivante(), never both.
class FichierLu
{
public:
    enum class Refus
    {
        Aucun,       // open: Flux() reads it
        Absent,      // nothing there
        PasRegulier, // not a regular file; Raison() says what it is
        TropGrand,   // larger than it may be
        Illisible,   // it cannot be read; Raison() says why (the system's reason)
    };

    // Opens the file at `chemin` for reading, refused where it is larger than `octets_max`
    // bytes.
    explicit FichierLu(std::string chemin, std::uintmax_t octets_max = UINTMAX_MAX);
    // Closes it.
    ~FichierLu();

    FichierLu(const FichierLu &) = delete;
    FichierLu &operator=(const FichierLu &) = delete;

    Refus Refuse() const { return m_refus; }
    // What the file is, where it is not a regular one ("a directory", "a FIFO (a named
    // pipe)", "a character device"...); the system's reason where it cannot be read (when it
    // is opened, or since: Suivante()); empty otherwise.
    const std::string &Raison() const { return m_raison; }
    const std::string &Chemin() const { return m_chemin; }
    // The open file; nullptr where it is refused.
    std::FILE *Flux() const { return m_flux; }
    // Its size and its permissions (the mode's 12 lowest bits) when it was opened.
    std::uintmax_t Taille() const { return m_taille; }
    unsigned Permissions() const { return m_permissions; }

    enum class Lue
    {
        Ligne,   // a whole line, its end of line left out
        Coupee,  // the file's last line, with no end of line after it
        Longue,  // a line longer than it may be (what follows it is not read)
        Fin,     // nothing more
        Echouee, // the file could not be read (Raison() says why)
    };
    // The next line in `ligne`, never more than `longueur_max` bytes of it held; a line ends
    // at '\n' only. Each answer but Fin counts one line more (Numero()).
    Lue Suivante(std::string &ligne, std::size_t longueur_max);
    // The number of the line Suivante() read last, from 1; 0 before it reads one.
    unsigned long Numero() const { return m_numero; }
    // A reason about that line, as "FILE:N: quoi".
    std::string Dit(const std::string &quoi) const;

private:
    // Suivante(), the line not counted.
    Lue Lit(std::string &ligne, std::size_t longueur_max);

    std::string m_chemin;
    std::FILE *m_flux = nullptr;
    Refus m_refus = Refus::Aucun;
    std::string m_raison;
    std::uintmax_t m_taille = 0;
    unsigned m_permissions = 0;
    std::vector<char> m_tampon; // what was read ahead of the line, kept from m_debut to m_fin
    std::size_t m_debut = 0;
    std::size_t m_fin = 0;
    unsigned long m_numero = 0;
};

} // namespace tamsel::interne
