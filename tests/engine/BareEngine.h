// A machine of its own, switched on, for the white-box tests of the engine's
// pure routines: rounding, unit conversion on registers, the temporary stack,
// the angle functions and the display formatting helpers.
#pragma once

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "FORMAT.h"
#include "KEY.h"
#include "MEASURE.h"
#include "Machine.h"
#include "MemoryPorts.h"
#include "OPERATE.h"
#include "OVERHEAD.h"
#include "SCALE.h"
#include "SETTINGS.h"
#include "TRIG.h"

namespace rafterline::test {

struct BareEngine {
    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    RecordingWaits waits;
    MemoryTape tape;
    Machine e{EnginePorts{&settings, &display, &indicators, &waits, &tape}};

    BareEngine() {
        initialise(e);
        keyEntry(e, Key::OnC);
    }
};

} // namespace rafterline::test
