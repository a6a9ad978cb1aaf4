// Everything a bout works on: the two fighters, the panel grid with its side
// and type tables, the pools of field objects, the battle-wide variables and
// the action timing table. All of it is one value, gBout, that can be copied,
// compared and hashed; the names the game uses (gP1, gPanelGrid, ...) are
// references into it. Battle set-up rebuilds it before every bout.
#pragma once

#include <cstdint>

#include "bout/action_timing.h"
#include "bout/bout_random.h"

// Character ids.
enum CharacterId {
    CHAR_BAKUZAN = 0,   // 爆斬
    CHAR_OUHAN = 1,     // 殴反
    CHAR_CHIKUFUU = 2,  // 竹風
    CHAR_SODAME = 3,    // 狙溜
    CHAR_SOUIN = 4,     // 双隕
    CHAR_TAIHOU = 5,    // 大砲
    CHAR_HATEN = 6,     // 波転
    CHAR_OOKAMA = 7,    // 大鎌
    CHAR_FUSOU = 8,     // 斧槍
    CHAR_NINJA = 9,     // 忍者
    CHAR_SOUHA = 10,    // 双刃
    CHAR_HOUJU = 11,    // 放受
    CHAR_SHIMA = 12,    // 使魔
    CHAR_ASSHUKU = 13,  // 圧縮: copies a random other fighter's moves
    CHAR_BOSS = 14,     // 終焉, the arcade boss; never selectable
};
constexpr int PLAYABLE_CHARACTERS = 14;
constexpr int BOSS_MAX_HP = 3000;

// Move kinds: whose special attacks and super moves a fighter performs (the
// fields special1Kind, special2Kind, super1Kind, super2Kind). A fighter's
// own kind is its character id + 1; 圧縮 draws one of the thirteen for every
// use. 0 is no move. (The charge shot's kind, chargeKind, is a CharacterId:
// the character whose charge shot it is.)
enum MoveKind {
    MOVE_NONE = 0,
    MOVE_BAKUZAN = 1,
    MOVE_OUHAN = 2,
    MOVE_CHIKUFUU = 3,
    MOVE_SODAME = 4,
    MOVE_SOUIN = 5,
    MOVE_TAIHOU = 6,
    MOVE_HATEN = 7,
    MOVE_OOKAMA = 8,
    MOVE_FUSOU = 9,
    MOVE_NINJA = 10,
    MOVE_SOUHA = 11,
    MOVE_HOUJU = 12,
    MOVE_SHIMA = 13,
};
constexpr int MOVE_KIND_COUNT = 13;
// The kind of a character's own moves, and the character of a kind.
constexpr int MoveKindOf(int charId) { return charId + 1; }
constexpr int CharacterOfKind(int kind) { return kind - 1; }

// Panel types: panelImage = 2 * type + owner colour.
enum PanelType {
    PANEL_NORMAL = 0,
    PANEL_FIRE = 1,
    PANEL_WATER = 2,
    PANEL_IRON = 3,
    PANEL_LIGHT = 4,
    PANEL_DARK = 5,
};

// Stage kinds 0..5 give every panel that type; these two are special.
constexpr int STAGE_RANDOM_PANELS = 6;  // "変": every panel its own random type
constexpr int STAGE_RANDOM = 7;         // "ランダム": resolved to 0..5 before set-up

// Control types.
enum ControlType {
    CONTROL_KEYBOARD = 0,
    CONTROL_PAD = 1,
    CONTROL_CPU = 2,
    CONTROL_CONFUSED = 3,  // only while the confusion status lasts
};

// gBattlePhase.
enum BattlePhase {
    PHASE_READY = 0,  // countdown
    PHASE_FIGHT = 1,
    PHASE_END = 2,    // someone is knocked out
};

// gSuperPhase.
enum SuperPhase {
    SUPER_NONE = 0,
    SUPER_CUTIN = 1,  // the move's name is shown, 60 frames
    SUPER_EXEC = 2,   // the move runs, 90 frames
};

// Field geometry: 5 x 8 cells, a border ring around the playable 3 x 6.
constexpr int GRID_ROWS = 5;
constexpr int GRID_COLS = 8;

// A side's buttons: the pad bits it reads, the held flag and held-frame counter
// of each button, and the virtual presses of the computer control. The input
// reading keeps them in every scene, so they run on across a bout's start.
struct FighterInput {
    int padType = 0;  // input source passed to GetJoypadInputState for this side: keyboard, pad 1, pad 2, or none for a CPU
    int padPrev = 0;  // pad bits of the previous frame
    int padNow = 0;  // pad bits of this frame
    int padPressed = 0;  // bits newly pressed this frame
    int heldUp = 0;  // 1 while up is held
    int heldDown = 0;  // 1 while down is held
    int heldLeft = 0;  // 1 while left is held
    int heldRight = 0;  // 1 while right is held
    int heldA = 0;  // 1 while A (shot) is held
    int heldB = 0;  // 1 while B (special 1) is held
    int heldC = 0;  // 1 while C (special 2) is held
    int heldD = 0;  // 1 while D (super) is held
    int heldL = 0;  // 1 while L is held
    int heldR = 0;  // 1 while R is held
    int heldStart = 0;  // 1 while START is held
    int heldSelect = 0;  // 1 while SELECT is held
    int framesUp = 0;  // frames up has been held (1 on the press frame, 0 when released)
    int framesDown = 0;  // frames down held
    int framesLeft = 0;  // frames left held
    int framesRight = 0;  // frames right held
    int framesA = 0;  // frames A held
    int framesB = 0;  // frames B held
    int framesC = 0;  // frames C held
    int framesD = 0;  // frames D held
    int framesL = 0;  // frames L held
    int framesR = 0;  // frames R held
    int framesStart = 0;  // frames START held; set to 2 by the pause toggle so one press toggles once
    int framesSelect = 0;  // frames SELECT held
    int cpuUp = 0;  // virtual press of up by CPU or confusion control
    int cpuUpHold = 0;  // frames the virtual up press is kept
    int cpuDown = 0;  // virtual press of down
    int cpuDownHold = 0;  // frames kept
    int cpuLeft = 0;  // virtual press of left
    int cpuLeftHold = 0;  // frames kept
    int cpuRight = 0;  // virtual press of right
    int cpuRightHold = 0;  // frames kept
    int cpuA = 0;  // virtual press of A
    int cpuAHold = 0;  // frames kept
    int cpuB = 0;  // virtual press of B
    int cpuBHold = 0;  // frames kept
    int cpuC = 0;  // virtual press of C
    int cpuCHold = 0;  // frames kept
    int cpuD = 0;  // virtual press of D
    int cpuDHold = 0;  // frames kept
    int cpuL = 0;  // virtual press of L
    int cpuR = 0;  // virtual press of R
    int cpuSelect = 0;  // virtual press of SELECT
    int cpuSelectHold = 0;  // frames kept
    int walkDir = 0;  // direction the computer control walks next: 0 up, 1 down, 2 left, 3 right (also used by the confused walker)
    int cpuIntent = 0;  // what the computer opponent wants to do next: 0 charge and shoot, 1 special 1, 2 special 2, 3 level-1 super, 4 level-2 super
};

// What the selection screens chose for a side and their own state of it; a
// bout reads these but never resets them.
struct FighterSelection {
    int charId = 0;  // character id 0..13; 14 = arcade boss
    int selectedControlType = 0;  // control type chosen on the selection screen (0/1/2); selects the button mapping; copied to controlType at set-up
    int decided = 0;  // selection screen: 1 once this side has confirmed its character; cleared when the screen is entered
    int cursorX = 0;  // selection screen: x of this side's pointer (the control-type mark in the control-type steps, a free pointer in the character step)
    int cursorY = 0;  // selection screen: y of this side's pointer
    int flashAlpha = 0;  // selection screen: opacity of this side's confirmation picture (falls 20 per update after deciding)
    int flashRecharge = 0;  // selection screen: 1 = flashAlpha climbs back to 255 (undecided), 0 = it falls (just decided)
    int onBack = 0;  // selection screen: 1 while the pointer is on the back icon (0<=x<=100, 0<=y<=60)
    int portrait = 0;  // selection screen: cell of gImgCharPortrait shown for the hovered slot (character id, 17 = random slot)
    int onCharacter = 0;  // selection screen: 1 while the pointer is on a character slot
};

// One combatant. Exactly two exist, gP1 (side 1, left half) and gP2 (side 2,
// right half). Positions are screen pixels, times are frames. Besides the
// input and the selection, every field belongs to the bout: set-up starts it
// from its default value (it keeps only isBoss, bossForm and chargeKind).
struct Fighter : FighterInput, FighterSelection {
    // The two doubles come first, where nothing before them can misalign them.
    double bombAngle = 0;  // rotation angle of the bomb sprite (radians)
    double bomb2Angle = 0;  // rotation angle of the second bomb sprite (radians)
    int posX = 0;  // screen x of the sprite anchor (pixels); P1 starts 110, P2 350; +-96 per column moved
    int posY = 0;  // screen y of the sprite anchor (pixels); starts 150; +-60 per row moved
    int animFrame = 0;  // frames elapsed in the current action (0 at action start)
    int action = 0;  // current action: 0 idle, 1 flinch, 2 knocked out (a move of its own for the boss), 3 moving or vanished, 4 shot, 5 charge shot, 6 special 1, 7 special 2, 8 tier-1 super, 9 tier-2 super or reappearing
    int shotActive = 0;  // 1 while the fighter's normal shot is in flight
    int shotTravel = 0;  // columns the normal shot has travelled from the fighter's column
    int shotRow = 0;  // row the normal shot travels in
    int shotMoving = 0;  // 1 while the shot advances one panel per frame (set when fired, cleared when the shot ends)
    int chargeShotActive = 0;  // 1 while the charge shot is in flight
    int chargeShotTravel = 0;  // columns the charge shot has travelled
    int chargeShotRow = 0;  // row of the charge shot
    int chargeShotMoving = 0;  // 1 while the charge shot advances one panel per frame
    int shotMarkCol = 0;  // column of the panel the shot's last sweep marked; the next sweep takes the mark off there
    int chargeShotMarkCol = 0;  // the same for the charge shot
    int superGauge = 0;  // super gauge 0..100: the attacker gains on hits, the defender half as much; 50..99 allows the tier-1 super, 100 the tier-2 super
    int superGaugeMax = 0;  // scale of the super gauge bar (100)
    int superTier = 0;  // which super is running: 1 (gauge 50..99) or 2 (gauge 100)
    int controlType = 0;  // control type in battle: 0 keyboard, 1 PS2 pad, 2 CPU, 3 confused (random inputs)
    int hp = 0;  // current hit points; all damage, healing and the knock-out test (hp <= 0) work on it
    int maxHp = 0;  // maximum hit points (per-character table; boss 3000); the HP gauge is scaled by it
    int gridX = 0;  // panel column 0..7 (playable 1..6); P1 starts 2, P2 starts 5
    int gridY = 0;  // panel row 0..4 (playable 1..3); both start 2
    int side = 0;  // 1 = player-1 side (left half), 2 = player-2 side (right half)
    int chargeFrames = 0;  // frames the shot button has been held for charging
    int chargeReady = 0;  // 1 when the charge shot is ready
    int charging = 0;  // 1 while charging (charge effect drawn)
    int chargeEffectFrame = 0;  // image index of the charge effect
    int chargeTime = 0;  // frames needed to charge (per charge kind; halved while powered up)
    int chargeCycles = 0;  // completed cycles of the charge effect while charging (the charge sound starts at 1); 0 when not charging
    int chargeShotPending = 0;  // 1 between release of a ready charge and the charge shot being fired
    int superActive = 0;  // 1 while this fighter is performing a super (screen freeze owner)
    int longSwordActive = 0;  // long sword effect shown (ロングソード,)
    int longSwordFrame = 0;  // image index
    int longSwordX = 0;  // x
    int longSwordY = 0;  // y
    int comboCount = 0;  // consecutive-hit counter shown as combo digits when >1; attacker +N per hit, reset to 0 when this fighter is hit or after a super hit it lands; super damage = 300 + 2*comboCount
    int comboShownX = 0;  // x offset of the combo display (drawn at comboShownX+comboSlide)
    int comboSlide = 0;  // slide-in offset of the combo display: set to -100 (left side) / +100 (right side) on each hit landed
    int special1Kind = 0;  // kind of the special 1 in use: charId+1 (random 1..13 for character 13); 0 none
    int special2Kind = 0;  // kind of special attack 2 in use: character id + 1 (1..13); 0 = none
    int bossMoveKind = 0;  // 1 while the boss's third special (burst, SELECT button) is in use
    int super1Kind = 0;  // kind of the level-1 super in use (gauge 50..99): character id + 1; 0 = none
    int super2Kind = 0;  // kind of the level-2 super in use (gauge 100): character id + 1; 0 = none
    int cpuPressSpecial1 = 0;  // kind for which the computer will press special 1 (0 none)
    int cpuPressSpecial2 = 0;  // kind for which it will press special 2
    int cpuPressSuper1 = 0;  // kind for which it will press the super button (level 1)
    int cpuPressSuper2 = 0;  // kind for which it will press the super button (level 2)
    int hitSparkActive = 0;  // 1 = draw the hit spark at hitSparkX/Y (set on every hit)
    int hitSparkFrame = 0;  // image index 0..4
    int hitSparkX = 0;  // centre x (panel x + 48)
    int hitSparkY = 0;  // centre y (panel y - 14)
    int visible = 0;  // 1 = fighter sprite drawn (blink and KO clear it)
    int hpShown = 0;  // hit points shown (follows hp by 1 per frame, or 10 when more than 20 apart)
    int hpNumberX = 0;  // x of the rightmost HP digit (panel x + 68/58/48/38 for 4/3/2/1 digits)
    int superGaugeShown = 0;  // super gauge shown (follows superGauge like hpShown)
    int blinkCounter = 0;  // invincibility blink phase counter
    int waterLock = 0;  // frames of control lock after stepping on an own-coloured water panel (20)
    int paralysisTimer = 0;  // frames of paralysis left (no input while >0)
    int paralyzed = 0;  // 1 while paralysed
    int poisoned = 0;  // 1 while poisoned
    int poisonTimer = 0;  // frames of poison left (600 from ポイズンウェーブ)
    int confused = 0;  // 1 while confused (controlType 3)
    int confusionTimer = 0;  // frames of confusion left (80); controlType is 3 (random walker) meanwhile
    int healEffectFrame = 0;  // frame of the heal effect (reset to 0 when a heal starts)
    int barrierActive = 0;  // 1 while the barrier (ドリームオーラ) is up
    int barrierHp = 0;  // barrier hit points (set comboCount+100 when raised)
    int barrierFrame = 0;  // barrier image index
    int statusEffectFrame = 0;  // image index of the poison/confusion effect
    int won = 0;  // set to 1 when the opponent is knocked out; cleared at set-up; read by the result screen and the arcade progression
    int slideKind = 0;  // forced slide in progress: 1 = pulled one panel toward the opponent, 2 = pushed back; 0 none
    int slideTargetX = 0;  // pixel x the sliding sprite moves to
    int smashOffsetX = 0;  // x offset of the smash effect
    int spearX = 0;  // x of the bamboo spears (P1 starts 640, P2 -192)
    int spearY1 = 0;  // y of bamboo spear 1
    int spearY2 = 0;  // y of bamboo spear 2
    int spearY3 = 0;  // y of bamboo spear 3
    int spearState = 0;  // 竹槍/超竹槍 spear state: side number while the spears slide in / stand, 0 = retracting
    int spearStandFrames = 0;  // frames the spears have stood (they retract after 10)
    int damageHalvedOnce = 0;  // 1 = the next damaging hit (type 1..4) is halved, then cleared
    int halfDamageEffect = 0;  // damage-halving effect shown
    int halfDamageFrame = 0;  // image index
    int aimHeld = 0;  // 1 while 狙溜 special 1 is aiming (special-1 button still held)
    int aimTick = 0;  // frame counter of the aim sweep (moves every 5 frames)
    int aimColumn = 0;  // columns ahead of the aim line, cycles 1,2,3
    int guardActive = 0;  // 1 while a guard move is up (殴反 special 2, パリフレクション): the next hit is blocked
    int guardTime = 0;  // guard frames
    int counterWaveOffset = 0;  // column offset of the guard's counter-strike wave from the guard's panel; set to 0 when a guard blocks
    int counterWaveActive = 0;  // 1 while the guard's counter-strike wave runs; set to 1 when a guard blocks
    int guardEnded = 0;  // 1 once the 殴反 guard window is over (the counter-strike wave may then run)
    int chargeDamage = 0;  // damage of the pending charge shot (80 kind 4, else 40)
    int chargeCombo = 0;  // combo added by a charge-shot hit (5 kind 0, 2 kind 4, 1 others)
    int chargeKind = 0;  // charge-shot kind = character id (0..12; id 13 draws BoutRand(11))
    int cannonShotArmed = 0;  // 1 while 大砲 special 1's shot can still hit (mark hitSp1Kind6); a hit clears it
    int cannonOffset = 0;  // columns the cannonball has travelled
    int cannonRow = 0;  // row of the cannonball
    int cannonBeamActive = 0;  // 1 while the cannon super's shot runs along the row
    int cannonBeamOffset = 0;  // columns travelled by the cannon super's shot
    int cannonBeamDone = 0;  // 1 when the cannon super's shot reached the border or knocked the target back: the back-column blast follows
    int knockedBack = 0;  // set to 1 when thrown to the back column by the cannon beam
    int waveActive = 0;  // wave projectile shown
    int waveArmed = 0;  // wave can still hit
    int waveX = 0;  // x
    int waveY = 0;  // y
    int waveCol = 0;  // column of the 波転 special-1 wave
    int waveRow = 0;  // row of that wave
    int waveFrame = 0;  // image index
    int superValid = 0;  // 1 if the requested super may start (set by the super checks)
    int warpHoldTimer = 0;  // frames a warp move waits at its last image before warping back (15 or 30)
    int wideSwordActive = 0;  // wide sword effect shown
    int wideSwordFrame = 0;  // image index
    int wideSwordX = 0;  // x
    int wideSwordY = 0;  // y
    int ritasizeActive = 0;  // sickle projectile shown
    int ritasizeFrame = 0;  // image index
    int ritasizeX = 0;  // x
    int ritasizeY = 0;  // y
    int ritasizeCol = 0;  // column of the sickle
    int ritasizeRow = 0;  // row of the sickle: 3, then 2, then 1
    int hitByReaperWave = 0;  // 1 after being hit once by mark hitSp2Kind8 (blocks further hits from it)
    int dreamSwordActive = 0;  // dream sword effect shown
    int dreamSwordFrame = 0;  // image index
    int dreamSwordX = 0;  // x
    int dreamSwordY = 0;  // y
    int rushColumn = 0;  // column under the rushing fighter (アサルトバスター)
    int rushing = 0;  // 1 while アサルトバスター runs across the screen; also hides the shadow
    int savedPosXForSuper = 0;  // posX saved when アサルトバスター starts; restored when it is broken off
    int hitByAssaultBuster = 0;  // 1 after a super mark consumed while the attacker's super1Kind is 9 (blocks further hitSuper)
    int shurikenActive = 0;  // shuriken shown
    int shurikenFrame = 0;  // image index
    int shurikenX = 0;  // x
    int shurikenY = 0;  // y
    int warpSavedPosX = 0;  // posX before a warp
    int warpSavedPosY = 0;  // posY before a warp
    int warpSavedGridX = 0;  // gridX before a warp
    int warpSavedGridY = 0;  // gridY before a warp
    int warpTargetX = 0;  // warp target column
    int warpTargetY = 0;  // warp target row
    int warpState = 0;  // 0 none, 1 vanishing, 2 appeared, 3 returning
    int decoyTimer = 0;  // 移瞬 decoy frames left (600)
    int decoyState = 0;  // 移瞬 state: 1 decoy up (damage goes to decoyHp), 2 broken, 3 counter-warp, 4 restore
    int alpha = 0;  // sprite alpha for characters 9 and 13 (255 opaque)
    int decoyHp = 0;  // decoy hit points (100)
    int decoySavedPosX = 0;  // saved posX
    int decoySavedPosY = 0;  // saved posY
    int decoySavedGridX = 0;  // saved gridX
    int decoySavedGridY = 0;  // saved gridY
    int decoyTargetX = 0;  // target column
    int decoyTargetY = 0;  // target row
    int warpBusy = 0;  // 1 while a warp holds a cell (blocks panel reversion)
    int invincibleTimer = 0;  // frames of invincibility after a super hit (60); no hit resolution while >0
    int bombActive = 0;  // thrown bomb shown
    int bombX = 0;  // x
    int bombY = 0;  // y
    int bombSpeedY = 0;  // vertical speed (-20 at throw)
    int bombTargetX = 0;  // target column
    int bombTargetY = 0;  // target row
    int sp = 0;  // special points 0..50: regain 1 per idle frame; specials cost 10/20/30; a super needs 50
    int whirlwindOut = 0;  // 1 while this fighter's whirlwind (竹風 special 1) stands on the field
    int bomb2Active = 0;  // second bomb shown
    int bomb2X = 0;  // x
    int bomb2Y = 0;  // y
    int bomb2TargetY = 0;  // row
    int bomb2Col = 0;  // current column of the time-bomb shot
    int runOffset = 0;  // columns travelled by a running super mark (グロウグランディング, ニレンストライク, 剣山)
    int runActive = 0;  // 1 while such a run may advance
    int treeActive = 0;  // big tree shown
    int treeX = 0;  // x
    int treeY = 0;  // y
    int treeCol = 0;  // column
    int treeRow = 0;  // row
    int treeFrame = 0;  // image index
    int treeArmed = 0;  // tree can hit
    int rapidFireActive = 0;  // 1 while 狙溜 special 2 rapid fire runs; a blocked hit stops it
    int rapidFireShotNo = 0;  // rapid-fire bullet number 1..10 (ends at 11)
    int rapidFireOffset = 0;  // columns travelled by the current rapid-fire bullet
    int rapidFireBulletAlive = 0;  // 1 while the current rapid-fire bullet can hit (mark hitSp2Kind4)
    int rowAttackActive = 0;  // 1 after this fighter's 双隕 charge shot hit: one panel of rowAttackRow is then taken from the defender's half
    int rowAttackRow = 0;  // this fighter's own row at that hit
    int cpuReacting = 0;  // 1 while the computer opponent has chosen a defensive reaction (殴反 guard, パリフレクション) and not yet pressed it
    int changedPanelCount = 0;  // number of panels (max 3) that panel-changing moves have changed on this fighter's half; FIFO counter of PanelChange
    int midisActive = 0;  // ミディス effect shown
    int midisFrame = 0;  // image index
    int midisX = 0;  // x
    int midisY = 0;  // y
    int guillotineActive = 0;  // guillotine shown
    int guillotineAlpha = 0;  // alpha
    int guillotine1X = 0;  // x of part 1
    int guillotine1Y = 0;  // y of part 1
    int guillotine2X = 0;  // x of part 2
    int guillotine2Y = 0;  // y of part 2
    int guillotineStopY = 0;  // y at which the キリングサービス blade stops
    int guillotineTimer = 0;  // キリングサービス timer (counts up to 10, then 30 down)
    int hitStun = 0;  // frames the current (hurt) action's animation is held near its end
    int spearTipActive = 0;  // spear tip effect shown
    int spearTipFrame = 0;  // image index
    int spearEffectOffsetX = 0;  // x offset of the spear effect image from the spear tip position; 0 at the thrust, then +15 (side 2: −15) per frame
    int poisonWaveActive = 0;  // poison wave shown
    int poisonWaveFrame = 0;  // image index
    int facingFlipped = 0;  // 1 = sprite drawn mirrored (characters 9 and 13)
    int warpDir = 0;  // warp direction -1/+1
    int strikeDir = 0;  // -1/+1: column offset of the 忍者 warp slash from the fighter
    int wave2Active = 0;  // second wave shown
    int wave2Armed = 0;  // can hit
    int wave2X = 0;  // x
    int wave2Y = 0;  // y
    int wave2Col = 0;  // column
    int wave2Row = 0;  // row
    int wave2Frame = 0;  // image index
    int xSlashActive = 0;  // X slash shown
    int xSlashFrame = 0;  // image index
    int hasteTimer = 0;  // power-up frames left: animation runs at double speed and the aura is drawn
    int auraFrame = 0;  // aura image index
    int timeBombTimer = 0;  // frames until the attached time bomb explodes (80)
    int timeBombAttached = 0;  // 1 while a time bomb (charge kind 11) is stuck to this fighter
    int absorbReady = 0;  // 1 while 放受 special 1 absorbs: the next hit heals instead of hurting
    int healEffectActive = 0;  // 1 = draw the heal effect
    int chargeLevel = 0;  // special-2 charge level 0..3
    int accumActive = 0;  // accumulation effect shown
    int accumFrame = 0;  // image index
    int chargeLevelFrames = 0;  // frames charged at this level
    int accumDamage = 0;  // damage of the released charge (50/100/200)
    int accumGain = 0;  // gauge gain
    int accumStun = 0;  // stun
    int accumX = 0;  // x
    int accumY = 0;  // y
    int accumLevel = 0;  // level released; selects the drawing scale 0.5/1.0/1.5
    int accumCol = 0;  // column of the released accumulation shot
    int accumRow = 0;  // row of that shot
    int kogarashiActive = 0;  // whirlwind projectile shown
    int kogarashiX = 0;  // x
    int kogarashiY = 0;  // y
    int kogarashiFrame = 0;  // image index
    int kogarashiCol = 0;  // column
    int kogarashiRow = 0;  // row
    int kogarashiTicks = 0;  // frames counted on field panels: mark every 15th, tornado sound every 30th
    int absorbFxActive = 0;  // absorption effect shown on a cell
    int absorbFxFrame = 0;  // image index
    int absorbFxCol = 0;  // column
    int absorbFxRow = 0;  // row
    int cloneAbsorbFxActive = 0;  // absorption effect on the clone's cell
    int cloneAbsorbFxFrame = 0;  // image index
    int cpuPaceCounter = 0;  // frames counted toward the computer opponent's next decision (arcade pace)
    int isBoss = 0;  // 1 for the arcade boss (multi-panel body: hits are searched over all its panels)
    int bossForm = 0;  // boss form (0 at start)
    int tardusActive = 0;  // boss orb shown
    int tardusFrame = 0;  // image index
    int tardusX = 0;  // x
    int tardusY = 0;  // y
    int tardusAux1 = 0;  // column of the boss orb: boss gridX + 1 (side 1) or - 1 (side 2) at launch, then the column it is over (MoveShots)
    int tardusAux2 = 0;  // row of the boss orb: the opponent gridY at launch
    int radius1Active = 0;  // ラディウス1 shown
    int radius1Frame = 0;  // image index
    int radius1X = 0;  // x
    int radius1Y = 0;  // y
    int radius1Col = 0;  // beam impact column (4 for side 1, 3 for side 2)
    int radius1Row = 0;  // beam impact row (2)
    int radius1Fired = 0;  // 1 once the beam impact mark was written
    int radius2Active = 0;  // ラディウス2 shown
    int radius2X = 0;  // x
    int radius2Y = 0;  // y
    int radius2Col = 0;  // column of the boss wave
    int radius2Row = 0;  // row of the boss wave
    int bossMissileLaunching = 0;  // 1 while boss missiles are being launched
    int bossMissileTicks = 0;  // frames since the launch began (a missile every 10th)
    int bossMissileCount = 0;  // missiles launched so far (0..3)
    int bossBurstActive = 0;  // 1 while the boss burst runs
    int bossBurstTicks = 0;  // frames since the burst began (a burst every 20th)
    int bossBurstCount = 0;  // bursts done (0..3)
    int rondoActive = 0;  // ロンド shown
    int rondoFrame = 0;  // image index
    int rondoX = 0;  // x
    int rondoY = 0;  // y
    int rondoFired = 0;  // 1 once the burst's centre hit (hitBossCore) was written
    // 圧縮's own timing: each action's entry is copied from the fighter whose
    // move it last drew for that action. Other fighters read the table.
    std::array<ActionTiming, ACTION_COUNT> drawnTiming = StartingActionTiming()[CHAR_ASSHUKU];
    // Unused: fills what would be a padding byte at the end, so that the bout
    // hashes and compares byte by byte. Drop or add such a filler when the
    // no-padding check in battle_state.cpp says so.
    int filler = 0;
};

// One cell of the panel grid. Hit marks (fields named hit...) are written by
// attacks and consumed by the hit resolution.
struct PanelCell {
    int x = 0;  // left x of the panel image (col 1 = 32, step 96)
    int y = 0;  // top y of the panel image (row 1 = 180, step 60)
    int panelImage = 0;  // index into the 12 panel images = 2 · panel type + shownOwner; −1 on border cells at set-up
    int explosionActive = 0;  // 1 while the explosion animation plays on this panel
    int explosionFrame = 0;  // explosion image 0..13; −1 when idle
    int explosionX = 0;  // draw x of the explosion
    int explosionY = 0;  // draw y of the explosion
    int danger = 0;  // 1 while an attack marks this panel (hit mark overlay); cleared with the mark
    int panelChangeActive = 0;  // 1 while the panel-change animation plays
    int panelChangeFrame = 0;  // image 0..10
    int panelChangeX = 0;  // draw x
    int panelChangeY = 0;  // draw y (set by the move that starts it)
    int stealTimer = 0;  // frames until a stolen panel returns
    int stolen = 0;  // 1 while the panel belongs to the other half
    int shownOwner = 0;  // owner colour shown: 0 player-1 half, 1 player-2 half, -1 border; blinks while a stolen panel is about to return
    int homeOwner = 0;  // half (0/1) a stolen panel returns to
    int occupant = 0;  // 0 free; 1 or 2 = the fighter of that side stands here (rewritten every frame); 3 = taken by a clone, or the boss half
    int stealBlink = 0;  // blink counter 0..19 of a returning stolen panel
    int blocker = 0;  // 1 = a block stands here; the panel cannot be entered
    int pushDir = 0;  // slide direction written by 殴反 special 1 beside its hit mark: a block hit by hitSp1Kind2 takes it as its slideDir (1 right, 2 left)
    int hitShot = 0;  // attack mark: basic shot hits here (value 1)
    int hitChargeShot = 0;  // attack mark: charge shot hits here (value 1)
    int hitBomb = 0;  // attack mark: blast of 爆斬's thrown bomb (value 1)
    int hitSp1Kind2 = 0;  // attack mark: 殴反 special 1 (value 1)
    int hitSuper = 0;  // attack mark: every super move (value 1)
    int whirlwindActive = 0;  // 1 while a whirlwind stands on the panel
    int whirlwindFrame = 0;  // 0/1, toggles every 4 frames
    int whirlwindX = 0;  // draw x
    int whirlwindY = 0;  // draw y
    int hitSp1Kind3 = 0;  // attack mark of the whirlwind (cleared when it ends)
    int whirlwindTimer = 0;  // frames the whirlwind stays
    int hitSp1Kind4 = 0;  // attack mark: 狙溜 special 1 (value 1)
    int magnumMark = 0;  // 1 = the magnum sight is drawn on the panel
    int hitMissile = 0;  // attack mark: 双隕 missile (value 1)
    int hitSp1Kind6 = 0;  // attack mark: 大砲 special 1 (value 1)
    int hitSp1Kind7 = 0;  // attack mark: 波転 special 1 wave (value = the attacking side)
    int hitSp2Kind8 = 0;  // attack mark: 大鎌 special 2 sickle (value = the attacking side)
    int hitSp1Kind9 = 0;  // attack mark: 斧槍 special 1 (value = the attacking side)
    int hitWarpSlash = 0;  // attack mark: 忍者 warp slash (value 1)
    int slashFxActive = 0;  // 1 while the 爆斬必殺2 effect plays
    int slashFxFrame = 0;  // image 0..3
    int slashFxX = 0;  // draw x
    int slashFxY = 0;  // draw y
    int hitSp2Kind1 = 0;  // attack mark: 爆斬 special 2 (value = the attacking side)
    int hitSp2Kind2 = 0;  // attack mark: 殴反 counter-strike wave (value 1)
    int hitSp2Kind3 = 0;  // attack mark: 竹風 special 2 tree (value = the attacking side)
    int hitSp2Kind4 = 0;  // attack mark: 狙溜 special 2 rapid fire (value 1)
    int changeAge = 0;  // order number of a panel whose type a panel-changing move changed; counts down as later panels change, and the panel reverts to normal when it would drop below 1
    int hitSp2Kind7 = 0;  // attack mark: 波転 special 2 (value 1)
    int waveFxActive = 0;  // 1 while the ウェーブ effect plays on the panel
    int waveFxFrame = 0;  // image 0..7
    int waveFxX = 0;  // draw x
    int waveFxY = 0;  // draw y
    int hitSp1Kind8 = 0;  // attack mark: 大鎌 special 1 and 斬首 (value = the attacking side)
    int hitSp2Kind9 = 0;  // attack mark: 斧槍 special 2 (value = the attacking side)
    int spikesActive = 0;  // 1 while the 剣山 effect plays
    int spikesFrame = 0;  // image 0..4
    int spikesX = 0;  // draw x
    int spikesY = 0;  // draw y
    int hitChargeKind10 = 0;  // attack mark: 双刃 charge-shot wave (value = the attacking side)
    int hitSp1Kind11 = 0;  // attack mark: 双刃 special 1 (value = the attacking side)
    int hitSp2Kind11 = 0;  // attack mark: 双刃 special 2 (value = the attacking side)
    int hitSamidare = 0;  // attack mark: サミダレ (双刃 level-1 super) (value = the attacking side)
    int hitTimeBomb = 0;  // attack mark: 放受 time-bomb shot sticks (value = the attacking side)
    int hitTimeBombBlast = 0;  // attack mark: the stuck time bomb explodes (value = the attacking side)
    int hitSp2Kind12 = 0;  // attack mark: 放受 released accumulation shot (value = the attacking side)
    int hitCyclone = 0;  // attack mark: ノンエスケープサイクロン cyclone (value = the attacking side)
    int hitSp1Kind13 = 0;  // attack mark: 使魔 special 1 (value = the attacking side)
    int hitSp2Kind13 = 0;  // attack mark: 使魔 special 2 (value = the attacking side)
    int hitBossShot = 0;  // attack mark: boss shot (value = the attacking side)
    int hitBossBeam = 0;  // attack mark: boss beam impact (value = the attacking side)
    int hitBossWave = 0;  // attack mark: boss wave running along the row after the beam (value = the attacking side)
    int hitBossMissile = 0;  // attack mark: boss missile (value 1)
    int hitBossBurst = 0;  // attack mark: boss burst explosions (value 1)
    int hitBossCore = 0;  // attack mark: boss burst centre hit (value = the attacking side)
    int requiemActive = 0;  // 1 while the レクイエム effect plays
    int requiemFrame = 0;  // image 0..7
    int requiemX = 0;  // draw x
    int requiemY = 0;  // draw y
    int hitRequiem = 0;  // attack mark of the requiem (cleared when its effect ends)
};

// A hit mark, as the PanelCell field it lives in.
using HitMark = int PanelCell::*;

// A block placed by the block moves.
struct Block {
    int placed = 0;            // 1 = record in use
    int x = 0, y = 0;          // draw position: panel x + 8, panel y - 53
    int buildFrame = 0;        // image 0..9 of the build-up; complete at 9
    int durability = 0;        // 300 when placed; stands while > 0
    int life = 0;              // frames left, 1500 when placed
    int visible = 0;           // 1 = drawn; blinks when life <= 500
    int blinkCounter = 0;      // 0..9
    int slideDir = 0;          // 0 still, 1 sliding right, 2 sliding left
    int sparkActive = 0;       // hit spark on the block
    int sparkFrame = 0;        // image 0..4
    int sparkX = 0, sparkY = 0;
    int col = 0, row = 0;
    int sickleHitBySide1 = 0;  // a sickle of that side has hit it
    int sickleHitBySide2 = 0;
};
constexpr int BLOCK_COUNT = 40;

// The familiar double placed by 使魔's charge shot; indexed by side (0 unused).
struct Clone {
    int active = 0;
    int frame = 0;             // image index; the side-2 clone uses images from 10
    int aux = 0;               // 1 while its attack animation plays
    int col = 0, row = 0;
    int x = 0, y = 0;
    int durability = 0;        // hit points, 300 when placed
    int sickleHitBySide1 = 0;
    int sickleHitBySide2 = 0;
    int sparkActive = 0;
    int sparkFrame = 0;
    int sparkX = 0, sparkY = 0;
};

struct MissileSlot {
    int active = 0;
    int x = 0, y = 0;  // draw position
    int col = 0, row = 0;
};
constexpr int MISSILES_A = 2;  // per side
constexpr int MISSILES_B = 3;  // per side

struct KoPiece {
    double x = 0.0, y = 0.0;  // piece centre
    int active = 0;
    int frame = 0;            // image 0..2
};
constexpr int KO_PIECES = 16;  // per side

struct Meteor {
    int active = 0;
    int x = 0, y = 0;      // draw position
    int col = 0, row = 0;  // target panel
    int armed = 0;
};
constexpr int METEOR_COUNT = 10;

// A side of a training session (bout/training.h): the settings in force and
// the damage read-out of the hits this side has taken.
struct TrainingSide {
    int refillHp = 0;     // 1: hit points come back once a combo on this side is over
    int fullSp = 0;       // 1: sp full on every frame
    int superGauge = 0;   // SuperGaugeMode: as played, held at half, held full
    int inCombo = 0;      // 1 from a hit until this side is free again (no flinch, stun, slide or super freeze)
    int comboHits = 0;    // hits of the combo running, or of the last one
    int comboDamage = 0;  // hit points that combo took
    int lastDamage = 0;   // hit points the last hit took
    int lastHitFrame = 0; // battleFrame of that hit
};

// The whole bout. Default-constructed it is the state at program start; set-up
// starts from a default one and applies its own values. No record in it has a
// padding byte (checked below), so two bouts compare and hash byte by byte.
struct Bout {
    Fighter p1;  // player-1 side
    Fighter p2;  // player-2 side
    KoPiece koPieces[3][KO_PIECES];
    // The bout's own random generator (BoutRand), seeded at set-up by the
    // caller: the menus draw from the kit's, never from this one.
    std::uint64_t randState = 0;

    PanelCell panelGrid[GRID_ROWS][GRID_COLS];
    int panelSide[GRID_ROWS][GRID_COLS] = {  // -1 border, 0 left half, 1 right half
        {-1, -1, -1, -1, -1, -1, -1, -1},
        {-1, 0, 0, 0, 1, 1, 1, -1},
        {-1, 0, 0, 0, 1, 1, 1, -1},
        {-1, 0, 0, 0, 1, 1, 1, -1},
        {-1, -1, -1, -1, -1, -1, -1, -1},
    };
    int panelTypes[GRID_ROWS][GRID_COLS] = {};  // PanelType of every cell

    Block blocks[BLOCK_COUNT];
    Clone clones[3];
    MissileSlot missilesA[3][MISSILES_A];
    MissileSlot missilesB[3][MISSILES_B];
    Meteor meteors[METEOR_COUNT];

    int battlePhase = PHASE_READY;
    int phaseTimer = 0;      // ready countdown (+5 per frame, to 370), then the end-phase timer
    int readyCount = 0;      // countdown steps left; the fight begins below 0
    int paused = 0;          // pause menu open
    int menuCursor = 0;      // 0..2, the pause menu's entry; the result menu that follows the bout uses it too
    int pauseLeft = 0, pauseRight = 0, pauseTop = 0, pauseBottom = 0;  // pause window while it opens
    int pauseCursorY = 0;
    int superPhase = SUPER_NONE;
    int superTimer = 0;      // frames left in the current super phase
    int battleFrame = 0;     // +1 every battle frame, paused or not; never reset
    int stageKind = 0;       // panel source of this bout, 0..6
    int backgroundKind = 0;  // stage picture 0..5
    int bgScroll = 0;        // horizontal scroll of backgrounds 0 and 4
    int bgFrame = 0;         // animation frame of backgrounds 1 and 2
    int bgScrollY = 0;       // vertical scroll of backgrounds 3 and 5
    int startBannerX = 0, startBannerY = 0;   // the two halves of the start banner
    int endBannerX = 0;
    int stealStep = 0;       // shared step counter of the panel steal
    int slashStage1 = 0;     // 爆斬's double slash, shared by both fighters: 0 none, 1 after the first slash, 2 during the second
    int slashStage2 = 0;     // the same for 双刃's double slash
    // The fade box over the battle, 0 (clear) .. 255 (opaque): the bout fades
    // in from its set-up and out once it asks to leave. While it shows, the
    // countdown and the end banner hold and the buttons are not read.
    int fade = 0;
    int leaving = 0;         // 1 once the bout asked the scene to leave: the end banner ran out, or a pause-menu exit
    int computerPace = 0;    // the computer's pace: 0 acts on every frame (versus), 1..3 the arcade difficulty
    int pausePadNow = 0;     // the keyboard-and-pad-1 bits the pause menu read last (both sides the computer)
    int pausePadPrev = 0;    // the bits it read the frame before
    int noPause = 0;         // 1: START opens no pause menu (online play, where nobody may stop the other)
    // A training session (bout/training.h): set by its first training word.
    int training = 0;        // 1: no countdown, no end, no pause menu; the word's settings apply
    int trainingDummy = 0;   // 0: the dummy (side 2) plays its side's bits; 1..3 the computer at that pace
    TrainingSide trainingSides[3];  // by side; [0] unused
    // Unused: fills what would be a padding byte at the end, so that the bout
    // hashes and compares byte by byte. Drop or add such a filler when the
    // no-padding check in battle_state.cpp says so.
    int filler = 0;
};

extern Bout gBout;

// The game's names for the parts of gBout.
inline constexpr Fighter& gP1 = gBout.p1;
inline constexpr Fighter& gP2 = gBout.p2;

inline constexpr PanelCell (&gPanelGrid)[GRID_ROWS][GRID_COLS] = gBout.panelGrid;
inline constexpr int (&gPanelSide)[GRID_ROWS][GRID_COLS] = gBout.panelSide;
inline constexpr int (&gPanelTypes)[GRID_ROWS][GRID_COLS] = gBout.panelTypes;

inline constexpr Block (&gBlocks)[BLOCK_COUNT] = gBout.blocks;
inline constexpr Clone (&gClones)[3] = gBout.clones;
inline constexpr MissileSlot (&gMissilesA)[3][MISSILES_A] = gBout.missilesA;
inline constexpr MissileSlot (&gMissilesB)[3][MISSILES_B] = gBout.missilesB;
inline constexpr Meteor (&gMeteors)[METEOR_COUNT] = gBout.meteors;
inline constexpr KoPiece (&gKoPieces)[3][KO_PIECES] = gBout.koPieces;

// [charId][action]: how long each fighter's actions last. 圧縮 reads its own
// copies instead (Fighter::drawnTiming, through TimingOf).
inline constexpr ActionTimingTable gActionTiming = StartingActionTiming();

inline constexpr int& gBattlePhase = gBout.battlePhase;  // BattlePhase
inline constexpr int& gPhaseTimer = gBout.phaseTimer;
inline constexpr int& gReadyCount = gBout.readyCount;
inline constexpr int& gPaused = gBout.paused;
inline constexpr int& gMenuCursor = gBout.menuCursor;
inline constexpr int& gSuperPhase = gBout.superPhase;  // SuperPhase
inline constexpr int& gSuperTimer = gBout.superTimer;
inline constexpr int& gBattleFrame = gBout.battleFrame;
inline constexpr int& gStageKind = gBout.stageKind;
inline constexpr int& gBackgroundKind = gBout.backgroundKind;
inline constexpr int& gBgScroll = gBout.bgScroll;
inline constexpr int& gBgFrame = gBout.bgFrame;
inline constexpr int& gBgScrollY = gBout.bgScrollY;
inline constexpr int& gStartBannerX = gBout.startBannerX;
inline constexpr int& gStartBannerY = gBout.startBannerY;
inline constexpr int& gEndBannerX = gBout.endBannerX;
inline constexpr int& gPauseLeft = gBout.pauseLeft;
inline constexpr int& gPauseRight = gBout.pauseRight;
inline constexpr int& gPauseTop = gBout.pauseTop;
inline constexpr int& gPauseBottom = gBout.pauseBottom;
inline constexpr int& gPauseCursorY = gBout.pauseCursorY;
inline constexpr int& gStealStep = gBout.stealStep;
inline constexpr int& gSlashStage1 = gBout.slashStage1;
inline constexpr int& gSlashStage2 = gBout.slashStage2;

// A copy of the whole bout, its random generator included: restoring it with
// RestoreBout and pressing the same buttons replays the same frames.
Bout SaveBout();
void RestoreBout(const Bout& saved);
// Same bits in every field (doubles included).
bool operator==(const Bout& a, const Bout& b);
// A 64-bit hash of every byte of the bout.
std::uint64_t HashBout(const Bout& bout);

// Maximum hit points of characters 0..12; 13 draws one of these at set-up.
extern const int CHARACTER_MAX_HP[13];

// The fighter on the given side (1 or 2).
Fighter& FighterOfSide(int side);
// The cell a fighter stands on. Clamped, so a fighter record in a broken
// state can never index off the grid. Inline: the hit table asks for it
// dozens of times a frame.
inline PanelCell& OwnPanel(const Fighter& f) {
    const int row = f.gridY < 0 ? 0 : (f.gridY >= GRID_ROWS ? GRID_ROWS - 1 : f.gridY);
    const int col = f.gridX < 0 ? 0 : (f.gridX >= GRID_COLS ? GRID_COLS - 1 : f.gridX);
    return gPanelGrid[row][col];
}
// +1 for side 1, -1 for side 2: the column step toward the opponent.
inline int ForwardStep(const Fighter& f) { return f.side == 2 ? -1 : 1; }
// True for a cell of the 5 x 8 grid (border included).
inline bool InGrid(int row, int col) { return row >= 0 && row < GRID_ROWS && col >= 0 && col < GRID_COLS; }
// The bout is running: not paused, no super freeze, PHASE_FIGHT. Most battle
// sounds play only then.
inline bool BattleRunning() { return gPaused == 0 && gSuperPhase == SUPER_NONE && gBattlePhase == PHASE_FIGHT; }
// Neither paused nor held by a super freeze: whatever the bout's phase.
inline bool Unfrozen() { return gPaused == 0 && gSuperPhase == SUPER_NONE; }
