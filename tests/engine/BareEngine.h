// An engine of its own, switched on, for the white-box tests of its pure
// routines: rounding, unit conversion on registers, the temporary stack and
// the display formatting helpers.
#pragma once

#include "Engine.h"
#include "MemoryPorts.h"

namespace rafterline::test {

struct BareEngine {
    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    NoWaits waits;
    MemoryTape tape;
    Engine e{EnginePorts{&settings, &display, &indicators, &waits, &tape}};

    BareEngine() {
        e.initialise();
        e.keyEntry(41);
    }
};

} // namespace rafterline::test
