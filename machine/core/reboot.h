// Large tables in static storage, cleared for each boot but the first.
// Static storage starts out zero: clearing it at the first boot would only
// make all of it resident, which every program would pay for.
#pragma once
#include <cstring>
#include <type_traits>

// Zeroes the tables at every call but the first; each list of tables counts
// its calls of its own.
template <auto &...tables> void clear_at_reboot(void)
{
    static_assert((std::is_trivially_copyable_v<std::remove_reference_t<decltype(tables)>> && ...));
    static bool booted;
    if (booted)
        (memset(&tables, 0, sizeof tables), ...);
    booted = true;
}
