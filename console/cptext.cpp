/*
 * Looks up French literals by their CP437 bytes; others pass unchanged.
 */
#include "console/cptext.h"

#include "console/language.h"

cptext translated(cptext t)
{
    if (!t.french) return t;
    const std::string_view* text = translationof(t.s);
    return text == nullptr ? t : cptext(*text);
}
