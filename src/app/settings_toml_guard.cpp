// A scan of the settings text before toml++ reads it, following the parser
// only as far as telling strings and comments from the rest: a string
// starts where a key or a value can (line start, after '=', '[', '{', ',',
// '.' in a key); after a value every character up to a separator belongs
// to the value word, quotes included, as the parser reads them while it
// works out the value's type. The parser stops at its first fault, so the
// scan only has to agree with it up to there, and on anything it cannot
// tell it takes the character as tested.
#include "app/settings_toml_guard.h"

#include <cstdio>

namespace {

struct CodePoint {
    char32_t value;
    int size;  // bytes
};

// One UTF-8 sequence; a byte that starts none stands alone (the parser
// stops at it anyway).
CodePoint Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    const int size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (size == 0 || at + static_cast<std::size_t>(size) > text.size()) return {0xFFFD, 1};
    char32_t value = size == 1 ? lead : lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        if ((byte(static_cast<std::size_t>(i)) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (byte(static_cast<std::size_t>(i)) & 0x3F);
    }
    return {value, size};
}

bool Blank(char32_t c) { return c == ' ' || c == '\t' || c == '\r'; }
bool Separator(char32_t c) { return Blank(c) || c == '\n' || c == ',' || c == ']' || c == '}' || c == '#'; }

enum class Expect { KEY, VALUE, AFTER_VALUE };

struct Scan {
    std::string_view text;
    std::string* safe;
    TomlUnsafeCharacter* at;
    std::size_t next = 0;
    int line = 1, column = 1;
    std::string open;  // the arrays ('[') and inline tables ('{') the scan is in
    bool unsafe = false;

    bool Done() const { return unsafe || next >= text.size(); }
    CodePoint Peek() const { return Decode(text, next); }
    bool PeekIs(char c) const { return !Done() && text[next] == c; }

    // Takes the next character over into the safe text.
    char32_t Take() {
        const CodePoint c = Peek();
        safe->append(text.substr(next, static_cast<std::size_t>(c.size)));
        next += static_cast<std::size_t>(c.size);
        if (c.value == '\n') {
            line += 1;
            column = 1;
        } else {
            column += 1;
        }
        return c.value;
    }
    // Takes the next character where the parser tests it.
    char32_t TakeTested() {
        const char32_t c = Peek().value;
        if (TomlCannotTestForWhitespace(c)) {
            *at = {line, column, c};
            unsafe = true;
            return 0;
        }
        return Take();
    }
    bool Closes(char quote) const {
        return next + 3 <= text.size() && text[next] == quote && text[next + 1] == quote && text[next + 2] == quote;
    }
};

void SkipComment(Scan& s) {
    while (!s.Done() && !s.PeekIs('\n')) s.Take();
}

void SkipLineString(Scan& s, char quote) {
    while (!s.Done() && !s.PeekIs('\n')) {
        const char32_t c = s.Take();
        if (c == static_cast<char32_t>(quote)) return;
        if (quote == '"' && c == '\\' && !s.Done() && !s.PeekIs('\n')) s.Take();
    }
}

// After a line-ending backslash the parser tests the blanks and line breaks
// it skips and the character that ends them, which is written escaped.
void SkipContinuation(Scan& s) {
    while (!s.Done() && (Blank(s.Peek().value) || s.PeekIs('\n'))) s.Take();
    if (s.Done()) return;
    const CodePoint c = s.Peek();
    if (!TomlCannotTestForWhitespace(c.value)) return;
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c.value));
    s.safe->append(escaped);
    s.next += static_cast<std::size_t>(c.size);
    s.column += 1;
}

void SkipMultiLineString(Scan& s, char quote) {
    for (int i = 0; i < 3; ++i) s.Take();
    while (!s.Done()) {
        if (s.Closes(quote)) {
            for (int i = 0; i < 3; ++i) s.Take();
            return;
        }
        const char32_t c = s.Take();
        if (quote != '"' || c != '\\' || s.Done()) continue;
        const char32_t escaped = s.TakeTested();
        if (Blank(escaped) || escaped == '\n') SkipContinuation(s);
    }
}

void SkipString(Scan& s, char quote) {
    if (s.Closes(quote)) {
        SkipMultiLineString(s, quote);
    } else {
        s.Take();
        SkipLineString(s, quote);
    }
}

// A word outside strings (a number, a date, true, a bare key or anything
// the parser will refuse): tested up to the next separator.
void SkipWord(Scan& s) {
    while (!s.Done() && !Separator(s.Peek().value)) s.TakeTested();
}

// A separator the parser does not expect (',' with no list, ']' or '}'
// closing nothing) is passed over alone.
void SkipWordOrSeparator(Scan& s) {
    if (Separator(s.Peek().value)) s.Take();
    else SkipWord(s);
}

char Innermost(const Scan& s) { return s.open.empty() ? '\0' : s.open.back(); }

Expect AfterKeyCharacter(Scan& s, char c) {
    if (c == '"' || c == '\'') {
        SkipString(s, c);
        return Expect::KEY;
    }
    s.Take();
    if (c == '=') return Expect::VALUE;
    if (c == ']' && s.open.empty()) return Expect::AFTER_VALUE;  // a table's header ends
    if (c == '}' && Innermost(s) == '{') {
        s.open.pop_back();
        return Expect::AFTER_VALUE;
    }
    return Expect::KEY;  // a bare key's letters, '.', a header's '['
}

Expect AfterValueCharacter(Scan& s, char c) {
    if (c == '"' || c == '\'') {
        SkipString(s, c);
        return Expect::AFTER_VALUE;
    }
    if (c == '[' || c == '{') {
        s.Take();
        s.open.push_back(c);
        return c == '[' ? Expect::VALUE : Expect::KEY;
    }
    if (c == ']' && Innermost(s) == '[') {  // an empty array, or a comma before its end
        s.Take();
        s.open.pop_back();
        return Expect::AFTER_VALUE;
    }
    SkipWordOrSeparator(s);
    return Expect::AFTER_VALUE;
}

Expect AfterSeparator(Scan& s, char c) {
    if (c == ',' || ((c == ']' || c == '}') && Innermost(s) == (c == ']' ? '[' : '{'))) {
        s.Take();
        if (c != ',') {
            s.open.pop_back();
            return Expect::AFTER_VALUE;
        }
        return Innermost(s) == '[' ? Expect::VALUE : Innermost(s) == '{' ? Expect::KEY : Expect::AFTER_VALUE;
    }
    SkipWordOrSeparator(s);  // the parser refuses it; quotes here open no string
    return Expect::AFTER_VALUE;
}

}  // namespace

bool TomlCannotTestForWhitespace(char32_t c) {
    return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x3057) ||
           (c >= 0xFB26 && c <= 0xFEFE);
}

bool TomlSafeText(std::string_view text, std::string* safe, TomlUnsafeCharacter* at) {
    safe->clear();
    safe->reserve(text.size());
    Scan s{text, safe, at, 0, 1, 1, {}, false};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {  // a byte order mark, which the parser passes over
        safe->append(text.substr(0, 3));
        s.next = 3;
    }
    Expect expect = Expect::KEY;
    while (!s.Done()) {
        const char32_t c = s.Peek().value;
        if (c == '\n') {
            s.Take();
            if (s.open.empty()) expect = Expect::KEY;  // a line of its own, but inside an array
        } else if (Blank(c)) {
            s.Take();
        } else if (c == '#') {
            SkipComment(s);
        } else if (c >= 0x80) {
            s.TakeTested();  // past ASCII, outside strings: tested, and a fault
            expect = Expect::AFTER_VALUE;
        } else if (expect == Expect::KEY) {
            expect = AfterKeyCharacter(s, static_cast<char>(c));
        } else if (expect == Expect::VALUE) {
            expect = AfterValueCharacter(s, static_cast<char>(c));
        } else {
            expect = AfterSeparator(s, static_cast<char>(c));
        }
    }
    return !s.unsafe;
}
