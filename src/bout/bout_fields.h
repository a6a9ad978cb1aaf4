// The bout's fields by name, for saying where two bouts part: the sync test,
// a replay that no longer plays as recorded, and online play's desync report.
#pragma once

#include <cstddef>

struct Bout;

// Writes where a and b first differ, as the field's path and both values
// ("p2.animFrame: 3 against 4", "panelGrid[2][5].hitShot: 0 against 1"), or
// "nothing" when they are the same bout; cut to fit the buffer.
void DescribeFirstDifference(const Bout& a, const Bout& b, char* out, std::size_t size);
