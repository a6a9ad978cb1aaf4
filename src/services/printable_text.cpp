/*
 * Turns any bytes into one printable line. Each step decodes one UTF-8 sequence and escapes it
 * when it is invalid or a control character. A kept character counts as one on screen; an escape
 * counts as its own length. When the next piece would pass the limit, the output is cut back to
 * the last place that still leaves room for the ellipsis.
 */
#include "services/printable_text.h"

#include <cstdio>

namespace {

// Length of the UTF-8 sequence starting at `at`, 0 when it is not a whole
// valid one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t at, unsigned* codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned value = 0, lowest = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is below the two-byte lowest of 0x80.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

std::string Escaped(unsigned codePoint, bool rawByte) {
    if (codePoint == '\n') return "\\n";
    if (codePoint == '\t') return "\\t";
    if (codePoint == '\r') return "\\r";
    char out[16];
    std::snprintf(out, sizeof out, rawByte || codePoint < 0x80 ? "\\x%02X" : "\\u{%X}", codePoint);
    return out;
}

bool IsControl(unsigned codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

std::string PrintableText(std::string_view text, std::size_t max) {
    if (max == 0) return "";
    std::string out;
    std::size_t shown = 0;   // characters in `out`
    std::size_t cutAt = 0;   // bytes of `out` that leave room for the "…" of a cut
    for (std::size_t at = 0; at < text.size();) {
        unsigned codePoint = 0;
        const std::size_t length = SequenceLength(text, at, &codePoint);
        std::string piece;
        if (length == 0) {
            piece = Escaped(static_cast<unsigned char>(text[at]), true);
        } else if (IsControl(codePoint)) {
            piece = Escaped(codePoint, false);
        } else {
            piece.assign(text.substr(at, length));
        }
        // An escape takes as many places as its bytes, so \x1B counts 4.
        const std::size_t width = length != 0 && !IsControl(codePoint) ? 1 : piece.size();
        if (shown + width > max) {
            out.resize(cutAt);
            return out + "…";
        }
        out += piece;
        shown += width;
        // With max 3 and the text abcd, cutAt stops at 2 once c fills the last place, so d
        // overflows and the result is ab….
        if (shown < max) cutAt = out.size();
        at += length == 0 ? 1 : length;
    }
    return out;
}
