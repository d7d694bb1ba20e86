#pragma once
// Turns the bytes a terminal sends into keys: UTF-8 characters, control keys,
// and the escape sequences of xterm, VTE, tmux and the Linux console. What a
// terminal sends that is no key (its answers and strings, mouse reports, the
// marks around a paste) is swallowed whole.
#include <deque>
#include <string>
#include <utility>

#include "platform/seams.h"

class keydecoder {
public:
    explicit keydecoder(bytesource source) : source_(std::move(source)) {}

    // The next key; false at the end of input.
    bool next(keyevent& key);

private:
    int byte(int timeoutms);
    void unread(int b);
    void unread(const std::string& bytes);
    bool escape(keyevent& key);
    bool csi(keyevent& key);
    bool controlstring();   // true when an escape of another kind ended it
    bool ss3(keyevent& key);

    bytesource source_;
    std::deque<int> ahead_;     // bytes read ahead and not yet used, or the end of input
    bool aftercr_ = false;      // a line feed right after a carriage return is the same Enter
};
