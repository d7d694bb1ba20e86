#include "console/keyreads.h"

#include "console/cptext.h"
#include "console/keyboard.h"
#include "platform/clock.h"

std::uint8_t keychoice(std::uint16_t sleep)
{
    if (sleep != 0) sleepms(sleep);
    return readkey();
}

std::uint8_t keypause(std::uint16_t sleep)
{
    if (sleep != 0) sleepms(sleep);
    return readkeyecho();
}

bool isletter(std::uint8_t key, char upper)
{
    return key == static_cast<std::uint8_t>(upper) || key == static_cast<std::uint8_t>(upper - 'A' + 'a');
}

bool isyes(std::uint8_t key)
{
    // TRANSLATORS: the letter of the yes key, one capital, as the questions
    // write it ("[O] Pour ..."): it answers yes beside O, which always does.
    constexpr cptext yesletter = "O"_cp;
    char letter = translated(yesletter).s[0];
    return isletter(key, 'O') || (letter >= 'A' && letter <= 'Z' && isletter(key, letter));
}
