#pragma once

#include <cstddef>
#include <string>

// UTF-8 text read a character at a time: the one reading of it that the drawing calls and
// the window's title share, so that a byte shows as the same character in both.
namespace tamsel::interne
{

// The code point that starts at texte[i] (i below texte.size()), i moved past it; U+FFFD, i
// moved one byte, for a byte that does not begin a well-formed UTF-8 sequence (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF).
char32_t Decode(const std::string &texte, std::size_t &i);

// A control character (C0, DEL, C1): none is shown as itself.
bool Controle(char32_t code);

// Valid UTF-8 in the one-byte encoding that is Unicode's first code points (ASCII up to U+007F,
// Latin-1 up to U+00FF): each character up to `dernier` as its byte, any other as '?'.
std::string UnOctetParCaractere(const std::string &utf8, char32_t dernier);

} // namespace tamsel::interne
