// The desync checker compares only hashes of confirmed frames: a hash taken
// on a prediction that a rollback then replaced never goes out, whatever
// order the hashes of the two ends arrive in.
#include <gtest/gtest.h>

#include "net/desync.h"

namespace {

int Finalize(NetDesyncChecker& c, std::int32_t confirmedEnd, std::uint64_t* sent = nullptr) {
    std::int32_t frames[4];
    std::uint64_t hashes[4];
    const int n = NetDesyncFinalize(c, confirmedEnd, frames, hashes, 4);
    if (sent != nullptr && n > 0) *sent = hashes[0];
    return n;
}

TEST(Desync, AHashOfAPredictedFrameIsReplacedBeforeItIsSent) {
    NetDesyncChecker c;
    NetDesyncExpect(c, 30);
    NetDesyncReportHash(c, 30, 111);  // simulated on a prediction
    EXPECT_EQ(Finalize(c, 30), 0);    // frame 30 not confirmed yet
    NetDesyncExpect(c, 30);           // the rollback simulates it again
    NetDesyncReportHash(c, 30, 222);
    std::uint64_t sent = 0;
    EXPECT_EQ(Finalize(c, 31, &sent), 1);
    EXPECT_EQ(sent, 222u);
    EXPECT_EQ(Finalize(c, 60), 0);  // sent once
    EXPECT_FALSE(NetDesyncRemoteHash(c, 30, 222));
    EXPECT_FALSE(c.report.found);
    EXPECT_EQ(c.compared, 1);
}

TEST(Desync, AMismatchIsFoundWhicheverHashComesFirst) {
    for (bool remoteFirst : {true, false}) {
        NetDesyncChecker c;
        bool found = false;
        if (remoteFirst) found = NetDesyncRemoteHash(c, 60, 9);
        NetDesyncExpect(c, 60);
        NetDesyncReportHash(c, 60, 8);
        Finalize(c, 61);
        if (!remoteFirst) found = NetDesyncRemoteHash(c, 60, 9);
        EXPECT_EQ(found, !remoteFirst);  // found in Finalize when the other's came first
        ASSERT_TRUE(c.report.found);
        EXPECT_EQ(c.report.frame, 60);
        EXPECT_EQ(c.report.localHash, 8u);
        EXPECT_EQ(c.report.remoteHash, 9u);
        EXPECT_FALSE(c.report.toldByPeer);
    }
}

TEST(Desync, OnlyTheFirstMismatchIsKept) {
    NetDesyncChecker c;
    NetDesyncPeerNotice(c, 90, 1, 2);
    NetDesyncExpect(c, 120);
    NetDesyncReportHash(c, 120, 5);
    Finalize(c, 121);
    NetDesyncRemoteHash(c, 120, 6);
    EXPECT_EQ(c.report.frame, 90);
    EXPECT_TRUE(c.report.toldByPeer);
    EXPECT_EQ(c.report.localHash, 2u);
    EXPECT_EQ(c.report.remoteHash, 1u);
}

TEST(Desync, AHashNobodyAskedForIsIgnored) {
    NetDesyncChecker c;
    NetDesyncReportHash(c, 30, 1);  // no step of frame 30 was handed out
    NetDesyncExpect(c, 31);         // not a hash frame
    NetDesyncReportHash(c, 31, 1);
    EXPECT_EQ(Finalize(c, 1000), 0);
}

}  // namespace
