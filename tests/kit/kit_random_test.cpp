// GetRand and SRand on the SDL kit: bounds, coverage and repeatability.
#include <set>
#include <vector>

#include "kit/kit.h"
#include "kit_test_support.h"

namespace {

TEST(KitRandom, StaysWithinZeroToNAndHitsEveryValue) {
    SRand(12345);
    for (int n : {1, 2, 5, 37, 100}) {
        std::set<int> seen;
        for (int i = 0; i < 200 * (n + 1); ++i) {
            const int value = GetRand(n);
            ASSERT_GE(value, 0) << "n = " << n;
            ASSERT_LE(value, n) << "n = " << n;
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n + 1) << "n = " << n;
    }
}

// The battle's chances rest on it, such as the iron panel's paralysis on a
// zero of GetRand(120): one frame in 121.
TEST(KitRandom, EveryValueComesUpAboutEquallyOften) {
    SRand(7);
    std::vector<int> counts(121, 0);
    for (int i = 0; i < 121000; ++i) counts[GetRand(120)] += 1;
    for (int value = 0; value <= 120; ++value) {
        EXPECT_GT(counts[value], 850) << "value " << value;
        EXPECT_LT(counts[value], 1150) << "value " << value;
    }
}

TEST(KitRandom, ZeroOrNegativeRangeGivesZero) {
    for (int n : {0, -1, -1000}) EXPECT_EQ(GetRand(n), 0) << "n = " << n;
}

std::vector<int> Sequence(int seed) {
    SRand(seed);
    std::vector<int> values;
    for (int i = 0; i < 64; ++i) values.push_back(GetRand(1000000));
    return values;
}

TEST(KitRandom, SameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    EXPECT_EQ(Sequence(7), Sequence(7));
    EXPECT_EQ(Sequence(0), Sequence(0));
    EXPECT_NE(Sequence(7), Sequence(8));
}

// A saved state replays the numbers drawn after it, however many were drawn
// since; 0 restarts the unseeded sequence.
TEST(KitRandom, ARestoredStateRepeatsTheNumbersDrawnAfterItsSave) {
    SRand(99);
    GetRand(10);
    const unsigned long long saved = GetRandState();
    std::vector<int> first;
    for (int i = 0; i < 64; ++i) first.push_back(GetRand(1000000));
    EXPECT_NE(GetRandState(), saved);
    SetRandState(saved);
    EXPECT_EQ(GetRandState(), saved);
    std::vector<int> again;
    for (int i = 0; i < 64; ++i) again.push_back(GetRand(1000000));
    EXPECT_EQ(again, first);

    SetRandState(0);
    const unsigned long long start = GetRandState();
    EXPECT_NE(start, 0u);
    const int a = GetRand(1000000);
    SetRandState(0);
    EXPECT_EQ(GetRandState(), start);
    EXPECT_EQ(GetRand(1000000), a);
}

}  // namespace
