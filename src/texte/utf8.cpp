/*
 * Turns UTF-8 bytes into code points, and those into one-byte text. Decode moves the index by at
 * least one byte at each call, so a loop over any string ends.
 */
#include "utf8.h"

namespace tamsel::interne
{

char32_t Decode(const std::string &texte, std::size_t &i)
{
    const auto octet = [&texte](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned c = octet(i);
    if (c < 0x80)
    {
        ++i;
        return c;
    }
    std::size_t n = 0;
    unsigned bas = 0x80, haut = 0xbf; // the second byte's bounds
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms.
    if (c >= 0xc2 && c <= 0xdf)
        n = 1, code = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef)
        n = 2, code = c & 0x0f, bas = c == 0xe0 ? 0xa0 : 0x80, haut = c == 0xed ? 0x9f : 0xbf;
    else if (c >= 0xf0 && c <= 0xf4)
        n = 3, code = c & 0x07, bas = c == 0xf0 ? 0x90 : 0x80, haut = c == 0xf4 ? 0x8f : 0xbf;
    // Not a lead byte, or the string ends before its sequence does.
    if (n == 0 || texte.size() - i <= n)
    {
        ++i;
        return 0xfffd;
    }
    for (std::size_t k = 1; k <= n; ++k)
    {
        const unsigned suite = octet(i + k);
        if (suite < (k == 1 ? bas : 0x80) || suite > (k == 1 ? haut : 0xbf))
        {
            // Only the lead byte is passed, so what follows is read afresh: E2 82 41 gives U+FFFD
            // twice, then 'A'.
            ++i;
            return 0xfffd;
        }
        // E2 82 AC builds 0x2, 0x82, then 0x20AC.
        code = (code << 6) | (suite & 0x3f);
    }
    i += n + 1;
    return code;
}

bool Controle(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

std::string UnOctetParCaractere(const std::string &utf8, char32_t dernier)
{
    std::string octets;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const char32_t code = Decode(utf8, i);
        // C3 A9 is U+00E9: byte E9 when `dernier` is 0xFF, '?' when it is 0x7F.
        octets += code <= dernier ? static_cast<char>(code) : '?';
    }
    return octets;
}

} // namespace tamsel::interne
