#pragma once

#include <cstddef>
#include <string>

namespace tamsel::interne
{

// A trace kept within a bound, whatever the length of the run: whole up to twice `moitie`
// bytes; beyond, its first and last `moitie` bytes, with a line between them saying how
// many were left out.
class TraceBornee
{
public:
    explicit TraceBornee(std::size_t moitie) : m_moitie(moitie) {}

    // The trace's next bytes.
    void Ajoute(const char *octets, std::size_t n);

    // The trace as kept.
    std::string Texte() const;

    // The bytes held: never more than three times `moitie`.
    std::size_t Gardes() const { return m_debut.size() + m_fin.size(); }

private:
    std::size_t m_moitie;
    std::string m_debut;    // the first bytes, up to m_moitie
    std::string m_fin;      // the bytes after them, the last ones only once there are too many
    std::size_t m_omis = 0; // bytes dropped from the front of m_fin
};

} // namespace tamsel::interne
