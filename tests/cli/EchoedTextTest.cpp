// The escaping of user text in the driver's messages, byte by byte.
#include "EchoedText.h"

#include <gtest/gtest.h>

#include <string>

namespace rafterline::cli {
namespace {

using namespace std::string_literals;

TEST(EchoedText, EscapesWhatATerminalWouldActOnAndKeepsValidUtf8) {
    const struct {
        std::string text, echoed;
    } cases[] = {
        {"", ""},
        {"Feet 12.5 key:41 /-+=", "Feet 12.5 key:41 /-+="},
        // Control characters and DEL.
        {"\x1b[31mred", "\\x1B[31mred"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\0\x01\x07\x08\x1f"s, "\\x00\\x01\\x07\\x08\\x1F"},
        {"x\x7fy", "x\\x7Fy"},
        // A backslash is doubled, so that "\x1B" in a message is always an escape.
        {"a\\x1B", "a\\\\x1B"},
        // Valid UTF-8 of two, three and four bytes stays.
        {"6\xc2\xbd\" 90\xc2\xb0 3\xc3\x97"
         "4",
         "6\xc2\xbd\" 90\xc2\xb0 3\xc3\x97"
         "4"},
        {"\xe2\x82\xac \xef\xbf\xbd \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
         "\xe2\x82\xac \xef\xbf\xbd \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
        // The C1 controls (CSI among them) are valid UTF-8 but act like ESC.
        {"\xc2\x9b"
         "31m \xc2\x80 \xc2\x9f \xc2\xa0",
         "\\u009B31m \\u0080 \\u009F \xc2\xa0"},
        // Bytes that are never UTF-8, and stray continuation bytes.
        {"\xff\xfe\xc0\xc1\xf5\xf8", "\\xFF\\xFE\\xC0\\xC1\\xF5\\xF8"},
        {"a\x80\xbf"
         "b",
         "a\\x80\\xBFb"},
        // Truncated sequences: at the end, and followed by ASCII.
        {"\xc3", "\\xC3"},
        {"\xe2\x82", "\\xE2\\x82"},
        {"\xf0\x9f\x98", "\\xF0\\x9F\\x98"},
        {"\xc3"
         "A\xe2\x82"
         "B",
         "\\xC3A\\xE2\\x82B"},
        // Overlong forms of "/" and of U+0000.
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"\xf0\x80\x80\xaf", "\\xF0\\x80\\x80\\xAF"},
        {"\xc0\x80", "\\xC0\\x80"},
        // A surrogate, and code points beyond U+10FFFF.
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        // An invalid byte does not swallow the valid character after it.
        {"\xe2\xc3\x97", "\\xE2\xc3\x97"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(echoed(c.text), c.echoed) << testing::PrintToString(c.text);
}

} // namespace
} // namespace rafterline::cli
