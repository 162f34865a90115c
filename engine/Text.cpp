#include "Text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace rafterline {

namespace textstore {

namespace {

// Sizes of the blocks kept, in bytes; a text of 64 characters fits the largest.
constexpr std::array<std::size_t, 4> kBlockSizes{32, 64, 128, 256};

// The sanitizers check every text's bounds only on blocks of its own size.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// The blocks a thread has given back, one list per size. Plain data, so a
// thread reaches them without a guard on every take and give; the first
// block a thread makes registers the freeing of its lists at its end. A
// text dropped after that (a static one at exit) goes to the heap.
constinit thread_local std::array<FreeBlock*, kBlockSizes.size()> heads{};
constinit thread_local bool closed = false;

struct ListsFreedAtExit {
    ~ListsFreedAtExit() {
        closed = true;
        for (FreeBlock*& head : heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

constinit thread_local bool freedAtExit = false;

void* newBlock(std::size_t bytes) {
    if (!freedAtExit) {
        thread_local ListsFreedAtExit lists;
        (void)lists;
        freedAtExit = true;
    }
    return ::operator new(bytes);
}

int sizeClass(std::size_t bytes) {
    if (!kKeepBlocks || closed || bytes > kBlockSizes.back()) return -1;
    return bytes <= 32 ? 0 : bytes <= 64 ? 1 : bytes <= 128 ? 2 : 3;
}
static_assert(kBlockSizes == std::array<std::size_t, 4>{32, 64, 128, 256});

} // namespace

void* take(std::size_t bytes) {
    const int c = sizeClass(bytes);
    if (c < 0) return ::operator new(bytes);
    FreeBlock*& head = heads[static_cast<std::size_t>(c)];
    if (!head) return newBlock(kBlockSizes[static_cast<std::size_t>(c)]);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void give(void* block, std::size_t bytes) noexcept {
    const int c = sizeClass(bytes);
    if (c < 0) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    FreeBlock*& head = heads[static_cast<std::size_t>(c)];
    // A text made by another thread, dropped on one that never made a block,
    // has no list here that would be freed: its block goes to the heap.
    if (!freedAtExit) {
        ::operator delete(block);
        return;
    }
    free->next = head;
    head = free;
}

} // namespace textstore

std::string toUtf8(TextView text) {
    std::string out;
    out.reserve(text.size() + 4);
    appendUtf8(out, text);
    return out;
}

void appendUtf8(std::string& out, TextView text) {
    // Mostly ASCII: one grow, then the characters written straight in.
    size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80)
        ++ascii;
    if (ascii > 0) {
        const size_t at = out.size();
        out.resize(at + ascii);
        std::copy_n(text.begin(), ascii, out.begin() + static_cast<std::ptrdiff_t>(at));
        text.remove_prefix(ascii);
    }
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

Text fromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out += U'\uFFFD'; // a stray byte is kept visible, never dropped silently
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

Text fromAscii(std::string_view ascii) {
    return Text(ascii.begin(), ascii.end());
}

Text replaced(TextView text, TextView from, TextView to) {
    Text out;
    if (from.empty()) return Text(text);
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(from, pos);
        if (hit == TextView::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

void replaceAll(Text& text, TextView from, TextView to) {
    if (from.empty()) return;
    size_t hit = TextView(text).find(from);
    if (hit == TextView::npos) return;
    if (to.size() > from.size()) {
        text = replaced(text, from, to);
        return;
    }
    // No longer than before: the text is rewritten in its own storage.
    size_t out = hit, in = hit;
    while (hit != TextView::npos) {
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(in),
                  text.begin() + static_cast<std::ptrdiff_t>(hit),
                  text.begin() + static_cast<std::ptrdiff_t>(out));
        out += hit - in;
        std::copy(to.begin(), to.end(), text.begin() + static_cast<std::ptrdiff_t>(out));
        out += to.size();
        in = hit + from.size();
        hit = TextView(text).find(from, in);
    }
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(in), text.end(),
              text.begin() + static_cast<std::ptrdiff_t>(out));
    out += text.size() - in;
    text.resize(out);
}

Text withoutBlanks(TextView text) {
    Text out;
    for (char32_t c : text)
        if (c != U' ') out += c;
    return out;
}

bool isNumberText(TextView text) {
    if (text.empty()) return false;
    std::string s = toUtf8(text);
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

TextView smallDigitsMark(TextView number, TextView smallDigits, bool exponentKeyed) {
    static constexpr TextView kMark = U"^ ";
    if (exponentKeyed) return kMark;
    // Most values have no small digits: that answer comes first.
    if (smallDigits.find_first_not_of(U' ') == TextView::npos ||
        smallDigits.find(U'/') != TextView::npos)
        return {};
    const size_t point = number.find(U'.');
    return point != TextView::npos && point < number.find_last_not_of(U' ') ? kMark : TextView();
}

} // namespace rafterline
