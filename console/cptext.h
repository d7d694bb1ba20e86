#pragma once
// Screen texts: CP437 codes, one byte a screen cell. Literals are written as
// readable UTF-8 and turned into CP437 bytes at compile time; a character
// without a CP437 code, or malformed UTF-8, does not compile. The suffix _cp
// marks the menu's French texts, which the catalogue of the language chosen
// translates where they are drawn (po/README says how a text is added); _asis
// the texts that every language shows as they are: the device's labels, the
// chip names, the drawings.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/glyphs.h"
#include "text/utf8.h"

struct cptext {
    std::string_view s;
    bool french = false;   // a _cp literal: the catalogues' key
    constexpr cptext() = default;
    constexpr explicit cptext(std::string_view v, bool f = false) : s(v), french(f) {}
    explicit cptext(const std::string& v) : s(v) {}
};

// The text in the language chosen: a French literal's translation where the
// catalogue has one, else the text as it is.
cptext translated(cptext t);

// A screen text as a string of its own, to build a line from pieces.
inline std::string str(cptext t)
{
    return std::string(translated(t).s);
}

namespace cpdetail {

template <std::size_t N>
struct utf8lit {
    char c[N]{};
    consteval utf8lit(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i) c[i] = s[i];
    }
    constexpr std::string_view view() const { return {c, N - 1}; }
};

template <utf8lit S>
constexpr std::size_t cplength()
{
    std::size_t i = 0, n = 0;
    while (i < S.view().size()) {
        nextutf8(S.view(), i);
        ++n;
    }
    return n;
}

// Runs only in the constant initialisation of bytes below, so the throw is a
// compile error. Malformed UTF-8 decodes as U+FFFD, which has no code either.
template <utf8lit S>
constexpr auto encode()
{
    std::array<char, cplength<S>()> out{};
    std::size_t i = 0, k = 0;
    while (i < S.view().size()) {
        int code = cp437code(nextutf8(S.view(), i));
        if (code < 0) throw "a screen text holds a character without a code page 437 code";
        out[k++] = static_cast<char>(code);
    }
    return out;
}

template <utf8lit S>
inline constexpr auto bytes = encode<S>();

}  // namespace cpdetail

template <cpdetail::utf8lit S>
constexpr cptext operator""_cp()
{
    return cptext{std::string_view(cpdetail::bytes<S>.data(), cpdetail::bytes<S>.size()), true};
}

template <cpdetail::utf8lit S>
constexpr cptext operator""_asis()
{
    return cptext{std::string_view(cpdetail::bytes<S>.data(), cpdetail::bytes<S>.size())};
}
