#pragma once
// Text from outside (an argument, a name the system gives) as a message may
// echo it: control bytes written out as escapes, so that what is echoed can
// never drive the terminal it is shown on.
#include <string>
#include <string_view>

// s with each C0 control, DEL, C1 control (as UTF-8) and byte of no UTF-8
// character escaped: \a \b \t \n \v \f \r \e by name, the others as \xNN.
std::string printable(std::string_view s);
