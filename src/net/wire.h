// Little-endian reading and writing for the network's messages. Every read
// is bounds checked: a read past the end marks the reader failed and gives
// 0, so a decoder reads on and checks `failed` once. Writers are sized by
// their callers (NET_MAX_DATAGRAM).
#pragma once

#include <cstdint>

struct NetWireReader {
    const std::uint8_t* data;
    int size;
    int at;
    bool failed;
};

// `count` bytes (1 to 4) as one number.
inline std::uint32_t NetReadBytes(NetWireReader& r, int count) {
    if (r.failed || count > r.size - r.at) {
        r.failed = true;
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(r.data[r.at + i]) << (8 * i);
    r.at += count;
    return value;
}

inline std::uint64_t NetReadU64(NetWireReader& r) {
    const std::uint64_t low = NetReadBytes(r, 4);
    return low | static_cast<std::uint64_t>(NetReadBytes(r, 4)) << 32;
}

// The low `count` bytes of `value` at out[at], `at` moved past them.
inline void NetPutBytes(std::uint8_t* out, int& at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A fixed-size text field: printable ASCII, then zeros only to its end.
inline bool NetWireTextValid(const char* text, int size) {
    int i = 0;
    while (i < size && text[i] != 0) {
        if (text[i] < 0x20 || text[i] > 0x7E) return false;
        ++i;
    }
    for (; i < size; ++i)
        if (text[i] != 0) return false;
    return true;
}
