// Text from a file, made safe for the terminal.
#include <gtest/gtest.h>

#include <string>

#include "services/printable_text.h"

namespace {

// Each case gives a name for the trace, the text read from a file, the most characters to show,
// and what PrintableText must return.
struct Case {
    const char* name;
    std::string text;
    // Counts characters, not bytes, and the cut mark "…" is one of them: "abcdef" with 5 keeps
    // four letters and the mark.
    std::size_t max;
    std::string shown;
};

TEST(PrintableText, ControlCharactersAreEscapedAndLongTextCut) {
    const Case cases[] = {
        {"plain text stays", "0.1.0", 80, "0.1.0"},
        {"letters of any script stay", "爆斬 against 終焉", 80, "爆斬 against 終焉"},
        {"a newline cannot start a second line", "one\ntwo\r\n", 80, "one\\ntwo\\r\\n"},
        {"an escape sequence cannot reach the terminal", "\x1b[2J\x1b]0;title\x07", 80, "\\x1B[2J\\x1B]0;title\\x07"},
        {"DEL and the C1 controls (CSI) too", "a\x7f" "b\xc2\x9b" "31m", 80, "a\\x7Fb\\u{9B}31m"},
        {"bytes that are not UTF-8 are shown as bytes", "\xff\xfe" "ok\xe3\x81", 80, "\\xFF\\xFEok\\xE3\\x81"},
        {"overlong and surrogate forms are not UTF-8", "\xc0\xaf\xed\xa0\x80", 80, "\\xC0\\xAF\\xED\\xA0\\x80"},
        {"text of exactly the length stays whole", "abcde", 5, "abcde"},
        {"longer text is cut with a mark, within the length", "abcdef", 5, "abcd…"},
        {"characters count, not bytes", "爆斬爆斬爆斬", 4, "爆斬爆…"},
        {"an escape is never cut in half", "ab\n", 3, "ab…"},
        {"nothing at all", "", 80, ""},
        {"the NUL byte", std::string("a\0b", 3), 80, "a\\x00b"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the message, since every case runs in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintableText(c.text, c.max), c.shown);
    }
}

TEST(PrintableText, AHugeTextCostsOneShortLine) {
    // Fifty million newlines; each would become the two characters "\n" if nothing were cut.
    const std::string huge(50 * 1000 * 1000, '\n');
    const std::string shown = PrintableText(huge);
    // size() counts bytes, while the length counts characters, and the mark "…" takes three bytes
    // in UTF-8.
    EXPECT_LE(shown.size(), PRINTABLE_TEXT_LENGTH + 3);
    EXPECT_EQ(shown.find('\n'), std::string::npos);
}

}  // namespace
