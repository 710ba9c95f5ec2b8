#include "core/clock.h"


#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr uint64_t NS_PER_S = 1000000000;

bool virtual_time;
uint64_t virtual_ns;
timespec boot;              // real time: the host's monotonic clock at power-on
uint64_t boot_cycles;       // timer cycles since midnight at power-on

uint64_t host_ns_since(const timespec &t)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec - t.tv_sec) * NS_PER_S + static_cast<uint64_t>(now.tv_nsec) -
           static_cast<uint64_t>(t.tv_nsec);
}

uint64_t cycles(uint64_t ns)
{
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * CLOCK_PIT_HZ / NS_PER_S);
}

// Ticks since midnight of the day the machine was powered on.
uint64_t ticks_at(uint64_t ns)
{
    return (boot_cycles + cycles(ns)) / CLOCK_TICK_CYCLES;
}

}  // namespace

void clock_attach(void)
{
    const char *v = getenv("MACHINE_CLOCK");
    virtual_time = v && strcmp(v, "virtual") == 0;
    virtual_ns = 0;
    clock_gettime(CLOCK_MONOTONIC, &boot);

    // The time of day starts as the host's local time. The virtual clock
    // starts on a tick, so that every run ticks alike.
    timespec real;
    clock_gettime(CLOCK_REALTIME, &real);
    tm local;
    uint64_t since_midnight = 0;
    if (localtime_r(&real.tv_sec, &local))
        since_midnight = static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    boot_cycles = cycles(since_midnight * NS_PER_S + static_cast<uint64_t>(real.tv_nsec));
    if (virtual_time)
        boot_cycles -= boot_cycles % CLOCK_TICK_CYCLES;
}

bool clock_is_virtual(void)
{
    return virtual_time;
}

uint64_t clock_ns(void)
{
    return virtual_time ? virtual_ns : host_ns_since(boot);
}

int32_t clock_read_ms(void)
{
    if (virtual_time)
        virtual_ns += CLOCK_READ_NS;
    uint64_t ticks = ticks_at(clock_ns()) - ticks_at(0);
    // 32 bits, as the run time kept it.
    return static_cast<int32_t>(static_cast<uint32_t>(ticks * CLOCK_TICK_CYCLES * 1000 / CLOCK_PIT_HZ));
}

long clock_runtime_clock(void)
{
    return static_cast<long>(clock_read_ms()) * (CLOCKS_PER_SEC / 1000);
}
