// The specials and supers of each fighter, 10 frames each. Every move is a
// template (slash, thrust, throw, fire, cast ...) timed so that its strike
// lands on the image where the game makes the move hit. Supers end on a
// strong held pose: the game keeps showing their last image until the super
// freeze ends.
#include <cmath>

#include "characters_fx.h"
#include "characters_moves.h"

namespace {

// Motion templates. MoveCell calls the function of the same name for each one.
enum class Tpl { Slash, Thrust, Throw, Fire, Rapid, Launch, Guard, Punch, Slam, Spin, Cast, Warp, PowerUp, Absorb, Aim };

// Flavours of the flourish a move shows.
enum class Fx { None, Bomb, Glow, Shock, Leaves, Tree, Spears, Water, Dark, Light, Poison, Cyclone, Familiar, Burst, Smoke, Spikes, XCut, Haste, Barrier, Block, Steal, Orb };

// One move of one fighter, whose frames are numbered 0 to 9.
struct MoveRecipe {
    Tpl tpl;
    int hit;       // the image on which the move strikes
    int hit2;      // a second strike (double slashes), or -1
    Fx fx;
    bool super;    // held on its last image by the game: end on a strong pose
};

// [character][special 1, special 2, super 1, super 2]
const MoveRecipe kMoves[14][4] = {
    {{Tpl::Throw, 4, -1, Fx::Bomb, false}, {Tpl::Slash, 2, 5, Fx::None, false},
     {Tpl::Thrust, 2, -1, Fx::Glow, true}, {Tpl::Slam, 6, -1, Fx::Shock, true}},
    {{Tpl::Punch, 4, -1, Fx::None, false}, {Tpl::Guard, 1, -1, Fx::None, false},
     {Tpl::Slam, 1, -1, Fx::Block, true}, {Tpl::Slam, 1, -1, Fx::Steal, true}},
    {{Tpl::Spin, 2, -1, Fx::Leaves, false}, {Tpl::Slam, 6, -1, Fx::Tree, false},
     {Tpl::Cast, 1, -1, Fx::Spears, true}, {Tpl::Cast, 1, -1, Fx::Spears, true}},
    {{Tpl::Aim, 5, -1, Fx::None, false}, {Tpl::Rapid, 1, -1, Fx::None, false},
     {Tpl::Guard, 0, -1, Fx::Glow, true}, {Tpl::PowerUp, 2, -1, Fx::Barrier, true}},
    {{Tpl::Launch, 8, -1, Fx::None, false}, {Tpl::Launch, 8, -1, Fx::None, false},
     {Tpl::Launch, 2, -1, Fx::Glow, true}, {Tpl::Launch, 2, -1, Fx::Burst, true}},
    {{Tpl::Fire, 6, -1, Fx::None, false}, {Tpl::Fire, 4, -1, Fx::Bomb, false},
     {Tpl::Fire, 2, -1, Fx::Glow, true}, {Tpl::Fire, 2, -1, Fx::Burst, true}},
    {{Tpl::Cast, 6, -1, Fx::Water, false}, {Tpl::Warp, 7, -1, Fx::None, false},
     {Tpl::Cast, 2, -1, Fx::Water, true}, {Tpl::Warp, 3, -1, Fx::XCut, true}},
    {{Tpl::Slash, 6, -1, Fx::Dark, false}, {Tpl::Slash, 5, -1, Fx::None, false},
     {Tpl::Slash, 2, -1, Fx::Dark, true}, {Tpl::Cast, 2, -1, Fx::Dark, true}},
    {{Tpl::Slash, 5, -1, Fx::None, false}, {Tpl::Thrust, 6, -1, Fx::None, false},
     {Tpl::Thrust, 6, -1, Fx::Smoke, true}, {Tpl::Cast, 2, -1, Fx::Poison, true}},
    {{Tpl::Warp, 7, -1, Fx::None, false}, {Tpl::Warp, 7, -1, Fx::None, false},
     {Tpl::Slam, 2, -1, Fx::Spikes, true}, {Tpl::PowerUp, 2, -1, Fx::Smoke, true}},
    {{Tpl::Slash, 5, -1, Fx::None, false}, {Tpl::Slash, 2, 5, Fx::None, false},
     {Tpl::Slash, 2, -1, Fx::XCut, true}, {Tpl::PowerUp, 2, -1, Fx::Haste, true}},
    {{Tpl::Absorb, 5, -1, Fx::Orb, false}, {Tpl::Cast, 5, -1, Fx::Orb, false},
     {Tpl::Cast, 2, -1, Fx::Cyclone, true}, {Tpl::Cast, 2, -1, Fx::Dark, true}},
    {{Tpl::Cast, 6, -1, Fx::Familiar, false}, {Tpl::Cast, 6, -1, Fx::Burst, false},
     {Tpl::Cast, 2, -1, Fx::Light, true}, {Tpl::Slash, 2, -1, Fx::Familiar, true}},
    {{Tpl::Thrust, 6, -1, Fx::None, false}, {Tpl::Slash, 5, -1, Fx::None, false},
     {Tpl::Cast, 2, -1, Fx::Glow, true}, {Tpl::Slash, 2, -1, Fx::XCut, true}},
};

// Pole arms. Lunge uses this to shorten the front-hand reach, and Release to keep the weapon
// flatter.
bool IsPole(Weapon w) {
    return w == Weapon::BambooSpear || w == Weapon::Halberd || w == Weapon::Scythe || w == Weapon::WaveStaff;
}

// ---- Key poses ----------------------------------------------------------

Pose WindHigh(const Look& look) {
    // Key poses start from HoldPose and overwrite fields, so anything not set keeps the stance's
    // value. Here both hands rise overhead with the weapon at -2.3. Against StrikeLow's 0.45, that
    // makes a swing of 2.75 radians.
    Pose p = HoldPose(look);
    p.hfX = -8, p.hfY = -30;
    p.hbX = -6, p.hbY = -24;
    p.weapon = -2.3;
    p.weapon2 = -2.1;
    p.lean = -0.08;
    p.hipX = -3;
    p.head = -0.05;
    p.fbX -= 4;
    return p;
}

Pose StrikeLow(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = 26, p.hfY = 8;
    p.hbX = 18, p.hbY = 14;
    p.weapon = 0.45;
    p.weapon2 = 0.2;
    p.lean = 0.32;
    p.hipX = 7, p.hipY = -43;
    p.ffX = 20, p.fbX = -14;
    p.head = 0.08;
    return p;
}

Pose FollowLow(const Look& look) {
    // Starts from StrikeLow so the hips and feet stay planted. Only the arms, weapon and lean
    // carry on, the weapon down to 1.25.
    Pose p = StrikeLow(look);
    p.hfX = 16, p.hfY = 26;
    p.hbX = 8, p.hbY = 28;
    p.weapon = 1.25;
    p.weapon2 = 1.0;
    p.lean = 0.22;
    return p;
}

// The low counterpart of WindHigh: hands low and back, weapon at 2.5. It comes before upward
// strikes and between the two cuts of a double slash.
Pose WindLow(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = -8, p.hfY = 28;
    p.hbX = -12, p.hbY = 26;
    p.weapon = 2.5;
    p.weapon2 = 2.7;
    p.lean = 0.25;
    p.hipY = -42;
    p.ffX += 4;
    return p;
}

// An upward finish with the weapon at -1.05 and the feet spread.
Pose StrikeHigh(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = 22, p.hfY = -22;
    p.hbX = 18, p.hbY = -16;
    p.weapon = -1.05;
    p.weapon2 = -1.3;
    p.lean = 0.06;
    p.hipX = 6;
    p.ffX = 18, p.fbX = -14;
    p.head = -0.1;
    return p;
}

// Draws the weapon back level for a thrust. The morph blade is held at exactly 0, while other
// weapons tilt to -0.05.
Pose Pull(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = -10, p.hfY = 14;
    p.hbX = -16, p.hbY = 14;
    p.weapon = look.design->weapon == Weapon::Morph ? 0.0 : -0.05;
    p.weapon2 = 0.0;
    p.lean = -0.06;
    p.hipX = -5, p.hipY = -45;
    p.ffX += 2, p.fbX -= 4;
    return p;
}

Pose Lunge(const Look& look) {
    // Built on Pull. Pole arms keep the front hand at 22 instead of 32, and the back hand at 10
    // instead of 8.
    Pose p = Pull(look);
    const bool pole = IsPole(look.design->weapon);
    p.hfX = pole ? 22 : 32, p.hfY = 4;
    p.hbX = pole ? 10 : 8, p.hbY = 8;
    p.weapon = 0.0;
    p.lean = 0.38;
    p.hipX = 9, p.hipY = -42;
    p.ffX = 24, p.fbX = -16;
    p.head = 0.12;
    return p;
}

// Arms overhead, used by Cast and Slam. twoHand = 0 lets the hands separate, and Slam copies the
// stance's value back.
Pose Raise(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = 10, p.hfY = -34;
    p.hbX = 4, p.hbY = -28;
    p.weapon = -1.5;
    p.weapon2 = -1.2;
    p.lean = -0.1;
    p.head = -0.25;
    p.twoHand = 0;
    return p;
}

// Arms thrust forward after a cast. Pole arms point at -0.35, other weapons at -0.9.
Pose Release(const Look& look) {
    Pose p = HoldPose(look);
    p.hfX = 30, p.hfY = -4;
    p.hbX = 20, p.hbY = 4;
    p.weapon = IsPole(look.design->weapon) ? -0.35 : -0.9;
    p.weapon2 = -0.6;
    p.lean = 0.28;
    p.hipX = 6, p.hipY = -44;
    p.ffX = 20, p.fbX = -14;
    p.twoHand = 0;
    return p;
}

// Adds depth to hipY and 0.025 lean per unit, and widens each foot by 3. Crouch(look, 10) leans
// 0.25 more than the stance.
Pose Crouch(const Look& look, double depth) {
    Pose p = HoldPose(look);
    p.hipY += depth;
    p.lean += depth * 0.025;
    p.ffX += 3, p.fbX -= 3;
    return p;
}

// Every caller passes f = 1, so a special always ends exactly on hold.
Pose End(const Pose& strike, const Pose& hold, const MoveRecipe& m, double f) {
    // Specials settle back to the stance; supers hold their finish.
    return m.super ? strike : Lerp(strike, hold, std::min(1.0, f));
}

// ---- Flourishes -----------------------------------------------------------

Col FxColour(const Look& look, Fx fx) {
    // Picks a flourish colour: fixed colours for the elemental families, and the fighter's energy
    // colour for every other kind.
    switch (fx) {
        case Fx::Dark: return {0.6, 0.2, 0.9, 1};
        case Fx::Light: return {1.0, 0.95, 0.6, 1};
        case Fx::Poison: return {0.55, 0.95, 0.3, 1};
        case Fx::Water: return {0.35, 0.85, 1.0, 1};
        case Fx::Leaves:
        case Fx::Tree:
        case Fx::Spears: return {0.5, 0.95, 0.4, 1};
        case Fx::Shock:
        case Fx::Burst: return {1.0, 0.6, 0.2, 1};
        default: return EnergyColour(look);
    }
}

// Queues a sweep arc in front of the fighter. The lambda captures its values by copy because it
// runs later, at draw time, with the frame's joints and scale in x. The arc centres on the front
// shoulder, with radius 58 (34 for gauntlets) times x.s and radiusScale. from and to go to Swoosh
// as the arc's ends.
void AddSwoosh(CellArt& art, double from, double to, double width, Col c, double radiusScale = 1.0) {
    art.front.push_back([from, to, width, c, radiusScale](cairo_t* cr, const FxContext& x) {
        const double len = x.look.design->weapon == Weapon::Gauntlets ? 34 : 58;
        Swoosh(cr, x.j.shoulderF, len * x.s * radiusScale, from, to, width * x.s, c);
    });
}

// Queues a background or foreground flourish for an effect kind, with power scaling its strength.
// Kinds without a case, such as Bomb, Shock, Spears or XCut, add nothing here; the templates draw
// those themselves.
void AddFlourish(CellArt& art, const Look& look, Fx fx, double power) {
    const Col c = FxColour(look, fx);
    switch (fx) {
        // Draws an aura behind the body and a glow halfway along the weapon.
        case Fx::Glow:
            art.behind.push_back([c, power](cairo_t* cr, const FxContext& x) {
                Aura(cr, x.j.hip + Vec{0, -22 * x.s}, 36 * x.s, 62 * x.s, c, 0.45 * power);
            });
            art.front.push_back([c, power](cairo_t* cr, const FxContext& x) {
                Glow(cr, (x.j.weaponGrip + x.j.weaponTip) * 0.5, 30 * x.s, c, 0.5 * power);
            });
            break;
        case Fx::Dark:
        case Fx::Light:
        case Fx::Poison:
        case Fx::Water:
        case Fx::Orb:
            // Draws a magic circle centred 6 below the front foot, plus a fainter aura.
            art.behind.push_back([c, power](cairo_t* cr, const FxContext& x) {
                MagicCircle(cr, Vec{x.j.hip.x, x.j.footF.y + 6 * x.s}, 40 * x.s, 9 * x.s, c, power, power * 2);
                Aura(cr, x.j.hip + Vec{0, -22 * x.s}, 34 * x.s, 58 * x.s, c, 0.35 * power);
            });
            break;
        case Fx::Leaves:
            // power × 3 is passed on, so Spin's power of 1 to 5 becomes 3 to 15.
            art.front.push_back([power](cairo_t* cr, const FxContext& x) {
                Leaves(cr, x.j.hip + Vec{10 * x.s, -24 * x.s}, 46 * x.s, 9, power * 3, 11);
            });
            break;
        case Fx::Smoke:
            art.behind.push_back([power](cairo_t* cr, const FxContext& x) {
                Smoke(cr, x.j.hip + Vec{-16 * x.s, -10 * x.s}, 34 * x.s, 0.8 * power, 5);
            });
            break;
        case Fx::Haste:
        case Fx::Barrier:
            // A stronger aura than Glow, at alpha 0.6 × power, with speed lines.
            art.behind.push_back([c, power](cairo_t* cr, const FxContext& x) {
                Aura(cr, x.j.hip + Vec{0, -24 * x.s}, 44 * x.s, 70 * x.s, c, 0.6 * power);
                SpeedLines(cr, x.j.hip + Vec{-8 * x.s, -20 * x.s}, 30 * x.s, 5, Tint(c, 0.5), 3);
            });
            break;
        default:
            break;
    }
}

// ---- Templates ------------------------------------------------------------

CellArt Slash(const Look& look, const MoveRecipe& m, int f) {
    // Winds up, strikes on hit and follows through. With hit2 ≥ 0 it cuts twice, first down and
    // then up.
    CellArt art;
    const Pose hold = HoldPose(look);
    const Weapon w = look.design->weapon;
    const bool rising = m.hit2 < 0 && m.fx == Fx::None && w == Weapon::Scythe;  // the sickle is flung upward
    // Rising moves wind low and use StrikeHigh for both the strike and the follow-through.
    const Pose wind = rising ? WindLow(look) : WindHigh(look);
    const Pose strike = rising ? StrikeHigh(look) : StrikeLow(look);
    const Pose follow = rising ? StrikeHigh(look) : FollowLow(look);
    const int h = m.hit;
    // Example for hit 2 and hit2 5: hold at 0, wind at 1, strike at 2, WindLow at 3 and 4,
    // StrikeHigh at 5 and 7, and hold at 9.
    if (m.hit2 >= 0) {
        // Down, then back up: the double slash.
        art.pose = Keyed({{0, hold}, {h - 1.0, wind}, {double(h), strike}, {h + 1.0, WindLow(look)},
                          {m.hit2 - 1.0, WindLow(look)}, {double(m.hit2), StrikeHigh(look)},
                          {m.hit2 + 2.0, StrikeHigh(look)}, {9, hold}},
                         f);
    } else {
        // Example of a single cut with hit 5: hold at 0, wind at 3.5 and 4, strike at 5, follow at
        // 6 and 7, then End at 9. The max keeps the first wind key after key 0 when hit is 2,
        // giving keys 0.5 and 1.
        art.pose = Keyed({{0, hold}, {std::max(0.5, h - 1.5), wind}, {h - 1.0, wind}, {double(h), strike},
                          {h + 1.0, follow}, {h + 2.0, follow}, {9, End(follow, hold, m, 1)}},
                         f);
    }
    const Col c = m.fx == Fx::None ? Tint(EnergyColour(look), 0.5) : FxColour(look, m.fx);
    // On the hit frame, a downward arc runs from -2.0 to 0.7, wider and 1.2× larger for supers.
    // The rising cut uses an upward arc instead, and XCut adds a crossing arc. The frame after a
    // single hit shows a thin trailing arc.
    if (f == h) {
        if (rising)
            AddSwoosh(art, 2.2, -1.1, 14, c);
        else
            AddSwoosh(art, -2.0, 0.7, m.super ? 20 : 14, c, m.super ? 1.2 : 1.0);
        if (m.fx == Fx::XCut) AddSwoosh(art, 2.0, -0.8, 20, c, 1.2);
    } else if (f == h + 1 && m.hit2 < 0) {
        AddSwoosh(art, -0.6, 1.2, 8, c);
    }
    if (m.hit2 >= 0 && f == m.hit2) AddSwoosh(art, 2.2, -1.1, 14, c);
    // Supers add their flourish from the strike onward: full strength on the hit frame and 0.7
    // after.
    if (m.super && f >= h) AddFlourish(art, look, m.fx, f == h ? 1.0 : 0.7);
    // Familiar adds a dark aura up and behind the fighter from the hit onward, super or not.
    if (m.fx == Fx::Familiar && f >= h)
        art.behind.push_back([](cairo_t* cr, const FxContext& x) {
            Aura(cr, x.j.hip + Vec{-22 * x.s, -30 * x.s}, 22 * x.s, 40 * x.s, {0.3, 0.1, 0.4, 1}, 0.8);
        });
    return art;
}

CellArt Thrust(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    const Pose lunge = Lunge(look);
    // Example for hit 6: hold at 0, Pull at 4 and 5, lunge at 6 and 7, then End at 9. That is hold
    // for a special and the lunge for a super.
    art.pose = Keyed({{0, hold}, {h - 2.0, Pull(look)}, {h - 1.0, Pull(look)}, {double(h), lunge}, {h + 1.0, lunge},
                      {9, End(lunge, hold, m, 1)}},
                     f);
    const Col c = m.fx == Fx::None ? Tint(EnergyColour(look), 0.4) : FxColour(look, m.fx);
    // Speed lines and a tip glow appear on the hit frame and the one after, the glow at radius 16
    // and then 10.
    if (f == h || f == h + 1) {
        art.behind.push_back([c](cairo_t* cr, const FxContext& x) {
            SpeedLines(cr, x.j.hip + Vec{-6 * x.s, -24 * x.s}, 36 * x.s, 6, c, 21);
        });
        art.front.push_back([c, f, h](cairo_t* cr, const FxContext& x) {
            Glow(cr, x.j.weaponTip, (f == h ? 16 : 10) * x.s, c, 0.8);
        });
    }
    if (m.super && f >= h) {
        AddFlourish(art, look, m.fx, 1.0);
        // Only the Glow super gets the beam, placed 40 beyond the weapon tip.
        if (m.fx == Fx::Glow)
            art.front.push_back([c](cairo_t* cr, const FxContext& x) {
                // The long sword: a beam of light extending the blade.
                EnergyBolt(cr, x.j.weaponTip + Vec{40 * x.s, 0}, 70 * x.s, 7 * x.s, c);
            });
    }
    return art;
}

CellArt Throw(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    Pose wind = HoldPose(look);
    // The wind-up stows the weapon on the back and frees the hands. thrown and settle are copied
    // from wind, so they keep that.
    wind.weaponBack = 1;
    wind.twoHand = 0;
    wind.hbX = -8, wind.hbY = 26;
    wind.weapon = -2.2;
    wind.hfX = -24, wind.hfY = -12;
    wind.lean = -0.12;
    wind.hipX = -4;
    wind.head = -0.1;
    Pose thrown = wind;
    thrown.hfX = 28, thrown.hfY = -14;
    thrown.lean = 0.3;
    thrown.hipX = 7;
    thrown.ffX = 20;
    thrown.fbX = -14;
    Pose settle = thrown;
    settle.hfX = 20, settle.hfY = 18;
    // Example for hit 4: hold at 0, wind from 1 to 3, thrown at 4, settle at 6, hold at 9.
    art.pose = Keyed({{0, hold}, {1, wind}, {h - 1.0, wind}, {double(h), thrown}, {h + 2.0, settle}, {9, hold}}, f);
    // The bomb rides in the hand through frames 1 to hit − 1. On the hit frame it is drawn 16
    // ahead and 12 up with speed lines; after that it is not drawn.
    if (f >= 1 && f < h)
        art.front.push_back([](cairo_t* cr, const FxContext& x) {
            Bomb(cr, x.j.handF + Vec{0, -5 * x.s}, 6 * x.s, {1, 0.7, 0.2, 1}, false);
        });
    if (f == h)
        art.front.push_back([](cairo_t* cr, const FxContext& x) {
            Bomb(cr, x.j.handF + Vec{16 * x.s, -12 * x.s}, 6 * x.s, {1, 0.7, 0.2, 1}, false);
            SpeedLines(cr, x.j.handF + Vec{4 * x.s, -8 * x.s}, 16 * x.s, 3, {1, 1, 1, 1}, 4);
        });
    return art;
}

CellArt Fire(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    // A Bomb effect lobs a shell, so the aim rises to hfY -10 instead of 2.
    const bool lob = m.fx == Fx::Bomb;
    Pose aim = hold;
    aim.hfX = 24, aim.hfY = lob ? -10 : 2;
    aim.lean = 0.15;
    aim.hipY = -44;
    aim.ffX += 6, aim.fbX -= 6;
    aim.hbX = 10, aim.hbY = 10;
    Pose brace = Crouch(look, 4);
    brace.hfX = 18, brace.hfY = 8;
    Pose recoil = aim;
    recoil.hipX = -5;
    recoil.lean = -0.05;
    recoil.hfX = 16;
    recoil.hfY = aim.hfY - 6;
    // Example for hit 6: hold at 0, brace at 4.5, aim at 5.5 and 6, recoil at 7, then hold at 9. A
    // super keeps the recoil pose instead.
    art.pose = Keyed({{0, hold}, {h - 1.5, brace}, {h - 0.5, aim}, {double(h), aim}, {h + 1.0, recoil},
                      {9, m.super ? recoil : hold}},
                     f);
    const Col c = m.fx == Fx::Burst ? FxColour(look, m.fx) : EnergyColour(look);
    const double size = m.super ? 22 : 14;
    // A charge glow shows at the muzzle on the two frames before the hit. Its radius is 8 + 6 × (2
    // − (h − f)): 8 at hit − 2 and 14 at hit − 1.
    if (f < h && f >= h - 2)
        art.front.push_back([c, f, h](cairo_t* cr, const FxContext& x) {
            Glow(cr, x.j.muzzle, (8 + 6 * (2 - (h - f))) * x.s, c, 0.9);
        });
    // On the hit frame: a muzzle flash, then either a lobbed bomb or a bolt placed 2.5 sizes
    // ahead.
    if (f == h)
        art.front.push_back([c, size, lob](cairo_t* cr, const FxContext& x) {
            MuzzleFlash(cr, x.j.muzzle, size * x.s, c);
            if (lob)
                Bomb(cr, x.j.muzzle + Vec{18 * x.s, -12 * x.s}, 7 * x.s, {0.7, 0.3, 1, 1}, true);
            else
                EnergyBolt(cr, x.j.muzzle + Vec{size * 2.5 * x.s, 0}, size * 3 * x.s, size * 0.55 * x.s, c);
        });
    // After the hit, the smoke grows by 3 a frame. fade is 1.0 only for supers, so only supers
    // keep a long bolt drawn through frame 9.
    if (f > h) {
        const double fade = m.super ? 1.0 : 0.6;
        art.front.push_back([c, fade, f, h, size](cairo_t* cr, const FxContext& x) {
            Smoke(cr, x.j.muzzle + Vec{6 * x.s, -4 * x.s}, (10 + 3 * (f - h)) * x.s, 0.6, f);
            if (fade > 0.9) EnergyBolt(cr, x.j.muzzle + Vec{95 * x.s, 0}, 95 * x.s, size * 0.4 * x.s, c);
        });
    }
    // Supers glow at 0.4 while charging and 0.8 from the shot onward.
    if (m.super) AddFlourish(art, look, Fx::Glow, f >= h ? 0.8 : 0.4);
    return art;
}

CellArt Rapid(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    Pose aim = HoldPose(look);
    aim.hfX = 20, aim.hfY = 4;
    aim.lean = 0.12;
    aim.weapon = 0;
    aim.ffX += 6;
    aim.fbX -= 6;
    Pose kick = aim;
    kick.hipX = -2;
    kick.hfX = 17;
    kick.weapon = -0.06;
    // Uses no key frames. Before hit, the pose sits 60% of the way to aim. From hit on it
    // alternates aim on even frames and kick on odd ones, so the gun jolts every other frame.
    art.pose = f < m.hit ? Lerp(HoldPose(look), aim, 0.6) : (f % 2 == 0 ? aim : kick);
    const Col c = EnergyColour(look);
    // Shots fire from hit to frame 8, and frame 9 shows none. The flash is 10 on even frames and 7
    // on odd ones, and the bolt's offset cycles 20, 28, 36 with f % 3.
    if (f >= m.hit && f < 9)
        art.front.push_back([c, f](cairo_t* cr, const FxContext& x) {
            MuzzleFlash(cr, x.j.muzzle, (f % 2 == 0 ? 10 : 7) * x.s, {1, 0.85, 0.3, 1});
            EnergyBolt(cr, x.j.muzzle + Vec{(20 + 8 * (f % 3)) * x.s, 0}, 14 * x.s, 2.5 * x.s, c);
        });
    return art;
}

CellArt Launch(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    // Supers fire skyward with weapon pitch -1.25 instead of -0.2. The missile pitch below uses
    // the same two values, so missiles leave along the tube.
    const bool sky = m.super;
    Pose ready = Crouch(look, 6);
    ready.weapon = sky ? -1.25 : -0.2;
    ready.hfX = 10, ready.hfY = 20;
    ready.hbX = 4, ready.hbY = 22;
    Pose fire = ready;
    fire.hipX = -4;
    fire.lean = sky ? -0.15 : 0.0;
    // Example for a super with hit 2: hold at 0, ready at 1, fire at 2 and 3, and fire kept at 9.
    art.pose = Keyed({{0, hold}, {h - 1.0, ready}, {double(h), fire}, {h + 1.0, fire}, {9, sky ? fire : hold}}, f);
    const Col c = m.fx == Fx::Burst ? FxColour(look, m.fx) : EnergyColour(look);
    if (f == h - 1)
        art.front.push_back([c](cairo_t* cr, const FxContext& x) { Glow(cr, x.j.muzzle, 10 * x.s, c, 0.8); });
    // From the hit, k counts frames since it. Smoke at the back shoulder grows to 16 + 4k.
    // Missiles appear on the first two frames, or on every frame for supers, at 18, 40 and 62
    // along the pitch as k % 3 cycles. Supers add a second, smaller missile on odd k.
    if (f >= h) {
        const int k = f - h;
        const double pitch = sky ? -1.25 : -0.2;
        art.front.push_back([k, pitch, sky](cairo_t* cr, const FxContext& x) {
            Smoke(cr, x.j.shoulderB + Vec{-14 * x.s, 2 * x.s}, (16 + 4 * k) * x.s, 0.7, 9 + k);
            if (k <= 1 || sky) {
                MuzzleFlash(cr, x.j.muzzle, 8 * x.s, {1, 0.7, 0.3, 1});
                const Vec d = Dir(pitch);
                const double dist = (18 + 22 * (k % 3)) * x.s;
                Missile(cr, x.j.muzzle + d * dist, pitch, 22 * x.s, x.look.trim, x.look.body);
                if (sky && k % 2 == 1)
                    Missile(cr, x.j.muzzle + d * (dist + 26 * x.s) + Vec{-8 * x.s, 0}, pitch, 18 * x.s,
                            x.look.trim, x.look.body);
            }
        });
    }
    if (m.super) AddFlourish(art, look, Fx::Glow, f >= h ? 0.7 : 0.3);
    return art;
}

CellArt Guard(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    Pose guard = Crouch(look, 3);
    guard.hfX = 16, guard.hfY = -10;
    guard.hbX = 20, guard.hbY = -4;
    guard.lean = 0.12;
    guard.head = 0.1;
    // With the rifle, the weapon is raised to -1.35 and hfY is set to -2.
    if (look.design->weapon == Weapon::Rifle) guard.weapon = -1.35, guard.hfY = -2;
    // Guard ignores hit. Specials hold the guard to frame 8 and return to the stance on 9, while
    // supers keep it to the end.
    const int end = m.super ? 9 : 8;
    art.pose = Keyed({{0, hold}, {1, guard}, {double(end), guard}, {9, m.super ? guard : hold}}, f);
    // A hex shield shows on every guarding frame, full on frame 1 and 0.75 after. Supers use a
    // fixed gold.
    if (f >= 1 && f <= end) {
        const Col c = m.super ? Col{1.0, 0.85, 0.3, 1} : EnergyColour(look);
        const double a = f == 1 ? 1.0 : 0.75;
        art.front.push_back([c, a](cairo_t* cr, const FxContext& x) {
            Hexes(cr, x.j.neck + Vec{30 * x.s, 12 * x.s}, 42 * x.s, c, a);
        });
    }
    return art;
}

CellArt Punch(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    Pose wind = hold;
    wind.hfX = -12, wind.hfY = 8;
    wind.hbX = 16, wind.hbY = 0;
    wind.lean = -0.05;
    wind.hipX = -5;
    wind.fbX -= 5;
    Pose hit = hold;
    hit.hfX = 38, hit.hfY = -2;
    hit.hbX = -2, hit.hbY = 12;
    hit.lean = 0.4;
    hit.hipX = 10, hit.hipY = -42;
    hit.ffX = 26, hit.fbX = -14;
    // Example for hit 4: hold at 0, wind at 2 and 3, hit from 4 to 7, hold at 9.
    art.pose = Keyed({{0, hold}, {h - 2.0, wind}, {h - 1.0, wind}, {double(h), hit}, {h + 3.0, hit}, {9, hold}}, f);
    if (f >= h && f <= h + 3) {
        const double a = f == h ? 1.0 : 0.5;
        art.behind.push_back([a](cairo_t* cr, const FxContext& x) {
            SpeedLines(cr, x.j.handF + Vec{-4 * x.s, 0}, 40 * x.s * a, 6, {1, 1, 1, 1}, 2);
        });
        art.front.push_back([a](cairo_t* cr, const FxContext& x) {
            HitStar(cr, x.j.handF + Vec{14 * x.s, 0}, 10 * x.s * (0.5 + a * 0.5), a);
        });
    }
    return art;
}

CellArt Slam(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    Pose up = Raise(look);
    // Raise clears twoHand, so the stance's value is copied back and two-handed weapons come down
    // in both hands.
    up.twoHand = hold.twoHand;
    up.weapon = -2.0;
    // Gauntlets raise both fists higher, to hfY -36 and hbY -34.
    if (look.design->weapon == Weapon::Gauntlets) up.hfX = 4, up.hfY = -36, up.hbX = 0, up.hbY = -34;
    Pose down = Crouch(look, 10);
    down.lean = 0.45;
    down.hfX = 24, down.hfY = 28;
    down.hbX = 20, down.hbY = 30;
    down.weapon = 1.35;
    down.weapon2 = 1.3;
    down.ffX = 20, down.fbX = -14;
    down.head = 0.15;
    // The Tree slam drives the weapon steeper, to 1.55, with the front hand closer.
    if (m.fx == Fx::Tree) down.weapon = 1.55, down.hfX = 18;
    // Example for hit 6: hold at 0, up at 5, down at 6 and 8, then hold or down at 9. With hit 1,
    // the max puts up at 0.5 so it still follows key 0.
    art.pose = Keyed({{0, hold}, {std::max(0.5, h - 1.0), up}, {double(h), down}, {h + 2.0, down},
                      {9, m.super ? down : hold}},
                     f);
    if (f >= h) {
        const int k = f - h;
        const Col c = FxColour(look, m.fx);
        const Fx fx = m.fx;
        art.front.push_back([c, k, fx](cairo_t* cr, const FxContext& x) {
            // The ground point lies 14 ahead of the front hand and 4 below the front foot.
            const Vec ground = {x.j.handF.x + 14 * x.s, x.j.footF.y + 4 * x.s};
            // Dust shows for three frames, at size 9, 12, 15 and alpha 0.8, 0.6, 0.4.
            if (k <= 2) Dust(cr, ground, (9 + 3 * k) * x.s, 0.8 - 0.2 * k);
            if (fx == Fx::Shock || fx == Fx::Steal || fx == Fx::Spikes) {
                // Shock, Steal and Spikes send a flash along the ground, 10 + 18k ahead: 10, 28,
                // 46 and so on.
                const double run = (10 + 18 * k) * x.s;
                MuzzleFlash(cr, ground + Vec{run, -8 * x.s}, (10 - k * 0.5) * x.s, c);
            }
            if (fx == Fx::Tree || fx == Fx::Leaves) Leaves(cr, ground + Vec{8 * x.s, -16 * x.s}, 24 * x.s, 6, k, 4);
            if (fx == Fx::Block && k <= 1) HitStar(cr, ground + Vec{10 * x.s, -6 * x.s}, 12 * x.s, 1 - 0.4 * k);
        });
        // Supers flourish at 0.8 from the hit: smoke for Spikes and a glow for every other effect.
        if (m.super) AddFlourish(art, look, m.fx == Fx::Spikes ? Fx::Smoke : Fx::Glow, 0.8);
    }
    return art;
}

CellArt Spin(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    Pose p = hold;
    p.hfX = 18, p.hfY = -6;
    p.lean = 0.1;
    // The weapon turns 1.3 radians per frame, starting from -1.2.
    const double turn = f * 1.3;
    p.weapon = -1.2 + turn;
    // Frame 0 is the stance and frames 1 to hit + 4 spin. Later frames blend back by (f − h −
    // 4)/4: for hit 2, that is 0.25 at frame 7 and 0.75 at frame 9.
    art.pose = f <= h + 4 ? (f == 0 ? hold : p) : Lerp(p, hold, (f - h - 4) / 4.0);
    // During the spin, a sweep trails 3.5 radians behind the weapon angle. Leaves grow with power
    // f − h + 1, from 1 to 5.
    if (f >= h && f <= h + 4) {
        const Col c = FxColour(look, m.fx);
        art.front.push_back([c, turn](cairo_t* cr, const FxContext& x) {
            Swoosh(cr, x.j.handF, 50 * x.s, turn - 3.5, turn, 12 * x.s, c);
        });
        AddFlourish(art, look, Fx::Leaves, f - h + 1);
    }
    return art;
}

CellArt Cast(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const int h = m.hit;
    const Pose up = Raise(look);
    const Pose out = Release(look);
    // Example for hit 6: hold at 0, up at 5, out at 6 and 8, then hold or out at 9. For a super
    // with hit 1, up sits at 0.5.
    art.pose = Keyed({{0, hold}, {std::max(0.5, h - 1.0), up}, {double(h), out}, {h + 2.0, out},
                      {9, m.super ? out : hold}},
                     f);
    const Col c = FxColour(look, m.fx);
    const Fx fx = m.fx;
    // Before the release, a charge glow shows above the front hand.
    if (f < h)
        art.front.push_back([c](cairo_t* cr, const FxContext& x) {
            Glow(cr, x.j.handF + Vec{0, -6 * x.s}, 16 * x.s, c, 0.8);
        });
    if (f >= h) {
        const int k = f - h;
        art.front.push_back([c, k, fx](cairo_t* cr, const FxContext& x) {
            // Effects start 10 ahead of the hand. k is the number of frames since the hit, and it
            // moves or resizes them: spears rise 4 a frame, the orb bolt advances 14 a frame, and
            // the burst shrinks 2 a frame.
            const Vec at = x.j.handF + Vec{10 * x.s, 0};
            switch (fx) {
                case Fx::Water:
                    Swoosh(cr, x.j.hip + Vec{30 * x.s, -10 * x.s}, (26 + 6 * k) * x.s, -2.4, 0.9, 10 * x.s, c);
                    break;
                case Fx::Cyclone: Spiral(cr, at + Vec{(20 + 6 * k) * x.s, -6 * x.s}, 24 * x.s, k, c, 0.9); break;
                case Fx::Spears:
                    for (int i = 0; i < 3; ++i) {
                        const Vec b = at + Vec{(10 + i * 16) * x.s, (-20 - 8 * i - 4 * k) * x.s};
                        Glow(cr, b, 10 * x.s, c, 0.7);
                    }
                    break;
                case Fx::Familiar:
                    Aura(cr, at + Vec{16 * x.s, -4 * x.s}, 20 * x.s, 26 * x.s, {0.25, 0.05, 0.35, 1}, 0.9);
                    EnergyBolt(cr, at + Vec{(34 + 10 * k) * x.s, 0}, 40 * x.s, 5 * x.s, c);
                    break;
                case Fx::Burst: MuzzleFlash(cr, at + Vec{(24 + 4 * k) * x.s, 0}, (18 - 2 * k) * x.s, c); break;
                case Fx::Orb: EnergyBolt(cr, at + Vec{(28 + 14 * k) * x.s, 0}, 40 * x.s, 9 * x.s, c); break;
                // Other kinds, such as Dark, Light, Poison or Glow, get a glow and a flash that
                // each shrink by 1 a frame.
                default:
                    Glow(cr, at, (20 - k) * x.s, c, 0.8);
                    MuzzleFlash(cr, at, (12 - k) * x.s, c);
                    break;
            }
        });
        // Familiar and Burst use the Dark flourish, because AddFlourish has no case for them.
        // Power is 1 on the hit frame and 0.75 after.
        AddFlourish(art, look, fx == Fx::Familiar || fx == Fx::Burst ? Fx::Dark : fx, k == 0 ? 1.0 : 0.75);
    }
    return art;
}

CellArt Warp(const Look& look, const MoveRecipe& m, int f) {
    // Shown after the vanish: the fighter reappears, strikes on `hit` and
    // holds the strike for a moment before warping back.
    CellArt art;
    const int h = m.hit;
    // The fighter reappears crouched at half opacity, then readies, winds up and strikes.
    Pose appear = Crouch(look, 8);
    appear.alpha = 0.5;
    Pose ready = Crouch(look, 6);
    ready.lean += 0.1;
    const Pose wind = WindHigh(look);
    const Pose strike = StrikeLow(look);
    // Example for hit 7: appear at 0, ready at 1, wind at 6, strike at 7, FollowLow at 9. For hit
    // 3 the wind key falls on 2. Supers end on the same pose.
    art.pose = Keyed({{0, appear}, {1, ready}, {h - 1.0, wind}, {double(h), strike}, {9, FollowLow(look)}}, f);
    // An afterimage of the same pose is drawn 18 behind on frames 0 and 1.
    if (f <= 1) {
        Pose g = art.pose;
        g.offX = -18;
        art.ghosts.push_back(g);
    }
    const Col c = m.fx == Fx::XCut ? Col{0.5, 0.95, 1.0, 1} : Tint(EnergyColour(look), 0.5);
    if (f == h) {
        AddSwoosh(art, -2.0, 0.7, 16, c);
        if (m.fx == Fx::XCut) AddSwoosh(art, 2.0, -0.8, 16, c);
    }
    if (f == h + 1) AddSwoosh(art, -0.5, 1.2, 8, c);
    // Supers add the Water flourish, a magic circle plus an aura, from the hit onward.
    if (m.super && f >= h) AddFlourish(art, look, Fx::Water, 0.7);
    return art;
}

CellArt PowerUp(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    Pose tense = Crouch(look, 7);
    tense.hfX = 6, tense.hfY = 10;
    tense.hbX = 2, tense.hbY = 12;
    tense.lean = 0.2;
    tense.head = 0.15;
    Pose burst = hold;
    burst.hfX = 20, burst.hfY = 22;
    burst.hbX = -20, burst.hbY = 20;
    burst.lean = -0.05;
    burst.head = -0.2;
    burst.ffX += 4, burst.fbX -= 6;
    if (m.fx == Fx::Smoke) {  // a ninja's hand seal
        // The smoke variant replaces burst with a near-stance pose: both hands raised in front and
        // the weapon taken off the back.
        burst = hold;
        burst.hfX = 12, burst.hfY = -6;
        burst.hbX = 14, burst.hbY = -4;
        burst.weaponBack = 0;
    }
    // The tense pose lands on the hit frame, and burst holds from the next frame to the end.
    art.pose = Keyed({{0, hold}, {double(m.hit), tense}, {m.hit + 1.0, burst}, {9, burst}}, f);
    // Power ramps by 0.3 a frame up to the hit: for hit 2, 0.4 at frame 0 and 0.7 at frame 1, then
    // 1.0.
    const double power = f < m.hit ? 0.4 + 0.3 * f : 1.0;
    // Barrier takes Light's colour.
    const Col c = FxColour(look, m.fx == Fx::Barrier ? Fx::Light : m.fx);
    if (m.fx == Fx::Barrier && f > m.hit)
        art.front.push_back([](cairo_t* cr, const FxContext& x) {
            Hexes(cr, x.j.hip + Vec{4 * x.s, -24 * x.s}, 60 * x.s, {1, 0.85, 0.35, 1}, 0.6);
        });
    // Smoke leaves a decoy copy 26 behind after the hit.
    if (m.fx == Fx::Smoke && f > m.hit) {
        Pose decoy = art.pose;
        decoy.offX = -26;
        art.ghosts.push_back(decoy);
    }
    // An aura is drawn on every frame, scaled by power, plus the effect's own flourish.
    art.behind.push_back([c, power](cairo_t* cr, const FxContext& x) {
        Aura(cr, x.j.hip + Vec{0, -24 * x.s}, 42 * x.s, 70 * x.s, c, 0.55 * power);
    });
    AddFlourish(art, look, m.fx, power);
    return art;
}

CellArt Absorb(const Look& look, const MoveRecipe& m, int f) {
    CellArt art;
    const Pose hold = HoldPose(look);
    Pose open = hold;
    open.hfX = 24, open.hfY = -12;
    open.hbX = 20, open.hbY = -18;
    open.lean = -0.05;
    open.head = -0.1;
    open.weapon = -0.6;
    // The hands open by the hit frame and stay open.
    art.pose = Keyed({{0, hold}, {double(m.hit), open}, {9, open}}, f);
    const Col c = EnergyColour(look);
    // Alpha ramps as 0.2 + 0.15f before the hit, for example from 0.2 to 0.8 over frames 0 to 4
    // for hit 5, then holds at 1.0.
    const double a = f >= m.hit ? 1.0 : 0.2 + 0.15 * f;
    art.front.push_back([c, a, f](cairo_t* cr, const FxContext& x) {
        // The spiral turns by -0.9 per frame.
        Spiral(cr, x.j.handF + Vec{16 * x.s, -4 * x.s}, 26 * x.s, -f * 0.9, c, a);
    });
    if (f >= m.hit)
        art.behind.push_back([c](cairo_t* cr, const FxContext& x) {
            Aura(cr, x.j.hip + Vec{0, -24 * x.s}, 40 * x.s, 64 * x.s, c, 0.45);
        });
    return art;
}

CellArt Aim(const Look& look, const MoveRecipe& m, int f) {
    // Frames 2..4 loop while the sight is moved; the shot goes off on `hit`.
    CellArt art;
    const Pose hold = HoldPose(look);
    Pose aim = hold;
    aim.hfX = 20, aim.hfY = -4;
    aim.weapon = -0.05;
    aim.lean = 0.14;
    aim.head = 0.12;
    aim.hipY = -44;
    aim.ffX += 8, aim.fbX -= 8;
    Pose recoil = aim;
    recoil.hipX = -5;
    recoil.lean = -0.08;
    recoil.weapon = -0.35;
    recoil.hfY = -10;
    // Example for hit 5: hold at 0, aim from 2 to 5, recoil at 6, hold at 9.
    art.pose = Keyed({{0, hold}, {2, aim}, {4, aim}, {double(m.hit), aim}, {m.hit + 1.0, recoil}, {9, hold}}, f);
    // The sight runs from the muzzle to x = 180, which is not scaled by x.s. Its far end shifts by
    // (f − 3) × 2: -2, 0, +2 over frames 2, 3, 4.
    if (f >= 2 && f <= 4)
        art.front.push_back([f](cairo_t* cr, const FxContext& x) {
            // Laser sight.
            cairo_move_to(cr, x.j.muzzle.x, x.j.muzzle.y);
            cairo_line_to(cr, 180, x.j.muzzle.y + (f - 3) * 2);
            cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.7);
            cairo_set_line_width(cr, 1.2 * x.s);
            cairo_stroke(cr);
        });
    if (f == m.hit)
        art.front.push_back([](cairo_t* cr, const FxContext& x) {
            MuzzleFlash(cr, x.j.muzzle, 16 * x.s, {1, 0.8, 0.3, 1});
        });
    if (f == m.hit + 1)
        art.front.push_back([](cairo_t* cr, const FxContext& x) { Smoke(cr, x.j.muzzle, 14 * x.s, 0.6, 2); });
    return art;
}

}  // namespace

CellArt MoveCell(const Look& look, int slot, int frame) {
    // The design's index in kCharacterDesigns selects the kMoves row. look.design must therefore
    // point into that array within its first 14 entries, and slot must be 0 to 3: two specials,
    // then two supers.
    const int id = static_cast<int>(look.design - kCharacterDesigns);
    const MoveRecipe& m = kMoves[id][slot];
    switch (m.tpl) {
        case Tpl::Slash: return Slash(look, m, frame);
        case Tpl::Thrust: return Thrust(look, m, frame);
        case Tpl::Throw: return Throw(look, m, frame);
        case Tpl::Fire: return Fire(look, m, frame);
        case Tpl::Rapid: return Rapid(look, m, frame);
        case Tpl::Launch: return Launch(look, m, frame);
        case Tpl::Guard: return Guard(look, m, frame);
        case Tpl::Punch: return Punch(look, m, frame);
        case Tpl::Slam: return Slam(look, m, frame);
        case Tpl::Spin: return Spin(look, m, frame);
        case Tpl::Cast: return Cast(look, m, frame);
        case Tpl::Warp: return Warp(look, m, frame);
        case Tpl::PowerUp: return PowerUp(look, m, frame);
        case Tpl::Absorb: return Absorb(look, m, frame);
        case Tpl::Aim: return Aim(look, m, frame);
    }
    // Reached only if tpl holds a value outside the listed cases; it then returns the common cell
    // 0.
    return CommonCell(look, 0);
}
