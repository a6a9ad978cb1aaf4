// The jointed fighter: solving a pose into joints and painting the body.
#include "characters_figure.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>

#include "characters_parts.h"

namespace {

// Nominal bone lengths of a medium build.
constexpr double kThigh = 25, kShin = 24, kAnkle = 4;
constexpr double kUpperArm = 19, kForearm = 18;
constexpr double kTorso = 34, kNeck = 12;

double Len(Vec v) { return std::hypot(v.x, v.y); }

// Two-bone reach: returns the middle joint and moves `end` within reach.
// bend +1 puts the joint on the clockwise side of the reach (elbows hang
// down), -1 on the other (knees point forward).
Vec MiddleJoint(Vec root, Vec& end, double a, double b, double bend) {
    Vec d = end - root;
    double len = Len(d);
    // A zero-length reach has no direction, so the limb points straight down (+y) rather than
    // dividing by zero.
    if (len < 1e-6) d = {0, 1}, len = 1e-6;
    // Reach stays between |a-b|+0.5 and a+b-0.05, so the two bones always close into a triangle
    // and never lock fully straight. For the legs that is 1.5 to 48.95, so a foot posed 60 away is
    // pulled in to 48.95.
    const double reach = std::clamp(len, std::fabs(a - b) + 0.5, a + b - 0.05);
    const Vec unit = d * (1.0 / len);
    end = root + unit * reach;
    // Law of cosines gives the root angle between the reach line and the first bone. Example: root
    // (0,0), end (0,40), a 25, b 24 gives cosA = 1649/2000 ≈ 0.82, about 0.60 rad. With bend -1
    // the knee sits at angle π/2-0.60 ≈ 0.97, about (14, 21), ahead in +x.
    const double cosA = std::clamp((a * a + reach * reach - b * b) / (2 * a * reach), -1.0, 1.0);
    const double base = std::atan2(unit.y, unit.x);
    return root + Dir(base + bend * std::acos(cosA)) * a;
}

// Lean 0 gives (0,-1), straight up because y grows downward; a positive lean tips it toward +x.
Vec Up(double lean) { return {std::sin(lean), -std::cos(lean)}; }

// Builds every joint in nominal figure pixels, before FigureMatrix places it. The front arm is
// solved first because a two-handed grip hangs off the reach-clamped front hand. The weapon points
// come last because they read the final hands.
Joints SolveLocal(const Look& look, const Pose& p) {
    Joints j;
    j.hip = {p.hipX, p.hipY};
    const Vec up = Up(p.lean);
    j.neck = j.hip + up * kTorso;
    const Vec shoulder = j.hip + up * (kTorso - 5);
    j.shoulderF = shoulder + Vec{1.5, 0};
    j.shoulderB = shoulder + Vec{-2.5, -1};
    j.headC = j.neck + Up(p.lean * 0.5 + p.head) * kNeck;

    j.handF = j.shoulderF + Vec{p.hfX, p.hfY};
    // MiddleJoint may pull handF in, so handB and the grip below use the reachable hand, not the
    // posed one.
    j.elbowF = MiddleJoint(j.shoulderF, j.handF, kUpperArm, kForearm, 1);
    const bool backGrip = p.weaponBack > 0.5;
    const double gap = WeaponGripGap(look.design->weapon);
    if (p.twoHand > 0.5 && !backGrip) {
        // The second hand sits gap behind the front hand along the weapon axis, so both fists land
        // on the shaft.
        j.handB = j.handF - Dir(p.weapon) * gap;
    } else {
        j.handB = j.shoulderB + Vec{p.hbX, p.hbY};
    }
    j.elbowB = MiddleJoint(j.shoulderB, j.handB, kUpperArm, kForearm, 1);

    const Vec hipF = j.hip + Vec{2, 0}, hipB = j.hip + Vec{-2, 0};
    // The ankle joints sit kAnkle above the posed foot points, leaving room for the boot drawn
    // below them.
    j.footF = {p.ffX, p.ffY - kAnkle};
    j.footB = {p.fbX, p.fbY - kAnkle};
    j.kneeF = MiddleJoint(hipF, j.footF, kThigh, kShin, -1);
    j.kneeB = MiddleJoint(hipB, j.footB, kThigh, kShin, -1);

    // This uses the same 0.5 threshold as PaintFigure, so the joints and the drawn weapon agree on
    // which hand holds it.
    j.weaponGrip = backGrip ? j.handB : j.handF;
    j.weaponTip = j.weaponGrip + Dir(p.weapon) * WeaponLength(look.design->weapon);
    j.muzzle = WeaponMuzzle(look, j, p.weapon);
    return j;
}

// Cairo prepends each step, so a point is first rotated by rot about the hip, then shifted by
// offX/offY, then scaled (x also by stretch), then moved to anchor. For a medium build at scale 1
// with the default pose, hip (0,-47) lands at anchor + (0,-47).
cairo_matrix_t FigureMatrix(const Look& look, const Pose& p, Vec anchor, double scale) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, anchor.x, anchor.y);
    const double s = scale * look.height;
    cairo_matrix_scale(&m, s * p.stretch, s);
    cairo_matrix_translate(&m, p.offX, p.offY);
    cairo_matrix_translate(&m, p.hipX, p.hipY);
    cairo_matrix_rotate(&m, p.rot);
    cairo_matrix_translate(&m, -p.hipX, -p.hipY);
    return m;
}

Vec Map(const cairo_matrix_t& m, Vec v) {
    cairo_matrix_transform_point(&m, &v.x, &v.y);
    return v;
}

// Strokes the outline of a chain of capsules first, then fills them, so
// the joints between the pieces stay seamless.
struct Piece {
    Vec a;
    double ra;
    Vec b;
    double rb;
    Col c;
};

// All outlines go into one path and are stroked together at twice kOutline. Each capsule is then
// filled over its own outline, which hides the inner half of the stroke, so only the chain's outer
// silhouette keeps a line.
void DrawChain(cairo_t* cr, const Look& look, const Piece* pieces, int n) {
    for (int i = 0; i < n; ++i) Capsule(cr, pieces[i].a, pieces[i].ra, pieces[i].b, pieces[i].rb);
    SetSource(cr, look.outline);
    cairo_set_line_width(cr, kOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        const Piece& q = pieces[i];
        Capsule(cr, q.a, q.ra, q.b, q.rb);
        // Light comes from the upper front.
        const Vec d = q.b - q.a;
        const double len = std::max(1e-6, Len(d));
        Vec nrm = {-d.y / len, d.x / len};
        // The flip keeps nrm.x - nrm.y non-negative, that is toward +x and -y.
        if (nrm.x - nrm.y < 0) nrm = nrm * -1;  // points toward the light
        const double r = std::max(q.ra, q.rb);
        const Vec mid = (q.a + q.b) * 0.5;
        FillShaded(cr, mid + nrm * r, mid - nrm * r, q.c);
        cairo_new_path(cr);
    }
}

void DrawLeg(cairo_t* cr, const Look& look, Vec hip, Vec knee, Vec ankle, bool back) {
    const double k = look.thick;
    const double dim = back ? 0.72 : 1.0;
    const Col pants = Shade(look.pants, dim), boots = Shade(look.boots, dim);
    const Piece legs[] = {
        {hip, 6.2 * k, knee, 5.0 * k, pants},
        {knee, 5.0 * k, ankle, 4.0 * k, boots},
        {ankle + Vec{-2.5, 1.5}, 3.6 * k, ankle + Vec{8.5 + 2 * k, 2.2}, 2.8 * k, boots},
    };
    DrawChain(cr, look, legs, 3);
    // Boot cuff in the trim colour.
    const Vec cuff = knee + (ankle - knee) * 0.35;
    Capsule(cr, cuff + Vec{-4.2 * k, 0}, 1.6, cuff + Vec{4.2 * k, 0}, 1.6);
    SetSource(cr, Shade(look.trim, dim));
    cairo_fill(cr);
}

void DrawArm(cairo_t* cr, const Look& look, Vec shoulder, Vec elbow, Vec hand, bool back) {
    const double k = look.thick;
    const double dim = back ? 0.72 : 1.0;
    const Col sleeve = Shade(look.body, dim);
    const Col fore = Shade(look.armouredArms ? Shade(look.body, 0.85) : look.skin, dim);
    const Weapon w = look.design->weapon;
    // With ArmCannon, the front arm ends in the cannon at the elbow, with no forearm, pad or fist;
    // the back arm is drawn normally.
    if (w == Weapon::ArmCannon && !back) {
        const Piece upper[] = {{shoulder, 5.0 * k, elbow, 4.2 * k, sleeve}};
        DrawChain(cr, look, upper, 1);
        DrawArmCannon(cr, look, elbow, hand);
        return;
    }
    const Piece arm[] = {
        {shoulder, 5.0 * k, elbow, 4.0 * k, sleeve},
        {elbow, 4.0 * k, hand, 3.3 * k, fore},
    };
    DrawChain(cr, look, arm, 2);
    // Shoulder pad in the trim colour.
    const Piece pad[] = {{shoulder + Vec{-1, -1}, 5.6 * k, shoulder + (elbow - shoulder) * 0.25, 4.8 * k,
                          Shade(look.trim, dim)}};
    // The pad is drawn after the arm so it covers the shoulder end. It runs from just above the
    // shoulder a quarter of the way to the elbow.
    DrawChain(cr, look, pad, 1);
    const double a = std::atan2(hand.y - elbow.y, hand.x - elbow.x);
    DrawFist(cr, look, hand, a, back);
}

void DrawTorso(cairo_t* cr, const Look& look, const Joints& j, double lean) {
    const Vec up = Up(lean);
    const Vec fwd = {std::cos(lean), std::sin(lean)};
    const double cw = look.chest / 2, ww = look.waist / 2;
    const Vec base = j.hip + up * -3.0, top = j.neck + up * -1.0;
    const Vec chestFront = j.hip + up * (kTorso * 0.66) + fwd * (cw + 1.5);
    cairo_new_path(cr);
    // The path runs from the back of the waist to the front, curves up over the chest to the
    // collar, crosses the shoulders, then comes down the back to the start.
    cairo_move_to(cr, base.x - fwd.x * ww, base.y - fwd.y * ww);
    cairo_line_to(cr, base.x + fwd.x * ww, base.y + fwd.y * ww);
    cairo_curve_to(cr, chestFront.x, chestFront.y + 6, chestFront.x, chestFront.y, top.x + fwd.x * cw * 0.8,
                   top.y + fwd.y * cw * 0.8);
    cairo_curve_to(cr, top.x + fwd.x * 2, top.y - 4 + fwd.y * 2, top.x - fwd.x * cw, top.y - 3, top.x - fwd.x * cw,
                   top.y - fwd.y * cw + 2);
    cairo_curve_to(cr, top.x - fwd.x * (cw + 2), top.y + 10, base.x - fwd.x * (ww + 2), base.y - 8,
                   base.x - fwd.x * ww, base.y - fwd.y * ww);
    cairo_close_path(cr);
    SetSource(cr, look.outline);
    cairo_set_line_width(cr, kOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillShaded(cr, top + fwd * cw, base - fwd * ww, look.body);
    // Trim: a belt at the waist, a collar and a stripe down the front.
    cairo_save(cr);
    // Clipping to the torso cuts the 40-pixel-wide trim bands to the body's outline; the restore
    // lifts the clip.
    cairo_clip(cr);
    const Vec belt = j.hip + up * 3.0;
    Capsule(cr, belt - fwd * 20, 2.8, belt + fwd * 20, 2.8);
    SetSource(cr, Shade(look.trim, 0.9));
    cairo_fill(cr);
    Capsule(cr, top - fwd * 20, 3.0, top + fwd * 20, 3.0);
    SetSource(cr, look.trim);
    cairo_fill(cr);
    const Vec s0 = belt + fwd * (ww - 2.5), s1 = top + fwd * (cw * 0.8 - 2.5);
    Capsule(cr, s0, 1.4, s1, 1.4);
    SetSource(cr, Tint(look.trim, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    // Belt buckle.
    const Vec buckle = belt + fwd * (ww - 1);
    RoundRectPath(cr, buckle.x - 2.5, buckle.y - 3, 5, 6, 1.2);
    OutlineAndFill(cr, Tint(look.trim, 0.3), look.outline, 1.4);
}

// Paints from back to front, so later calls cover earlier ones: back-side parts, legs, torso and
// belt, head and front headgear, front weapon, front arm, then the front pod.
void PaintFigure(cairo_t* cr, const Look& look, const Pose& p, const Joints& j) {
    const Weapon w = look.design->weapon;
    const double tilt = p.lean * 0.5 + p.head;
    DrawHeadgearBack(cr, look, j.headC, tilt);
    if (w == Weapon::MissilePods) DrawShoulderPod(cr, look, j.shoulderB + Vec{-3, -2}, p.weapon, true);
    DrawArm(cr, look, j.shoulderB, j.elbowB, j.handB, true);
    // Exactly one DrawHeldWeapon runs: here when weaponBack > 0.5, and at the front hand
    // otherwise.
    if (p.weaponBack > 0.5)
        DrawHeldWeapon(cr, look, j.handB, p.weapon);
    else
        DrawBackHandItem(cr, look, j.handB, p.weapon2, p.weapon);
    DrawLeg(cr, look, j.hip + Vec{-2, 0}, j.kneeB, j.footB, true);
    DrawLeg(cr, look, j.hip + Vec{2, 0}, j.kneeF, j.footF, false);
    DrawTorso(cr, look, j, p.lean);
    DrawBeltItems(cr, look, j.hip, p.lean);
    DrawHead(cr, look, j.headC, tilt);
    DrawHeadgearFront(cr, look, j.headC, tilt);
    if (p.weaponBack <= 0.5) DrawHeldWeapon(cr, look, j.handF, p.weapon);
    DrawArm(cr, look, j.shoulderF, j.elbowF, j.handF, false);
    if (w == Weapon::MissilePods) DrawShoulderPod(cr, look, j.shoulderF + Vec{-1, -3}, p.weapon, false);
}

}  // namespace

// Blends every field linearly, and a t outside 0..1 extrapolates. twoHand and weaponBack are read
// against 0.5, so a 0-to-1 blend flips them once t passes 0.5.
Pose Lerp(const Pose& a, const Pose& b, double t) {
    auto l = [t](double x, double y) { return x + (y - x) * t; };
    Pose r;
    r.hipX = l(a.hipX, b.hipX);
    r.hipY = l(a.hipY, b.hipY);
    r.lean = l(a.lean, b.lean);
    r.head = l(a.head, b.head);
    r.hfX = l(a.hfX, b.hfX);
    r.hfY = l(a.hfY, b.hfY);
    r.hbX = l(a.hbX, b.hbX);
    r.hbY = l(a.hbY, b.hbY);
    r.ffX = l(a.ffX, b.ffX);
    r.ffY = l(a.ffY, b.ffY);
    r.fbX = l(a.fbX, b.fbX);
    r.fbY = l(a.fbY, b.fbY);
    r.weapon = l(a.weapon, b.weapon);
    r.weapon2 = l(a.weapon2, b.weapon2);
    r.twoHand = l(a.twoHand, b.twoHand);
    r.weaponBack = l(a.weaponBack, b.weaponBack);
    r.rot = l(a.rot, b.rot);
    r.alpha = l(a.alpha, b.alpha);
    r.offX = l(a.offX, b.offX);
    r.offY = l(a.offY, b.offY);
    r.stretch = l(a.stretch, b.stretch);
    return r;
}

// Dye 2 picks the second body and trim colours; any other dye picks the first. Pants, boots and
// outline are derived from body and trim, so each dye keeps matching dark tones. A build outside
// the three cases keeps the Look defaults.
Look MakeLook(const CharacterDesign& d, int dye) {
    Look l;
    l.design = &d;
    l.body = ToCol(dye == 2 ? d.body2 : d.body1);
    l.trim = ToCol(dye == 2 ? d.trim2 : d.trim1);
    l.skin = ToCol(d.skin);
    l.hair = ToCol(d.hair);
    l.eyes = ToCol(d.eyes);
    l.pants = Mix(Shade(l.body, 0.55), Col{0.16, 0.16, 0.22}, 0.45);
    l.boots = Mix(Shade(l.trim, 0.45), Col{0.12, 0.11, 0.14}, 0.55);
    l.outline = Mix(Shade(l.body, 0.18), Col{0.04, 0.03, 0.08}, 0.6);
    l.armouredArms = d.headgear == Headgear::Helmet || d.headgear == Headgear::Mask || d.weapon == Weapon::Gauntlets;
    switch (d.build) {
        case Build::Slim:
            l.thick = 0.84, l.height = 1.03, l.chest = 20, l.waist = 15;
            break;
        case Build::Medium:
            l.thick = 1.0, l.height = 1.0, l.chest = 25, l.waist = 18;
            break;
        case Build::Heavy:
            l.thick = 1.3, l.height = 1.04, l.chest = 34, l.waist = 26;
            break;
    }
    return l;
}

Joints Solve(const Look& look, const Pose& pose, Vec anchor, double scale) {
    const cairo_matrix_t m = FigureMatrix(look, pose, anchor, scale);
    Joints j = SolveLocal(look, pose);
    // Maps all 16 Joints points. A point added to Joints must be listed here to reach cell pixels.
    for (Vec* v : {&j.hip, &j.neck, &j.headC, &j.shoulderF, &j.shoulderB, &j.elbowF, &j.elbowB, &j.handF, &j.handB,
                   &j.kneeF, &j.kneeB, &j.footF, &j.footB, &j.weaponGrip, &j.weaponTip, &j.muzzle})
        *v = Map(m, *v);
    return j;
}

Joints DrawFigure(cairo_t* cr, const Look& look, const Pose& pose, Vec anchor, double scale) {
    const cairo_matrix_t m = FigureMatrix(look, pose, anchor, scale);
    const Joints local = SolveLocal(look, pose);
    // Below full opacity the figure is painted into a group and composited once with alpha, so
    // overlapping parts do not show through one another.
    const bool faded = pose.alpha < 0.999;
    if (faded) cairo_push_group(cr);
    cairo_save(cr);
    cairo_transform(cr, &m);
    PaintFigure(cr, look, pose, local);
    cairo_restore(cr);
    if (faded) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::max(0.0, pose.alpha));
    }
    // Solve repeats the local solve under the same matrix, so the returned joints match the drawn
    // picture in cell pixels.
    return Solve(look, pose, anchor, scale);
}
