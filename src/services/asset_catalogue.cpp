/*
 * Defines one global int handle for every image, sound effect and music track, and lists each one
 * in one of two fixed-size tables, paired with its file path and the handle's address. Image rows
 * add five numbers. A single handle gets 0 and then 1, 1 and a pixel size. An array gets its
 * length, then two numbers whose product equals that length, then a pixel size. The image rows are
 * not in declaration order, and the sound table puts all effects before all music.
 */
#include "services/asset_catalogue.h"

// As ints with static storage, these globals read zero until written. Every one of them appears in
// one of the two tables below through its address.
int gImgResultBack;
int gImgLogo;
int gImgTitle1;
int gImgTitle2;
// Arrays go into their table row by name, decaying to a pointer to the first element, while single
// handles are passed with &. Here the row gives length 2 split as 2 and 1.
int gImgTitleIcon[2];
int gImgPressStart;
int gImgTitleMenu;
int gImgControlSelect;
int gImgControlSelectArcade;
// Declared among the control-select images, but its catalogue row is the last image row, after the
// three how-to pictures.
int gImgControlSelectTraining;
int gImgCharSelect;
int gImgCharSelectP2Arcade;
int gImgSelectIcon[4];
int gImgSelectIcon2[4];
// One file provides all 18 portraits, given as 18 and 1 with a size of 180 × 400.
int gImgCharPortrait[18];
int gImgStageSelect;
int gImgBackIcon;
int gImgModeName[3];
int gImgDifficultyIcon[3];
int gImgCharSelectLayer1;
int gImgCharSelectLayer2;
int gImgCharSelectLayer3;
int gImgCharSelectLayer4;
int gImgCharSelectLayer5;
int gImgCharSelectMenu;
int gImgCharSelectP1;
int gImgCharSelectP2;
int gImgTipsFrame;
int gImgDecidedP1;
int gImgDecidedP2;
// Thirty tips come from one file given as 10 and 3. The product 10 × 3 = 30 matches the array
// length.
int gImgTips[30];
int gImgBattleUi1;
int gImgBattleUi2;
// Twelve panel handles, given as 2 and 6, with 2 × 6 = 12.
int gImgPanel[12];
int gImgHitMark;
int gImgReady;
int gImgReadyGauge;
int gImgBattleStart[2];
int gImgBattleEnd;
// Thirty-six name handles, given as 18 and 2.
int gImgCharName[36];
int gImgShadow;
int gImgMagnum;
// Fourteen sets of 60 handles. For each k from 0 to 13, the table passes gImgCharSheet1[k] with a
// file ending in _1 and then gImgCharSheet2[k] with the matching _2 file. Each file is given as 10
// × 6 = 60 at 180 × 144. The same k names the same file stem in both arrays.
int gImgCharSheet1[14][60];
int gImgCharSheet2[14][60];
int gImgBossSprite[11];
// Thirty-six handles, given as 9 and 4, at 140 × 140.
int gImgChargeEffect[36];
int gImgExplosion[14];
int gImgKo[3];
int gImgShotDamage[5];
int gImgHeal[8];
int gImgBarrier[10];
int gImgPoison[5];
int gImgConfusion[5];
int gImgPanelChange[11];
int gImgDamageHalf[8];
int gImgBakuzanSuper2[4];
int gImgSpikes[5];
int gImgBomb[4];
int gImgLongSword[4];
int gImgBlock[10];
int gImgSmash[2];
int gImgKogarashi[3];
int gImgBambooSpear;
int gImgMissile1[2];
int gImgMissile2[2];
int gImgWave[8];
int gImgWideSword[4];
int gImgSpecialChargeShot[4];
// Sixteen handles, given as 4 and 4.
int gImgRitasize[16];
int gImgDreamSword[4];
int gImgShuriken[6];
int gImgBigTree[5];
int gImgMidis[4];
int gImgGuillotine1;
int gImgGuillotine2;
int gImgSpearTip[6];
int gImgSpearEffect;
int gImgPoisonWave[8];
int gImgXSlash[3];
int gImgAura[6];
int gImgAccumulation[8];
int gImgAbsorption[8];
// Twenty handles, given as 10 and 2, at the same 180 × 144 as the character sheets.
int gImgClone[20];
int gImgTardus[4];
int gImgRadius1[7];
int gImgRadius2;
int gImgRondo[7];
int gImgRequiem[8];
// Ten handles each for the HP digits and the combo digits, each given as 10 and 1.
int gImgDigitsHp[10];
int gImgDigitsCombo[10];
int gImgComboLabel;
int gImgHpGauge;
int gImgSpGauge;
int gImgSpIcon[2];
int gImgCtg[3];
int gImgPauseBack;
// Given as 1 and 3, as are the result cursors, result text and arcade result cursors. Most other
// arrays in the table are given the other way round, as their length and 1.
int gImgPauseCursor[3];
int gImgStageNormal1;
int gImgStageNormal2;
// The fire stage has 12 handles, given as 4 and 3. The water stage has 6, given as 3 and 2. All
// are 640 × 480 each.
int gImgStageFire[12];
int gImgStageWater[6];
int gImgStageIron1;
// A single handle with a size of 640 × 960, twice the 480 height of the other full-screen rows.
// The dark stage at 620 is given as 640 × 4128.
int gImgStageIron2;
int gImgStageLight;
int gImgStageDark;
int gImgResultTop;
int gImgResultBottom;
int gImgResult1Normal;
int gImgResult1Arcade;
int gImgResult2;
int gImgResult3;
int gImgArcadeClear;
int gImgResultCursor[3];
int gImgArcadeResultCursor[3];
int gImgResultText[3];
int gImgResultChar[18];
int gImgLastResultText;
// Two handles, given as 1 and 2, at 640 × 90.
int gImgWarning1[2];
int gImgWarning2;
int gImgArcadeUi;
int gImgArcadeVs;
int gImgPressButton;
int gImgStageNumber[6];
int gImgArcadeCharName[15];
int gImgHowTo1;
int gImgHowTo2;
int gImgHowTo3;
// Sound handles begin here. There are 33 effect handles, followed by the 5 music handles from 676,
// and all 38 are listed in kSoundCatalogue.
int gSndDecide;
int gSndCancel;
int gSndSelect;
int gSndShot;
int gSndCharge;
int gSndChargeDone;
int gSndChargeShot;
int gSndExplosion;
int gSndKo;
int gSndNg;
int gSndSlash;
int gSndPanelChange1;
int gSndPanelChange2;
int gSndBlackout;
int gSndBombShot;
int gSndBattleStart;
int gSndBarrier;
int gSndHeal;
int gSndItemSwitch;
int gSndTornado;
int gSndCounter;
int gSndMissile;
int gSndCannonReady;
int gSndCannonFire;
int gSndRush;
int gSndPunch;
int gSndVulcan;
int gSndChargeSpecial1;
int gSndChargeSpecial2;
int gSndChargeSpecial3;
int gSndFlame;
int gSndBeam;
int gSndBossStormed;
// The music handles share kSoundCatalogue with the effects. They fill its last five rows, and
// every entry uses the same path-and-handle form.
int gBgmCharacterSelect;
int gBgmMain;
int gBgmArcade;
int gBgmBossArcade;
int gBgmResult;

// Rows in load order.
const ImageEntry kImageCatalogue[IMAGE_COUNT] = {
    {"画像/リザルト画面/背景.png", &gImgResultBack, 0, 1, 1, 640, 480},
    {"画像/オープニング/ロゴ.png", &gImgLogo, 0, 1, 1, 640, 480},
    {"画像/タイトル画面/タイトル1.png", &gImgTitle1, 0, 1, 1, 640, 480},
    {"画像/タイトル画面/タイトル2.png", &gImgTitle2, 0, 1, 1, 640, 480},
    {"画像/タイトル画面/タイトルアイコン.png", gImgTitleIcon, 2, 2, 1, 20, 26},
    {"画像/タイトル画面/PRESSSTART.png", &gImgPressStart, 0, 1, 1, 640, 480},
    {"画像/タイトル画面/タイトルメニュー.png", &gImgTitleMenu, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/操作セレクト.png", &gImgControlSelect, 0, 1, 1, 640, 480},
    {"画像/アーケード/操作セレクト(アーケード).png", &gImgControlSelectArcade, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト.png", &gImgCharSelect, 0, 1, 1, 640, 480},
    {"画像/アーケード/キャラセレクト_P2(アーケード).png", &gImgCharSelectP2Arcade, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/アイコン(セレクト).png", gImgSelectIcon, 4, 4, 1, 56, 56},
    {"画像/キャラセレクト画面/アイコン(セレクト2).png", gImgSelectIcon2, 4, 4, 1, 80, 10},
    {"画像/キャラセレクト画面/アイコン(キャラ).png", gImgCharPortrait, 18, 18, 1, 180, 400},
    {"画像/キャラセレクト画面/ステージセレクト.png", &gImgStageSelect, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/戻るアイコン.png", &gImgBackIcon, 0, 1, 1, 100, 60},
    {"画像/キャラセレクト画面/モード名.png", gImgModeName, 3, 3, 1, 120, 35},
    {"画像/アーケード/難易度アイコン.png", gImgDifficultyIcon, 3, 3, 1, 78, 60},
    {"画像/キャラセレクト画面/キャラセレクト_キャラ1.png", &gImgCharSelectLayer1, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_キャラ2.png", &gImgCharSelectLayer2, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_キャラ3.png", &gImgCharSelectLayer3, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_キャラ4.png", &gImgCharSelectLayer4, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_キャラ5.png", &gImgCharSelectLayer5, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_メニュー.png", &gImgCharSelectMenu, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_P1.png", &gImgCharSelectP1, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト_P2.png", &gImgCharSelectP2, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト(tips枠).png", &gImgTipsFrame, 0, 1, 1, 236, 70},
    {"画像/キャラセレクト画面/キャラセレクト(決定)_p1.png", &gImgDecidedP1, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト(決定)_p2.png", &gImgDecidedP2, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/キャラセレクト(tips).png", gImgTips, 30, 10, 3, 236, 70},
    {"画像/戦闘画面/UI1.png", &gImgBattleUi1, 0, 1, 1, 640, 480},
    {"画像/戦闘画面/UI2.png", &gImgBattleUi2, 0, 1, 1, 640, 480},
    {"画像/戦闘画面/パネル.png", gImgPanel, 12, 2, 6, 96, 72},
    {"画像/戦闘画面/判定.png", &gImgHitMark, 0, 1, 1, 96, 72},
    {"画像/戦闘画面/戦闘準備.png", &gImgReady, 0, 1, 1, 400, 140},
    {"画像/戦闘画面/戦闘準備(3秒ゲージ).png", &gImgReadyGauge, 0, 1, 1, 370, 15},
    {"画像/戦闘画面/戦闘開始.png", gImgBattleStart, 2, 2, 1, 180, 148},
    {"画像/戦闘画面/戦闘終了.png", &gImgBattleEnd, 0, 1, 1, 440, 130},
    {"画像/戦闘画面/キャラネーム.png", gImgCharName, 36, 18, 2, 70, 58},
    {"画像/戦闘画面/影.png", &gImgShadow, 0, 1, 1, 96, 72},
    {"画像/その他/マグナム.png", &gImgMagnum, 0, 1, 1, 96, 72},
    {"画像/キャラ/爆斬1_1.png", gImgCharSheet1[0], 60, 10, 6, 180, 144},
    {"画像/キャラ/爆斬1_2.png", gImgCharSheet2[0], 60, 10, 6, 180, 144},
    {"画像/キャラ/殴反1_1.png", gImgCharSheet1[1], 60, 10, 6, 180, 144},
    {"画像/キャラ/殴反1_2.png", gImgCharSheet2[1], 60, 10, 6, 180, 144},
    {"画像/キャラ/竹風1_1.png", gImgCharSheet1[2], 60, 10, 6, 180, 144},
    {"画像/キャラ/竹風1_2.png", gImgCharSheet2[2], 60, 10, 6, 180, 144},
    {"画像/キャラ/狙溜1_1.png", gImgCharSheet1[3], 60, 10, 6, 180, 144},
    {"画像/キャラ/狙溜1_2.png", gImgCharSheet2[3], 60, 10, 6, 180, 144},
    {"画像/キャラ/双隕1_1.png", gImgCharSheet1[4], 60, 10, 6, 180, 144},
    {"画像/キャラ/双隕1_2.png", gImgCharSheet2[4], 60, 10, 6, 180, 144},
    {"画像/キャラ/大砲1_1.png", gImgCharSheet1[5], 60, 10, 6, 180, 144},
    {"画像/キャラ/大砲1_2.png", gImgCharSheet2[5], 60, 10, 6, 180, 144},
    {"画像/キャラ/波転1_1.png", gImgCharSheet1[6], 60, 10, 6, 180, 144},
    {"画像/キャラ/波転1_2.png", gImgCharSheet2[6], 60, 10, 6, 180, 144},
    {"画像/キャラ/大鎌1_1.png", gImgCharSheet1[7], 60, 10, 6, 180, 144},
    {"画像/キャラ/大鎌1_2.png", gImgCharSheet2[7], 60, 10, 6, 180, 144},
    {"画像/キャラ/斧槍1_1.png", gImgCharSheet1[8], 60, 10, 6, 180, 144},
    {"画像/キャラ/斧槍1_2.png", gImgCharSheet2[8], 60, 10, 6, 180, 144},
    {"画像/キャラ/忍者1_1.png", gImgCharSheet1[9], 60, 10, 6, 180, 144},
    {"画像/キャラ/忍者1_2.png", gImgCharSheet2[9], 60, 10, 6, 180, 144},
    {"画像/キャラ/双刃1_1.png", gImgCharSheet1[10], 60, 10, 6, 180, 144},
    {"画像/キャラ/双刃1_2.png", gImgCharSheet2[10], 60, 10, 6, 180, 144},
    {"画像/キャラ/放受1_1.png", gImgCharSheet1[11], 60, 10, 6, 180, 144},
    {"画像/キャラ/放受1_2.png", gImgCharSheet2[11], 60, 10, 6, 180, 144},
    {"画像/キャラ/使魔1_1.png", gImgCharSheet1[12], 60, 10, 6, 180, 144},
    {"画像/キャラ/使魔1_2.png", gImgCharSheet2[12], 60, 10, 6, 180, 144},
    {"画像/キャラ/圧縮1_1.png", gImgCharSheet1[13], 60, 10, 6, 180, 144},
    {"画像/キャラ/圧縮1_2.png", gImgCharSheet2[13], 60, 10, 6, 180, 144},
    {"画像/アーケード/終焉.png", gImgBossSprite, 11, 11, 1, 520, 400},
    {"画像/エフェクト/チャージエフェクト.png", gImgChargeEffect, 36, 9, 4, 140, 140},
    {"画像/エフェクト/爆発.png", gImgExplosion, 14, 7, 2, 88, 88},
    {"画像/エフェクト/KO.png", gImgKo, 3, 3, 1, 40, 40},
    {"画像/エフェクト/ショットダメージ.png", gImgShotDamage, 5, 5, 1, 50, 50},
    {"画像/エフェクト/HP回復.png", gImgHeal, 8, 8, 1, 96, 120},
    {"画像/エフェクト/バリア.png", gImgBarrier, 10, 10, 1, 150, 150},
    {"画像/エフェクト/毒.png", gImgPoison, 5, 5, 1, 100, 90},
    {"画像/エフェクト/混乱.png", gImgConfusion, 5, 5, 1, 100, 90},
    {"画像/エフェクト/パネル変更.png", gImgPanelChange, 11, 11, 1, 120, 75},
    {"画像/エフェクト/ダメージ半減.png", gImgDamageHalf, 8, 8, 1, 96, 120},
    {"画像/その他/爆斬必殺2.png", gImgBakuzanSuper2, 4, 4, 1, 48, 80},
    {"画像/その他/剣山.png", gImgSpikes, 5, 5, 1, 96, 124},
    {"画像/その他/爆弾.png", gImgBomb, 4, 4, 1, 40, 40},
    {"画像/その他/ロングソード.png", gImgLongSword, 4, 4, 1, 240, 60},
    {"画像/その他/ブロック.png", gImgBlock, 10, 10, 1, 80, 104},
    {"画像/その他/スマッシュ.png", gImgSmash, 2, 2, 1, 128, 60},
    {"画像/その他/コガラシ.png", gImgKogarashi, 3, 3, 1, 72, 120},
    {"画像/その他/竹槍.png", &gImgBambooSpear, 0, 1, 1, 192, 48},
    {"画像/その他/ミサイル1.png", gImgMissile1, 2, 1, 2, 92, 16},
    {"画像/その他/ミサイル2.png", gImgMissile2, 2, 2, 1, 74, 74},
    {"画像/その他/ウェーブ.png", gImgWave, 8, 8, 1, 80, 88},
    {"画像/その他/ワイドソード.png", gImgWideSword, 4, 4, 1, 95, 172},
    {"画像/その他/チャージショット(特殊).png", gImgSpecialChargeShot, 4, 4, 1, 50, 50},
    {"画像/その他/リタサイズ.png", gImgRitasize, 16, 4, 4, 176, 64},
    {"画像/その他/ドリームソード.png", gImgDreamSword, 4, 4, 1, 192, 180},
    {"画像/その他/手裏剣.png", gImgShuriken, 6, 6, 1, 96, 33},
    {"画像/その他/大木.png", gImgBigTree, 5, 5, 1, 64, 150},
    {"画像/その他/ミディス.png", gImgMidis, 4, 4, 1, 192, 180},
    {"画像/その他/ギロチン1.png", &gImgGuillotine1, 0, 1, 1, 116, 180},
    {"画像/その他/ギロチン2.png", &gImgGuillotine2, 0, 1, 1, 76, 48},
    {"画像/その他/槍先.png", gImgSpearTip, 6, 3, 2, 180, 144},
    {"画像/その他/槍エフェクト.png", &gImgSpearEffect, 0, 1, 1, 180, 144},
    {"画像/その他/ポイズンウェーブ.png", gImgPoisonWave, 8, 8, 1, 192, 92},
    {"画像/その他/X字.png", gImgXSlash, 3, 3, 1, 200, 206},
    {"画像/その他/オーラ.png", gImgAura, 6, 6, 1, 180, 144},
    {"画像/その他/アキュレイミーション.png", gImgAccumulation, 8, 8, 1, 128, 132},
    {"画像/その他/アブソーブイミーション.png", gImgAbsorption, 8, 8, 1, 192, 92},
    {"画像/その他/分身.png", gImgClone, 20, 10, 2, 180, 144},
    {"画像/その他/タルドゥス.png", gImgTardus, 4, 4, 1, 75, 75},
    {"画像/その他/ラディウス1.png", gImgRadius1, 7, 7, 1, 193, 130},
    {"画像/その他/ラディウス2.png", &gImgRadius2, 0, 1, 1, 96, 120},
    {"画像/その他/ロンド.png", gImgRondo, 7, 7, 1, 96, 62},
    {"画像/その他/レクイエム.png", gImgRequiem, 8, 8, 1, 100, 88},
    {"画像/戦闘画面/数字(体力).png", gImgDigitsHp, 10, 10, 1, 20, 27},
    {"画像/戦闘画面/数字(コンボ).png", gImgDigitsCombo, 10, 10, 1, 30, 40},
    {"画像/戦闘画面/文字(コンボ).png", &gImgComboLabel, 0, 1, 1, 100, 30},
    {"画像/戦闘画面/HPゲージ.png", &gImgHpGauge, 0, 1, 1, 200, 20},
    {"画像/戦闘画面/SPゲージ.png", &gImgSpGauge, 0, 1, 1, 100, 15},
    {"画像/戦闘画面/SPアイコン.png", gImgSpIcon, 2, 2, 1, 60, 60},
    {"画像/戦闘画面/ctg.png", gImgCtg, 3, 3, 1, 50, 7},
    {"画像/戦闘画面/ポーズ画面(背景).png", &gImgPauseBack, 0, 1, 1, 280, 240},
    {"画像/戦闘画面/ポーズ画面(カーソル).png", gImgPauseCursor, 3, 1, 3, 236, 58},
    {"画像/ステージ/普1.png", &gImgStageNormal1, 0, 1, 1, 640, 480},
    {"画像/ステージ/普2.png", &gImgStageNormal2, 0, 1, 1, 320, 480},
    {"画像/ステージ/炎.png", gImgStageFire, 12, 4, 3, 640, 480},
    {"画像/ステージ/水.png", gImgStageWater, 6, 3, 2, 640, 480},
    {"画像/ステージ/鉄1.png", &gImgStageIron1, 0, 1, 1, 640, 480},
    {"画像/ステージ/鉄2.png", &gImgStageIron2, 0, 1, 1, 640, 960},
    {"画像/ステージ/光.png", &gImgStageLight, 0, 1, 1, 640, 480},
    {"画像/ステージ/闇.png", &gImgStageDark, 0, 1, 1, 640, 4128},
    {"画像/リザルト画面/リザルト_上.png", &gImgResultTop, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_下.png", &gImgResultBottom, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_1(通常).png", &gImgResult1Normal, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_1(アーケード).png", &gImgResult1Arcade, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_2.png", &gImgResult2, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_3.png", &gImgResult3, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト_アーケードクリア.png", &gImgArcadeClear, 0, 1, 1, 640, 480},
    {"画像/リザルト画面/リザルト(カーソル).png", gImgResultCursor, 3, 1, 3, 236, 58},
    {"画像/リザルト画面/アーケードリザルト(カーソル).png", gImgArcadeResultCursor, 3, 1, 3, 236, 58},
    {"画像/リザルト画面/リザルト(文字).png", gImgResultText, 3, 1, 3, 272, 40},
    {"画像/リザルト画面/リザルト(キャラ).png", gImgResultChar, 18, 9, 2, 260, 260},
    {"画像/リザルト画面/ラストリザルト(文字).png", &gImgLastResultText, 0, 1, 1, 240, 36},
    {"画像/アーケード/warning1.png", gImgWarning1, 2, 1, 2, 640, 90},
    {"画像/アーケード/warning2.png", &gImgWarning2, 0, 1, 1, 640, 40},
    {"画像/アーケード/アーケード_UI.png", &gImgArcadeUi, 0, 1, 1, 640, 480},
    {"画像/アーケード/アーケード_VS.png", &gImgArcadeVs, 0, 1, 1, 180, 140},
    {"画像/アーケード/ボタン催促.png", &gImgPressButton, 0, 1, 1, 550, 40},
    {"画像/アーケード/ステージ数.png", gImgStageNumber, 6, 6, 1, 200, 41},
    {"画像/アーケード/アーケードキャラネーム.png", gImgArcadeCharName, 15, 15, 1, 25, 52},
    {"画像/説明画面/説明1.png", &gImgHowTo1, 0, 1, 1, 640, 480},
    {"画像/説明画面/説明2.png", &gImgHowTo2, 0, 1, 1, 640, 480},
    {"画像/説明画面/説明3.png", &gImgHowTo3, 0, 1, 1, 640, 480},
    {"画像/キャラセレクト画面/操作セレクト(トレーニング).png", &gImgControlSelectTraining, 0, 1, 1, 640, 480},
};

// Each row pairs a path with a handle address and has no other fields. SOUND_COUNT must be at
// least the 38 rows given here, because an initialiser longer than its array does not compile.
// IMAGE_COUNT has the same rule for the image table.
const SoundEntry kSoundCatalogue[SOUND_COUNT] = {
    {"音楽/SE/決定.wav", &gSndDecide},
    {"音楽/SE/キャンセル.wav", &gSndCancel},
    {"音楽/SE/セレクト.wav", &gSndSelect},
    {"音楽/SE/ショット.wav", &gSndShot},
    {"音楽/SE/チャージ.wav", &gSndCharge},
    {"音楽/SE/チャージ完了.wav", &gSndChargeDone},
    {"音楽/SE/チャージショット.wav", &gSndChargeShot},
    {"音楽/SE/爆発.wav", &gSndExplosion},
    {"音楽/SE/KO.wav", &gSndKo},
    {"音楽/SE/NG.wav", &gSndNg},
    {"音楽/SE/斬撃.wav", &gSndSlash},
    {"音楽/SE/パネルチェンジ1.wav", &gSndPanelChange1},
    {"音楽/SE/パネルチェンジ2.wav", &gSndPanelChange2},
    {"音楽/SE/暗転.wav", &gSndBlackout},
    {"音楽/SE/ボムショット.wav", &gSndBombShot},
    {"音楽/SE/戦闘開始.wav", &gSndBattleStart},
    {"音楽/SE/バリア発動.wav", &gSndBarrier},
    {"音楽/SE/回復.wav", &gSndHeal},
    {"音楽/SE/アイテム切替.wav", &gSndItemSwitch},
    {"音楽/SE/竜巻.wav", &gSndTornado},
    {"音楽/SE/カウンター.wav", &gSndCounter},
    {"音楽/SE/ミサイル発射.wav", &gSndMissile},
    {"音楽/SE/キャノン構え.wav", &gSndCannonReady},
    {"音楽/SE/キャノン発射.wav", &gSndCannonFire},
    {"音楽/SE/突進.wav", &gSndRush},
    {"音楽/SE/パンチ.wav", &gSndPunch},
    {"音楽/SE/バルカン.wav", &gSndVulcan},
    {"音楽/SE/チャージ(特殊1).wav", &gSndChargeSpecial1},
    {"音楽/SE/チャージ(特殊2).wav", &gSndChargeSpecial2},
    {"音楽/SE/チャージ(特殊3).wav", &gSndChargeSpecial3},
    {"音楽/SE/火炎.wav", &gSndFlame},
    {"音楽/SE/Beam.wav", &gSndBeam},
    {"音楽/SE/BossStormed.wav", &gSndBossStormed},
    {"音楽/BGM/CharacterSelect.wav", &gBgmCharacterSelect},
    {"音楽/BGM/Main.wav", &gBgmMain},
    {"音楽/BGM/Arcade.wav", &gBgmArcade},
    {"音楽/BGM/BossArcade.wav", &gBgmBossArcade},
    {"音楽/BGM/Result.wav", &gBgmResult},
};
