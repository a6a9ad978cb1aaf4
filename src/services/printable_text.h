// Text that came from a file or the network, made safe to print on a
// terminal: cut to a length and with every control character escaped, so
// that a hostile file can neither flood the terminal nor steer it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t PRINTABLE_TEXT_LENGTH = 80;  // characters a message quotes of a file's text

// The text as one printable line of at most `max` characters: tabs, newlines
// and other control characters (C0, DEL and C1) as \t, \n, \xNN or \u{NN},
// bytes that are not UTF-8 as \xNN; longer text cut, with "…" at the end.
// Letters of any script are kept as they are.
std::string PrintableText(std::string_view text, std::size_t max = PRINTABLE_TEXT_LENGTH);
