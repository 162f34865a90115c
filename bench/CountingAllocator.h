// Counts the program's heap allocations: the benchmark executable replaces the
// global operator new, so every allocation of the engine, the host and the
// driver is seen.
#pragma once

#include <cstdint>

namespace rafterline::bench {

std::uint64_t allocationCount();

} // namespace rafterline::bench
