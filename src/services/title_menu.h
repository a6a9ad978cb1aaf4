// The title menu's entries and where they stand: one table that the title
// screen reads for its cursor and choices and the asset generator for the
// menu's picture. A new entry is one more row of TITLE_ITEMS.
#pragma once

// What an entry leads to.
enum TitleChoice {
    TITLE_ARCADE,
    TITLE_VERSUS,
    TITLE_HOW_TO,
    TITLE_NETWORK,   // online play's menu
    TITLE_TRAINING,
};

struct TitleItem {
    const char* label;
    TitleChoice choice;
};

inline constexpr TitleItem TITLE_ITEMS[] = {
    {"アーケード", TITLE_ARCADE},
    {"対戦", TITLE_VERSUS},
    {"遊び方", TITLE_HOW_TO},
    {"ネット対戦", TITLE_NETWORK},
    {"トレーニング", TITLE_TRAINING},
};
inline constexpr int TITLE_ITEM_COUNT = static_cast<int>(sizeof TITLE_ITEMS / sizeof TITLE_ITEMS[0]);

// The entries are centred on x 320, one every TITLE_ITEM_STEP pixels, the
// list centred on y TITLE_MENU_MIDDLE_Y whatever its length. The two cursor
// marks (20 x 26) stand at x 200 and 420 beside the entry.
inline constexpr int TITLE_ITEM_STEP = 34;
inline constexpr int TITLE_MENU_MIDDLE_Y = 368;
inline constexpr int TITLE_CURSOR_HEIGHT = 26;

// The entry that leads to a choice (the first entry when none does).
constexpr int TitleItemOf(TitleChoice choice) {
    for (int i = 0; i < TITLE_ITEM_COUNT; ++i)
        if (TITLE_ITEMS[i].choice == choice) return i;
    return 0;
}

// The centre y of entry `index`.
constexpr int TitleItemY(int index) {
    return TITLE_MENU_MIDDLE_Y - (TITLE_ITEM_COUNT - 1) * TITLE_ITEM_STEP / 2 + TITLE_ITEM_STEP * index;
}
// The top y of the cursor marks on entry `index`.
constexpr int TitleCursorY(int index) { return TitleItemY(index) - TITLE_CURSOR_HEIGHT / 2; }
