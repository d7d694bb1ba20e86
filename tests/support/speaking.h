#pragma once
// The menu's language for the life of a test: the catalogue given (none for
// French), French again afterwards.
#include "console/language.h"

class speaking {
public:
    explicit speaking(const catalogue* c) { uselanguage(c); }
    ~speaking() { uselanguage(nullptr); }
    speaking(const speaking&) = delete;
    speaking& operator=(const speaking&) = delete;
};
