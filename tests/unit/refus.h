#pragma once

#include <stdexcept>
#include <string>

// The message of the std::runtime_error `f` throws, or "" when it throws nothing.
template <typename F> std::string Refus(F f)
{
    try
    {
        f();
    }
    catch (const std::runtime_error &e)
    {
        return e.what();
    }
    return "";
}
