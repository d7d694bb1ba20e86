#pragma once
// The drive and directory dialog of loading and saving, and the screen pieces
// the two procedures share. The drive and directory it makes current stay
// current for the rest of the run.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "console/boxes.h"

// The file name both dialogs read (nametext) holds 49 characters.
inline constexpr std::size_t namecapacity = 49;

// The texts by which loading and saving ask their questions.
struct locationtexts {
    cptext samedirectory;   // box text of the same-directory question
    cptext samedrive;       // the same-drive line up to its "%c", frame included
    cptext samedriveend;    // the rest of that line, to its right rule
    cptext driveprompt;     // box text of the drive letter prompt
    cptext directoryprompt; // first box text of the directory prompt
};

// Clears the screen and writes the title box and the current directory.
void writefiletitle(cptext title);

// Asks whether the file is in the current directory, else for a drive and a
// directory, and makes them current. False once it has written why it could
// not; nothing else has changed then.
bool locationdialog(const locationtexts& texts);

// The file name typed after the question's dialog box; nothing when it does
// not fit nametext (namecapacity).
std::optional<std::string> askname(std::initializer_list<boxline> question);

// The end of a file dialog: a box with "Tapez une touche" and a key pause.
void keyprompt();
