// The tables of the monster spells that project and that summon, with their texts at the player and at
// a monster, and the small steps every cast shares.
#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "magic/effect_types.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_spell_parts.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"

namespace {

// One spell to a few lines, so each can be read against its row of the tables.
// clang-format off
const projected_spell projected_spells[] = {
    {.spell = spell4(RF4_BR_ACID), .gf = GF_ACID, .divisor = 3, .cap = 1600, .rad = 0, .learns = 1,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes acid.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes acid at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_ELEC), .gf = GF_ELEC, .divisor = 3, .cap = 1600, .rad = 0, .learns = 2,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes lightning.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes lightning at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_FIRE), .gf = GF_FIRE, .divisor = 3, .cap = 1600, .rad = 0, .learns = 3,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes fire.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes fire at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_COLD), .gf = GF_COLD, .divisor = 3, .cap = 1600, .rad = 0, .learns = 4,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes frost.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes frost at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_POIS), .gf = GF_POIS, .divisor = 3, .cap = 800, .rad = 0, .learns = 5,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes gas.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes gas at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_NETH), .gf = GF_NETHER, .divisor = 6, .cap = 550, .rad = 0, .learns = 6,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes nether.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes nether at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_LITE), .gf = GF_LITE, .divisor = 6, .cap = 400, .rad = 0, .learns = 7,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes light.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes light at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_DARK), .gf = GF_DARK, .divisor = 6, .cap = 400, .rad = 0, .learns = 8,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes darkness.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes darkness at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_CONF), .gf = GF_CONFUSION, .divisor = 6, .cap = 400, .rad = 0, .learns = 10,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes confusion.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes confusion at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_SOUN), .gf = GF_SOUND, .divisor = 6, .cap = 400, .rad = 0, .learns = 15,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes sound.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes sound at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_CHAO), .gf = GF_CHAOS, .divisor = 6, .cap = 600, .rad = 0, .learns = 11,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes chaos.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes chaos at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_DISE), .gf = GF_DISENCHANT, .divisor = 6, .cap = 500, .rad = 0, .learns = 12,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes disenchantment.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes disenchantment at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_NEXU), .gf = GF_NEXUS, .divisor = 3, .cap = 250, .rad = 0, .learns = 14,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes nexus.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes nexus at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_TIME), .gf = GF_TIME, .divisor = 3, .cap = 150, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes time.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes time at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_INER), .gf = GF_INERTIA, .divisor = 6, .cap = 200, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes inertia.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes inertia at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_GRAV), .gf = GF_GRAVITY, .divisor = 3, .cap = 200, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes gravity.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes gravity at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_SHAR), .gf = GF_SHARDS, .divisor = 6, .cap = 400, .rad = 0, .learns = 16,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes shards.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes shards at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_PLAS), .gf = GF_PLASMA, .divisor = 6, .cap = 150, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes plasma.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes plasma at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_WALL), .gf = GF_FORCE, .divisor = 6, .cap = 200, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes force.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes force at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_MANA), .gf = GF_MANA, .divisor = 3, .cap = 250, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes magical energy.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes magical energy at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_NUKE), .gf = GF_NUKE, .divisor = 3, .cap = 800, .rad = 0, .learns = 5,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes toxic waste.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes toxic waste at %s.", .sound = 39},
    {.spell = spell4(RF4_BR_DISI), .gf = GF_DISINTEGRATE, .divisor = 3, .cap = 300, .rad = 0, .learns = 0,
     .blind_text = "%^s breathes.", .seen_text = "%^s breathes disintegration.", .hear_text = "You hear breathing noise.",
     .monster_text = "%^s breathes disintegration at %s.", .sound = 39},
    {.spell = spell4(RF4_ROCKET), .gf = GF_ROCKET, .divisor = 4, .cap = 800, .rad = 2, .learns = 16,
     .blind_text = "%^s shoots something.", .seen_text = "%^s fires a rocket.", .hear_text = "You hear an explosion!",
     .monster_text = "%^s fires a rocket at %s."},
    {.spell = spell4(RF4_BA_NUKE), .gf = GF_NUKE, .damage = [](int l) { return damroll(10, 6) + l; }, .rad = 2,
     .learns = 5, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a ball of radiation.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a ball of radiation at %s.", .sound = 39},
    {.spell = spell4(RF4_BA_CHAO), .gf = GF_CHAOS, .damage = [](int l) { return damroll(10, 10) + 2 * l; },
     .rad = 4, .learns = 11, .blind_text = "%^s mumbles frighteningly.", .seen_text = "%^s invokes a raw chaos.",
     .hear_text = "You hear someone mumble frighteningly.", .monster_text = "%^s invokes a raw Chaos upon %s.",
     .sound = 39},
    {.spell = spell5(RF5_BA_ACID), .gf = GF_ACID, .damage = [](int l) { return rand_div_int(3 * l) + 16; },
     .rad = 2, .learns = 1, .blind_text = "%^s mumbles.", .seen_text = "%^s casts an acid ball.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts an acid ball at %s."},
    {.spell = spell5(RF5_BA_ELEC), .gf = GF_ELEC, .damage = [](int l) { return rand_div_int(3 * l / 2) + 9; },
     .rad = 2, .learns = 2, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a lightning ball.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a lightning ball at %s."},
    {.spell = spell5(RF5_BA_FIRE), .gf = GF_FIRE, .damage = [](int l) { return rand_div_int(7 * l / 2) + 11; },
     .rad = 2, .learns = 3, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a fire ball.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a fire ball at %s."},
    {.spell = spell5(RF5_BA_COLD), .gf = GF_COLD, .damage = [](int l) { return rand_div_int(3 * l / 2) + 11; },
     .rad = 2, .learns = 4, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a frost ball.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a frost ball at %s."},
    {.spell = spell5(RF5_BA_POIS), .gf = GF_POIS, .damage = [](int) { return damroll(12, 2); }, .rad = 2,
     .learns = 5, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a stinking cloud.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a stinking cloud at %s."},
    {.spell = spell5(RF5_BA_NETH), .gf = GF_NETHER, .damage = [](int l) { return 50 + damroll(10, 10) + l; },
     .rad = 2, .learns = 6, .blind_text = "%^s mumbles.", .seen_text = "%^s casts a nether ball.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s casts a nether ball at %s."},
    {.spell = spell5(RF5_BA_WATE), .gf = GF_WATER, .damage = [](int l) { return rand_div_int(5 * l / 2) + 51; },
     .rad = 4, .blind_text = "%^s mumbles.", .seen_text = "%^s gestures fluidly.",
     .hear_text = "You hear someone mumble.", .monster_text = "%^s gestures fluidly at %s.", .whirlpool = true},
    {.spell = spell5(RF5_BA_MANA), .gf = GF_MANA, .damage = [](int l) { return damroll(10, 10) + 5 * l; },
     .rad = 4, .blind_text = "%^s mumbles powerfully.", .seen_text = "%^s invokes a mana storm.",
     .hear_text = "You hear someone mumble powerfully.", .monster_text = "%^s invokes a mana storm upon %s."},
    {.spell = spell5(RF5_BA_DARK), .gf = GF_DARK, .damage = [](int l) { return damroll(10, 10) + 5 * l; },
     .rad = 4, .learns = 8, .blind_text = "%^s mumbles powerfully.", .seen_text = "%^s invokes a darkness storm.",
     .hear_text = "You hear someone mumble powerfully.", .monster_text = "%^s invokes a darkness storm upon %s."},
    {.spell = spell4(RF4_ARROW_1), .gf = GF_ARROW, .damage = [](int) { return damroll(1, 6); }, .rad = -1,
     .blind_text = "%^s makes a strange noise.", .seen_text = "%^s fires an arrow.",
     .hear_text = "You hear a strange noise.", .monster_text = "%^s fires an arrow at %s.", .sound = 10},
    {.spell = spell4(RF4_ARROW_2), .gf = GF_ARROW, .damage = [](int) { return damroll(3, 6); }, .rad = -1,
     .blind_text = "%^s makes a strange noise.", .seen_text = "%^s fires an arrow!",
     .hear_text = "You hear a strange noise.", .monster_text = "%^s fires an arrow at %s.", .sound = 10},
    {.spell = spell4(RF4_ARROW_3), .gf = GF_ARROW, .damage = [](int) { return damroll(5, 6); }, .rad = -1,
     .blind_text = "%^s makes a strange noise.", .seen_text = "%^s fires a missile.",
     .hear_text = "You hear a strange noise.", .monster_text = "%^s fires a missile at %s.", .sound = 10},
    {.spell = spell4(RF4_ARROW_4), .gf = GF_ARROW, .damage = [](int) { return damroll(7, 6); }, .rad = -1,
     .blind_text = "%^s makes a strange noise.", .seen_text = "%^s fires a missile!",
     .hear_text = "You hear a strange noise.", .monster_text = "%^s fires a missile at %s.", .sound = 10},
    {.spell = spell5(RF5_BO_ACID), .gf = GF_ACID, .damage = [](int l) { return damroll(7, 8) + l / 3; }, .rad = -1, .learns = 1,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a acid bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a acid bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_ELEC), .gf = GF_ELEC, .damage = [](int l) { return damroll(4, 8) + l / 3; }, .rad = -1, .learns = 2,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a lightning bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a lightning bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_FIRE), .gf = GF_FIRE, .damage = [](int l) { return damroll(9, 8) + l / 3; }, .rad = -1, .learns = 3,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a fire bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a fire bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_COLD), .gf = GF_COLD, .damage = [](int l) { return damroll(6, 8) + l / 3; }, .rad = -1, .learns = 4,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a frost bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a frost bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_NETH), .gf = GF_NETHER, .damage = [](int l) { return 30 + damroll(5, 5) + 3 * l / 2; }, .rad = -1, .learns = 6,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a nether bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a nether bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_WATE), .gf = GF_WATER, .damage = [](int l) { return damroll(10, 10) + l; }, .rad = -1, .learns = 0,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a water bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a water bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_MANA), .gf = GF_MANA, .damage = [](int l) { return rand_div_int(7 * l / 2) + 51; }, .rad = -1, .learns = 0,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a mana bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a mana bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_PLAS), .gf = GF_PLASMA, .damage = [](int l) { return 10 + damroll(8, 7) + l; }, .rad = -1, .learns = 0,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a plasma bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a plasma bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_BO_ICEE), .gf = GF_ICE, .damage = [](int l) { return damroll(6, 6) + l; }, .rad = -1, .learns = 4,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts an ice bolt.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts an ice bolt at %s.", .mumbled = true},
    {.spell = spell5(RF5_MISSILE), .gf = GF_MISSILE, .damage = [](int l) { return damroll(2, 6) + l / 3; }, .rad = -1, .learns = 0,
     .blind_text = "%^s mumbles.", .seen_text = "%^s casts a magic missile.", .hear_text = "%^s mumbles.",
     .monster_text = "%^s casts a magic missile at %s.", .mumbled = true},
};
// clang-format on

const char* const hear_one = "You hear something appear nearby.";
// Shared by rows that bring a group, such as the ants and the hounds. S_ANIMALS pairs it with
// hear_one, so the two hearing texts of a row may differ, and S_KIN has a null pointer in the
// first of them; code that prints these texts has to allow for that row.
const char* const hear_many = "You hear many things appear nearby.";
// Stands in both hearing texts of the ancient dragon and unique rows; the greater undead and
// wraith rows spell out their own wording instead.
const char* const hear_powerful = "You hear many powerful things appear nearby.";

// S_KIN's texts name the caster's kin; S_UNIQUE's friendly first round brings nothing (type 0 there).
const summon_spell summon_spells[] = {
    {spell4(RF4_S_ANIMAL), "%^s magically summons an animal!", "%^s magically summons an animal!",
     SUMMON_ANIMAL, SUMMON_ANIMAL, 1, hear_one, hear_one},
    {spell6(RF6_S_ANIMALS), "%^s magically summons some animals!", "%^s magically summons some animals!",
     SUMMON_ANIMAL, SUMMON_ANIMAL, 4, hear_one, hear_many},
    {spell6(RF6_S_BUG), "%^s magically codes some software bugs.", "%^s magically codes some software bugs.",
     SUMMON_BUG, SUMMON_BUG, 6, hear_many, hear_many},
    {spell6(RF6_S_RNG), "%^s magically codes some RNGs.", "%^s magically codes some RNGs.", SUMMON_RNG,
     SUMMON_RNG, 6, hear_many, hear_many},
    {spell6(RF6_S_THUNDERLORD), "%^s magically summons a Thunderlord!",
     "%^s magically summons a Thunderlord!", SUMMON_THUNDERLORD, SUMMON_THUNDERLORD, 1, hear_one, hear_one},
    {spell6(RF6_S_KIN), "%^s magically summons %s %s.", "%^s magically summons %s %s.", SUMMON_KIN,
     SUMMON_KIN, 6, nullptr, hear_many},
    {spell6(RF6_S_MONSTER), "%^s magically summons help!", "%^s magically summons help!", 0,
     SUMMON_NO_UNIQUES, 1, hear_one, hear_one},
    {spell6(RF6_S_MONSTERS), "%^s magically summons monsters!", "%^s magically summons monsters!", 0,
     SUMMON_NO_UNIQUES, 8, hear_many, hear_many},
    {spell6(RF6_S_ANT), "%^s magically summons ants.", "%^s magically summons ants.", SUMMON_ANT, SUMMON_ANT,
     6, hear_many, hear_many},
    {spell6(RF6_S_SPIDER), "%^s magically summons spiders.", "%^s magically summons spiders.", SUMMON_SPIDER,
     SUMMON_SPIDER, 6, hear_many, hear_many},
    {spell6(RF6_S_HOUND), "%^s magically summons hounds.", "%^s magically summons hounds.", SUMMON_HOUND,
     SUMMON_HOUND, 6, hear_many, hear_many},
    {spell6(RF6_S_HYDRA), "%^s magically summons hydras.", "%^s magically summons hydras.", SUMMON_HYDRA,
     SUMMON_HYDRA, 6, hear_many, hear_many},
    {spell6(RF6_S_ANGEL), "%^s magically summons an angel!", "%^s magically summons an angel!", SUMMON_ANGEL,
     SUMMON_ANGEL, 1, hear_one, hear_one},
    {spell6(RF6_S_DEMON), "%^s magically summons a demon from the Courts of Chaos!",
     "%^s magically summons a demon from the Courts of Chaos!", SUMMON_DEMON, SUMMON_DEMON, 1, hear_one,
     hear_one},
    {spell6(RF6_S_UNDEAD), "%^s magically summons an undead adversary!",
     "%^s magically summons an undead adversary!", SUMMON_UNDEAD, SUMMON_UNDEAD, 1, hear_one, hear_one},
    {spell6(RF6_S_DRAGON), "%^s magically summons a dragon!", "%^s magically summons a dragon!",
     SUMMON_DRAGON, SUMMON_DRAGON, 1, hear_one, hear_one},
    {spell6(RF6_S_HI_UNDEAD), "%^s magically summons greater undead!",
     "%^s magically summons greater undead!", SUMMON_HI_UNDEAD, SUMMON_HI_UNDEAD_NO_UNIQUES, 8,
     "You hear many creepy things appear nearby.", "You hear many creepy things appear nearby."},
    {spell6(RF6_S_HI_DRAGON), "%^s magically summons ancient dragons!",
     "%^s magically summons ancient dragons!", SUMMON_HI_DRAGON, SUMMON_HI_DRAGON_NO_UNIQUES, 8,
     hear_powerful, hear_powerful},
    {spell6(RF6_S_WRAITH), "%^s magically summons Wraith!", "%^s magically summons a wraith!", SUMMON_WRAITH,
     -1, 8, "You hear immortal beings appear nearby.", "You hear immortal beings appear nearby."},
    {spell6(RF6_S_UNIQUE), "%^s magically summons special opponents!",
     "%^s magically summons special opponents!", SUMMON_UNIQUE, 0, 8, hear_powerful, hear_powerful},
};

} // namespace

// Scans the table from the top and hands back the address of the matching row. The row belongs to
// the constant table, so the pointer stays valid for the whole run and must not be freed. The
// search compares full spell numbers, not flag bits, so a bit of flags5 has to go through spell5
// before it can match.
const projected_spell* find_projected_spell(int spell) {
    // The loop variable has to stay a reference: with a copy, the address returned would be that
    // of a local that is gone once the function ends. Each row has its own number, so the order of
    // the rows does not change the result.
    for (const projected_spell& p : projected_spells)
        if (p.spell == spell) return &p;
    // Null says that the spell has no row here, as with the summons and with spells like RF5_SCARE
    // or RF5_BLIND. Test for it before calling projected_spell_damage, which reads through the
    // pointer at once.
    return nullptr;
}

// Works out the damage in one of two ways, picked by the row: a capped share of the caster's hit
// points, or a function of its level. The row must not be null. Rows of the second kind mostly
// roll dice again on each call, so a cast that needs the figure twice should keep the first
// result.
int projected_spell_damage(const projected_spell* p, const monster_type* m, int rlev) {
    // A divisor other than zero marks the breaths and the rocket. Those rows set no damage
    // function, and the other rows set no divisor, so this test both prevents a division by zero
    // and keeps the call below away from an empty function. A new row needs exactly one of the
    // two.
    if (p->divisor) {
        // Uses the current hit points, not the maximum, so wounding a breather weakens its breath.
        // The division drops the remainder: 100 hit points with divisor 6 give 16, and 2 hit
        // points with divisor 3 give 0.
        int dam = m->hp / p->divisor;
        // For the acid breath, with divisor 3 and cap 1600, 3000 hit points give 1000, while 6000
        // give 2000 and are cut to 1600. The cap starts to bind at 4800 hit points.
        return dam < p->cap ? dam : p->cap;
    }
    // An acid bolt at level 30 deals damroll(7, 8) + 10, so 17 to 66; the arrows and the stinking
    // cloud ignore the level. Both cast routines raise the level they store to at least 1, which
    // keeps a bound such as 3 * l / 2 in the lightning ball from reaching 0 before it is handed to
    // rand_div_int.
    return p->damage(rlev);
}

// The counterpart of find_projected_spell for the summoning table, with the same rule on
// ownership: the row is constant and lives as long as the program. No spell number stands in both
// tables, so the order in which a caller tries the two lookups does not matter.
const summon_spell* find_summon_spell(int spell) {
    // A range test on the number could not replace this search: S_ANIMAL sits in flags4 among the
    // breaths and arrows, while the other summons come from flags6, which also holds spells such
    // as RF6_TELE_TO.
    for (const summon_spell& s : summon_spells)
        if (s.spell == spell) return &s;
    // Null here does not make the spell invalid; it may be a projected one or one that neither
    // table describes, such as RF6_FORGET.
    return nullptr;
}

// Narrows the three words in place, so pass copies, as both cast paths do; passing a race's own
// words would change it for good. The first two words are cut down to a list of spells to keep,
// the third loses a list of spells to drop. A flag newly added to flags4 or flags5 is therefore
// filtered out unless named here, and one added to flags6 stays in. A caster with only a fire
// breath ends with three empty words, so callers must check for that afterwards.
void spell_low_health_filter(const monster_type* m, const monster_race* r, u32* f4, u32* f5, u32* f6) {
    // The filter applies to a smart race below a tenth of its maximum hit points, and then on half
    // of the rolls. The tenth is rounded down: with a maximum of 95 the limit is 9, so 8 qualifies
    // and 9 does not, and with a maximum under 10 the limit is 0, which no hit points of zero or
    // more can be below. The roll comes last, so monsters that fail the first two tests use up no
    // random number.
    if (!(r->flags2 & RF2_SMART) || m->hp >= m->maxhp / 10 || rand_div_int(100) >= 50) return;
    *f4 &= RF4_S_ANIMAL;
    *f5 &= RF5_SCARE | RF5_BLIND | RF5_CONF | RF5_SLOW | RF5_HOLD;
    *f6 &= ~(RF6_HAND_DOOM | RF6_TELE_TO | RF6_DARKNESS | RF6_FORGET | RF6_RAISE_DEAD);
}

// Unpacks the set bits into spell numbers, from the lowest to the highest, so that a caster can
// pick one by index. The buffer needs room for 96 entries, one for each bit of the three words,
// since nothing checks its size. Entries past the returned count are left unwritten and must not
// be read.
int spell_list(u32 f4, u32 f5, u32 f6, byte* spells) {
    // The order is part of the numbering: the position in this array selects the block of 32
    // numbers, so swapping two words would turn each spell into a different one.
    const u32 words[3] = {f4, f5, f6};
    // Serves both as the next free slot and as the final count.
    int n = 0;
    // Bit 3 of the second word gives 96 + 32 + 3 = 131. The largest result is 96 + 64 + 31 = 191,
    // just under MONSTER_SPELL_END, so the cast to byte loses nothing. The mask is built from an
    // unsigned 1 so that bit 31 can be tested as well.
    for (int w = 0; w < 3; w++)
        for (int bit = 0; bit < 32; bit++)
            if (words[w] & (1u << bit)) spells[n++] = static_cast<byte>(MONSTER_SPELL_FIRST + 32 * w + bit);
    // Zero means that there is nothing to choose from. The cast at the player then gives up the
    // attempt, and the cast at a monster does so unless the player has picked a power for a
    // controlled monster.
    return n;
}

// Both cast paths ask this once the spell list is built and before anything takes effect, so a
// monster starts no spell when the player is already dead or on the way out.
bool spell_player_in_play() {
    // The player record is read last, only after the two global flags have shown a running game
    // with a living player.
    return game_in_progress && !player_dead && !player->leaving;
}

// Tells whether the monster that began a cast is still there, since a spell's own effects may
// remove it. Pass the race index saved before the cast, as both cast records hold in r_idx;
// reading it from the monster now would compare the record with itself and prove nothing.
bool spell_caster_alive(int m_idx, int r_idx) {
    // Only the address is taken here, and the fields are read afresh below, so changes made during
    // the spell are seen. The index itself is not checked and must be a valid slot of the list.
    const monster_type* m = &m_list[m_idx];
    // A race index of 0 marks an empty slot, so it is refused first; otherwise a saved 0 would
    // match an empty record. The bounds test has to come before the grid lookup, which would else
    // index outside the cave. The last test asks the grid to point back at this monster, so a
    // record with stale coordinates does not count as alive.
    return r_idx && m->r_idx == r_idx && in_bounds(m->fy, m->fx) && cave_grid[m->fy][m->fx].m_idx == m_idx;
}

// Notes in the race's lore that this spell was witnessed and counts the cast. Both cast routines
// call it only when the player could see the caster, and they fetch the lore pointer before the
// spell runs, so it does not depend on the monster surviving. A spell broken by the anti-magic
// field is still noted, but a failed one returns before reaching this.
void spell_learn_cast(monster_race* lore, int spell) {
    // Undoes the numbering of spell_list: 131 splits into word 1 and the mask of bit 3. The number
    // must lie from 96 to 191 for the split to make sense.
    const u32 bit = spell_bit(spell);
    switch (spell_word(spell)) {
    // Numbers 96 to 127, the ones below MONSTER_SPELL_MAGIC. They count as innate even where the
    // text speaks of casting, as for the ball of radiation.
    case 0:
        // Setting a bit that is already set changes nothing, so a repeated cast raises only the
        // counter.
        lore->r_flags4 |= bit;
        // The count stops at 255 and stays there, so a high value means "at least this many".
        if (lore->r_cast_inate < 255) lore->r_cast_inate++;
        // Returns instead of breaking out, because the code after the switch raises the other
        // counter and an innate attack would then be counted twice.
        return;
    // Numbers 128 to 159; the break leads on to the counter that this word shares with the next.
    case 1:
        lore->r_flags5 |= bit;
        break;
    // Meant for numbers 160 to 191, but as the default it takes every word other than 0 and 1, so
    // a number out of range would be noted in flags6 too.
    default:
        lore->r_flags6 |= bit;
        break;
    }
    // Reached only for the two magic words, and held at 255 like the innate count.
    if (lore->r_cast_spell < 255) lore->r_cast_spell++;
}

// Charges the player's death to the caster's race. Call it once, after the spell has taken effect:
// the cast was allowed only with a living player, so a death found here came about during this
// cast. Unlike the learning above, it does not depend on whether the caster was seen.
void spell_count_death(monster_race* lore) {
    // The count holds at 32767, the largest signed 16-bit value, instead of going past it.
    if (player_dead && lore->r_deaths < 32767) lore->r_deaths++;
}
