// The network menu's room codes: offered only when a relay is known, and a
// code field that keeps only what a code can hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/online.h"
#include "app/settings.h"
#include "screen_helpers.h"
#include "screens/network_menu.h"
#include "screens/online_state.h"

namespace {

void OpenMenu(int relays) {
    ResetGame();
    gSettings = DefaultSettings();
    gSettings.relayCount = relays;
    std::snprintf(gSettings.relays[0], RELAY_ADDRESS_LENGTH, "relay.example");
    OnlineFrameStart();  // as the main loop runs it before each frame pass: the menu learns of the relays
    EnterNetworkMenu();
    SettleFade();
    RunFrames(2);  // the press that opened the menu is let go
}

bool RoomEntryDrawn() {
    for (const FakeCall& c : FakeCallsOf(FakeOp::DrawString))
        if (c.text.find("ルームコード") != std::string::npos) return true;
    return false;
}

TEST(NetworkMenu, OffersRoomCodesOnlyWithARelay) {
    struct Case {
        int relays;
        std::vector<int> cursorAfterEachDown;
    };
    const Case cases[] = {
        {0, {NETWORK_ITEM_JOIN, NETWORK_ITEM_WATCH, NETWORK_ITEM_DELAY, NETWORK_ITEM_BACK, NETWORK_ITEM_HOST}},
        {1, {NETWORK_ITEM_HOST_ROOM, NETWORK_ITEM_JOIN, NETWORK_ITEM_JOIN_ROOM, NETWORK_ITEM_WATCH, NETWORK_ITEM_DELAY,
             NETWORK_ITEM_BACK, NETWORK_ITEM_HOST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relays);
        OpenMenu(c.relays);
        EXPECT_EQ(RoomEntryDrawn(), c.relays > 0);
        for (int expected : c.cursorAfterEachDown) {
            Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
            EXPECT_EQ(gNetworkMenu.cursor, expected);
        }
    }
    gSettings = DefaultSettings();
}

TEST(NetworkMenu, TheCodeFieldKeepsACodeAndJoinsOnlyAWholeOne) {
    struct Case {
        const char* typed;
        const char* pasted;
        const char* field;
        bool joins;
    };
    const Case cases[] = {
        {"3kv-pO0vfz9", "", "3KVPVF", true},  // upper cased; no look-alikes, no dash; six at most
        {"", " 4wwwww\n", "4WWWWW", true},     // a pasted code with its spaces
        {"3kv", "", "3KV", false},            // too short to join
        {"127.0.0.4", "", "74", false},       // an address typed here is mostly lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenMenu(1);
        Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
        Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
        Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);  // ルームコードで参加する
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        ASSERT_EQ(gNetworkMenu.step, NETWORK_ADDRESS);
        FakeType(c.typed);
        if (*c.pasted) {
            FakeSetClipboard(c.pasted);
            FakeSetKeyDown(KEY_INPUT_LCONTROL, true);
            FakeSetKeyDown(KEY_INPUT_V, true);
        }
        RunFrames(1);
        FakeSetKeyDown(KEY_INPUT_LCONTROL, false);
        FakeSetKeyDown(KEY_INPUT_V, false);
        EXPECT_STREQ(gNetworkMenu.address, c.field);
        Hold(DX_INPUT_KEY, PAD_INPUT_10);
        RunFrames(1);
        Hold(DX_INPUT_KEY, 0);
        EXPECT_EQ(gOnline.request == ONLINE_REQUEST_JOIN, c.joins);
        gOnline.request = ONLINE_REQUEST_NONE;  // nothing goes out to any network
    }
    gSettings = DefaultSettings();
}

}  // namespace
