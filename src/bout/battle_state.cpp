#include "bout/battle_state.h"

#include <array>
#include <bit>
#include <cstring>

Bout gBout;

namespace {

// Reading every byte of a record's bit image in a constant expression fails
// to compile when the record has a padding byte, whose value is indeterminate.
template <typename T>
constexpr bool HasNoPaddingByte() {
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(T{});
    unsigned sum = 0;
    for (unsigned char b : bytes) sum += b;
    return sum <= 255u * sizeof(T);
}
static_assert(HasNoPaddingByte<Fighter>(), "a padding byte in Fighter: adjust its padding field");
static_assert(HasNoPaddingByte<PanelCell>());
static_assert(HasNoPaddingByte<Block>());
static_assert(HasNoPaddingByte<Clone>());
static_assert(HasNoPaddingByte<MissileSlot>());
static_assert(HasNoPaddingByte<KoPiece>());
static_assert(HasNoPaddingByte<Meteor>());
static_assert(HasNoPaddingByte<TrainingSide>());
static_assert(HasNoPaddingByte<Bout>(), "a padding byte in Bout: order its members by alignment");

}  // namespace

const int CHARACTER_MAX_HP[13] = {1000, 1000, 800, 1400, 1000, 1000, 1000, 800, 1000, 800, 800, 800, 1000};

Bout SaveBout() { return gBout; }

void RestoreBout(const Bout& saved) { gBout = saved; }

bool operator==(const Bout& a, const Bout& b) { return std::memcmp(&a, &b, sizeof(Bout)) == 0; }

// FNV-1a over the bytes, eight at a time.
std::uint64_t HashBout(const Bout& bout) {
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&bout);
    static_assert(sizeof(Bout) % sizeof(std::uint64_t) == 0);
    for (std::size_t i = 0; i < sizeof(Bout); i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        hash = (hash ^ word) * kPrime;
    }
    return hash;
}

Fighter& FighterOfSide(int side) { return side == 2 ? gP2 : gP1; }


