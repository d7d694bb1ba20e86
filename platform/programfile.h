#pragma once
// The running program's own file, to find what is installed beside it.
#include <string>

// Its absolute name, links resolved; empty where the system does not say.
std::string programfile();
