#pragma once
// The two kinds of single-key read every screen makes, and the yes/no rule
// that answers its questions.
#include <cstdint>

// A key choice: after an optional sleep, a key read without echo.
std::uint8_t keychoice(std::uint16_t sleep = 0);

// A key pause: after an optional sleep, a key read with echo.
std::uint8_t keypause(std::uint16_t sleep = 10);

// The tested letter of a question, in either case.
bool isletter(std::uint8_t key, char upper);

// The yes key of the confirmations: "O" or "o", and the letter that the
// language chosen shows for yes ("Y" in English), in either case.
bool isyes(std::uint8_t key);
