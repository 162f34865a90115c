// How fast the calculator takes keys through the path every key press takes
// (EngineHost::keyClick), and how many heap allocations a key costs.
#include "CountingAllocator.h"
#include "Driver.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace rafterline::bench {
namespace {

using cli::KeyPress;

// A calculator whose tape is kept, as the windows keep it.
class Session : public CalculatorSession {
public:
    explicit Session(Model model) { start(model); }
};

// A working day's mix: feet-inch-fraction entries and arithmetic, conversions
// of the shown value, errors, and clears.
constexpr const char* kMix[] = {
    "5 Feet 3 Inch 7 \\ 16 + 2 Feet =",
    "12 Feet 6 Inch x 3 =",
    "10 Feet 6 Inch / 2 =",
    "7 Yds - 4 Feet 2 Inch 1 \\ 2 =",
    "16 Feet 9 Inch 3 \\ 8 Inch Feet Meter",
    "2.5 Meter Feet Conv Inch",
    "3 Feet 4 Inch Conv 7",
    "18 Inch Conv 9",
    "14 Feet x 12 Feet = Yds",
    "123 BS BS 4 + 1 =",
    "250 x 15 %",
    "5 / 0 =",
    "2 + 5 Feet =",
    "On/C On/C",
};

std::vector<KeyPress> mixPresses() {
    std::vector<KeyPress> presses;
    std::vector<std::string_view> tokens;
    for (const char* line : kMix) {
        tokens.clear();
        cli::splitTokens(line, tokens);
        cli::appendAllPresses(tokens, Model::Pro, presses);
        presses.push_back({Key::OnC, "On/C"});
    }
    return presses;
}

void reportAllocations(benchmark::State& state, std::uint64_t allocations, double units,
                       const char* name) {
    state.counters[name] = units > 0 ? static_cast<double>(allocations) / units : 0;
}

void BM_Keys(benchmark::State& state) {
    Session session(state.range(0) == 7355 ? Model::ProTrig : Model::Pro);
    const std::vector<KeyPress> presses = mixPresses();
    std::uint64_t before = allocationCount();
    for (auto _ : state) {
        for (const KeyPress& press : presses)
            session.press(press.code);
        benchmark::DoNotOptimize(session.display(DisplayField::Main).size());
    }
    std::uint64_t allocations = allocationCount() - before;
    double keys = static_cast<double>(state.iterations() * presses.size());
    state.counters["keys/s"] = benchmark::Counter(keys, benchmark::Counter::kIsRate);
    reportAllocations(state, allocations, keys, "allocs/key");
}
BENCHMARK(BM_Keys)->ArgName("model")->Arg(7315)->Arg(7355);

// Swallows the printed lines.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The driver's --batch loop on a script of many calculations.
void BM_Batch(benchmark::State& state) {
    constexpr int kRepeats = 20;
    std::string script;
    for (int i = 0; i < kRepeats; ++i)
        for (const char* line : kMix)
            script.append(line).append("  # note\n");
    const double lines = kRepeats * std::size(kMix);
    // mixPresses() ends each line with a clear; a batch line starts with two.
    const double keys = kRepeats * (mixPresses().size() - std::size(kMix)) + 2 * lines;

    Session session(Model::Pro);
    NullBuffer sink;
    std::ostream out(&sink), err(&sink);
    std::uint64_t before = allocationCount();
    for (auto _ : state) {
        std::istringstream in(script);
        benchmark::DoNotOptimize(cli::runBatch(session, in, out, err));
    }
    std::uint64_t allocations = allocationCount() - before;
    double n = static_cast<double>(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(n * lines, benchmark::Counter::kIsRate);
    state.counters["keys/s"] = benchmark::Counter(n * keys, benchmark::Counter::kIsRate);
    reportAllocations(state, allocations, n * lines, "allocs/line");
}
BENCHMARK(BM_Batch);

// What one more process per calculation would cost: a start and an exit.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        Session session(Model::Pro);
        session.shutDown();
    }
}
BENCHMARK(BM_StartUp);

} // namespace
} // namespace rafterline::bench

BENCHMARK_MAIN();
