// The tape file: comma-separated quoted fields, one line per record, lines
// ended by CR LF. After a header record come the grid's rows (four cells
// each), the company line ("noprint1" record, only when it is not the
// placeholder), a record with the date and time of the save and the end
// record ("noprint").
//
// Files of this program mark their header record and write every quotation
// mark of a text doubled, line breaks kept inside the quotes. Files of the
// earlier rule (an empty header) wrote only a text's first quotation mark,
// as "¨", and are read as that rule reads them.
#pragma once

#include "TapeGrid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rafterline {

// The header field of the files this program writes.
inline constexpr std::string_view kTapeFileMark = "Rafterline tape 2";

struct TapeFileContent {
    TapeRows rows; // row 0 first, at least one
    std::optional<Text> company;
};

struct TapeParse {
    std::optional<TapeFileContent> content; // none: refused
    std::string error;                      // why it was refused
};

// The file's bytes for the grid; date and time are the save's, as texts.
std::string tapeFileText(const TapeGrid& grid, std::string_view date, std::string_view time);

// Reads a tape file's bytes: UTF-8, or single-byte text of older files;
// LF or CR LF line ends. Anything that is not a whole tape file is refused.
TapeParse parseTapeFile(std::string_view bytes);

// Puts a parsed tape into the grid at once, widening columns to its texts.
void applyTapeContent(TapeGrid& grid, TapeFileContent content, const TextMeasure& measure);

struct FileResult {
    bool ok = false;
    std::string error; // names the file and says why
};

// Save: the file is written beside its final name, as
// ".NAME.rafterline-save-XXXXXX", and renamed over it, so a failed save
// leaves the previous file as it was; such files left by a save killed
// half-way are removed by the next save to NAME. Through a link the file it
// points to is saved; a FIFO, a device or a file the user may not write is
// refused.
FileResult saveTapeFile(const std::string& path, const TapeGrid& grid);
// Load: the file is read and parsed first; the grid changes only when it is
// a whole tape file.
FileResult loadTapeFile(const std::string& path, TapeGrid& grid, const TextMeasure& measure);

// Date and time in the short forms the save writes.
std::string tapeDateText();
std::string tapeTimeText();

} // namespace rafterline
