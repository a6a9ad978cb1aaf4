// How each fighter looks. Sprite sheets, portraits, name plates and the
// selection grid all draw from this one table, so a fighter reads the same
// everywhere. Sheet 1 (player 1) uses the "1" colours, sheet 2 (player 2)
// the "2" colours: the same costume in a second dye.
#pragma once

struct Rgb {
    double r, g, b;
};

enum class Build { Slim, Medium, Heavy };
enum class Headgear { SpikyHair, ShortHair, LongHair, Ponytail, Hood, Helmet, Cap, Mask, WitchHat, Bandana };
enum class Weapon {
    Greatsword,   // 爆斬: broad sword, bombs at the belt
    Gauntlets,    // 殴反: huge fists
    BambooSpear,  // 竹風: bamboo spear and leaf fan
    Rifle,        // 狙溜: long sniper rifle
    MissilePods,  // 双隕: twin shoulder launchers
    ArmCannon,    // 大砲: cannon arm
    WaveStaff,    // 波転: staff with a water ring
    Scythe,       // 大鎌: great scythe
    Halberd,      // 斧槍: axe-spear
    Katana,       // 忍者: short blade and shuriken
    TwinBlades,   // 双刃: two curved swords
    Orb,          // 放受: floating orb that drinks blows
    Grimoire,     // 使魔: book and a shadow familiar
    Morph,        // 圧縮: shifting copy-blade
};

struct CharacterDesign {
    const char* name;     // as in file names
    const char* reading;  // romanised, for comments and review
    Build build;
    Headgear headgear;
    Weapon weapon;
    Rgb body1, trim1;  // player-1 dye: main cloth / armour, and its trim
    Rgb body2, trim2;  // player-2 dye
    Rgb skin, hair, eyes;
};

inline constexpr CharacterDesign kCharacterDesigns[14] = {
    {"爆斬", "Bakuzan", Build::Medium, Headgear::SpikyHair, Weapon::Greatsword,
     {0.78, 0.16, 0.12}, {0.98, 0.72, 0.18}, {0.20, 0.30, 0.75}, {0.85, 0.88, 0.95},
     {0.98, 0.82, 0.68}, {0.95, 0.45, 0.10}, {0.95, 0.20, 0.10}},
    {"殴反", "Ouhan", Build::Heavy, Headgear::Bandana, Weapon::Gauntlets,
     {0.18, 0.35, 0.80}, {0.92, 0.92, 0.96}, {0.70, 0.18, 0.20}, {0.98, 0.85, 0.40},
     {0.86, 0.64, 0.48}, {0.15, 0.12, 0.10}, {0.20, 0.45, 0.95}},
    {"竹風", "Chikufuu", Build::Slim, Headgear::Hood, Weapon::BambooSpear,
     {0.30, 0.66, 0.30}, {0.90, 0.86, 0.55}, {0.55, 0.35, 0.65}, {0.90, 0.80, 0.95},
     {0.98, 0.85, 0.72}, {0.30, 0.55, 0.25}, {0.25, 0.80, 0.40}},
    {"狙溜", "Sodame", Build::Heavy, Headgear::Cap, Weapon::Rifle,
     {0.45, 0.43, 0.28}, {0.80, 0.62, 0.30}, {0.30, 0.34, 0.42}, {0.70, 0.78, 0.85},
     {0.90, 0.72, 0.56}, {0.35, 0.25, 0.15}, {0.95, 0.75, 0.20}},
    {"双隕", "Souin", Build::Medium, Headgear::Helmet, Weapon::MissilePods,
     {0.50, 0.25, 0.70}, {0.95, 0.55, 0.20}, {0.15, 0.55, 0.55}, {0.95, 0.90, 0.40},
     {0.96, 0.80, 0.70}, {0.70, 0.70, 0.80}, {0.95, 0.40, 0.90}},
    {"大砲", "Taihou", Build::Heavy, Headgear::Helmet, Weapon::ArmCannon,
     {0.80, 0.55, 0.15}, {0.35, 0.32, 0.30}, {0.25, 0.45, 0.30}, {0.80, 0.80, 0.75},
     {0.85, 0.66, 0.50}, {0.30, 0.28, 0.26}, {1.00, 0.60, 0.10}},
    {"波転", "Haten", Build::Medium, Headgear::LongHair, Weapon::WaveStaff,
     {0.10, 0.62, 0.75}, {0.92, 0.95, 0.98}, {0.75, 0.30, 0.45}, {0.98, 0.90, 0.80},
     {0.98, 0.86, 0.76}, {0.20, 0.35, 0.70}, {0.20, 0.85, 0.95}},
    {"大鎌", "Ookama", Build::Slim, Headgear::Hood, Weapon::Scythe,
     {0.22, 0.14, 0.30}, {0.75, 0.20, 0.35}, {0.85, 0.85, 0.88}, {0.25, 0.25, 0.30},
     {0.90, 0.88, 0.92}, {0.85, 0.85, 0.95}, {0.90, 0.15, 0.30}},
    {"斧槍", "Fusou", Build::Medium, Headgear::Helmet, Weapon::Halberd,
     {0.60, 0.64, 0.70}, {0.25, 0.60, 0.35}, {0.55, 0.45, 0.35}, {0.60, 0.20, 0.60},
     {0.95, 0.80, 0.66}, {0.60, 0.40, 0.20}, {0.40, 0.90, 0.40}},
    {"忍者", "Ninja", Build::Slim, Headgear::Mask, Weapon::Katana,
     {0.12, 0.14, 0.28}, {0.85, 0.15, 0.15}, {0.85, 0.85, 0.80}, {0.20, 0.45, 0.85},
     {0.95, 0.80, 0.66}, {0.10, 0.10, 0.12}, {0.95, 0.85, 0.30}},
    {"双刃", "Souha", Build::Slim, Headgear::Ponytail, Weapon::TwinBlades,
     {0.95, 0.80, 0.20}, {0.98, 0.98, 0.95}, {0.20, 0.20, 0.25}, {0.60, 0.85, 1.00},
     {0.98, 0.86, 0.76}, {0.85, 0.30, 0.20}, {0.95, 0.55, 0.15}},
    {"放受", "Houju", Build::Slim, Headgear::LongHair, Weapon::Orb,
     {0.95, 0.55, 0.70}, {0.98, 0.95, 0.98}, {0.40, 0.75, 0.65}, {0.98, 0.95, 0.85},
     {0.99, 0.88, 0.80}, {0.95, 0.92, 0.98}, {0.85, 0.35, 0.75}},
    {"使魔", "Shima", Build::Medium, Headgear::WitchHat, Weapon::Grimoire,
     {0.18, 0.40, 0.30}, {0.70, 0.45, 0.90}, {0.55, 0.15, 0.20}, {0.95, 0.75, 0.30},
     {0.92, 0.84, 0.78}, {0.55, 0.20, 0.70}, {0.60, 0.95, 0.40}},
    {"圧縮", "Asshuku", Build::Medium, Headgear::Mask, Weapon::Morph,
     {0.55, 0.58, 0.62}, {0.20, 0.90, 0.85}, {0.35, 0.30, 0.40}, {0.95, 0.35, 0.60},
     {0.80, 0.80, 0.84}, {0.45, 0.48, 0.52}, {0.20, 0.95, 0.90}},
};

// The boss, 終焉: a towering armoured wraith in black and ember red.
inline constexpr Rgb kBossBody = {0.10, 0.08, 0.12};
inline constexpr Rgb kBossGlow = {0.95, 0.25, 0.10};
inline constexpr Rgb kBossMetal = {0.45, 0.40, 0.45};
