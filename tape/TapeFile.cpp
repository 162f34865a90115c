#include "TapeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace rafterline {

namespace {

constexpr std::string_view kEol = "\r\n";
// Far beyond any tape a user keeps; a larger file is not read into memory.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// A field in UTF-8, its quotation marks doubled.
void appendField(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += ',';
        appendField(out, f);
        first = false;
    }
    out += kEol;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
        if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0)) return false;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= n; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

// Older files were written in a single-byte code page: "¨" is the byte 168.
std::string singleByteAsUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        char32_t code = static_cast<unsigned char>(c);
        appendUtf8(out, TextView(&code, 1));
    }
    return out;
}

// A record's fields, in UTF-8; the file's structure (quotation marks, commas,
// line ends) is ASCII, so the readers walk the bytes.
using Record = std::vector<std::string>;
// Takes each record as it is read; false stops the reading.
using RecordSink = std::function<bool(Record&)>;

bool lineEnd(std::string_view t, size_t i) {
    return t[i] == '\n' || t[i] == '\r';
}
size_t skipLineEnd(std::string_view t, size_t i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') return i + 2;
    return i + 1;
}

// Fields of this program's files: quotation marks doubled inside a quoted
// field, line breaks kept in it.
bool readCurrentRule(std::string_view t, const RecordSink& sink, std::string& error) {
    Record record;
    size_t records = 0;
    size_t i = 0;
    while (i < t.size()) {
        if (record.empty() && lineEnd(t, i)) { // a blank line
            i = skipLineEnd(t, i);
            continue;
        }
        std::string field;
        if (t[i] == '"') {
            ++i;
            for (;;) {
                size_t quote = t.find('"', i);
                if (quote == std::string_view::npos) {
                    error = "it ends inside a quoted text";
                    return false;
                }
                field.append(t.substr(i, quote - i));
                i = quote + 1;
                if (i < t.size() && t[i] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                break;
            }
            if (i < t.size() && t[i] != ',' && !lineEnd(t, i)) {
                error = "record " + std::to_string(records + 1) +
                        " has text after a closing quotation mark";
                return false;
            }
        } else {
            size_t start = i;
            while (i < t.size() && t[i] != ',' && !lineEnd(t, i))
                ++i;
            field.assign(t.substr(start, i - start));
        }
        record.push_back(std::move(field));
        if (i < t.size() && t[i] == ',') {
            ++i;
            if (i >= t.size() || lineEnd(t, i))
                record.emplace_back();
            else
                continue;
        }
        if (i < t.size()) i = skipLineEnd(t, i);
        ++records;
        if (!sink(record)) return true;
        record.clear();
    }
    return true;
}

std::string_view trimmedBlanks(std::string_view t) {
    size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// Fields as the earlier rule reads them: a quoted field runs to the next
// quotation mark, a line end ends any field, and the first "¨" of a field
// stands for a quotation mark. The earlier reader takes fields in order
// whatever lines they stand on: the header alone, then four to a record.
void readEarlierRule(std::string_view t, const RecordSink& sink) {
    Record record;
    bool header = true;
    auto take = [&](std::string field) {
        if (size_t mark = field.find("\u00A8"); mark != std::string::npos)
            field.replace(mark, 2, "\"");
        record.push_back(std::move(field));
        if (!header && record.size() < 4) return true;
        header = false;
        bool more = sink(record);
        record.clear();
        return more;
    };
    size_t i = 0;
    while (i < t.size()) {
        if (lineEnd(t, i)) {
            i = skipLineEnd(t, i);
            continue;
        }
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
            ++i;
        std::string field;
        if (i < t.size() && t[i] == '"') {
            size_t start = ++i;
            while (i < t.size() && t[i] != '"' && !lineEnd(t, i))
                ++i;
            field.assign(t.substr(start, i - start));
            if (i < t.size() && t[i] == '"') ++i;
            while (i < t.size() && t[i] != ',' && !lineEnd(t, i))
                ++i;
        } else {
            size_t start = i;
            while (i < t.size() && t[i] != ',' && !lineEnd(t, i))
                ++i;
            field.assign(trimmedBlanks(t.substr(start, i - start)));
        }
        if (!take(std::move(field))) return;
        if (i < t.size() && t[i] == ',') {
            ++i;
            if ((i >= t.size() || lineEnd(t, i)) && !take(std::string())) return;
        }
    }
    // The last row may be left short.
    if (!record.empty()) sink(record);
}

std::string recordName(size_t index) {
    return "record " + std::to_string(index + 1);
}

bool onlyOf(std::string_view text, std::string_view allowed) {
    return std::ranges::all_of(text,
                               [&](char c) { return allowed.find(c) != std::string_view::npos; });
}

// The record the save writes before the end record: empty, the date, the
// time, empty. A file without it still has its rows, the last one too.
bool isDateRecord(const Record& record) {
    if (record.size() < 3 || !trimmedBlanks(record[0]).empty()) return false;
    if (record.size() > 3 && !trimmedBlanks(record[3]).empty()) return false;
    std::string_view date = trimmedBlanks(record[1]), time = trimmedBlanks(record[2]);
    constexpr std::string_view kDigits = "0123456789";
    return !date.empty() && kDigits.find(date[0]) != std::string_view::npos &&
           onlyOf(date, "0123456789-/.") && !time.empty() &&
           kDigits.find(time[0]) != std::string_view::npos &&
           time.find(':') != std::string_view::npos && onlyOf(time, "0123456789:. AMPamp");
}

bool isEndRecord(const Record& record) {
    return !record.empty() && trimmedBlanks(record[0]) == "noprint";
}

// Takes the records after the header in order. The last two are held back
// until the next comes, since the file ends with the date record and the end
// record, which are no rows.
class RowCollector {
public:
    explicit RowCollector(TapeFileContent& content) : content_(content) {}

    bool take(Record& record) {
        if (held_.size() == 2 && !flush(held_.front())) return false;
        if (held_.size() == 2) held_.erase(held_.begin());
        held_.push_back(std::move(record));
        ++taken_;
        return true;
    }

    // After the last record: the end record must close the file; the date
    // record before it is dropped, anything else before it is a row.
    bool finish() {
        if (taken_ < 2 || !isEndRecord(held_.back())) {
            error_ = "it ends before the tape's end record (cut short?)";
            return false;
        }
        if (held_.size() == 2 && !isDateRecord(held_.front()) && !flush(held_.front()))
            return false;
        return true;
    }

    const std::string& error() const { return error_; }
    size_t taken() const { return taken_; }

private:
    // held_ is the record numbered taken_ - held_.size() + 1 (after the header).
    bool flush(Record& fields) {
        const size_t number = taken_ - held_.size() + 1;
        fields.resize(4); // the earlier rule may leave the last row short
        if (trimmedBlanks(fields[0]) == "noprint1") {
            content_.company = fromUtf8(fields[1]);
            return true;
        }
        if (trimmedBlanks(fields[0]) == "noprint") {
            error_ = recordName(number) + " ends the tape early";
            return false;
        }
        if (!content_.rows.appendUtf8({fields[0], fields[1], fields[2], fields[3]})) {
            error_ = recordName(number) + " has a text too long for a tape cell";
            return false;
        }
        return true;
    }

    TapeFileContent& content_;
    std::vector<Record> held_;
    size_t taken_ = 0;
    std::string error_;
};

} // namespace

std::string tapeFileText(const TapeGrid& grid, std::string_view date, std::string_view time) {
    std::string out;
    appendRecord(out, {kTapeFileMark});
    for (int r = 0; r < grid.size(); ++r)
        appendRecord(out, {grid.cell(r, 0), grid.cell(r, 1), grid.cell(r, 2), grid.cell(r, 3)});
    if (grid.hasCompany()) appendRecord(out, {"noprint1", toUtf8(grid.company()), "", ""});
    appendRecord(out, {"", date, time, ""});
    appendRecord(out, {"noprint", "", "", ""});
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
    std::string converted;
    if (!validUtf8(bytes)) {
        converted = singleByteAsUtf8(bytes);
        bytes = converted;
    }

    // Which rule wrote it: its header tells.
    size_t start = 0;
    while (start < bytes.size() && (lineEnd(bytes, start) || bytes[start] == ' '))
        ++start;
    const std::string mark = "\"" + std::string(kTapeFileMark) + "\"";
    const bool current = bytes.substr(start).starts_with(mark);
    if (!current && !bytes.substr(start).starts_with("\"\"\r") &&
        !bytes.substr(start).starts_with("\"\"\n") && !bytes.substr(start).starts_with("\"\","))
        return refuse("it is not a tape file (no tape header)");

    TapeFileContent content;
    // A row per line, near enough: the store is made once.
    content.rows.reserve(static_cast<size_t>(std::ranges::count(bytes, '\n')) + 1, bytes.size());
    RowCollector rows(content);
    bool header = true;
    std::string error;
    auto sink = [&](Record& record) {
        if (header) {
            header = false;
            if (record.size() != 1) {
                error = "it is not a tape file (no tape header)";
                return false;
            }
            return true;
        }
        if (current && record.size() != 4) {
            error = recordName(rows.taken() + 1) + " has " + std::to_string(record.size()) +
                    " fields, not 4";
            return false;
        }
        return rows.take(record);
    };
    if (current) {
        if (!readCurrentRule(bytes, sink, error)) return refuse(error);
    } else {
        readEarlierRule(bytes, sink);
    }
    if (header) return refuse("it is not a tape file (no tape header)");
    if (!error.empty()) return refuse(error);
    if (!rows.error().empty()) return refuse(rows.error());
    if (!rows.finish()) return refuse(rows.error());
    if (content.rows.empty()) content.rows.append();
    content.rows.shrinkToFit();
    result.content = std::move(content);
    return result;
}

void applyTapeContent(TapeGrid& grid, TapeFileContent content, const TextMeasure& measure) {
    int rowCount = content.rows.size() - 1;
    grid.clear();
    std::array<int, 4> widest{};
    for (int r = 0; r < content.rows.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            int& w = widest[static_cast<size_t>(c)];
            w = std::max(w, measure.widthTwips(trimmed(fromUtf8(content.rows.cell(r, c)))) + 300);
        }
    for (int c = 0; c < 4; ++c)
        grid.widenColumn(c, widest[static_cast<size_t>(c)]);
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
