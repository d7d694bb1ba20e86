#pragma once
// Where the plans of the KT63 and this program are published, as the end
// screen and the read-me pages give it.
#include "console/cptext.h"

inline constexpr cptext siteaddress = "https://kt63.example.org/plans/"_asis;
