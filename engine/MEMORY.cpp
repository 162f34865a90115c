// The accumulating memory M with its count and statistics, the numbered
// memories M1 to M3, and the Store and Rcl prefixes that reach them.
#include "Engine.h"

namespace rafterline {

void Engine::saveMemory(int r) {
    if (r == reg::Memory) saveStoredRegister("eMem1", r);
    if (r == reg::MemoryCount) saveStoredRegister("eMemoryCount", r);
}

void Engine::storeKey() {
    if (PrefMode) {
        preferenceNextItem();
        return;
    }
    if (storePending()) {
        clearBits(ks::Store);
    } else {
        setBits(ks::Store);
        DisplayLabel = U"STOR";
    }
    clearBits(ks::Rcl);
}

void Engine::memoryClearKey() {
    clearBits(ks::Conv | ks::Rcl);
    LastKey = 18;
    clearRegister(reg::Memory);
    clearRegister(reg::MemoryCount);
    clearDisplayFlagsOnly();
}

void Engine::rclKey() {
    if (!rclPending()) {
        setBits(ks::Rcl);
        clearBits(ks::Store);
        DisplayLabel = U"RCL ";
        clearDisplayFlagsOnly();
        return;
    }
    // Rcl, Rcl shows the memory total and empties the memory.
    copyRegister(reg::Memory, reg::X);
    ResultShown = true;
    DisplayLabel = U"M+  ";
    clearBits(ks::Fresh);
    EntryActive = false;
    memoryClearKey();
}

void Engine::memoryStatistics() {
    if (rclPending()) {
        ConvSequence = true;
        RepeatCount = 0;
    }
    copyRegister(reg::Memory, reg::X);
    ResultShown = true;
    clearBits(ks::Rcl);
    switch (RepeatCount % 3) {
    case 0:
        DisplayFlags[df::Stored] = true;
        DisplayLabel = U"TTL  ";
        break;
    case 1:
        if (R[reg::MemoryCount].value == 0)
            clearRegister(reg::X);
        else
            operate(reg::Memory, reg::MemoryCount, op::Div);
        DisplayLabel = U"AVG ";
        break;
    default:
        copyRegister(reg::MemoryCount, reg::X);
        DisplayLabel = U"CNT ";
        break;
    }
    clearBits(ks::Fresh);
    EntryActive = false;
}

void Engine::memoryAdd(bool subtract) {
    if (rclPending() || ConvSequence) {
        memoryStatistics();
        return;
    }
    finishChain();
    copyRegister(topCell(), reg::Y);
    copyRegister(reg::Memory, reg::X);
    if (isPlain(reg::Y)) {
        // with 5 feet in memory, 2 M+ adds 2 feet
        adoptUnit(reg::Y, reg::X);
        R[topCell()].value = R[reg::Y].value;
        R[topCell()].unit = R[reg::Y].unit;
        R[topCell()].dim = R[reg::Y].dim;
    }
    DisplayLabel = U"M+  ";
    if (subtract) {
        negate(reg::Y);
        DisplayLabel = U"M-  ";
    }
    addOrSubtract(op::Add);
    copyRegister(reg::X, reg::Memory);
    R[reg::Memory].op = op::None;
    saveMemory(reg::Memory);
    setPlain(reg::MemoryCount, R[reg::MemoryCount].value + 1);
    saveMemory(reg::MemoryCount);
    clearBits(ks::Fresh);
    EntryActive = false;
}

void Engine::mPlusKey() {
    memoryAdd(false);
}

void Engine::mMinusKey() {
    memoryAdd(true);
}

void Engine::numberedMemory(int n) {
    DisplayFlags[df::Stored] = true;
    int r = reg::Memory + n;
    if (storePending()) {
        finishChain();
        copyRegister(topCell(), r);
        saveStoredRegister("M" + std::to_string(n), r);
    } else {
        copyRegister(r, reg::X);
        recordCell(reg::X, R[topCell()].op);
        R[reg::X].op = op::None;
        pushChainCellIfNeeded();
        endEntry();
        setBits(ks::Fresh);
    }
    DisplayLabel = U"M-" + fromAscii(std::to_string(n)) + U" ";
    clearBits(ks::Conv | ks::Rcl | ks::Store);
}

void Engine::memoryDigit(int d) {
    if (ModelType == 1 && (d == 4 || d == 6)) {
        // the Pro Trig has no block or footing constants
        clearBits(ks::Conv | ks::Rcl | ks::Store);
        return;
    }
    if (d >= 1 && d <= 3) {
        numberedMemory(d);
        return;
    }
    storedConstantKey(d);
}

} // namespace rafterline
