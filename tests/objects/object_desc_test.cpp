// Object names: goldens at every detail level, known and unknown, single and plural, with inscriptions;
// the cuts at the name's limits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "magic/spell_tables.h"
#include "monsters/monster_flags.h"
#include "objects/flavors.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "support/object_fixture.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"

namespace {

// A name block as the info arrays keep them: offset 0 is the empty name.
struct name_block {
    // The leading zero byte makes offset 0 read as an empty string, so the first added name starts
    // at offset 1.
    std::string text = std::string(1, '\0');
    // Returns an offset rather than a pointer because appending may move the text. For the same
    // reason a data pointer taken from the block is stale after a further add and has to be taken
    // again.
    u32 add(const std::string& s) {
        u32 at = static_cast<u32>(text.size());
        text += s;
        text += '\0';
        return at;
    }
};

// Numbering starts at 1, which leaves kind 0 as the empty record; K_COUNT then sizes the kind
// table with room for it.
enum kind_ids {
    K_RATION = 1,
    K_SWORD,
    K_DAGGER,
    K_BOOTS,
    K_CLW,
    K_PHASE,
    K_TORCH,
    K_SPEED,
    K_BOW,
    K_ARROW,
    K_WAND,
    K_CORPSE,
    K_COPPER,
    K_CHEST,
    K_ODD,
    K_LONG,
    K_SHIELD,
    K_COUNT
};

// Builds a small set of kinds, artifacts, egos, races, flavours and one spell, and points the
// global tables at them. A test makes an object, sets the fields it is about and reads the text
// back through name(). The tables belong to the fixture, so the saved pointers and limits must go
// back in TearDown before the fixture is destroyed.
struct object_desc_test : testing::Test {
    object_fixture world{10, K_COUNT, 3, 2};
    name_block kinds, arts, egos, races;
    std::vector<ego_item_type> ego_table = std::vector<ego_item_type>(3);
    std::vector<monster_race> race_table = std::vector<monster_race>(3);
    spell_type spells[1] = {};
    // The spell record points at this array, which lives as long as the fixture does.
    char manathrust[16] = "Manathrust";
    char* saved_k_name = k_name;
    char* saved_a_name = a_name;
    char* saved_e_name = e_name;
    char* saved_r_name = r_name;
    ego_item_type* saved_e_info = e_info;
    u16 saved_max_e = max_e_idx;
    monster_race* saved_r_info = r_info;
    u16 saved_max_r = max_r_idx;
    spell_type* saved_spells = spell_info;
    s16 saved_max_spells = max_spells;
    byte saved_plain = plain_descriptions;

    // Stores only the name's offset, so kinds can be added one after another while the text still
    // grows. Dice and armour default to 0 for the classes that don't show them.
    void kind(int k, const char* name, byte tval, byte sval, byte dd = 0, byte ds = 0, s16 ac = 0) {
        object_kind& r = world.kinds[k];
        r.name = kinds.add(name);
        r.tval = tval, r.sval = sval, r.dd = dd, r.ds = ds, r.ac = ac;
    }

    void SetUp() override {
        shown_start();
        // The & marks where the article or the count goes and the ~ where the plural goes: one
        // gives "a Ration of Food", five give "5 Rations of Food", and pref -1 drops the & and
        // keeps the singular.
        kind(K_RATION, "& Ration~ of Food", TV_FOOD, 35);
        // Rations and corpses are known from the start, so their rows need no identification; the
        // goldens loop doesn't reset these two.
        world.kinds[K_RATION].easy_know = world.kinds[K_RATION].aware = TRUE;
        kind(K_SWORD, "& Long Sword~", TV_SWORD, 17, 2, 5);
        kind(K_DAGGER, "& Dagger~", TV_SWORD, 4, 1, 4);
        kind(K_BOOTS, "& Pair~ of Soft Leather Boots", TV_BOOTS, 2, 0, 0, 2);
        kind(K_CLW, "Cure Light Wounds", TV_POTION, 2);
        kind(K_PHASE, "Phase Door", TV_SCROLL, 8);
        kind(K_TORCH, "& Wooden Torch~", TV_LITE, 0);
        // The fuel flag goes with the "turns of light" text, whose number is the object's timeout.
        world.kinds[K_TORCH].flags4 = TR4_FUEL_LITE;
        kind(K_SPEED, "Speed", TV_RING, 31);
        world.kinds[K_SPEED].flags1 = TR1_SPEED;
        kind(K_BOW, "& Long Bow~", TV_BOW, 13);
        kind(K_ARROW, "& Arrow~", TV_ARROW, 1, 1, 9);
        kind(K_WAND, "Wand", TV_WAND, 1);
        kind(K_CORPSE, "Corpse", TV_CORPSE, 1);
        world.kinds[K_CORPSE].easy_know = world.kinds[K_CORPSE].aware = TRUE;
        kind(K_COPPER, "copper", TV_GOLD, 1);
        kind(K_CHEST, "& Small wooden Chest~", TV_CHEST, 1);
        // No naming rule covers tval 200, so the name has to come from a script hook, or else it
        // is "(nothing)".
        kind(K_ODD, "Thing", 200, 0);
        kind(K_LONG, std::string(70, 'X').c_str(), TV_JUNK, 1);
        kind(K_SHIELD, "& Small Metal Shield~", TV_SHIELD, 3, 0, 0, 5);
        // The pointer is taken only after the last kind is added, since an add may move the text.
        // The other three name blocks keep the same order.
        k_name = kinds.text.data();

        world.artifacts[1].name = arts.add("'Morrow'");
        a_name = arts.text.data();
        ego_table[1].name = egos.add("of Burning");
        ego_table[2].name = egos.add("Light-footed");
        // Puts this ego's name in front of the kind's name instead of behind it.
        ego_table[2].before = TRUE;
        e_name = egos.text.data();
        // The limit counts the empty entry 0, so 3 covers egos 1 and 2; the race limit below works
        // the same way.
        e_info = ego_table.data(), max_e_idx = 3;
        race_table[1].name = races.add("Orvik");
        // A unique's corpse is named with a possessive and no article, "Orvik's Corpse", while the
        // rat's race name is placed before the noun, "2 rat Corpses".
        race_table[1].flags1 = RF1_UNIQUE;
        race_table[2].name = races.add("rat");
        r_name = races.text.data();
        r_info = race_table.data(), max_r_idx = 3;
        spells[0].name = manathrust;
        spell_info = spells, max_spells = 1;

        plain_descriptions = TRUE;
        // The potion, ring and scroll slots match the svals given to the kinds above: 2, 31 and 8.
        // The wand slot is 0, the number of its spell in pval2, and not the wand's sval, which is
        // 1.
        potion_flavors[2] = {"Icky Green", TERM_GREEN};
        ring_flavors[31] = {"Jade", TERM_L_GREEN};
        wand_flavors[0] = {"Iron", TERM_SLATE};
        std::strcpy(scroll_titles[8], "ab cde");
        // Hooks left from elsewhere could supply a name for the kind that no rule covers.
        clear_hook_lists();
    }
    void TearDown() override {
        k_name = saved_k_name, a_name = saved_a_name, e_name = saved_e_name, r_name = saved_r_name;
        e_info = saved_e_info, max_e_idx = saved_max_e;
        r_info = saved_r_info, max_r_idx = saved_max_r;
        spell_info = saved_spells, max_spells = saved_max_spells;
        plain_descriptions = saved_plain;
        clear_hook_lists();
        shown_stop();
    }
    object_type make(int k, int number = 1) { return prepared_object(k, number, false); }
    // Works on a copy, so naming can't alter the caller's object. The buffer is filled with Z
    // first, so a missing end byte or a gap in the text would show up in the comparison.
    std::string name(object_type o, int pref, int mode) {
        char buf[OBJECT_NAME_SIZE];
        std::memset(buf, 'Z', sizeof buf);
        object_desc_buf(buf, &o, pref, mode);
        return buf;
    }
};

// Returns its argument so that a row can mark its object and return it in one statement.
object_type& known(object_type& o) {
    o.ident |= IDENT_KNOWN;
    return o;
}

// One golden per row; modes lo..hi give exactly that text.
struct golden {
    const char* what;
    // A function rather than a finished object, because some rows also change the kind's awareness
    // or the plain_descriptions option; it must run after the loop has reset those.
    std::function<object_type()> object;
    // pref chooses the start of the name: 1 writes the article or count, 0 leaves it out but keeps
    // the plural, and -1 also forces the singular.
    int pref, lo, hi;
    const char* text;
};

TEST_F(object_desc_test, goldens) {
    // The bonuses are set in both variants, so the row for the unknown sword proves that they are
    // hidden and not merely zero.
    auto sword = [&](bool is_known) {
        object_type o = make(K_SWORD);
        o.to_h = 3, o.to_d = 4;
        if (is_known) known(o);
        return o;
    };
    // Each mode adds to the one before it. Mode 0 is the bare name, mode 1 brings dice, armour and
    // combat bonuses, mode 2 brings charges, turns of light and pval bonuses, and mode 3 the notes
    // in braces. A row's lo and hi therefore say from which mode its text is complete.
    const golden cases[] = {
        {"ration", [&] { return make(K_RATION); }, 1, 0, 3, "a Ration of Food"},
        {"rations", [&] { return make(K_RATION, 5); }, 1, 0, 3, "5 Rations of Food"},
        {"no more", [&] { return make(K_RATION, 0); }, 1, 0, 3, "no more Rations of Food"},
        {"pref 0", [&] { return make(K_RATION, 5); }, 0, 0, 3, "Rations of Food"},
        {"pref -1", [&] { return make(K_RATION, 5); }, -1, 0, 3, "Ration of Food"},
        {"inscribed",
         [&] {
             object_type o = make(K_RATION);
             o.note = static_cast<u16>(quark_add("@q1"));
             return o;
         },
         1, 3, 3, "a Ration of Food {@q1}"},
        {"sword unknown", [&] { return sword(false); }, 1, 1, 3, "a Long Sword (2d5)"},
        {"sword mode 0", [&] { return sword(false); }, 1, 0, 0, "a Long Sword"},
        {"sword known", [&] { return sword(true); }, 1, 1, 3, "a Long Sword (2d5) (+3,+4)"},
        {"suffix ego",
         [&] {
             object_type o = sword(true);
             o.name2 = 1;
             return o;
         },
         1, 1, 3, "a Long Sword of Burning (2d5) (+3,+4)"},
        {"sensed",
         [&] {
             object_type o = sword(false);
             o.ident |= IDENT_SENSE;
             // A sensed object shows its feeling as a word in the braces, and only in mode 3,
             // while its bonuses stay hidden.
             o.sense = SENSE_GOOD_LIGHT;
             return o;
         },
         1, 3, 3, "a Long Sword (2d5) {good}"},
        // The eleventh sense word is empty: no braces.
        {"uncursed",
         [&] {
             object_type o = sword(false);
             o.ident |= IDENT_SENSE;
             o.sense = SENSE_UNCURSED;
             return o;
         },
         1, 3, 3, "a Long Sword (2d5)"},
        {"sense past the words",
         [&] {
             object_type o = sword(false);
             o.ident |= IDENT_SENSE;
             // An index beyond the sense words is to be treated as having no word, so no braces
             // appear.
             o.sense = 200;
             return o;
         },
         1, 3, 3, "a Long Sword (2d5)"},
        {"cursed",
         [&] {
             object_type o = sword(true);
             o.ident |= IDENT_CURSED;
             return o;
         },
         1, 3, 3, "a Long Sword (2d5) (+3,+4) {cursed}"},
        {"inscription parts",
         [&] {
             object_type o = sword(true);
             // The note is split at its marks. The text before the first mark stays in the braces,
             // "fire". What follows % goes before the name and runs to the end, # included: "My
             // #Blade". What follows # goes after the name: "Blade".
             o.note = static_cast<u16>(quark_add("fire%My #Blade"));
             return o;
         },
         1, 3, 3, "a My #Blade Long Sword Blade (2d5) (+3,+4) {fire}"},
        {"artifact",
         [&] {
             object_type o = sword(true);
             // The dice shown come from the object and not from its kind, so this sword reads 2d6
             // although the kind has 2d5. A known artifact takes "The" in place of the article.
             o.name1 = 1, o.dd = 2, o.ds = 6, o.to_h = 8, o.to_d = 10;
             return o;
         },
         1, 1, 3, "The Long Sword 'Morrow' (2d6) (+8,+10)"},
        {"artifact unknown",
         [&] {
             object_type o = sword(false);
             // Until it is known, an artifact hides its name and keeps the plain article, yet its
             // own dice already show.
             o.name1 = 1, o.ds = 6;
             return o;
         },
         1, 1, 3, "a Long Sword (2d6)"},
        {"discount",
         [&] {
             object_type o = make(K_DAGGER);
             // The dagger has no bonuses, but a known weapon still shows them as (+0,+0).
             o.discount = 25;
             return known(o);
         },
         1, 3, 3, "a Dagger (1d4) (+0,+0) {25% off}"},
        {"prefix ego",
         [&] {
             object_type o = make(K_BOOTS);
             // A leading ego name goes in after the article or count, and the plural mark still
             // works on the noun: "a Light-footed Pair" and "2 Light-footed Pairs".
             o.name2 = 2;
             return known(o);
         },
         1, 1, 3, "a Light-footed Pair of Soft Leather Boots [2,+0]"},
        {"prefix ego pair",
         [&] {
             object_type o = make(K_BOOTS, 2);
             o.name2 = 2;
             return known(o);
         },
         1, 1, 3, "2 Light-footed Pairs of Soft Leather Boots [2,+0]"},
        {"boots unknown",
         [&] {
             object_type o = make(K_BOOTS);
             // The ego is set but the boots are unknown, so its name must stay out; the armour
             // value then stands alone, without the +0.
             o.name2 = 2;
             return o;
         },
         1, 1, 3, "a Pair of Soft Leather Boots [2]"},
        {"potion unaware", [&] { return make(K_CLW); }, 1, 0, 3, "an Icky Green Potion"},
        {"potion tried",
         [&] {
             // A kind that was tried but not learned keeps its flavour name and gets the word in
             // mode 3.
             world.kinds[K_CLW].tried = TRUE;
             return make(K_CLW);
         },
         1, 3, 3, "an Icky Green Potion {tried}"},
        {"potions aware",
         [&] {
             world.kinds[K_CLW].aware = TRUE;
             return make(K_CLW, 2);
         },
         1, 0, 3, "2 Potions of Cure Light Wounds"},
        {"potion flavoured",
         [&] {
             world.kinds[K_CLW].aware = TRUE;
             // With plain descriptions off, the flavour stays in front even after the kind is
             // known.
             plain_descriptions = FALSE;
             return make(K_CLW);
         },
         1, 0, 3, "an Icky Green Potion of Cure Light Wounds"},
        {"scroll unaware", [&] { return make(K_PHASE); }, 1, 0, 3, "a Scroll titled \"ab cde\""},
        {"scroll aware",
         [&] {
             world.kinds[K_PHASE].aware = TRUE;
             return make(K_PHASE);
         },
         1, 0, 3, "a Scroll of Phase Door"},
        {"torch",
         [&] {
             object_type o = make(K_TORCH);
             o.timeout = 2500;
             return o;
         },
         1, 2, 3, "a Wooden Torch (with 2500 turns of light)"},
        {"torches", [&] { return make(K_TORCH, 2); }, 1, 0, 0, "2 Wooden Torches"},
        {"ring of speed",
         [&] {
             world.kinds[K_SPEED].aware = TRUE;
             object_type o = make(K_SPEED);
             // The bonus text belongs to mode 2, so the same ring in modes 0 and 1 ends after
             // "Speed".
             o.pval = 5;
             return known(o);
         },
         1, 2, 3, "a Ring of Speed (+5 to speed)"},
        {"ring mode 1",
         [&] {
             world.kinds[K_SPEED].aware = TRUE;
             object_type o = make(K_SPEED);
             o.pval = 5;
             return known(o);
         },
         1, 0, 1, "a Ring of Speed"},
        {"ring unaware", [&] { return make(K_SPEED); }, 1, 0, 3, "a Jade Ring"},
        {"bow",
         [&] {
             object_type o = make(K_BOW);
             // The multiplier shown adds the 2 of pval, which TR3_XTRA_MIGHT turns into might, to
             // the bow's own 3, giving x5.
             o.art_flags3 = TR3_XTRA_MIGHT, o.pval = 2;
             return known(o);
         },
         1, 1, 3, "a Long Bow (x5) (+0,+0)"},
        {"arrows",
         [&] {
             object_type o = make(K_ARROW, 20);
             // For ammunition pval2 names an explosion; a nonzero value adds "(exploding)" before
             // the dice.
             o.to_h = 1, o.to_d = 2, o.pval2 = 3;
             return known(o);
         },
         1, 1, 3, "20 Arrows (exploding) (1d9) (+1,+2)"},
        {"wand",
         [&] {
             world.kinds[K_WAND].aware = TRUE;
             object_type o = make(K_WAND);
             // pval3 packs two numbers: the low 16 bits hold 1 and the high bits hold 5, shown as
             // [1|5]. pval is the number of charges, and pval2 the index of the spell that names
             // the wand.
             o.pval2 = 0, o.pval3 = (5 << 16) + 1, o.pval = 5;
             return known(o);
         },
         1, 2, 3, "a Wand of Manathrust[1|5] (5 charges)"},
        {"wand mode 1",
         [&] {
             world.kinds[K_WAND].aware = TRUE;
             object_type o = make(K_WAND);
             o.pval2 = 0, o.pval3 = (5 << 16) + 1, o.pval = 5;
             return known(o);
         },
         1, 1, 1, "a Wand of Manathrust[1|5]"},
        {"wand mode 0",
         [&] {
             world.kinds[K_WAND].aware = TRUE;
             object_type o = make(K_WAND);
             o.pval2 = 0, o.pval3 = (5 << 16) + 1, o.pval = 5;
             return known(o);
         },
         1, 0, 0, "a Wand of Manathrust"},
        {"wand unaware empty",
         [&] {
             object_type o = make(K_WAND);
             // Replaces all the identification bits, so the wand is neither known nor sensed and
             // only the empty mark is left to show.
             o.ident = IDENT_EMPTY;
             return o;
         },
         1, 3, 3, "an Iron Wand {empty}"},
        // A device whose spell look-up failed has no flavour word (and reads no table past its start).
        {"wand without spell",
         [&] {
             object_type o = make(K_WAND);
             o.pval2 = -5;
             return o;
         },
         1, 0, 3, "a  Wand"},
        {"unique corpse",
         [&] {
             object_type o = make(K_CORPSE);
             // The marker together with race 1 in pval2, a unique, gives the possessive name.
             o.pval2 = 1, o.name1 = ART_CORPSE_MARKER;
             return o;
         },
         1, 0, 3, "Orvik's Corpse"},
        {"rat corpses",
         [&] {
             object_type o = make(K_CORPSE, 2);
             o.pval2 = 2;
             return o;
         },
         1, 0, 3, "2 rat Corpses"},
        {"corpse of a race past the table",
         [&] {
             object_type o = make(K_CORPSE);
             // Only indexes below 3 are in the race table. A race beyond it adds no word, which
             // leaves two spaces between the article and the noun.
             o.pval2 = 900;
             return o;
         },
         1, 0, 3, "a  Corpse"},
        {"gold", [&] { return make(K_COPPER, 7); }, 1, 0, 3, "copper"},
        {"empty chest",
         [&] {
             // A known chest is described by its pval: 0 is empty, a positive value is a trap and
             // a negative one is a disarmed trap.
             object_type o = make(K_CHEST);
             return known(o);
         },
         1, 1, 3, "a Small wooden Chest (empty)"},
        {"trapped chest, trap past the table",
         [&] {
             object_type o = make(K_CHEST);
             // Past the end of the trap table there is no particular trap to name, so the general
             // word is used.
             o.pval = 300;
             return known(o);
         },
         1, 1, 3, "a Small wooden Chest (trapped)"},
        {"disarmed chest",
         [&] {
             object_type o = make(K_CHEST);
             o.pval = -1;
             return known(o);
         },
         1, 1, 3, "a Small wooden Chest (disarmed)"},
        {"shield unknown",
         [&] {
             object_type o = make(K_SHIELD);
             // The base armour of 5 shows at once, but the bonus of 3 only when the shield is
             // known: [5] against [5,+3].
             o.to_a = 3;
             return o;
         },
         1, 1, 3, "a Small Metal Shield [5]"},
        {"shield enchanted",
         [&] {
             object_type o = make(K_SHIELD);
             o.to_a = 3;
             return known(o);
         },
         1, 1, 3, "a Small Metal Shield [5,+3]"},
        {"no rule names it", [&] { return make(K_ODD); }, 1, 0, 3, "(nothing)"},
        {"a long name keeps room for 5 note characters",
         [&] {
             object_type o = make(K_LONG);
             // The name takes 70 characters, and " {", five letters and "}" bring it to 78, within
             // the limit of 79. The other five letters of the note are dropped.
             o.note = static_cast<u16>(quark_add("abcdefghij"));
             return o;
         },
         1, 3, 3, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX {abcde}"},
    };
    for (const auto& c : cases) {
        for (int mode = c.lo; mode <= c.hi; mode++) {
            SCOPED_TRACE(testing::Message() << c.what << " mode " << mode);
            // Rows change these shared kinds, and each row may run in several modes, so they are
            // reset before every build; otherwise a kind learned in one row would be known in the
            // next.
            world.kinds[K_CLW].aware = world.kinds[K_CLW].tried = FALSE;
            world.kinds[K_PHASE].aware = world.kinds[K_SPEED].aware = world.kinds[K_WAND].aware = FALSE;
            plain_descriptions = TRUE;
            object_type o = c.object();
            EXPECT_EQ(name(o, c.pref, mode), c.text);
        }
    }
}

// The first result is the name pattern and the second replaces its #. With a count of 2 the & and
// ~ work as for a built-in kind, giving "2 Odd Things of Wonder".
bool name_the_thing(const char*) {
    hook_results[0].set_text("& Odd Thing~ of #");
    hook_results[1].set_text("Wonder");
    return true;
}

TEST_F(object_desc_test, a_class_the_engine_does_not_know_is_named_by_the_scripts) {
    // The same kind without a hook is named "(nothing)" in the goldens, so the text here can only
    // come from the hook.
    add_hook(HOOK_ITEM_NAME, name_the_thing, "thing names");
    EXPECT_EQ(name(make(K_ODD, 2), 1, 3), "2 Odd Things of Wonder");
}

TEST_F(object_desc_test, the_store_name_is_the_known_name_and_leaves_the_object_as_it_was) {
    object_type o = make(K_CLW);
    char buf[OBJECT_NAME_SIZE];
    object_desc_store(buf, &o, 1, 3);
    EXPECT_STREQ(buf, "a Potion of Cure Light Wounds");
    // The store name is built as if the kind were known, so both the kind's awareness and the
    // object's known flag must be back at their old values after the call.
    EXPECT_FALSE(world.kinds[K_CLW].aware);
    EXPECT_EQ(o.ident & IDENT_KNOWN, 0);
    // The second pass starts from a known object: the old flag has to be restored, and not simply
    // cleared.
    o.ident |= IDENT_KNOWN;
    object_desc_store(buf, &o, 1, 3);
    EXPECT_TRUE(o.ident & IDENT_KNOWN);
}

// Long kind, ego, artifact and race names with a full inscription never pass 79 characters.
TEST_F(object_desc_test, long_parts_are_cut_to_the_name_limit) {
    std::string long_text(120, 'w');
    world.kinds[K_SWORD].name = kinds.add("& " + long_text + "~");
    world.artifacts[1].name = arts.add(long_text);
    ego_table[1].name = egos.add(long_text);
    ego_table[2].name = egos.add(long_text);
    race_table[2].name = races.add(long_text);
    // Adding the long names may have moved each block's text, so the pointers taken in SetUp are
    // replaced before any name is read.
    k_name = kinds.text.data(), a_name = arts.text.data(), e_name = egos.text.data(),
    r_name = races.text.data();
    // The note is 80 characters long and holds both marks: 40 letters for the braces, then an
    // empty # part and a % part of 38 letters.
    u16 note = static_cast<u16>(quark_add(std::string(40, 'n').append("#%").append(38, 'm').c_str()));
    // The rows reach different joins: a leading and a trailing ego together, in both slot orders,
    // an artifact name, and a corpse whose long race name comes in through pval2.
    struct {
        int k;
        byte name1;
        s16 name2, name2b;
    } cases[] = {{K_SWORD, 0, 1, 2}, {K_SWORD, 1, 0, 0}, {K_CORPSE, 0, 0, 0}, {K_BOOTS, 0, 2, 1}};
    for (const auto& c : cases) {
        for (int mode = 0; mode <= 3; mode++) {
            SCOPED_TRACE(testing::Message() << c.k << " mode " << mode);
            object_type o = make(c.k, 12);
            o.name1 = c.name1, o.name2 = c.name2, o.name2b = c.name2b, o.pval2 = 2, o.note = note;
            // Known, sensed, cursed and discounted at once, so that as many parts as possible
            // compete for the space that is left.
            o.ident = IDENT_KNOWN | IDENT_SENSE | IDENT_CURSED, o.sense = SENSE_EXCELLENT, o.discount = 90;
            std::string n = name(o, 1, mode);
            // The 120-letter names alone overfill the buffer, so even mode 0 must come out at
            // exactly 79 characters and not just below the limit. A lost end byte would make the
            // text longer.
            EXPECT_EQ(n.size(), 79u);
        }
    }
}

} // namespace
