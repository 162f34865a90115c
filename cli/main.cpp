// rafterline-cli: the calculator without windows, for scripts and tests.
#include "Driver.h"

#ifdef RAFTERLINE_SETTINGS_FILE
#include "QtSettingsStore.h"

#include <QFile>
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
    // The name as the file system spells it, not as the locale reads it: two
    // names that differ in bytes never share one file.
    const QByteArray bytes(file.data(), qsizetype(file.size()));
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes) {
        std::cerr << "rafterline-cli: --settings: the file name " << file
                  << " cannot be used (it is not valid in the file names' encoding)\n";
        return nullptr;
    }
    auto store = QtSettingsStore::atFile(name);
    if (!store->setAside().isEmpty())
        std::cerr << "rafterline-cli: " << file << " holds no settings; kept as "
                  << QFile::encodeName(store->setAside()).constData() << '\n';
    return store;
}

// Said once, at the end: the run went on, but what it changed is not kept.
void reportUnsaved(QtSettingsStore& store, std::string_view file) {
    store.flush();
    if (store.changesUnsaved())
        std::cerr << "rafterline-cli: the settings could not be written to " << file
                  << "; this run's changes are not kept\n";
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
    if (!options->settingsFile.empty() && !options->help) {
        settings = openSettings(options->settingsFile);
        if (!settings) return kExitUsage;
    }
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
        if (settings) reportUnsaved(*settings, options->settingsFile);
#endif
        std::cout.flush();
        return std::cout ? status : kExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "rafterline-cli: " << e.what() << '\n';
        return kExitFailure;
    }
}
