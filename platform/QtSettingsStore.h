// The per-user settings store on QSettings: an INI file in the platform's
// configuration folder, named by the program's application name, or any INI
// file the caller names.
#pragma once

#include "Engine.h"
#include "MemoryPorts.h"

#include <QString>

#include <memory>

class QSettings;

namespace rafterline {

// The executable's file name without its extension, "_", the version's
// major, minor and revision numbers one after the other, and "_big":
// "calc_1220_big" for calc.exe of version 1.2.20. A new version therefore
// starts with an empty store.
QString settingsApplicationName(const QString& executablePath, const ProgramVersion& version);

class QtSettingsStore : public SettingsStore {
public:
    // The store of the application name in the user's configuration folder.
    static std::unique_ptr<QtSettingsStore> forApplication(const QString& applicationName);
    // The store in the INI file at path; the file is created by the first flush.
    static std::unique_ptr<QtSettingsStore> atFile(const QString& path);
    ~QtSettingsStore() override; // flushes

    // Section and key names compare without regard to case, although the
    // INI file keeps the spelling they were first written with.
    std::optional<std::string> read(std::string_view section, std::string_view key) override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;

    // While a batch lasts, changes are kept in memory and reach the file once,
    // when it ends: a first start stores every setting, and replacing the
    // file once per setting costs it most of a second. Batches may nest; the
    // outermost one writes.
    class Batch {
    public:
        explicit Batch(QtSettingsStore& store) : store_(store) { ++store_.batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QtSettingsStore& store_;
    };

    // Replaces the file with the current settings, whole or not at all.
    // False when it could not be written; the earlier file then stays as it
    // was and the settings of this run live on in memory.
    bool flush();

    QString fileName() const;
    // Set when the file could not be read: this run keeps its settings in
    // memory and leaves the file alone.
    bool memoryOnly() const { return memoryOnly_; }
    // Where an invalid file was moved aside, empty when none was.
    QString setAside() const { return setAside_; }
    // A change of this run that did not reach the file: it lives only in
    // memory and is lost at the end of the run.
    bool changesUnsaved() const { return unsaved_; }

private:
    explicit QtSettingsStore(std::unique_ptr<QSettings> settings);
    void checkFile();
    void useShortWorkingCopy();
    bool publish();
    QString storedKey(std::string_view section, std::string_view key) const;

    std::unique_ptr<QSettings> settings_;
    MemorySettings memory_; // used instead of the file when it cannot be read
    bool memoryOnly_ = false;
    QString setAside_;
    bool unsaved_ = false;
    int batches_ = 0;                // batches open
    bool batchWrote_ = false;        // a change waits for the end of the batch
    QString realPath_, workingCopy_; // a name too long for QSettings' own temporary file
};

} // namespace rafterline
