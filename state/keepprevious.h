#pragma once
// What a read and a load both do before the new image comes: the image in
// memory becomes the previous one, so that the viewer can compare them.
#include <cstddef>

#include "state/appstate.h"

// Copies the first cursize bytes of current into previous, counting through
// position (left at cursize), and gives previous that size. A read sets
// cursize to the chip's size first, so the copy may carry leftover bytes.
inline void keepprevious(appstate& st)
{
    for (st.position = 0; static_cast<std::uint32_t>(st.position) < st.cursize; ++st.position)
        st.previous[static_cast<std::size_t>(st.position)] = st.current[static_cast<std::size_t>(st.position)];
    st.prevsize = st.cursize;
}
