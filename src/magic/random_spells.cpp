// The generator of the thaumaturgy spells and the words that name them.
#include "magic/random_spells.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/projection_path.h"

// Makes random spells and appends them to random_spells. gain_random_spell rolls the strength from
// the level, random_spell_shape turns it into one shape flag with dice and radius and reports
// which element table to draw from, and random_spell_name builds the name from the result. The
// order matters: the name reads the flags, radius and effect, so it comes after them, and the
// count goes up last, once the row is complete.
random_spell_type random_spells[MAX_RANDOM_SPELLS];
s16 random_spell_num;

namespace {

// gain_random_spell draws an index below 25, so the length here and that number must change
// together.
constexpr int damaging_types[] = {
    GF_ARROW,     GF_MISSILE, GF_MANA,   GF_WATER, GF_PLASMA, GF_METEOR, GF_ICE,       GF_GRAVITY, GF_INERTIA,
    GF_FORCE,     GF_TIME,    GF_ACID,   GF_ELEC,  GF_FIRE,   GF_COLD,   GF_POIS,      GF_LITE,    GF_DARK,
    GF_CONFUSION, GF_SOUND,   GF_SHARDS, GF_NEXUS, GF_NETHER, GF_CHAOS,  GF_DISENCHANT};
// Repeats act as weights for a draw of ten: wall destruction and wall creation three each,
// destruction four.
constexpr int non_damaging_types[] = {GF_KILL_WALL,   GF_KILL_WALL,  GF_KILL_WALL,   GF_STONE_WALL,
                                      GF_STONE_WALL,  GF_STONE_WALL, GF_DESTRUCTION, GF_DESTRUCTION,
                                      GF_DESTRUCTION, GF_DESTRUCTION};

struct element_word {
    int typ;
    const char* word;
};

// Also names types the generator does not draw, such as door and trap effects. A type missing here
// is shown as "something unknown".
constexpr element_word element_words[] = {
    {.typ = GF_ELEC, .word = "lightning"},
    {.typ = GF_POIS, .word = "poison"},
    {.typ = GF_ACID, .word = "acid"},
    {.typ = GF_COLD, .word = "cold"},
    {.typ = GF_FIRE, .word = "flames"},
    {.typ = GF_MISSILE, .word = "magic missiles"},
    {.typ = GF_ARROW, .word = "arrows"},
    {.typ = GF_PLASMA, .word = "plasma"},
    {.typ = GF_WATER, .word = "water"},
    {.typ = GF_LITE, .word = "pure light"},
    {.typ = GF_DARK, .word = "pure dark"},
    {.typ = GF_LITE_WEAK, .word = "light"},
    {.typ = GF_DARK_WEAK, .word = "dark"},
    {.typ = GF_SHARDS, .word = "shards"},
    {.typ = GF_SOUND, .word = "sound"},
    {.typ = GF_CONFUSION, .word = "confusion"},
    {.typ = GF_FORCE, .word = "force"},
    {.typ = GF_INERTIA, .word = "inertia"},
    {.typ = GF_MANA, .word = "mana"},
    {.typ = GF_METEOR, .word = "meteors"},
    {.typ = GF_ICE, .word = "ice"},
    {.typ = GF_CHAOS, .word = "chaos"},
    {.typ = GF_NETHER, .word = "nether"},
    {.typ = GF_DISENCHANT, .word = "disenchantment"},
    {.typ = GF_NEXUS, .word = "nexus"},
    {.typ = GF_TIME, .word = "pure time"},
    {.typ = GF_GRAVITY, .word = "gravity"},
    {.typ = GF_KILL_WALL, .word = "wall destruction"},
    {.typ = GF_KILL_DOOR, .word = "door destruction"},
    {.typ = GF_KILL_TRAP, .word = "trap destruction"},
    {.typ = GF_MAKE_DOOR, .word = "door creation"},
    {.typ = GF_MAKE_TRAP, .word = "trap creation"},
    {.typ = GF_STONE_WALL, .word = "wall creation"},
    {.typ = GF_DESTRUCTION, .word = "destruction"},
};

const char* shape_word(const random_spell_type& s) {
    // Bolts and balls share PROJECT_STOP and differ only in the radius, so this test must come
    // before the plain PROJECT_STOP test for balls.
    if ((s.flags & PROJECT_STOP) && s.radius == 0) return "Bolt";
    if (s.flags & PROJECT_BEAM) return "Beam";
    if (s.flags & PROJECT_STOP) return "Ball";
    if (s.flags & PROJECT_BLAST) return "Blast";
    if (s.flags & PROJECT_METEOR_SHOWER) return "Area";
    if (s.flags & PROJECT_VIEWABLE) return "View";
    return "???";
}

// A level-1 spell is always a bolt. Sets the shape flags, dice and radius; TRUE when the shape wants a
// non-damaging element.
bool random_spell_shape(random_spell_type* s, int level, int dice, int sides) {
    const int t = level == 1 ? 1 : rand_div_int(100) + 1;
    s->dice_count = byte(dice);
    s->dice_sides = byte(sides);
    // Out of 100 rolls, 24 give a bolt, 25 a beam, 26 a ball, 7 a blast, 7 an area and 11 a view.
    // The flag is added with |=, so the caller must pass flags without a shape.
    if (t < 25) {
        s->flags |= PROJECT_STOP;
    } else if (t < 50) {
        s->flags |= PROJECT_BEAM;
    } else if (t < 76) {
        s->flags |= PROJECT_STOP;
        // A ball trades its dice for size: 3 dice of 20 sides become 20 dice of 1 side, a fixed
        // 20, with radius 3.
        s->dice_count = byte(sides);
        s->dice_sides = 1;
        s->radius = byte(dice);
    } else if (t < 83) {
        s->flags |= PROJECT_BLAST;
        // Sides run from 5 to 100, so the radius is 1 to 33. A blast is the one shape that always
        // asks for a non-damaging element.
        s->radius = byte(sides / 3);
        return true;
    } else if (t < 90) {
        s->flags |= PROJECT_METEOR_SHOWER;
        s->radius = byte(std::max(4, sides / 3));
        // One area spell in four gets a non-damaging element.
        return rand_div_int(100) < 25;
    } else {
        s->flags |= PROJECT_VIEWABLE;
    }
    return false;
}

} // namespace

const char* random_spell_element(int typ) {
    for (const element_word& e : element_words)
        if (e.typ == typ) return e.word;
    return "something unknown";
}

// Call it again after changing the flags, radius or effect, as the stored name does not follow
// them. PROJECT_STOP with radius 0 and GF_FIRE gives "Bolt - flames".
void random_spell_name(random_spell_type* spell) {
    format_into(spell->name, sizeof spell->name, "%s - %s", shape_word(*spell),
                random_spell_element(spell->effect));
}

void gain_random_spell(int level) {
    if (random_spell_num >= MAX_RANDOM_SPELLS) return;
    const int power = rand_div_int(15);
    // Power is 0 to 14 and adds at most 2 dice and 7 sides. At level 10 with power 9, dice is 2 +
    // 1 = 3, sides is 20 + 4 = 24 and mana is 10 + 90 / 8 = 21.
    const int dice = std::clamp(level / 5 + power / 5, 1, 10);
    const int sides = std::clamp(2 * level + power / 2, 5, 100);
    random_spell_type& s = random_spells[random_spell_num];
    // Clears the whole row first: bolts, beams and views never set a radius and rely on finding it
    // 0.
    s = random_spell_type{};
    s.level = byte(level);
    // The minimum of 1 matters at level 0, where the formula gives 0.
    s.mana = s16(std::max(1, level + level * power / 8));
    s.untried = 1;
    s.flags = PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;
    if (random_spell_shape(&s, level, dice, sides))
        s.effect = byte(non_damaging_types[rand_div_int(10)]);
    else
        s.effect = byte(damaging_types[rand_div_int(25)]);
    random_spell_name(&s);
    format_into(s.damage_text, sizeof s.damage_text, "Damage: %dd%d, Power: %d", dice, sides, power);
    random_spell_num++;
}
