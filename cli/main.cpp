// rafterline-cli: the calculator without windows, for scripts and tests.
#include "Driver.h"

#ifdef RAFTERLINE_SETTINGS_FILE
#include "QtSettingsStore.h"
#endif

#include <exception>
#include <iostream>
#include <memory>

namespace {

using namespace rafterline;

#ifdef RAFTERLINE_SETTINGS_FILE
// The INI file of --settings. A file that is no settings file is kept under
// another name and the run starts afresh; one that cannot be read or written
// leaves the run's settings in memory. Neither stops the calculator.
std::unique_ptr<QtSettingsStore> openSettings(std::string_view file) {
    auto store =
        QtSettingsStore::atFile(QString::fromLocal8Bit(file.data(), qsizetype(file.size())));
    if (!store->setAside().isEmpty())
        std::cerr << "rafterline-cli: " << file << " holds no settings; kept as "
                  << store->setAside().toLocal8Bit().constData() << '\n';
    return store;
}
#endif

} // namespace

int main(int argc, char** argv) {
    using namespace rafterline::cli;
    std::ios::sync_with_stdio(false);
    auto options = parseCommandLine({argv + 1, static_cast<size_t>(argc - 1)}, std::cerr);
    if (!options) return kExitUsage;
#ifdef RAFTERLINE_SETTINGS_FILE
    std::unique_ptr<QtSettingsStore> settings;
    if (!options->settingsFile.empty() && !options->help)
        settings = openSettings(options->settingsFile);
    SettingsStore* store = settings.get();
#else
    if (!options->settingsFile.empty()) {
        std::cerr << "rafterline-cli: --settings is not available in this build\n";
        return kExitUsage;
    }
    SettingsStore* store = nullptr;
#endif
    try {
        int status = run(*options, std::cin, std::cout, std::cerr, store);
#ifdef RAFTERLINE_SETTINGS_FILE
        // A settings file that cannot be written is no failure of the run.
        if (settings) settings->flush();
#endif
        std::cout.flush();
        return std::cout ? status : kExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "rafterline-cli: " << e.what() << '\n';
        return kExitFailure;
    }
}
