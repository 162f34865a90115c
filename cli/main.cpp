// rafterline-cli: the calculator without windows, for scripts and tests.
#include "Driver.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using namespace rafterline::cli;
    std::ios::sync_with_stdio(false);
    auto options = parseCommandLine({argv + 1, static_cast<size_t>(argc - 1)}, std::cerr);
    if (!options) return kExitUsage;
    try {
        int status = run(*options, std::cin, std::cout, std::cerr);
        std::cout.flush();
        return std::cout ? status : kExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "rafterline-cli: " << e.what() << '\n';
        return kExitFailure;
    }
}
