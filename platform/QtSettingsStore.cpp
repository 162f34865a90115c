#include "QtSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace rafterline {

namespace {

// The organisation folder under the user's configuration folder.
const QString kOrganization = QStringLiteral("Rafterline");

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8Text(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// A file that holds no named key at all is not a settings file, whatever the
// INI reader made of it.
bool holdsSettings(const QSettings& settings) {
    const QStringList keys = settings.allKeys();
    return std::any_of(keys.begin(), keys.end(), [](const QString& k) { return !k.isEmpty(); });
}

QString unusedName(const QString& base) {
    QString name = base;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = base + QString::number(n);
    return name;
}

} // namespace

QString settingsApplicationName(const QString& executablePath, const ProgramVersion& version) {
    return QFileInfo(executablePath).completeBaseName() + QLatin1Char('_') +
           QString::number(version.major) + QString::number(version.minor) +
           QString::number(version.revision) + QStringLiteral("_big");
}

std::unique_ptr<QtSettingsStore> QtSettingsStore::forApplication(const QString& applicationName) {
    return std::unique_ptr<QtSettingsStore>(new QtSettingsStore(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, kOrganization, applicationName)));
}

std::unique_ptr<QtSettingsStore> QtSettingsStore::atFile(const QString& path) {
    return std::unique_ptr<QtSettingsStore>(
        new QtSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

QtSettingsStore::QtSettingsStore(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {
    checkFile();
}

QtSettingsStore::~QtSettingsStore() {
    flush();
}

// A file that cannot be read is left alone: writing it would replace
// settings this run never saw. A file that is read but is no settings file
// is moved aside, so that nothing is lost, and the store starts afresh as on
// a first run.
void QtSettingsStore::checkFile() {
    const QString path = settings_->fileName();
    const QFileInfo info(path);
    if (!info.exists()) return;
    if (settings_->status() == QSettings::AccessError || !info.isFile() || !info.isReadable()) {
        memoryOnly_ = true;
        return;
    }
    if (settings_->status() == QSettings::NoError &&
        (info.size() == 0 || holdsSettings(*settings_)))
        return;
    const QString aside = unusedName(path + QStringLiteral(".unreadable"));
    if (!QFile::rename(path, aside)) {
        memoryOnly_ = true;
        return;
    }
    setAside_ = aside;
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// QSettings keys are case-sensitive; the stored spelling of a key that
// matches without regard to case wins, so that a key is never held twice.
QString QtSettingsStore::storedKey(std::string_view section, std::string_view key) const {
    const QString wanted = qText(section) + QLatin1Char('/') + qText(key);
    if (settings_->contains(wanted)) return wanted;
    const QStringList keys = settings_->allKeys();
    for (const QString& k : keys)
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    return wanted;
}

std::optional<std::string> QtSettingsStore::read(std::string_view section, std::string_view key) {
    if (memoryOnly_) return memory_.read(section, key);
    const QVariant value = settings_->value(storedKey(section, key));
    if (!value.isValid()) return std::nullopt;
    // The INI reader splits an unquoted text with commas into a list.
    if (value.typeId() == QMetaType::QStringList)
        return utf8Text(value.toStringList().join(QStringLiteral(", ")));
    return utf8Text(value.toString());
}

void QtSettingsStore::write(std::string_view section, std::string_view key,
                            std::string_view value) {
    if (memoryOnly_) {
        memory_.write(section, key, value);
        return;
    }
    // Settings are written the moment they change, so nothing is lost when
    // the program ends abruptly; a value written again unchanged (every clear
    // writes the accuracy) costs no file write.
    const QString stored = storedKey(section, key);
    const QString text = qText(value);
    const QVariant old = settings_->value(stored);
    if (old.isValid() && old.toString() == text) return;
    settings_->setValue(stored, text);
    settings_->sync();
}

bool QtSettingsStore::flush() {
    if (memoryOnly_) return false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString QtSettingsStore::fileName() const {
    return settings_->fileName();
}

} // namespace rafterline
