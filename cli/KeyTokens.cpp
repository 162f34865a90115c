/*
 * Turns key tokens into KeyPress values on a model's keypad. appendPresses tries three forms in
 * order: a name from the key table, found through a bucketed index; a raw "key:N" code; and a run
 * of digits and points, pressed one character at a time. appendAllPresses applies it to a list of
 * tokens and appends nothing if any token fails. splitTokens cuts script text into tokens. The
 * name list and its index are built once, on first use, as function statics.
 */
#include "KeyTokens.h"

#include "KeyTable.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace rafterline::cli {
namespace {

// The key table's driver names, gathered once.
std::vector<NamedKey> gatherNamedKeys() {
    std::vector<NamedKey> keys;
    // Empty token slots of a row are skipped, so a row can give one code several names or none.
    for (const KeyRow& row : keyRows())
        for (std::string_view token : row.tokens)
            if (!token.empty()) keys.push_back({token, row.code});
    return keys;
}

const std::vector<NamedKey>& allNamedKeys() {
    static const std::vector<NamedKey> keys = gatherNamedKeys();
    return keys;
}

constexpr std::string_view kKeyPrefix = "key:";

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters of a are folded, so lowerB must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view lowerB) {
    return a.size() == lowerB.size() && std::equal(a.begin(), a.end(), lowerB.begin(),
                                                   [](char x, char y) { return lower(x) == y; });
}

bool isDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "key:N" presses KeyCode N as it is, even one without a key, so that the
// engine's answer to such a code can be seen.
std::optional<int> rawKeyCode(std::string_view token) {
    // The size test leaves at least one character after the prefix, so digits.front() is safe.
    // "KEY:+41" gives 41, "key:-3" gives -3, and "key:+", "key:4x" or "key:" give nothing.
    if (token.size() <= kKeyPrefix.size() || !equalsIgnoringCase(token.substr(0, 4), kKeyPrefix))
        return std::nullopt;
    std::string_view digits = token.substr(kKeyPrefix.size());
    if (digits.front() == '+') digits.remove_prefix(1);
    int code = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return code;
}

} // namespace

std::span<const NamedKey> namedKeys() {
    return allNamedKeys();
}

std::optional<int> keypadKey(int code, Model model) {
    if (code == Key::DoubleZero) return std::nullopt;
    if (code >= Key::Sin && code <= Key::Tan) {
        if (model != Model::ProTrig) return std::nullopt;
        // A trig key has a code between Sin and Tan, and the press it becomes is that code less
        // TrigOffset.
        return code - Key::TrigOffset;
    }
    return code;
}

namespace {

bool isNumeric(std::string_view token) {
    // Points count too: "..." is numeric and presses Point three times.
    return !token.empty() && std::all_of(token.begin(), token.end(), isDigitOrPoint);
}

// The named keys in buckets by length and first and last letter, each
// bucket in the table's order: every token of every script is looked up
// here, and a bucket holds a name or two. The table's names are lower case.
class NamedKeyIndex {
public:
    NamedKeyIndex() {
        for (const NamedKey& key : allNamedKeys())
            buckets_[bucketOf(key.name)].push_back(&key);
    }

    const NamedKey* find(std::string_view token) const {
        for (const NamedKey* key : buckets_[bucketOf(token)])
            if (equalsIgnoringCase(token, key->name)) return key;
        return nullptr;
    }

private:
    static size_t bucketOf(std::string_view name) {
        if (name.empty()) return 0;
        const auto first = static_cast<unsigned char>(lower(name.front()));
        const auto last = static_cast<unsigned char>(lower(name.back()));
        // Both ends are lowered, so tokens that differ only in case share a bucket. For example,
        // "feet" gives (4*31 + 102*7 + 116) % 251 = 201.
        return (name.size() * 31 + first * 7 + last) % kBuckets;
    }

    static constexpr size_t kBuckets = 251;
    std::array<std::vector<const NamedKey*>, kBuckets> buckets_;
};

const NamedKey* namedKey(std::string_view token) {
    // The index keeps pointers into the static name vector, which is never changed after it is
    // built.
    static const NamedKeyIndex index;
    return index.find(token);
}

} // namespace

bool appendPresses(std::string_view token, Model model, std::vector<KeyPress>& out) {
    // A named key that this model lacks fails here, without trying the raw or numeric forms.
    if (const NamedKey* key = namedKey(token)) {
        const auto code = keypadKey(key->code, model);
        if (!code) return false;
        // The label is a view of the token, so the token's text must outlive the presses.
        out.push_back({*code, token});
        return true;
    }
    if (auto code = rawKeyCode(token)) {
        out.push_back({*code, token});
        return true;
    }
    if (!isNumeric(token)) return false;
    for (size_t i = 0; i < token.size(); ++i) {
        // "12.5" gives Digit1, Digit2, Point and Digit5, each labelled with its own character.
        int code = token[i] == '.' ? Key::Point : Key::Digit0 + (token[i] - '0');
        out.push_back({code, token.substr(i, 1)});
    }
    return true;
}

void splitTokens(std::string_view text, std::vector<std::string_view>& out) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '#') {
            // The newline is left for the white-space branch; a comment with no newline ends the
            // text.
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (isSpace(text[i])) {
            ++i;
        } else {
            size_t end = i;
            // A '#' right after a token ends the token, so "5#x" gives "5".
            while (end < text.size() && !isSpace(text[end]) && text[end] != '#')
                ++end;
            out.push_back(text.substr(i, end - i));
            i = end;
        }
    }
}

std::optional<UnknownToken> appendAllPresses(std::span<const std::string_view> tokens, Model model,
                                             std::vector<KeyPress>& out) {
    const size_t before = out.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!appendPresses(tokens[i], model, out)) {
            // Only this call's presses are dropped; what out held before is kept.
            out.resize(before);
            // notOnModel is true when the token is a table name, so it failed only because
            // keypadKey refused it for this model.
            return UnknownToken{tokens[i], static_cast<int>(i) + 1, namedKey(tokens[i]) != nullptr};
        }
    }
    return std::nullopt;
}

} // namespace rafterline::cli
