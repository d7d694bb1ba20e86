#pragma once
// Test bytes that show a byte out of place or left over: each differs from its
// neighbours and from the start-up 0xFF.
#include <cstddef>
#include <string>

// n bytes; another seed shifts them all.
inline std::string pattern(std::size_t n, unsigned seed = 0)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 256 + seed) % 251);
    return s;
}
