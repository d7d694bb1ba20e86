#include "programmer/chiploops.h"

#include <cstddef>

namespace {

// The clock's real-time priority for a programming run, given back however
// the run ends.
class priorityhold {
public:
    priorityhold()
    {
        const auto& hold = wired().clock.holdpriority;
        got_ = hold ? hold() : priority::normal;
    }
    ~priorityhold()
    {
        if (wired().clock.droppriority) wired().clock.droppriority();
    }
    priorityhold(const priorityhold&) = delete;
    priorityhold& operator=(const priorityhold&) = delete;
    priority got() const { return got_; }

private:
    priority got_;
};

}  // namespace

void readchip(appstate& st, const byteprogress& after)
{
    st.prog.resetaddress();
    auto size = static_cast<std::int32_t>(st.cursize);
    for (st.position = 0; st.position < size; ++st.position) {
        st.current[static_cast<std::size_t>(st.position)] = st.prog.readbyte();
        // The counter stays on the last address: nothing follows it.
        if (st.position < size - 1) st.prog.nextaddress();
        after(static_cast<std::uint32_t>(st.position + 1));
    }
}

pulserun programchip(appstate& st, const byteprogress& after)
{
    pulserun run;
    // Reserved before the memory is locked, which makes every later page
    // fault at once.
    run.lengths.reserve(st.cursize);
    st.position = 0;
    if (st.cursize == 0) return run;
    priorityhold fifo;
    run.at = fifo.got();
    // The programmer's counter starts at 0 on power on and advances after
    // each pulse: no reset, no advance.
    for (; static_cast<std::uint32_t>(st.position) < st.cursize; ++st.position) {
        // Every type takes 50 ms: set before each pulse, so that the one value
        // in the state that times the chip's pulse is never anything else.
        st.pulse = 50;
        run.lengths.push_back(st.prog.programbyte(st.current[static_cast<std::size_t>(st.position)], st.pulse));
        after(static_cast<std::uint32_t>(st.position + 1));
    }
    return run;
}
