#include "QtSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>

namespace rafterline {

namespace {

// Far beyond the few hundred lines the program writes.
constexpr qsizetype kLargestSettingsFile = 1 << 20;

// The organisation folder under the user's configuration folder.
const QString kOrganization = QStringLiteral("Rafterline");

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8Text(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// A settings file of this program is text of a few lines: blank lines,
// comments, the "[Settings]" section and its key=value lines, and nothing
// else. Anything else (a picture, a document, an INI file of some other
// program) is not taken for settings, however many "key=value" bytes it
// happens to hold.
bool isSettingsText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return false;
    bool inSection = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        QString line = rawLine;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        for (QChar c : line)
            if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return false;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (line.compare(QStringLiteral("[Settings]"), Qt::CaseInsensitive) != 0) return false;
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals <= 0) return false;
        for (QChar c : line.left(equals).trimmed()) {
            const bool keyChar = (c.unicode() < 0x80 && c.isLetterOrNumber()) ||
                                 QStringLiteral(" %-_.+\\").contains(c);
            if (!keyChar) return false;
        }
    }
    return true;
}

// QSettings writes beside the file under a name seven characters longer;
// the longest legal names leave no room for it.
bool nameLeavesRoomForTheTemporaryFile(const QString& path) {
    return QFile::encodeName(QFileInfo(path).fileName()).size() <= 255 - 7;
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
    if (!memoryOnly_ && !nameLeavesRoomForTheTemporaryFile(settings_->fileName()))
        useShortWorkingCopy();
}

// A file whose name leaves no room for QSettings' temporary name is kept in
// a working copy of a short name beside it; every sync is then published to
// the real name through a short temporary file and a rename, so the file is
// still replaced whole or not at all.
void QtSettingsStore::useShortWorkingCopy() {
    realPath_ = settings_->fileName();
    const QString folder = QFileInfo(realPath_).absolutePath();
    QTemporaryFile copy(folder + QStringLiteral("/.rafterline-XXXXXX.ini"));
    copy.setAutoRemove(false);
    QFile real(realPath_);
    if (!copy.open() ||
        (real.exists() && (!real.open(QIODevice::ReadOnly) || copy.write(real.readAll()) < 0))) {
        copy.remove();
        realPath_.clear();
        unsaved_ = true;
        return;
    }
    copy.close();
    workingCopy_ = copy.fileName();
    settings_ = std::make_unique<QSettings>(workingCopy_, QSettings::IniFormat);
}

bool QtSettingsStore::publish() {
    if (workingCopy_.isEmpty()) return true;
    QFile copy(workingCopy_);
    if (!copy.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = copy.readAll();
    QTemporaryFile next(QFileInfo(realPath_).absolutePath() +
                        QStringLiteral("/.rafterline-XXXXXX"));
    next.setAutoRemove(true);
    if (!next.open() || next.write(bytes) != bytes.size() || !next.flush()) return false;
    next.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(next.fileName()).constData(),
                    QFile::encodeName(realPath_).constData()) != 0)
        return false;
    next.setAutoRemove(false);
    return true;
}

QtSettingsStore::~QtSettingsStore() {
    flush();
    if (!workingCopy_.isEmpty()) QFile::remove(workingCopy_);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        memoryOnly_ = true;
        return;
    }
    const QByteArray bytes = file.read(kLargestSettingsFile + 1);
    file.close();
    if (settings_->status() == QSettings::NoError && bytes.size() <= kLargestSettingsFile &&
        isSettingsText(bytes))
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
        unsaved_ = true;
        return;
    }
    // Settings are written the moment they change (or a batch ends), so
    // nothing is lost when the program ends abruptly; a value written again
    // unchanged (every clear writes the accuracy) costs no file write.
    const QString stored = storedKey(section, key);
    const QString text = qText(value);
    const QVariant old = settings_->value(stored);
    if (old.isValid() && old.toString() == text) return;
    settings_->setValue(stored, text);
    if (batches_ > 0) {
        batchWrote_ = true;
        return;
    }
    settings_->sync();
    if (settings_->status() != QSettings::NoError || !publish()) unsaved_ = true;
}

QtSettingsStore::Batch::~Batch() {
    if (--store_.batches_ > 0 || !store_.batchWrote_) return;
    store_.batchWrote_ = false;
    store_.flush();
}

bool QtSettingsStore::flush() {
    if (memoryOnly_) return false;
    settings_->sync();
    if (settings_->status() == QSettings::NoError && publish()) return true;
    unsaved_ = true;
    return false;
}

QString QtSettingsStore::fileName() const {
    return workingCopy_.isEmpty() ? settings_->fileName() : realPath_;
}

} // namespace rafterline
