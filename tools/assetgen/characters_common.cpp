// The shared cells: idle, flinch, knock-out, step, shot and charge shot.
#include <cmath>

#include "characters_fx.h"
#include "characters_moves.h"

namespace {

// These weapons shoot from their muzzle joint; every other weapon fires from the open front palm,
// as ShotPoint picks.
bool FiresFromWeapon(Weapon w) {
    return w == Weapon::Rifle || w == Weapon::ArmCannon || w == Weapon::MissilePods || w == Weapon::Orb ||
           w == Weapon::WaveStaff || w == Weapon::Gauntlets || w == Weapon::Grimoire;
}

// Guns, staves and orbs aim the weapon; the others hand their weapon to the
// back hand and fire from the open front palm.
Pose AimPose(const Look& look, double reach) {
    // AimPose starts from the hold pose and pushes the front hand out by 20 plus reach. For
    // example, a rifle with reach −6 gets hfX 12.
    Pose p = HoldPose(look);
    const Weapon w = look.design->weapon;
    p.lean = 0.1;
    p.hfX = 20 + reach;
    p.hfY = 2;
    p.head = -0.05;
    switch (w) {
        case Weapon::Rifle:
            p.weapon = -0.02;
            p.hfX = 18 + reach;
            p.hfY = 4;
            break;
        case Weapon::ArmCannon: p.hfX = 22 + reach, p.hfY = 4; break;
        case Weapon::MissilePods:
            p.weapon = -0.15;
            p.hfX = 16 + reach * 0.5, p.hfY = 10;
            break;
        case Weapon::WaveStaff:
        case Weapon::Orb: p.weapon = -0.15; break;
        case Weapon::Gauntlets: p.hfX = 26 + reach, p.hfY = -2; break;
        case Weapon::Grimoire: p.weapon = -0.9; break;
        // Weapons not named above are blades and polearms: they move to the back hand, drop the
        // two-handed grip and swing back, with twin blades at −2.3 instead of −2.1.
        default:
            p.weaponBack = 1;
            p.twoHand = 0;
            p.hbX = -8, p.hbY = 26;
            p.weapon = (w == Weapon::TwinBlades) ? -2.3 : -2.1;
            break;
    }
    return p;
}

// The palm shot point sits 5 ahead of and 1 above the front hand joint.
Vec ShotPoint(const Look& look, const Joints& j) {
    return FiresFromWeapon(look.design->weapon) ? j.muzzle : j.handF + Vec{5, -1};
}

// k must be 0 to 2. The amounts 1, 0.8 and 0.35 scale every offset, so the recoil is strongest in
// the first cell; for example, the hip moves back 8, then 6.4, then 2.8.
CellArt Flinch(const Look& look, int k) {
    const Pose hold = HoldPose(look);
    CellArt art;
    Pose p = hold;
    const double amount[] = {1.0, 0.8, 0.35};
    const double a = amount[k];
    p.hipX = hold.hipX - 8 * a;
    p.hipY = hold.hipY + 3 * a;
    p.lean = hold.lean - 0.45 * a;
    p.head = -0.35 * a;
    p.hfX = hold.hfX - 12 * a;
    p.hfY = hold.hfY - 14 * a;
    p.hbX = hold.hbX - 8 * a;
    p.hbY = hold.hbY - 10 * a;
    p.ffX = hold.ffX - 2 * a;
    p.fbX = hold.fbX - 8 * a;
    p.weapon = hold.weapon - 0.6 * a;
    art.pose = p;
    // Only the first two cells show a hit star: size 11 at full alpha, then size 7 at 0.6, both
    // scaled by c.s.
    if (k < 2) {
        const double size = k == 0 ? 11 : 7;
        art.front.push_back([size, k](cairo_t* cr, const FxContext& c) {
            HitStar(cr, c.j.neck + Vec{10, 6}, size * c.s, k == 0 ? 1.0 : 0.6);
        });
    }
    return art;
}

CellArt KnockedOut(const Look& look) {
    Pose p = HoldPose(look);
    // The quarter turn lays the figure on its side, and offX and offY move it down toward the
    // panel; both weapons are set close to π/2 so they lie beside the body.
    p.rot = -M_PI / 2;
    p.offX = 10;
    p.offY = 36;
    p.lean = -0.05;
    p.head = -0.25;
    p.hfX = -6, p.hfY = 34;
    p.hbX = 6, p.hbY = 30;
    p.ffX = 4, p.ffY = 2;
    p.fbX = -6, p.fbY = -4;
    p.hipX = 0;
    p.twoHand = 0;
    p.weaponBack = 0;
    p.weapon = M_PI / 2 + 0.15;
    p.weapon2 = M_PI / 2 - 0.1;
    CellArt art;
    art.pose = p;
    // A black aura at 0.35, placed under the hip and scaled by c.s, serves as the body's shadow.
    art.behind.push_back([](cairo_t* cr, const FxContext& c) {
        Aura(cr, c.j.hip + Vec{0, 10 * c.s}, 60 * c.s, 10 * c.s, {0, 0, 0, 1}, 0.35);
    });
    return art;
}

// k is 0 to 2, from cells 6 to 8. Cells 0 and 2 crouch with the hip 9 lower; cell 0 kicks small
// dust from the back foot, and cell 2 raises larger dust between the feet.
CellArt Step(const Look& look, int k) {
    const Pose hold = HoldPose(look);
    Pose p = hold;
    CellArt art;
    const Col energy = EnergyColour(look);
    if (k == 0 || k == 2) {
        p.hipY = hold.hipY + 9;
        p.hipX = hold.hipX + (k == 0 ? -2 : 3);
        p.lean = hold.lean + 0.22;
        p.hfY = hold.hfY - 3;
        p.hbX = hold.hbX - 6;
        p.ffX = hold.ffX + 3;
        p.fbX = hold.fbX - 5;
        if (k == 2)
            art.front.push_back([](cairo_t* cr, const FxContext& c) {
                Dust(cr, (c.j.footF + c.j.footB) * 0.5 + Vec{0, 4 * c.s}, 9 * c.s, 0.75);
            });
        else
            art.front.push_back([](cairo_t* cr, const FxContext& c) {
                Dust(cr, c.j.footB + Vec{-4 * c.s, 4 * c.s}, 6 * c.s, 0.5);
            });
    } else {
        // Airborne: tucked legs, a streak and an afterimage, which also
        // serves the vanish and reappear of the warp moves.
        p.offY = -16;
        p.hipY = hold.hipY + 4;
        p.lean = hold.lean + 0.3;
        p.ffX = hold.ffX + 6, p.ffY = -10;
        p.fbX = hold.fbX - 2, p.fbY = -6;
        p.hfX = hold.hfX - 2, p.hfY = hold.hfY - 6;
        // The airborne figure is drawn at alpha 0.9. Each ghost copies this pose, and
        // DrawFighterCell paints a ghost at 0.3 × alpha, which is 0.27.
        p.alpha = 0.9;
        // The ghosts trail 22 and 11 units behind the fighter, at negative x because the fighter
        // faces right.
        Pose ghost = p;
        ghost.offX = -22;
        ghost.offY = -10;
        art.ghosts.push_back(ghost);
        Pose ghost2 = p;
        ghost2.offX = -11;
        ghost2.offY = -14;
        art.ghosts.push_back(ghost2);
        art.behind.push_back([energy](cairo_t* cr, const FxContext& c) {
            SpeedLines(cr, c.j.hip + Vec{-10 * c.s, -8 * c.s}, 38 * c.s, 7, Tint(energy, 0.4), 7);
        });
    }
    art.pose = p;
    return art;
}

// k is 0 to 4, from cells 10 to 14: a wind-up 70% of the way into the aim, the flash, the bolt
// leaving 26 ahead, the recoil, and a settle 35% of the way back from the hold.
CellArt Shot(const Look& look, int k) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const Col energy = EnergyColour(look);
    switch (k) {
        case 0: art.pose = Lerp(hold, AimPose(look, -6), 0.7); break;
        case 1:
            art.pose = AimPose(look, 0);
            // These effects hold look by reference, so a CellArt must be used while the Look it
            // was built from is still alive, as it is inside DrawFighterCell.
            art.front.push_back([&look, energy](cairo_t* cr, const FxContext& c) {
                MuzzleFlash(cr, ShotPoint(look, c.j), 9 * c.s, energy);
            });
            break;
        case 2: {
            Pose p = AimPose(look, -3);
            p.lean -= 0.08;
            art.pose = p;
            art.front.push_back([&look, energy](cairo_t* cr, const FxContext& c) {
                const Vec at = ShotPoint(look, c.j);
                MuzzleFlash(cr, at, 5 * c.s, energy);
                EnergyBolt(cr, at + Vec{26 * c.s, 0}, 22 * c.s, 4.5 * c.s, energy);
            });
            break;
        }
        case 3: art.pose = AimPose(look, -2); break;
        default: art.pose = Lerp(hold, AimPose(look, -4), 0.35); break;
    }
    return art;
}

// k is 0 to 4, from cells 15 to 19, because CellFor sends only cells below 20 here. Cells 0 and 1
// gather energy, 2 releases a large bolt, 3 recoils while the bolt is 70 ahead, and 4 trails
// smoke.
CellArt ChargeShot(const Look& look, int k) {
    CellArt art;
    const Pose hold = HoldPose(look);
    const Col energy = EnergyColour(look);
    if (k <= 1) {
        Pose p = Lerp(hold, AimPose(look, -8), 0.6 + 0.4 * k);
        p.hipY += 4;
        art.pose = p;
        // The aura strength is g × 0.55, which gives 0.275 in the first gathering cell and 0.44 in
        // the second, while the pose blends 0.6 and then 1.0 of the way into the aim.
        const double g = 0.5 + 0.3 * k;
        art.behind.push_back([energy, g](cairo_t* cr, const FxContext& c) {
            Aura(cr, c.j.hip + Vec{0, -20 * c.s}, 34 * c.s, 58 * c.s, energy, g * 0.55);
        });
        art.front.push_back([&look, energy, k](cairo_t* cr, const FxContext& c) {
            const Vec at = ShotPoint(look, c.j);
            Glow(cr, at, (12 + 6 * k) * c.s, energy, 0.9);
            Spiral(cr, at, (14 + 6 * k) * c.s, k * 1.3, energy, 0.8);
        });
    } else if (k == 2) {
        Pose p = AimPose(look, 2);
        p.hipX += 2;
        art.pose = p;
        art.front.push_back([&look, energy](cairo_t* cr, const FxContext& c) {
            const Vec at = ShotPoint(look, c.j);
            MuzzleFlash(cr, at, 16 * c.s, energy);
            EnergyBolt(cr, at + Vec{34 * c.s, 0}, 38 * c.s, 10 * c.s, energy);
        });
    } else if (k == 3) {
        Pose p = AimPose(look, -6);
        p.lean -= 0.2;
        p.hipX -= 5;
        p.head = -0.15;
        art.pose = p;
        art.front.push_back([&look, energy](cairo_t* cr, const FxContext& c) {
            const Vec at = ShotPoint(look, c.j);
            Glow(cr, at, 12 * c.s, energy, 0.6);
            EnergyBolt(cr, at + Vec{70 * c.s, 0}, 60 * c.s, 8 * c.s, energy);
        });
    } else {
        art.pose = Lerp(hold, AimPose(look, -6), 0.4);
        art.front.push_back([&look](cairo_t* cr, const FxContext& c) {
            Smoke(cr, ShotPoint(look, c.j) + Vec{4 * c.s, -4 * c.s}, 12 * c.s, 0.5, 3);
        });
    }
    return art;
}

// The amount lowers the hip by that much and the hands by 60% of it; sway tilts the body, weapon
// and head together. Cell 0 is the neutral case, with both set to 0.
CellArt Breath(const Look& look, double amount, double sway) {
    CellArt art;
    Pose p = HoldPose(look);
    p.hipY += amount;
    p.lean += 0.02 * sway;
    p.hfY += amount * 0.6;
    p.hbY += amount * 0.6;
    p.weapon += 0.05 * sway;
    p.head += 0.05 * sway;
    art.pose = p;
    return art;
}

}  // namespace

// Shots, auras and afterimages all take this tint of the eye colour, so each fighter's effects
// match its eyes.
Col EnergyColour(const Look& look) { return Tint(look.eyes, 0.25); }

// Each weapon sets its own grip, and any field a case leaves unset keeps the Pose default.
Pose HoldPose(const Look& look) {
    Pose p;
    switch (look.design->weapon) {
        case Weapon::Greatsword: p.hfX = 16, p.hfY = 26, p.weapon = -0.95, p.twoHand = 1; break;
        case Weapon::Gauntlets:
            p.hfX = 18, p.hfY = 4, p.hbX = 16, p.hbY = 8, p.lean = 0.12;
            break;
        case Weapon::BambooSpear: p.hfX = 13, p.hfY = 24, p.weapon = -1.38; break;
        case Weapon::Rifle: p.hfX = 15, p.hfY = 22, p.weapon = 0.1, p.twoHand = 1; break;
        case Weapon::MissilePods: p.hfX = 6, p.hfY = 31, p.hbX = -6, p.hbY = 31, p.weapon = -0.35; break;
        case Weapon::ArmCannon: p.hfX = 17, p.hfY = 22; break;
        case Weapon::WaveStaff: p.hfX = 13, p.hfY = 24, p.weapon = -1.47; break;
        case Weapon::Scythe: p.hfX = 12, p.hfY = 24, p.weapon = -1.3, p.twoHand = 0; break;
        case Weapon::Halberd: p.hfX = 13, p.hfY = 26, p.weapon = -1.22; break;
        case Weapon::Katana: p.hfX = 15, p.hfY = 22, p.weapon = -0.55; break;
        case Weapon::TwinBlades:
            p.hfX = 15, p.hfY = 22, p.weapon = -0.35, p.hbX = 12, p.hbY = 24, p.weapon2 = -0.75;
            break;
        case Weapon::Orb: p.hfX = 15, p.hfY = 12, p.weapon = -0.35; break;
        case Weapon::Grimoire: p.hfX = 8, p.hfY = 29, p.hbX = 12, p.hbY = 16, p.weapon = 0.2, p.weapon2 = 0; break;
        case Weapon::Morph: p.hfX = 14, p.hfY = 24, p.weapon = 0.35; break;
    }
    // Heavy builds widen the stance by moving the back foot 3 back and the front foot 2 forward.
    if (look.design->build == Build::Heavy) p.fbX -= 3, p.ffX += 2;
    return p;
}

// The keys must be non-empty and sorted by their first value; begin() is dereferenced before any
// check.
Pose Keyed(std::initializer_list<std::pair<double, Pose>> keys, double f) {
    const std::pair<double, Pose>* prev = keys.begin();
    // An f before the first key returns the first pose, and an f past the last key returns the
    // last pose.
    if (f <= prev->first) return prev->second;
    for (const auto* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (f <= k->first) {
            // The max guards against two keys at the same time. The blend is smoothed with t²(3 −
            // 2t): between keys at 0 and 1, f 0.25 gives a weight of 0.15625.
            const double t = (f - prev->first) / std::max(1e-6, k->first - prev->first);
            return Lerp(prev->second, k->second, t * t * (3 - 2 * t));
        }
        prev = k;
    }
    return prev->second;
}

// Cell map: 0 idle, 1–3 flinch, 4 breath, 5 knocked out, 6–8 step, 9 breath, 10–14 shot, 15 and up
// charge shot.
CellArt CommonCell(const Look& look, int cell) {
    if (cell == 0) return Breath(look, 0, 0);
    if (cell <= 3) return Flinch(look, cell - 1);
    if (cell == 4) return Breath(look, 1.5, -1);
    if (cell == 5) return KnockedOut(look);
    if (cell <= 8) return Step(look, cell - 6);
    if (cell == 9) return Breath(look, 0.8, 1);
    if (cell <= 14) return Shot(look, cell - 10);
    return ChargeShot(look, cell - 15);
}

// From cell 20, each row of ten is one move: cell 37 gives move 1, frame 7.
CellArt CellFor(const Look& look, int cell) {
    if (cell < 20) return CommonCell(look, cell);
    return MoveCell(look, (cell - 20) / 10, (cell - 20) % 10);
}

// The joints are solved once from the main pose and shared by both the behind and front effects.
// The draw order is behind effects, ghosts, figure, then front effects.
void DrawFighterCell(cairo_t* cr, const Look& look, int cell, Vec anchor, double scale) {
    const CellArt art = CellFor(look, cell);
    const Joints j = Solve(look, art.pose, anchor, scale);
    const FxContext ctx{look, j, scale};
    for (const FxFn& fx : art.behind) fx(cr, ctx);
    for (const Pose& g : art.ghosts) {
        // Afterimages: the figure as a flat translucent silhouette in the
        // fighter's energy colour.
        cairo_push_group(cr);
        // The ghost is drawn opaque first so its overlapping limbs merge into one silhouette.
        Pose solid = g;
        solid.alpha = 1;
        DrawFigure(cr, look, solid, anchor, scale);
        // The IN operator recolours every covered pixel to the energy colour while keeping the
        // silhouette's coverage.
        cairo_set_operator(cr, CAIRO_OPERATOR_IN);
        SetFaded(cr, EnergyColour(look), 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.3 * g.alpha);
    }
    DrawFigure(cr, look, art.pose, anchor, scale);
    for (const FxFn& fx : art.front) fx(cr, ctx);
}
