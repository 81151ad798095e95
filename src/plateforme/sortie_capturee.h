#pragma once

#include <cstdio>
#include <string>

#include "boucle/trace_bornee.h"

// The kit's trace: the process's standard output caught while the window writes to it.
//
// Decides: where the caught output goes (a memory file on Linux, a temporary file elsewhere).
// Systems: all; the descriptors by the C library's own names on Windows.
// Never: takes what the game's own step writes, or loses standard output where no file can be
// had (it then stays as it is, and that is said).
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
