// The module rafterline-cli-settings.so: the driver's settings file on the Qt
// settings store.
#include "SettingsModule.h"

#include "EchoedText.h"
#include "QtSettingsStore.h"

#include <QFile>

#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace rafterline::cli {
namespace {

class QtSettingsFile final : public SettingsFile {
public:
    QtSettingsFile(std::unique_ptr<QtSettingsStore> store, std::string_view file)
        : store_(std::move(store)), file_(file) {}

    SettingsStore& store() override { return *store_; }
    void holdWrites() override { held_.emplace(*store_); }
    void writeHeld() override { held_.reset(); }

    void reportUnsaved(std::ostream& err) override {
        store_->flush();
        if (store_->changesUnsaved())
            err << "rafterline-cli: the settings could not be written to " << echoed(file_)
                << "; this run's changes are not kept\n";
    }

private:
    std::unique_ptr<QtSettingsStore> store_;
    std::string file_;
    std::optional<QtSettingsStore::Batch> held_; // ends before the store
};

// A file that is no settings file is kept under another name and the run
// starts afresh; one that cannot be read or written leaves the run's settings
// in memory. Neither stops the calculator.
SettingsFile* openSettingsFile(std::string_view file, std::ostream& err) {
    // The name as the file system spells it, not as the locale reads it: two
    // names that differ in bytes never share one file.
    const QByteArray bytes(file.data(), qsizetype(file.size()));
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes) {
        err << "rafterline-cli: --settings: the file name " << echoed(file)
            << " cannot be used (it is not valid in the file names' encoding)\n";
        return nullptr;
    }
    // Reading a FIFO waits for a writer that never comes, and a device is
    // no settings file: such a file is refused before it is opened. (A
    // folder in the file's place cannot be read or written, and the run keeps
    // its settings in memory.)
    struct stat status {};
    if (::stat(bytes.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        err << "rafterline-cli: --settings: " << echoed(file) << " is not a regular file ("
            << (S_ISFIFO(status.st_mode)                             ? "a FIFO"
                : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                                                                     : "a special file")
            << ")\n";
        return nullptr;
    }
    auto store = QtSettingsStore::atFile(name);
    if (!store->setAside().isEmpty())
        err << "rafterline-cli: " << echoed(file) << " holds no settings; kept as "
            << echoed(QFile::encodeName(store->setAside()).constData()) << '\n';
    return new QtSettingsFile(std::move(store), file);
}

} // namespace
} // namespace rafterline::cli

// The only name the module shows the driver.
extern "C" __attribute__((visibility("default"))) rafterline::cli::SettingsFile*
rafterline_open_settings_file(std::string_view file, std::ostream& err) {
    return rafterline::cli::openSettingsFile(file, err);
}
static_assert(
    std::is_same_v<decltype(&rafterline_open_settings_file), rafterline::cli::OpenSettingsFile>);
