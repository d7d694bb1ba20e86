// potemplate ROOT FILE: writes to FILE the template of the catalogues, drawn
// from the French texts of the menu's sources under ROOT.
#include <fstream>
#include <iostream>

#include "po/pofile.h"
#include "po/sourcetexts.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: potemplate ROOT FILE\n";
        return 2;
    }
    std::string error;
    std::vector<poentry> entries = templateentries(argv[1], error);
    if (!error.empty()) {
        std::cerr << "potemplate: " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << writepot(entries);
    out.close();
    if (!out) {
        std::cerr << "potemplate: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
