#include "programmer/chiploops.h"

#include <cstddef>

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

void programchip(appstate& st, const byteprogress& after)
{
    // The programmer's counter starts at 0 on power on and advances after
    // each pulse: no reset, no advance.
    for (st.position = 0; static_cast<std::uint32_t>(st.position) < st.cursize; ++st.position) {
        // Every type takes 50 ms: set before each pulse, so that the one value
        // in the state that times the chip's pulse is never anything else.
        st.pulse = 50;
        st.prog.programbyte(st.current[static_cast<std::size_t>(st.position)], st.pulse);
        after(static_cast<std::uint32_t>(st.position + 1));
    }
}
