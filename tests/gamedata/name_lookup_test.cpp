// Look-ups by name: flag families with their messages, flag numbers, record-name bits, numbered names,
// colour letters and value-modifier characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile_support.h"
#include "gamedata/name_lookup.h"

namespace {

// The look-ups under test turn a name from a data file into a bit or a number. A flag look-up sets
// one bit in one of the words its caller passes and returns 0, or it returns 1, shows a message
// worded for its family and leaves the words alone. Number look-ups return -1 for an unknown name,
// since 0 is a valid answer. This struct supplies the six words of the object family, zeroed, and
// passes them on in order. Most tests run a table of cases and compare whole words and whole
// message lists.
struct object_words {
    u32 f[6] = {};
    int grab(const char* name, const char* fmt = "Unknown object flag '%s'.") {
        return grab_object_flag(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], name, fmt);
    }
};

// Callback that record_names uses to fetch a name by index. The context must point to a vector of
// this exact type, and the index must be below its size, because neither is checked. A null entry
// is returned as null.
const char* vector_name(const void* context, int index) {
    return (*static_cast<const std::vector<const char*>*>(context))[index];
}

// Stores the vector's address and its present size, not a copy. The vector has to outlive the
// result and must not grow while it is in use.
record_names names_of(const std::vector<const char*>& v) {
    return {vector_name, &v, int(v.size())};
}

} // namespace

TEST(name_lookup, object_flags_go_to_their_words) {
    struct object_case {
        const char* name;
        int word; // 0..4 flags1..flags5, 5 ESP
        int bit;
    };
    // The cases include first and last bits of a word. SUST_STR and AUTOMATIC_5 share bit 0 of
    // flags2, so two names may lead to one bit.
    const object_case cases[] = {
        {"STR", 0, 0},         {"BRAND_COLD", 0, 31}, {"SUST_STR", 1, 0}, {"AUTOMATIC_5", 1, 0},
        {"ONLY_EVIL", 1, 10},  {"XXX3", 1, 6},        {"SH_FIRE", 2, 0},  {"NO_RECHARGE", 3, 31},
        {"WIELD_CAST", 4, 16}, {"XXX8X02", 4, 30},    {"ESP_ORC", 5, 0},  {"ESP_ALL", 5, 31},
    };
    for (const object_case& c : cases) {
        SCOPED_TRACE(c.name);
        // New zeroed words for each case; otherwise bits from earlier cases would break the check
        // that the other five words are 0.
        object_words w;
        ASSERT_EQ(w.grab(c.name), 0);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(w.f[i], i == c.word ? 1u << c.bit : 0u) << "word " << i;
    }
}

TEST(name_lookup, unknown_names_show_their_family_message) {
    // Has to exist before the table below, whose initialisers already call the look-ups and
    // produce the messages.
    captured_messages messages;
    u32 a = 0, b = 0, c[9] = {};
    object_words w;
    struct message_case {
        int result;
        const char* message;
    };
    // Braced initialisers run in written order, so message i belongs to row i. In the first ego
    // row the seventh word is null, which leaves the ego's own names out of the search, and R_ELEM
    // is therefore unknown.
    const message_case cases[] = {
        {w.grab("NOPE"), "Unknown object flag 'NOPE'."},
        {w.grab("NOPE", "Unknown artifact flag '%s'."), "Unknown artifact flag 'NOPE'."},
        {w.grab("LIMIT_BLOWS"), "Unknown object flag 'LIMIT_BLOWS'."}, // ego names are not object flags
        {grab_ego_flag(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], nullptr, "R_ELEM"),
         "Unknown ego-item flag 'R_ELEM'."},
        {grab_monster_flag(&c[0], &c[1], &c[2], &c[6], &c[7], &c[8], "BR_FIRE"),
         "Unknown monster flag 'BR_FIRE'."},
        {grab_monster_spell(&c[3], &c[4], &c[5], "UNIQUE"), "Unknown monster flag 'UNIQUE'."},
        {grab_feature_flag(&a, "GLOWING"), "Unknown object flag 'GLOWING'."},
        {grab_dungeon_flag(&a, &b, "LOUD"), "Unknown dungeon type flag 'LOUD'."},
        {grab_trap_flag(&a, "ROOF"), "Unknown trap_type flag 'ROOF'."},
        {grab_wilderness_flag(&a, "XXX2"), "Unknown monster flag 'XXX2'."},
        {grab_store_flag(&a, "CHEAP"), "Unknown store flag 'CHEAP'."},
        {grab_race_flag(&a, &b, "WINGED"), "(2)Unknown race flag 'WINGED'."},
        {grab_skill_flag(&a, "SECRET"), "(2)Unknown skill flag 'SECRET'."},
        {grab_feature_flag(&a, "floor"), "Unknown object flag 'floor'."}, // names are case-sensitive
    };
    // Must stop the test on a mismatch, because the loop indexes texts by row number.
    ASSERT_EQ(messages.texts.size(), N_ELEMENTS(cases));
    for (size_t i = 0; i < N_ELEMENTS(cases); i++) {
        SCOPED_TRACE(cases[i].message);
        EXPECT_EQ(cases[i].result, 1);
        EXPECT_EQ(messages.texts[i], cases[i].message);
    }
    // All the failing calls shared these words, so a single bit set by any of them would show
    // here.
    EXPECT_EQ(a | b, 0u);
    for (u32 word : c)
        EXPECT_EQ(word, 0u);
    for (u32 word : w.f)
        EXPECT_EQ(word, 0u);
}

// A monster's nine words are split between two look-ups: flags use m[0] to m[2] and m[6] to m[8],
// spells use m[3] to m[5]. The order of the arguments decides which word a bit reaches.
TEST(name_lookup, family_words_and_first_match) {
    u32 m[9] = {};
    EXPECT_EQ(grab_monster_flag(&m[0], &m[1], &m[2], &m[6], &m[7], &m[8], "IM_MELEE"), 0);
    EXPECT_EQ(grab_monster_flag(&m[0], &m[1], &m[2], &m[6], &m[7], &m[8], "DROP_CORPSE"), 0);
    EXPECT_EQ(grab_monster_spell(&m[3], &m[4], &m[5], "S_UNIQUE"), 0);
    EXPECT_EQ(grab_monster_spell(&m[3], &m[4], &m[5], "BR_FIRE"), 0);
    EXPECT_EQ(m[6], 1u << 20);
    EXPECT_EQ(m[8], 1u << 0);
    EXPECT_EQ(m[5], 1u << 31);
    EXPECT_EQ(m[3], 1u << 10);

    u32 e[7] = {};
    // With a seventh word supplied, the ego names are found as well, here R_ELEM in e[6]. Ordinary
    // object names still work through the same call and go to the first six words.
    EXPECT_EQ(grab_ego_flag(&e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], "R_ELEM"), 0);
    EXPECT_EQ(grab_ego_flag(&e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], "SLAY_EVIL"), 0);
    EXPECT_EQ(e[6], 1u << 3);
    EXPECT_EQ(e[0], 1u << 17);

    u32 a = 0, b = 0;
    EXPECT_EQ(grab_dungeon_flag(&a, &b, "DESC_ALWAYS"), 0);
    EXPECT_EQ(b, 1u << 16);
    EXPECT_EQ(grab_dungeon_flag(&a, &b, "XXX1"), 0); // only in the second table
    // Bits are added to what a word already holds, so bit 16 from the previous call is still
    // there.
    EXPECT_EQ(b, (1u << 16) | (1u << 17));
    // Cleared so that the race flags below can be compared with exact values.
    a = b = 0;
    EXPECT_EQ(grab_race_flag(&a, &b, "ASTRAL"), 0);
    EXPECT_EQ(grab_race_flag(&a, &b, "XXX"), 0); // a repeated placeholder takes its lowest place
    EXPECT_EQ(a, 1u << 1);
    EXPECT_EQ(b, 1u << 1);
    a = 0;
    EXPECT_EQ(grab_wilderness_flag(&a, "XXX1"), 0);
    EXPECT_EQ(a, 1u);
    a = 0;
    EXPECT_EQ(grab_trap_flag(&a, "XXX4"), 0);
    EXPECT_EQ(grab_trap_flag(&a, "LEVEL2"), 0);
    EXPECT_EQ(a, (1u << 3) | (1u << 17));
    a = 0;
    EXPECT_EQ(grab_store_flag(&a, "MUSEUM"), 0);
    EXPECT_EQ(grab_skill_flag(&b, "AUTO_HIDE"), 0);
    EXPECT_EQ(a, 1u << 10);
}

// A flag number is word * 32 + bit, with both counted from 0. BR_FIRE, bit 10 of the fourth
// monster word, is 3 * 32 + 10 = 106, and ESP_ALL is 5 * 32 + 31 = 191.
TEST(name_lookup, flag_numbers_try_each_bit_in_every_table) {
    captured_messages messages;
    struct number_case {
        const char* name;
        int object;
        int monster;
    };
    // The search takes bit 0 of each table, then bit 1, and so on, so the lowest bit wins and not
    // the first table. XXX8X02 shows it: grab_object_flag finds it at word 4, bit 30, which would
    // be 158, but here word 5 has it at bit 13, giving 5 * 32 + 13 = 173.
    const number_case cases[] = {
        {"STR", 0, -1},        {"SUST_STR", 32, -1}, {"AUTOMATIC_5", 32, -1}, {"ONLY_ANIMAL", 40, -1},
        {"XXX3", 38, -1},      {"SH_FIRE", 64, -1},  {"NEVER_BLOW", 96, 16},  {"TEMPORARY", 128, -1},
        {"XXX8X17", 145, 241}, {"ESP_ORC", 160, -1}, {"ESP_ALL", 191, -1},    {"XXX8X02", 173, 226},
        {"UNIQUE", -1, 0},     {"BR_FIRE", -1, 106}, {"WILD_TOO", -1, 255},   {"ATTR_MULTI", 134, 7},
        {"NO_SUCH", -1, -1},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.texts.clear();
        EXPECT_EQ(object_flag_number(c.name), c.object);
        EXPECT_EQ(monster_flag_number(c.name), c.monster);
        // The expected list is built in call order, object before monster. A name known to both,
        // such as NEVER_BLOW, must produce no message.
        std::vector<std::string> want;
        if (c.object < 0) want.push_back(std::string("Unknown object flag '") + c.name + "'.");
        if (c.monster < 0) want.push_back(std::string("Unknown race flag '") + c.name + "'.");
        EXPECT_EQ(messages.texts, want);
    }
}

TEST(name_lookup, race_and_class_name_bits) {
    captured_messages messages;
    // The null entry stands for a record without a name. The search has to step over it to reach
    // Elf at index 2.
    std::vector<const char*> races = {"Human", nullptr, "Elf"};
    std::vector<const char*> classes;
    for (int i = 0; i < 34; i++)
        classes.push_back(i == 33 ? "Warrior" : "Other");
    // One word covers 32 records, so 34 classes need two. The look-up writes to word index / 32,
    // and the caller must supply enough of them.
    u32 race_words[1] = {}, class_words[2] = {};

    EXPECT_EQ(grab_race_bit(race_words, names_of(races), "Elf"), 0);
    EXPECT_EQ(race_words[0], 1u << 2);
    EXPECT_EQ(grab_class_bit(class_words, names_of(classes), "Warrior"), 0);
    EXPECT_EQ(class_words[1], 1u << 1); // index 33: second word, bit 1
    // "Other" fills indexes 0 to 32, and the first of them is taken, which sets bit 0.
    EXPECT_EQ(grab_class_bit(class_words, names_of(classes), "Other"), 0);
    EXPECT_EQ(class_words[0], 1u);
    EXPECT_TRUE(messages.texts.empty());

    EXPECT_EQ(grab_race_bit(race_words, names_of(races), "Orc"), 1);
    EXPECT_EQ(grab_class_bit(class_words, names_of(classes), "Orc"), 1);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"(1)Unknown race flag 'Orc'.", "Unknown class flag 'Orc'."}));

    messages.texts.clear();
    u32 liked_races[1] = {}, liked_classes[2] = {};
    EXPECT_EQ(grab_race_or_class_bit(liked_races, names_of(races), liked_classes, names_of(classes), "Human"),
              0);
    // Warrior is not a race, so the search moves on to the classes. The failed race search must
    // not show its message, as the empty list below confirms.
    EXPECT_EQ(
        grab_race_or_class_bit(liked_races, names_of(races), liked_classes, names_of(classes), "Warrior"), 0);
    EXPECT_EQ(liked_races[0], 1u);
    EXPECT_EQ(liked_classes[1], 1u << 1);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(grab_race_or_class_bit(liked_races, names_of(races), liked_classes, names_of(classes), "Ent"),
              1);
    // A name missing from both lists gives one joint message instead of one per list.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unknown race/class flag 'Ent'."});
    // The global must be FALSE again even after a failed search, or its setting would carry over
    // into later look-ups.
    EXPECT_EQ(name_lookup_quiet, FALSE);
}

TEST(name_lookup, numbered_names) {
    struct number_case {
        int (*lookup)(const char*);
        const char* name;
        int result;
    };
    // Rows with HURT show that blow methods and blow effects are separate tables: it is unknown as
    // a method but is effect 1. Index 0 is a real entry in some tables, such as "*", so a caller
    // must test for -1 and not for 0.
    const number_case cases[] = {
        {activation_lookup, "NO_ACTIVATION", 0},
        {activation_lookup, "MUSIC", 200},
        {activation_lookup, "BR_BALANCE", 194},
        {activation_lookup, "BA_FIRE", -1},
        {activation_lookup, "", -1},
        {essence_lookup, "POISON", 1},
        {essence_lookup, "EXPLOSIONS", 2}, // only the first nine characters count
        {essence_lookup, "MANA", 18},
        {essence_lookup, "", -1},
        {projection_lookup, "FIRE", 5},
        {projection_lookup, "RAISE", 92},
        {projection_lookup, "DESTRUCTION", 94},
        {projection_lookup, "fire", -1},
        {projection_lookup, "", -1},
        {blow_method_lookup, "*", 0},
        {blow_method_lookup, "SHOW", 24},
        {blow_method_lookup, "BITE", 6},
        {blow_method_lookup, "HURT", -1},
        {blow_effect_lookup, "HURT", 1},
        {blow_effect_lookup, "ABOMINATION", 34},
        {stat_lookup, "CON", 4},
        {stat_lookup, "LUC", -1},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(c.name), c.result);
    }
}

TEST(name_lookup, colour_letters) {
    // A letter's position here is its colour number. Case matters: b is 6 and B is 15.
    const char* letters = "dwsorgbuDWvyRGBU";
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(color_char_to_attr(letters[i]), i) << letters[i];
    // The zero character must be refused, although a search such as strchr would match it against
    // the end of the list. 0xE9 is negative where char is signed, so it must not be used as an
    // index unchecked.
    for (char c : {'x', 'X', ' ', '\0', '*', char(0xE9)})
        EXPECT_EQ(color_char_to_attr(c), -1) << int(c);
}

TEST(name_lookup, value_modifier_characters) {
    captured_messages messages;
    EXPECT_EQ(mego_modifier_code('+'), MEGO_ADD);
    EXPECT_EQ(mego_modifier_code('-'), MEGO_SUB);
    EXPECT_EQ(mego_modifier_code('='), MEGO_FIX);
    EXPECT_EQ(mego_modifier_code('%'), MEGO_PRC);
    EXPECT_TRUE(messages.texts.empty());
    // An unknown character still yields a usable code, so the message is the one sign that
    // something was wrong.
    EXPECT_EQ(mego_modifier_code('*'), MEGO_ADD);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unknown mego value modifier *."});
}
