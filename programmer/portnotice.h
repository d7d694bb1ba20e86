#pragma once
// The notice on the port setting, shown once a run by the first read or
// programming run when the port setup was never opened.
#include "state/appstate.h"
#include "console/cptext.h"

// On a cleared screen: when the notice was not shown yet, marks it shown
// (whatever the answer), writes it with the procedure's question and reads the
// answer. True to go on: "O", or a notice already shown.
bool portnotice(appstate& st, cptext question);
