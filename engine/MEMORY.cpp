// The accumulating memory M with its count and statistics, the numbered
// memories M1 to M3, and the Store and Rcl prefixes that reach them.
#include "MEMORY.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "PREFER.h"
#include "PROFUNC.h"
#include "SETTINGS.h"
#include "TapeCode.h"
#include "chain.h"

namespace rafterline {

// Only M and its count are written to settings here; any other register number does nothing. The
// numbered memories are saved in numberedMemory.
void saveMemory(Machine& m, int r) {
    if (r == reg::Memory) saveStoredRegister(m, Setting::Memory);
    if (r == reg::MemoryCount) saveStoredRegister(m, Setting::MemoryCount);
}

// Writes the first-run values into the stored settings, so the saved memory empties without
// touching the registers.
void forgetStoredMemory(Machine& m) {
    saveStoredRegister(m, Setting::Memory, firstRunRegister(Setting::Memory));
    saveStoredRegister(m, Setting::MemoryCount, firstRunRegister(Setting::MemoryCount));
}

void clearMemory(Machine& m) {
    forgetStoredMemory(m);
    clearRegister(m, reg::Memory);
    clearRegister(m, reg::MemoryCount);
}

// While the preference list is open, Store steps to its next item instead. Otherwise a second
// Store cancels the prefix, and Rcl is dropped either way, so the two prefixes never stay armed
// together.
void storeKey(Machine& m) {
    if (m.prefs.PrefMode) {
        preferenceNextItem(m);
        return;
    }
    if (storePending(m)) {
        clearBits(m, ks::Store);
    } else {
        setBits(m, ks::Store);
        m.key.DisplayLabel = U"STOR";
    }
    clearBits(m, ks::Rcl);
}

void memoryClearKey(Machine& m) {
    clearBits(m, ks::Conv | ks::Rcl);
    m.key.LastKey = Key::Rcl;
    clearRegister(m, reg::Memory);
    clearRegister(m, reg::MemoryCount);
    // Saved after clearing, so the emptied memory is what persists.
    saveMemory(m, reg::Memory);
    saveMemory(m, reg::MemoryCount);
    clearDisplayFlagsOnly(m);
}

void rclKey(Machine& m) {
    if (!rclPending(m)) {
        setBits(m, ks::Rcl);
        clearBits(m, ks::Store);
        m.key.DisplayLabel = U"RCL ";
        clearDisplayFlagsOnly(m);
        return;
    }
    // Rcl, Rcl shows the memory total and empties the memory.
    copyRegister(m, reg::Memory, reg::X);
    m.key.ResultShown = true;
    m.key.DisplayLabel = U"M+  ";
    clearBits(m, ks::Fresh);
    m.number.EntryActive = false;
    memoryClearKey(m);
}

void memoryStatistics(Machine& m) {
    // After Rcl the cycle restarts at the total. ConvSequence then routes further M+ presses
    // through memoryAdd back to here.
    if (rclPending(m)) {
        m.key.ConvSequence = true;
        m.key.RepeatCount = 0;
    }
    copyRegister(m, reg::Memory, reg::X);
    m.key.ResultShown = true;
    clearBits(m, ks::Rcl);
    // Cycles by RepeatCount, which counts consecutive presses of the same key. With 10 in M from 2
    // entries, the presses show TTL 10, AVG 5, CNT 2, then TTL again.
    switch (m.key.RepeatCount % 3) {
    case 0:
        m.display.DisplayFlags[df::Stored] = true;
        m.key.DisplayLabel = U"TTL  ";
        break;
    case 1:
        // An empty count clears X rather than dividing by zero.
        if (m.R[reg::MemoryCount].value == 0)
            clearRegister(m, reg::X);
        else
            operate(m, reg::Memory, reg::MemoryCount, op::Div);
        m.key.DisplayLabel = U"AVG ";
        break;
    default:
        copyRegister(m, reg::MemoryCount, reg::X);
        m.key.DisplayLabel = U"CNT ";
        break;
    }
    clearBits(m, ks::Fresh);
    m.number.EntryActive = false;
}

void memoryAdd(Machine& m, bool subtract) {
    if (rclPending(m) || m.key.ConvSequence) {
        memoryStatistics(m);
        return;
    }
    finishChain(m);
    copyRegister(m, topCell(m), reg::Y);
    copyRegister(m, reg::Memory, reg::X);
    if (isPlain(m, reg::Y)) {
        // with 5 feet in memory, 2 M+ adds 2 feet
        adoptUnit(m, reg::Y, reg::X);
        // The adopted unit goes back into the top cell too, so the entry itself now carries the
        // memory's unit.
        m.R[topCell(m)].value = m.R[reg::Y].value;
        m.R[topCell(m)].unit = m.R[reg::Y].unit;
        m.R[topCell(m)].dim = m.R[reg::Y].dim;
    }
    m.key.DisplayLabel = U"M+  ";
    if (subtract) {
        // M- negates the entry and then adds, and the count below rises by one for M- as well.
        negate(m, reg::Y);
        m.key.DisplayLabel = U"M-  ";
    }
    addOrSubtract(m, op::Add);
    copyRegister(m, reg::X, reg::Memory);
    m.R[reg::Memory].op = op::None;
    saveMemory(m, reg::Memory);
    setPlain(m, reg::MemoryCount, m.R[reg::MemoryCount].value + 1);
    saveMemory(m, reg::MemoryCount);
    clearBits(m, ks::Fresh);
    m.number.EntryActive = false;
}

void mPlusKey(Machine& m) {
    memoryAdd(m, false);
}

void mMinusKey(Machine& m) {
    memoryAdd(m, true);
}

void numberedMemory(Machine& m, int n) {
    m.display.DisplayFlags[df::Stored] = true;
    // n is 1 to 3 from memoryDigit, and the register sits n places after M. For n 2 the label
    // reads "M-2 ".
    int r = reg::Memory + n;
    if (storePending(m)) {
        finishChain(m);
        copyRegister(m, topCell(m), r);
        saveStoredRegister(m, numberedMemorySetting(n));
    } else {
        // Without Store the memory is recalled as a new operand: it is pushed into the chain where
        // needed, entry ends and Fresh is set.
        copyRegister(m, r, reg::X);
        recordCell(m, reg::X, m.R[topCell(m)].op);
        m.R[reg::X].op = op::None;
        pushChainCellIfNeeded(m);
        endEntry(m);
        setBits(m, ks::Fresh);
    }
    m.key.DisplayLabel = U"M-" + fromAscii(std::to_string(n)) + U" ";
    clearBits(m, ks::Conv | ks::Rcl | ks::Store);
}

void memoryDigit(Machine& m, int d) {
    if (m.board.ModelType == model::ProTrig && (d == 4 || d == 6)) {
        // the Pro Trig has no block or footing constants
        clearBits(m, ks::Conv | ks::Rcl | ks::Store);
        return;
    }
    // Digits 1 to 3 reach the numbered memories. 0, 5, 7, 8 and 9 go to the stored constants, and
    // so do 4 and 6 on every model but the 7355.
    if (d >= 1 && d <= 3) {
        numberedMemory(m, d);
        return;
    }
    storedConstantKey(m, d);
}

} // namespace rafterline
