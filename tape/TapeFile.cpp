#include "TapeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rafterline {

namespace {

constexpr std::string_view kEol = "\r\n";
// Far beyond any tape a user keeps; a larger file is not read into memory.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

void appendField(std::string& out, TextView text) {
    out += '"';
    for (char32_t c : text) {
        if (c == U'"')
            out += "\"\"";
        else
            out += toUtf8(TextView(&c, 1));
    }
    out += '"';
}

void appendRecord(std::string& out, std::initializer_list<TextView> fields) {
    bool first = true;
    for (TextView f : fields) {
        if (!first) out += ',';
        appendField(out, f);
        first = false;
    }
    out += kEol;
}

// Strict UTF-8; nothing when the bytes are not UTF-8.
std::optional<Text> decodeUtf8(std::string_view s) {
    Text out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
        if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0)) return std::nullopt;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= n; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out += c;
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

// Older files were written in a single-byte code page: "¨" is the byte 168.
Text decodeSingleByte(std::string_view s) {
    Text out;
    out.reserve(s.size());
    for (char c : s)
        out += static_cast<char32_t>(static_cast<unsigned char>(c));
    return out;
}

using Record = std::vector<Text>;

bool lineEnd(const Text& t, size_t i) {
    return t[i] == U'\n' || t[i] == U'\r';
}
size_t skipLineEnd(const Text& t, size_t i) {
    if (t[i] == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n') return i + 2;
    return i + 1;
}

// Fields of this program's files: quotation marks doubled inside a quoted
// field, line breaks kept in it.
std::optional<std::vector<Record>> readCurrentRule(const Text& t, std::string& error) {
    std::vector<Record> records;
    Record record;
    size_t i = 0;
    while (i < t.size()) {
        if (record.empty() && lineEnd(t, i)) { // a blank line
            i = skipLineEnd(t, i);
            continue;
        }
        Text field;
        if (t[i] == U'"') {
            ++i;
            for (;;) {
                if (i >= t.size()) {
                    error = "it ends inside a quoted text";
                    return std::nullopt;
                }
                if (t[i] == U'"') {
                    if (i + 1 < t.size() && t[i + 1] == U'"') {
                        field += U'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += t[i++];
            }
            if (i < t.size() && t[i] != U',' && !lineEnd(t, i)) {
                error = "record " + std::to_string(records.size() + 1) +
                        " has text after a closing quotation mark";
                return std::nullopt;
            }
        } else {
            while (i < t.size() && t[i] != U',' && !lineEnd(t, i))
                field += t[i++];
        }
        record.push_back(std::move(field));
        if (i < t.size() && t[i] == U',') {
            ++i;
            if (i >= t.size() || lineEnd(t, i))
                record.emplace_back();
            else
                continue;
        }
        if (i < t.size()) i = skipLineEnd(t, i);
        records.push_back(std::move(record));
        record.clear();
    }
    return records;
}

// Fields as the earlier rule reads them: a quoted field runs to the next
// quotation mark, a line end ends any field, and the first "¨" of a field
// stands for a quotation mark.
std::vector<Record> readEarlierRule(const Text& t) {
    std::vector<Record> records;
    Record record;
    size_t i = 0;
    while (i < t.size()) {
        if (lineEnd(t, i)) {
            if (!record.empty()) records.push_back(std::move(record));
            record.clear();
            i = skipLineEnd(t, i);
            continue;
        }
        while (i < t.size() && (t[i] == U' ' || t[i] == U'\t'))
            ++i;
        Text field;
        if (i < t.size() && t[i] == U'"') {
            ++i;
            while (i < t.size() && t[i] != U'"' && !lineEnd(t, i))
                field += t[i++];
            if (i < t.size() && t[i] == U'"') ++i;
            while (i < t.size() && t[i] != U',' && !lineEnd(t, i))
                ++i;
        } else {
            while (i < t.size() && t[i] != U',' && !lineEnd(t, i))
                field += t[i++];
            field = trimmed(field);
        }
        if (size_t mark = field.find(U'¨'); mark != Text::npos) field[mark] = U'"';
        record.push_back(std::move(field));
        if (i < t.size() && t[i] == U',') {
            ++i;
            if (i >= t.size() || lineEnd(t, i)) record.emplace_back();
        }
    }
    if (!record.empty()) records.push_back(std::move(record));
    // The earlier reader takes fields in order whatever lines they stand on.
    std::vector<Record> regrouped;
    bool header = true;
    for (Record& r : records)
        for (Text& f : r) {
            if (header) {
                regrouped.push_back({std::move(f)});
                header = false;
            } else {
                if (regrouped.size() == 1 || regrouped.back().size() == 4) regrouped.emplace_back();
                regrouped.back().push_back(std::move(f));
            }
        }
    return regrouped;
}

std::string recordName(size_t index) {
    return "record " + std::to_string(index + 1);
}

bool onlyOf(const Text& text, std::u32string_view allowed) {
    return std::ranges::all_of(text, [&](char32_t c) { return allowed.find(c) != Text::npos; });
}

// The record the save writes before the end record: empty, the date, the
// time, empty. A file without it still has its rows, the last one too.
bool isDateRecord(const Record& record) {
    if (record.size() < 3 || !trimmed(record[0]).empty()) return false;
    if (record.size() > 3 && !trimmed(record[3]).empty()) return false;
    Text date = trimmed(record[1]), time = trimmed(record[2]);
    constexpr std::u32string_view kDigits = U"0123456789";
    return !date.empty() && kDigits.find(date[0]) != Text::npos && onlyOf(date, U"0123456789-/.") &&
           !time.empty() && kDigits.find(time[0]) != Text::npos && time.find(U':') != Text::npos &&
           onlyOf(time, U"0123456789:. AMPamp");
}

} // namespace

std::string tapeFileText(const TapeGrid& grid, std::string_view date, std::string_view time) {
    std::string out;
    appendRecord(out, {fromUtf8(kTapeFileMark)});
    for (const GridRow& row : grid.rows())
        appendRecord(out, {row.cells[0], row.cells[1], row.cells[2], row.cells[3]});
    if (grid.hasCompany()) appendRecord(out, {U"noprint1", grid.company(), U"", U""});
    appendRecord(out, {U"", fromUtf8(date), fromUtf8(time), U""});
    appendRecord(out, {U"noprint", U"", U"", U""});
    return out;
}

TapeParse parseTapeFile(std::string_view bytes) {
    TapeParse result;
    auto refuse = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (bytes.size() > kMaxFileBytes) return refuse("it is too large for a tape file");
    if (bytes.find('\0') != std::string_view::npos) return refuse("it is not a text file");
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    Text text = decodeUtf8(bytes).value_or(decodeSingleByte(bytes));

    // Which rule wrote it: its header tells.
    size_t start = 0;
    while (start < text.size() && (lineEnd(text, start) || text[start] == U' '))
        ++start;
    Text mark = U"\"" + fromUtf8(kTapeFileMark) + U"\"";
    bool current = text.compare(start, mark.size(), mark) == 0;
    std::vector<Record> records;
    if (current) {
        std::string error;
        auto read = readCurrentRule(text, error);
        if (!read) return refuse(error);
        records = std::move(*read);
        for (size_t r = 1; r < records.size(); ++r)
            if (records[r].size() != 4)
                return refuse(recordName(r) + " has " + std::to_string(records[r].size()) +
                              " fields, not 4");
    } else {
        if (text.compare(start, 3, U"\"\"\r") != 0 && text.compare(start, 3, U"\"\"\n") != 0 &&
            text.compare(start, 3, U"\"\",") != 0)
            return refuse("it is not a tape file (no tape header)");
        records = readEarlierRule(text);
    }
    if (records.empty() || records[0].size() != 1)
        return refuse("it is not a tape file (no tape header)");

    // From the end: the end record, the date record, then the company line.
    size_t end = records.size();
    if (end < 3 || trimmed(records[end - 1][0]) != U"noprint")
        return refuse("it ends before the tape's end record (cut short?)");
    --end; // the end record
    if (isDateRecord(records[end - 1])) --end;
    TapeFileContent content;
    for (size_t r = 1; r < end; ++r) {
        Record& fields = records[r];
        fields.resize(4); // the earlier rule may leave the last row short
        if (trimmed(fields[0]) == U"noprint1") {
            content.company = std::move(fields[1]);
            continue;
        }
        if (trimmed(fields[0]) == U"noprint") return refuse(recordName(r) + " ends the tape early");
        GridRow row;
        for (size_t c = 0; c < 4; ++c)
            row.cells[c] = std::move(fields[c]);
        content.rows.push_back(std::move(row));
    }
    if (content.rows.empty()) content.rows.emplace_back();
    result.content = std::move(content);
    return result;
}

void applyTapeContent(TapeGrid& grid, TapeFileContent content, const TextMeasure& measure) {
    int rowCount = static_cast<int>(content.rows.size()) - 1;
    grid.clear();
    for (const GridRow& row : content.rows)
        for (int c = 0; c < 4; ++c)
            grid.widenColumn(c,
                             measure.widthTwips(trimmed(row.cells[static_cast<size_t>(c)])) + 300);
    grid.replaceRows(std::move(content.rows), rowCount);
    if (content.company) grid.setCompany(std::move(*content.company));
}

namespace {

std::string systemError(int e) {
    return std::strerror(e);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

namespace {

mode_t defaultFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Why a save may not replace what the name stands for, or nothing; the mode
// is what the new file gets: the old one's permissions, or the user's
// default ones. A save replaces only regular files: a device or a FIFO
// would be swapped for a file and lost.
std::optional<std::string> saveRefusal(const std::string& path, mode_t& mode) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT) return systemError(errno);
        mode = defaultFileMode();
        return std::nullopt;
    }
    if (!S_ISREG(old.st_mode)) return "it is not a regular file";
    // A file the user may not write is kept, though the folder would let the
    // rename replace it: as cp does, and so the superuser still may.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? "it is read-only" : systemError(errno);
    mode = old.st_mode & 07777;
    return std::nullopt;
}

// A save writes "." + the file's name + this + six random letters, cut to
// fit a name's longest length, so that a file left by a save killed half-way
// says what it is, and the next save to that file can tell it apart.
constexpr std::string_view kSaveTag = ".rafterline-save-";
constexpr size_t kTempRandom = 6; // mkstemp's "XXXXXX"
constexpr size_t kNameMax = 255;
// No save takes this long: an older temporary file is left from one killed.
constexpr std::time_t kStaleSeconds = 60;

std::string tempPrefix(const std::string& target) {
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    size_t room = kNameMax - 1 - kSaveTag.size() - kTempRandom;
    if (name.size() > room) {
        while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
            --room; // not inside a character
        name.resize(room);
    }
    return "." + name + std::string(kSaveTag);
}

bool isTempName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTempRandom || !name.starts_with(prefix)) return false;
    return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Removes only what is ours beyond doubt: a regular file of this user with
// the temporary name of a save to this very file, untouched for a while.
void removeStaleTemps(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name, prefix)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= kStaleSeconds)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A save through a link writes the file at its end, relative links and
// chains of links followed, so that the link stays and whatever else names
// that file sees the new tape. A link to nothing is refused, as cp does.
std::optional<std::string> followLinks(const std::string& path, std::string& target) {
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        if (errno == ENOENT) return "it is a link to a file that does not exist";
        return systemError(errno);
    }
    target = real;
    std::free(real);
    return std::nullopt;
}

} // namespace

FileResult saveTapeFile(const std::string& path, const TapeGrid& grid) {
    FileResult result;
    auto refuse = [&](const std::string& why) {
        result.error = "cannot save the tape to " + path + ": " + why;
        return result;
    };
    auto fail = [&](int e) { return refuse(systemError(e)); };
    if (path.empty()) return fail(ENOENT);
    std::string target;
    if (auto why = followLinks(path, target)) return refuse(*why);
    mode_t mode = 0;
    if (auto why = saveRefusal(target, mode)) return refuse(*why);
    std::string data = tapeFileText(grid, tapeDateText(), tapeTimeText());
    // The temporary file is in the same folder, so that the rename stays on
    // one file system.
    const std::string folder = directoryOf(target), prefix = tempPrefix(target);
    removeStaleTemps(folder, prefix);
    std::string temp = folder + "/" + prefix + std::string(kTempRandom, 'X');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(errno);
    int e = 0;
    if (!writeAll(fd, data) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::rename(temp.c_str(), target.c_str()) != 0) e = errno;
    if (e != 0) {
        ::unlink(temp.c_str());
        return fail(e);
    }
    result.ok = true;
    return result;
}

namespace {

// A load reads only regular files: a FIFO or a device would block the read
// or never end. The name is checked before it is opened and the opened file
// again, and the open does not wait for a FIFO's writer.
int openRegularFile(const std::string& path, std::string& error) {
    auto unreadable = [&](int e) {
        error = "cannot read the tape file " + path + ": " + systemError(e);
        return -1;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return unreadable(errno);
    if (S_ISREG(st.st_mode)) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return unreadable(errno);
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        ::close(fd);
    }
    error = "cannot load " + path + ": it is not a regular file";
    return -1;
}

// The whole file, or nothing when it cannot be read; a file beyond the
// largest tape is read only that far, for the parse to refuse.
std::optional<std::string> readAll(int fd) {
    std::string bytes;
    char buf[65536];
    while (bytes.size() <= kMaxFileBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    return bytes;
}

} // namespace

FileResult loadTapeFile(const std::string& path, TapeGrid& grid, const TextMeasure& measure) {
    FileResult result;
    int fd = openRegularFile(path, result.error);
    if (fd < 0) return result;
    std::optional<std::string> bytes = readAll(fd);
    int e = errno;
    ::close(fd);
    if (!bytes) {
        result.error = "cannot read the tape file " + path + ": " + systemError(e);
        return result;
    }
    TapeParse parse = parseTapeFile(*bytes);
    if (!parse.content) {
        result.error = "cannot load " + path + ": " + parse.error + "; the tape is unchanged";
        return result;
    }
    applyTapeContent(grid, std::move(*parse.content), measure);
    result.ok = true;
    return result;
}

std::string tapeDateText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

std::string tapeTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%H:%M", &local);
    return buf;
}

} // namespace rafterline
