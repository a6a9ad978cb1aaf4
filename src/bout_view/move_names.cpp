/*
 * Looks up a move's display name in a table indexed by move kind and slot.
 */
#include "bout_view/move_names.h"

#include "bout/battle_state.h"

namespace {

// By kind 1..13: special 1, special 2, the level-1 super, the level-2 super.
const char* const MOVE_NAMES[MOVE_KIND_COUNT][4] = {
    {"ボムスロー", "二段斬り", "ロングソード", "グロウグランディング"},              // 爆斬
    {"スマッシュ", "カウンターガード", "オンブロック", "エリアスチール"},            // 殴反
    {"つむじ風", "大樹", "竹槍", "超竹槍"},                                          // 竹風
    {"マグナム", "連射", "パリフレクション", "ドリームオーラ"},                      // 狙溜
    {"ツインミサイル", "ミサイル", "ボーリーメテオ", "レイニーメテオ"},              // 双隕
    {"キャノンボール", "ダークボム", "アッドキャノン", "アディショナルキャノン"},    // 大砲
    {"ウェーブ", "転移斬り", "ニレンストライク", "デブリクロスカット"},              // 波転
    {"大鎌斬り", "飛び鎌", "斬首", "キリングサービス"},                              // 大鎌
    {"遠斬り", "槍突き", "アサルトバスター", "ポイズンウェーブ"},                    // 斧槍
    {"影討ち", "背討ち", "剣山", "移瞬"},                                            // 忍者
    {"一閃", "双閃", "サミダレ", "パワーインクリメント"},                            // 双刃
    {"吸収", "溜め撃ち", "ノンエスケープサイクロン", "ダークストレート"},            // 放受
    {"使魔突き", "使魔爆破", "ホーリーパネル", "ライフモーイング"},                  // 使魔
};

}  // namespace

// This name lies outside the kind table, so MoveName never returns it.
const char* const BOSS_SUPER_NAME = "灼熱の鎮魂歌";

const char* MoveName(int kind, int slot) {
    // Kinds count from 1, but the table's rows count from 0, so the row is kind - 1, while the
    // slot is the column as it stands. For example, kind 1 with SLOT_SUPER2 reads row 0, column 3.
    // Callers must handle nullptr.
    if (kind < 1 || kind > MOVE_KIND_COUNT || slot < SLOT_SPECIAL1 || slot > SLOT_SUPER2) return nullptr;
    return MOVE_NAMES[kind - 1][slot];
}
