// The register file's small operations and the error trap that every other
// module uses.
#include "Engine.h"

#include <cmath>

namespace rafterline {

Engine::Engine(EnginePorts p) : ports(p) {}

void Engine::raise(int code) {
    ErrorCode = code;
    throw KeyAbort{};
}

void Engine::raiseImpossible(const char* routine) {
    RuntimeErrorText = fromAscii(routine);
    raise(err::Impossible);
}

void Engine::clearRegister(int r) {
    R[r] = Register{};
    R[r].op = op::None;
    if (r == reg::Memory || r == reg::MemoryCount) saveMemory(r);
}

void Engine::absolute(int r) {
    R[r].value = std::fabs(R[r].value);
}

void Engine::push(int r) {
    // The stack runs from register 48 up to the entry register; a handler that
    // went deeper would overwrite the entry, so the depth is checked.
    if (reg::TempBase + TempDepth >= reg::Entry) raiseImpossible("Push");
    R[reg::TempBase + TempDepth] = R[r];
    ++TempDepth;
}

void Engine::pop(int r) {
    if (TempDepth <= 0) raiseImpossible("Pop");
    --TempDepth;
    R[r] = R[reg::TempBase + TempDepth];
}

void Engine::swapXY() {
    push(reg::X);
    copyRegister(reg::Y, reg::X);
    pop(reg::Y);
}

int Engine::effectiveDimension(int r) const {
    int u = R[r].unit;
    return u > 51 ? unitEntry(u).unitClass : R[r].dim;
}

bool Engine::isMetric(int u) {
    switch (u) {
    case 4:
    case 5:
    case 6:
    case 12:
    case 56:
    case 57:
    case 61:
    case 65:
    case 66:
    case 90: return true;
    default: return false;
    }
}

bool Engine::sameFamily(int u1, int u2) {
    return (isFeetFamily(u1) && isFeetFamily(u2)) || (isInchFamily(u1) && isInchFamily(u2)) ||
           u1 == u2;
}

} // namespace rafterline
