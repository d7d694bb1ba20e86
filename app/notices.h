#pragma once
// Where the plans of the KT63 and this program are published, as the end
// screen and the read-me pages give it.
#include "console/cp437.h"

inline constexpr cptext siteaddress = "https://kt63.example.org/plans/"_cp;
