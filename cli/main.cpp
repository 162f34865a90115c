// rafterline-cli: the calculator without windows, for scripts and tests.
#include "Driver.h"

#ifdef RAFTERLINE_SETTINGS_FILE
#include "SettingsModule.h"

#include <dlfcn.h>

#include <filesystem>
#endif

#include <exception>
#include <iostream>
#include <memory>

namespace {

using namespace rafterline;

#ifdef RAFTERLINE_SETTINGS_FILE
// The settings file's module RAFTERLINE_SETTINGS_MODULE: beside the program in
// a build tree, in RAFTERLINE_MODULE_FROM_BIN from the program's folder in an
// installation. The folder is the program's own however it was started (a
// link, a relative path, the PATH).
cli::OpenSettingsFile loadSettingsModule() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        std::cerr << "rafterline-cli: --settings: the program's folder is unknown: "
                  << error.message() << '\n';
        return nullptr;
    }
    const fs::path installed = folder / RAFTERLINE_MODULE_FROM_BIN / RAFTERLINE_SETTINGS_MODULE;
    for (const fs::path& path : {folder / RAFTERLINE_SETTINGS_MODULE, installed}) {
        if (!fs::exists(path, error)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::cerr << "rafterline-cli: --settings: " << dlerror() << '\n';
            return nullptr;
        }
        // The module stays loaded to the end: the store's code is in it.
        if (void* open = dlsym(module, cli::kOpenSettingsFile))
            return reinterpret_cast<cli::OpenSettingsFile>(open);
        std::cerr << "rafterline-cli: --settings: " << path.string() << " is no settings module\n";
        return nullptr;
    }
    std::cerr << "rafterline-cli: --settings: the settings module is missing: "
              << installed.lexically_normal().string() << '\n';
    return nullptr;
}
#endif

} // namespace

int main(int argc, char** argv) {
    using namespace rafterline::cli;
    std::ios::sync_with_stdio(false);
    auto options = parseCommandLine({argv + 1, static_cast<size_t>(argc - 1)}, std::cerr);
    if (!options) return kExitUsage;
#ifdef RAFTERLINE_SETTINGS_FILE
    std::unique_ptr<SettingsFile> settings;
    if (!options->settingsFile.empty() && !options->help && !options->version) {
        const OpenSettingsFile open = loadSettingsModule();
        if (!open) return kExitFailure;
        settings.reset(open(options->settingsFile, std::cerr));
        if (!settings) return kExitUsage;
        // The start's settings (all of them on a first run) are written once.
        settings->holdWrites();
    }
    SettingsStore* store = settings ? &settings->store() : nullptr;
    const std::function<void()> started = [&settings] {
        if (settings) settings->writeHeld();
    };
#else
    if (!options->settingsFile.empty()) {
        std::cerr << "rafterline-cli: --settings is not available in this build\n";
        return kExitUsage;
    }
    SettingsStore* store = nullptr;
    const std::function<void()> started;
#endif
    try {
        int status = run(*options, std::cin, std::cout, std::cerr, store, started);
#ifdef RAFTERLINE_SETTINGS_FILE
        // A settings file that cannot be written is no failure of the run.
        if (settings) settings->reportUnsaved(std::cerr);
#endif
        std::cout.flush();
        return std::cout ? status : kExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "rafterline-cli: " << e.what() << '\n';
        return kExitFailure;
    }
}
