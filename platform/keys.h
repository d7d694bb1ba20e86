#pragma once
// Turns the bytes a terminal sends into keys: UTF-8 characters, control keys,
// and the escape sequences of xterm, VTE, tmux and the Linux console. What a
// terminal sends that is no key (its answers and strings, mouse reports, the
// marks around a paste) is swallowed whole.
#include <functional>

#include "platform/seams.h"

// A byte source: the next byte (0 to 255), or timedout when none came within
// the timeout (negative: wait without limit), or endofinput.
inline constexpr int timedout = -1;
inline constexpr int endofinput = -2;
using bytesource = std::function<int(int timeoutms)>;

class keydecoder {
public:
    explicit keydecoder(bytesource source) : source_(std::move(source)) {}

    // The next key; false at the end of input.
    bool next(keyevent& key);

private:
    int byte(int timeoutms);
    bool escape(keyevent& key);
    bool csi(keyevent& key);
    bool controlstring();   // true when an escape of another kind ended it
    bool ss3(int final, keyevent& key);

    bytesource source_;
    int pushed_ = timedout;     // a byte read ahead and not yet used
    bool aftercr_ = false;      // a line feed right after a carriage return is the same Enter
};
