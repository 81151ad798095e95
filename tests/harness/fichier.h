#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

// The full path of a file of this test process, in the folder the tests run in (the build
// folder), named for the process: runs side by side on one machine never share one.
inline std::string FichierDuProcessus(const std::string &nom)
{
    return (std::filesystem::current_path() / ("tamsel-" + std::to_string(getpid()) + "-" + nom)).string();
}
