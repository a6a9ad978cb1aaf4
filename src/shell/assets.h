// Every picture and sound of the game: the handles every screen draws or
// plays by name, the catalogue they are loaded from, and the loading scene.
#pragma once

// Pictures (arrays hold one handle per cell) and sounds, in load order.
extern int gImgResultBack;
extern int gImgLogo;
extern int gImgTitle1;
extern int gImgTitle2;
extern int gImgTitleIcon[2];
extern int gImgPressStart;
extern int gImgTitleMenu;
extern int gImgControlSelect;
extern int gImgControlSelectArcade;
extern int gImgCharSelect;
extern int gImgCharSelectP2Arcade;
extern int gImgSelectIcon[4];
extern int gImgSelectIcon2[4];
extern int gImgCharPortrait[18];
extern int gImgStageSelect;
extern int gImgBackIcon;
extern int gImgModeName[2];
extern int gImgDifficultyIcon[3];
extern int gImgCharSelectLayer1;
extern int gImgCharSelectLayer2;
extern int gImgCharSelectLayer3;
extern int gImgCharSelectLayer4;
extern int gImgCharSelectLayer5;
extern int gImgCharSelectMenu;
extern int gImgCharSelectP1;
extern int gImgCharSelectP2;
extern int gImgTipsFrame;
extern int gImgDecidedP1;
extern int gImgDecidedP2;
extern int gImgTips[30];
extern int gImgBattleUi1;
extern int gImgBattleUi2;
extern int gImgPanel[12];
extern int gImgHitMark;
extern int gImgReady;
extern int gImgReadyGauge;
extern int gImgBattleStart[2];
extern int gImgBattleEnd;
extern int gImgCharName[36];
extern int gImgShadow;
extern int gImgMagnum;
extern int gImgCharSheet1[14][60];
extern int gImgCharSheet2[14][60];
extern int gImgBossSprite[11];
extern int gImgChargeEffect[36];
extern int gImgExplosion[14];
extern int gImgKo[3];
extern int gImgShotDamage[5];
extern int gImgHeal[8];
extern int gImgBarrier[10];
extern int gImgPoison[5];
extern int gImgConfusion[5];
extern int gImgPanelChange[11];
extern int gImgDamageHalf[8];
extern int gImgBakuzanSuper2[4];
extern int gImgSpikes[5];
extern int gImgBomb[4];
extern int gImgLongSword[4];
extern int gImgBlock[10];
extern int gImgSmash[2];
extern int gImgKogarashi[3];
extern int gImgBambooSpear;
extern int gImgMissile1[2];
extern int gImgMissile2[2];
extern int gImgWave[8];
extern int gImgWideSword[4];
extern int gImgSpecialChargeShot[4];
extern int gImgRitasize[16];
extern int gImgDreamSword[4];
extern int gImgShuriken[6];
extern int gImgBigTree[5];
extern int gImgMidis[4];
extern int gImgGuillotine1;
extern int gImgGuillotine2;
extern int gImgSpearTip[6];
extern int gImgSpearEffect;
extern int gImgPoisonWave[8];
extern int gImgXSlash[3];
extern int gImgAura[6];
extern int gImgAccumulation[8];
extern int gImgAbsorption[8];
extern int gImgClone[20];
extern int gImgTardus[4];
extern int gImgRadius1[7];
extern int gImgRadius2;
extern int gImgRondo[7];
extern int gImgRequiem[8];
extern int gImgDigitsHp[10];
extern int gImgDigitsCombo[10];
extern int gImgComboLabel;
extern int gImgHpGauge;
extern int gImgSpGauge;
extern int gImgSpIcon[2];
extern int gImgCtg[3];
extern int gImgPauseBack;
extern int gImgPauseCursor[3];
extern int gImgStageNormal1;
extern int gImgStageNormal2;
extern int gImgStageFire[12];
extern int gImgStageWater[6];
extern int gImgStageIron1;
extern int gImgStageIron2;
extern int gImgStageLight;
extern int gImgStageDark;
extern int gImgResultTop;
extern int gImgResultBottom;
extern int gImgResult1Normal;
extern int gImgResult1Arcade;
extern int gImgResult2;
extern int gImgResult3;
extern int gImgArcadeClear;
extern int gImgResultCursor[3];
extern int gImgArcadeResultCursor[3];
extern int gImgResultText[3];
extern int gImgResultChar[18];
extern int gImgLastResultText;
extern int gImgWarning1[2];
extern int gImgWarning2;
extern int gImgArcadeUi;
extern int gImgArcadeVs;
extern int gImgPressButton;
extern int gImgStageNumber[6];
extern int gImgArcadeCharName[15];
extern int gImgHowTo1;
extern int gImgHowTo2;
extern int gImgHowTo3;
extern int gSndDecide;
extern int gSndCancel;
extern int gSndSelect;
extern int gSndShot;
extern int gSndCharge;
extern int gSndChargeDone;
extern int gSndChargeShot;
extern int gSndExplosion;
extern int gSndKo;
extern int gSndNg;
extern int gSndSlash;
extern int gSndPanelChange1;
extern int gSndPanelChange2;
extern int gSndBlackout;
extern int gSndBombShot;
extern int gSndBattleStart;
extern int gSndBarrier;
extern int gSndHeal;
extern int gSndItemSwitch;
extern int gSndTornado;
extern int gSndCounter;
extern int gSndMissile;
extern int gSndCannonReady;
extern int gSndCannonFire;
extern int gSndRush;
extern int gSndPunch;
extern int gSndVulcan;
extern int gSndChargeSpecial1;
extern int gSndChargeSpecial2;
extern int gSndChargeSpecial3;
extern int gSndFlame;
extern int gSndBeam;
extern int gSndBossStormed;
extern int gBgmCharacterSelect;
extern int gBgmMain;
extern int gBgmArcade;
extern int gBgmBossArcade;
extern int gBgmResult;

// One catalogue picture: loaded whole (cells 0) or cut into cells.
struct ImageEntry {
    const char* path;
    int* handles;  // one handle, or the first of `cells`
    int cells, columns, rows, cellWidth, cellHeight;
};
struct SoundEntry {
    const char* path;
    int* handle;
};
constexpr int IMAGE_COUNT = 152;
constexpr int SOUND_COUNT = 38;
extern const ImageEntry kImageCatalogue[IMAGE_COUNT];
extern const SoundEntry kSoundCatalogue[SOUND_COUNT];

// The loading scene's state; default-constructed it is the program start.
struct LoadingScreen {
    int frame = 0;  // frames of the loading scene
};
extern LoadingScreen gLoading;

inline constexpr int& gLoadFrame = gLoading.frame;

// The loading scene: message in frame 1, every load in frame 1, the opening in frame 2.
void RunLoadingScene();
// Load the catalogue in order; 0, or -1 at the first failure, which stops the
// rest of that kind (the later handles stay 0).
int LoadImages();
int LoadSounds();
