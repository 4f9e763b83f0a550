// The summon filter: which races a summon type lets through.
#include <cstring>

#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "script/summon_test.h"

// Answers whether a race may be summoned under the summon type currently set. The type and the kin
// symbol are shared state, so they must be set before races are put to the filter. Index and
// dungeon checks come first for every type; type 0 then accepts the race, and any other type is
// looked up in a table whose row must hold in full. A type without a row lets nothing through.
s32 summon_type = 0;
// While this is false, SUMMON_LUA refuses every race and the script is not called.
bool summon_lua_ready = false;

namespace {

// A row passes a race that has every one of its tests; an empty test always holds.
struct summon_rule {
    int type;
    const char* symbols = nullptr;   // the race's symbol is one of these
    const char* name_part = nullptr; // the race's name contains this (case matters)
    u32 flags1 = 0, flags3 = 0;      // every one of these flags
    bool uniques = false;            // uniques pass too
    // Has a use only together with uniques; alone it would turn away uniques and ordinary races
    // alike.
    bool only_uniques = false;
    bool (*test)(const monster_race* r, int r_idx) = nullptr;
};

bool is_kin(const monster_race* r, int) {
    // Compares with the shared kin symbol, so the caller has to set that before a SUMMON_KIN
    // summon.
    return r->d_char == summon_kin_type;
}

// Small animals a ranger may call: no dragon, evil, undead or demon, and no breath, spell or summon.
bool ranger_may_call(const monster_race* r, int) {
    // strchr also finds the terminating zero, so a race without a symbol would match any list if
    // it were not refused first. The same guard stands in rule_passes.
    if (!r->d_char || !std::strchr("abcflqrwBCIJKMRS", r->d_char)) return false;
    if (r->flags3 & (RF3_DRAGON | RF3_EVIL | RF3_UNDEAD | RF3_DEMON)) return false;
    return !r->flags4 && !r->flags5 && !r->flags6;
}

bool script_allows(const monster_race*, int r_idx) {
    return summon_lua_ready && summon_lua_okay(r_idx);
}

// Fields a row leaves out keep their defaults, so SUMMON_NO_UNIQUES works by its type alone:
// uniques stays false. Parts such as "lemental" omit the first letter to match it in either case.
// The first row of a type is the one used.
const summon_rule summon_rules[] = {
    {.type = SUMMON_ANT, .symbols = "a"},
    {.type = SUMMON_SPIDER, .symbols = "S"},
    {.type = SUMMON_HOUND, .symbols = "CZ"},
    {.type = SUMMON_HYDRA, .symbols = "M"},
    {.type = SUMMON_ANGEL, .symbols = "A"},
    {.type = SUMMON_DEMON, .flags3 = RF3_DEMON},
    {.type = SUMMON_UNDEAD, .flags3 = RF3_UNDEAD},
    {.type = SUMMON_DRAGON, .flags3 = RF3_DRAGON},
    {.type = SUMMON_HI_UNDEAD, .symbols = "LVW", .uniques = true},
    {.type = SUMMON_HI_DRAGON, .symbols = "D", .uniques = true},
    {.type = SUMMON_WRAITH, .symbols = "W", .uniques = true},
    {.type = SUMMON_UNIQUE, .uniques = true, .only_uniques = true},
    {.type = SUMMON_BIZARRE1, .symbols = "m"},
    {.type = SUMMON_BIZARRE2, .symbols = "b"},
    {.type = SUMMON_BIZARRE3, .symbols = "Q"},
    {.type = SUMMON_BIZARRE4, .symbols = "v"},
    {.type = SUMMON_BIZARRE5, .symbols = "$"},
    {.type = SUMMON_BIZARRE6, .symbols = "!?=$|"},
    {.type = SUMMON_HI_DEMON, .symbols = "U", .flags3 = RF3_DEMON},
    {.type = SUMMON_KIN, .test = is_kin},
    {.type = SUMMON_DAWN, .name_part = "the Dawn"},
    {.type = SUMMON_ANIMAL, .flags3 = RF3_ANIMAL},
    {.type = SUMMON_ANIMAL_RANGER, .flags3 = RF3_ANIMAL, .test = ranger_may_call},
    {.type = SUMMON_HI_UNDEAD_NO_UNIQUES, .symbols = "LVW"},
    {.type = SUMMON_HI_DRAGON_NO_UNIQUES, .symbols = "D"},
    {.type = SUMMON_NO_UNIQUES},
    {.type = SUMMON_PHANTOM, .name_part = "Phantom"},
    {.type = SUMMON_ELEMENTAL, .name_part = "lemental"},
    {.type = SUMMON_THUNDERLORD, .flags3 = RF3_THUNDERLORD, .uniques = true},
    {.type = SUMMON_BLUE_HORROR, .name_part = "lue horror"},
    {.type = SUMMON_BUG, .name_part = "Software bug"},
    {.type = SUMMON_RNG, .name_part = "Random Number Generator"},
    {.type = SUMMON_MINE, .flags1 = RF1_NEVER_MOVE, .uniques = true},
    {.type = SUMMON_HUMAN, .symbols = "p"},
    {.type = SUMMON_SHADOWS, .symbols = "G"},
    {.type = SUMMON_GHOST, .symbols = "G", .uniques = true},
    {.type = SUMMON_QUYLTHULG, .symbols = "Q"},
    {.type = SUMMON_LUA, .uniques = true, .test = script_allows},
};

const summon_rule* rule_for(int type) {
    for (const summon_rule& rule : summon_rules)
        if (rule.type == type) return &rule;
    return nullptr;
}

bool rule_passes(const summon_rule& rule, const monster_race* r, int r_idx) {
    bool unique = r->flags1 & RF1_UNIQUE;
    // A unique needs uniques set; any other race needs only_uniques unset.
    if (unique ? !rule.uniques : rule.only_uniques) return false;
    if (rule.symbols && (!r->d_char || !std::strchr(rule.symbols, r->d_char))) return false;
    // Comparing with the whole mask demands every flag in it, and an empty mask is met by any
    // race.
    if ((r->flags1 & rule.flags1) != rule.flags1 || (r->flags3 & rule.flags3) != rule.flags3) return false;
    // r->name is an offset into r_name, so no name can be tested until that text is loaded.
    if (rule.name_part && (!r_name || !std::strstr(r_name + r->name, rule.name_part))) return false;
    return !rule.test || rule.test(r, r_idx);
}

} // namespace

bool summon_filter(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race* r = &r_info[r_idx];
    // Applies even when no type is set, so type 0 means any dungeon race rather than any race.
    if (!(r->flags8 & RF8_DUNGEON)) return false;
    if (summon_type == 0) return true;
    const summon_rule* rule = rule_for(summon_type);
    return rule && rule_passes(*rule, r, r_idx);
}
