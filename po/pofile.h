#pragma once
// gettext's .po and .pot files as this program's catalogues use them: read
// into entries, and a template written from the French texts of the sources.
// No contexts and no plural forms: every text of the menu is one line or a
// few, drawn once where it stands.
#include <string>
#include <string_view>
#include <vector>

struct poentry {
    std::string id;                    // msgid, as UTF-8: the French text
    std::string text;                  // msgstr; empty where it is not translated
    std::vector<std::string> notes;    // "#." lines: what the source says to translators
    std::vector<std::string> places;   // "#:" references, file:line
    bool fuzzy = false;                // "#, fuzzy": a guess that msgmerge made, not used
    int line = 0;                      // where its msgid stands in the file
};

struct pofile {
    std::vector<poentry> entries;   // the header (msgid "") left out
    std::string error;              // "line N: why" for a file that cannot be read as a catalogue
};

// The entries of a file's text. Obsolete entries ("#~") are left out.
pofile readpo(std::string_view text);

// The conversions of a text, in order: "%d", "%s", ...
std::vector<std::string> conversions(std::string_view text);

// Whether a text holds a letter outside its conversions: only such a text is
// a catalogue's entry ("%X" and the frames are the same in every language).
bool haswords(std::string_view text);

// Why a translation cannot stand for its French text, or empty: another
// conversion, another line count, a rule or a corner of a frame moved.
std::string mismatch(const poentry& e);

// The text of a template: its header, then an entry for each text, its notes,
// places and "#, c-format" where it has conversions.
std::string writepot(const std::vector<poentry>& entries);
