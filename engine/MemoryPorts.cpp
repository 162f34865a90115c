/*
 * An in-memory settings store and tape. Settings live in a map under one lowercased "section/key"
 * string. Writes go through entry(), which caches the iterator of the last key it looked up. The
 * tape keeps its rows, each with four text cells, and a list of operator symbols; cell() and
 * setCell() read and edit only the newest row.
 */
#include "MemoryPorts.h"

#include <algorithm>

namespace rafterline {

namespace {
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Builds the key into the reused buffer, so lookups ignore case: "General", "Size" becomes
// "general/size".
const std::string& lowerKey(std::string& out, std::string_view section, std::string_view key) {
    out.clear();
    for (char c : section)
        out += lower(c);
    out += '/';
    for (char c : key)
        out += lower(c);
    return out;
}
} // namespace

std::optional<std::string> MemorySettings::read(std::string_view section, std::string_view key) {
    auto it = values_.find(lowerKey(key_, section, key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

MemorySettings::Values::iterator MemorySettings::entry(std::string_view section,
                                                       std::string_view key) {
    // The cached hit compares section and key as given, case and all; a differently cased name
    // falls through to find() and still reaches the same entry.
    if (last_ != values_.end() && key == lastKey_ && section == lastSection_) return last_;
    auto it = values_.find(lowerKey(key_, section, key));
    // A missing key is added empty, so write() always has an entry to assign to.
    if (it == values_.end()) it = values_.emplace(key_, std::string()).first;
    // Entries of a map stay where they are while others come and go.
    last_ = it;
    lastSection_.assign(section);
    lastKey_.assign(key);
    return it;
}

void MemorySettings::write(std::string_view section, std::string_view key, std::string_view value) {
    entry(section, key)->second.assign(value);
    ++writes;
}

void MemoryTape::addTapeRow(TapeEntry entry) {
    // A full tape drops its oldest half at once: at maxRows 100, the 50 oldest go and 51 rows
    // remain after the push.
    if (rows.size() >= maxRows) rows.erase(rows.begin(), rows.begin() + rows.size() / 2);
    TapeRow row;
    row.kind = std::move(entry.kind);
    row.cells = {std::move(entry.value), std::move(entry.label), std::move(entry.op),
                 std::move(entry.note)};
    rows.push_back(std::move(row));
}

void MemoryTape::appendRow(TapeEntry entry) {
    addTapeRow(std::move(entry));
}

// Only kept: where an operator lands depends on the row writer's own rules
// (the previous key, its first row), which belong to the tape window.
void MemoryTape::putTapeOperator(const Text& symbol) {
    if (operators.size() < maxRows) operators.push_back(symbol);
}

Text MemoryTape::cell(int column) const {
    // Columns 0 to 3 are value, label, operator and note, in the order addTapeRow fills them; any
    // other column, or an empty tape, gives an empty Text.
    if (rows.empty() || column < 0 || column > 3) return {};
    return rows.back().cells[column];
}

void MemoryTape::setCell(int column, const Text& text, CellAlign align) {
    if (rows.empty() || column < 0 || column > 3) return;
    rows.back().cells[column] = text;
    rows.back().align[column] = align;
}

} // namespace rafterline
