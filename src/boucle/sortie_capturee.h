#pragma once

#include <cstdio>
#include <string>

#include "boucle/trace_bornee.h"

namespace tamsel::interne
{

// The process's standard output sent to a file of its own while the window's calls run, then
// given back, and what was written there kept: the kit's trace. The file needs no writable
// folder where the system has memory files (Linux), else it is a temporary file; where there
// can be none, standard output stays as it is, which is said on standard error.
class SortieCapturee
{
public:
    SortieCapturee();
    ~SortieCapturee();
    SortieCapturee(const SortieCapturee &) = delete;
    SortieCapturee &operator=(const SortieCapturee &) = delete;

    // Standard output goes to the file from now.
    void Detourne() const;
    // Standard output is given back.
    void Rend() const;
    // Takes what was written since the last time into the trace kept, and has the file
    // written from its start again: it never holds more than a step's output.
    void Recueille();
    // The trace kept: whole up to 1 MiB; for a longer run, its first and last 512 KiB with a
    // line between them saying how many bytes were left out.
    std::string Texte();

private:
    std::FILE *m_fichier;
    int m_sortie;
    TraceBornee m_garde{std::size_t{512} * 1024};
};

} // namespace tamsel::interne
