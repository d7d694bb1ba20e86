#pragma once
// Every signal held back for the life of an object: what a handler reads is
// never seen half changed.
#include <csignal>

class heldsignals {
public:
    heldsignals();
    ~heldsignals();
    heldsignals(const heldsignals&) = delete;
    heldsignals& operator=(const heldsignals&) = delete;

private:
    sigset_t saved_{};
};
