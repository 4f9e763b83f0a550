// Slays, brands and the words of a hit.
#include "player/melee_damage.h"

#include <algorithm>
#include <cstring>

#include "foundation/format.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "interface/text_line_readers.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_type.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/derived_helpers.h"
#include "player/player_type.h"

namespace {

// Any other kind of object keeps a multiplier of 1 and can neither poison nor wound, because
// slay_brand_damage makes those tests inside this condition too.
bool slays_apply_to(int tval) {
    switch (tval) {
    case TV_BOOMERANG:
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
        return true;
    default:
        return false;
    }
}

// The slay rows: an object flag of word 1 or 5 against a flag of the race's third word.
struct slay_row {
    // Words are counted from 1 here, while object_flag_word counts from 0: word 5 is
    // object_flag_word(o, 4).
    int word; // 1 or 5
    u32 flag;
    u32 race_flag3;
    int mult;
};
// Rows do not add up or multiply; the best match wins. An evil dragon struck with both
// TR1_SLAY_EVIL and TR1_KILL_DRAGON takes 5 times the dice, not 10.
const slay_row slays[] = {
    {1, TR1_SLAY_ANIMAL, RF3_ANIMAL, 2}, {1, TR1_SLAY_EVIL, RF3_EVIL, 2},
    {1, TR1_SLAY_UNDEAD, RF3_UNDEAD, 3}, {1, TR1_SLAY_DEMON, RF3_DEMON, 3},
    {1, TR1_SLAY_ORC, RF3_ORC, 3},       {1, TR1_SLAY_TROLL, RF3_TROLL, 3},
    {1, TR1_SLAY_GIANT, RF3_GIANT, 3},   {1, TR1_SLAY_DRAGON, RF3_DRAGON, 3},
    {1, TR1_KILL_DRAGON, RF3_DRAGON, 5}, {5, TR5_KILL_UNDEAD, RF3_UNDEAD, 5},
    {5, TR5_KILL_DEMON, RF3_DEMON, 5},
};

// A brand row: the immunity in word 3 and the susceptibility in word 3 or 9.
struct brand_row {
    u32 flag1;
    u32 immune3;
    int suscep_word;
    u32 suscep;
};
// Poison has no row because it can also come from the player's timed effect and has to roll for
// BLOW_SPECIAL_POISON.
const brand_row brands[] = {
    {TR1_BRAND_ACID, RF3_IM_ACID, 9, RF9_SUSCEP_ACID},
    {TR1_BRAND_ELEC, RF3_IM_ELEC, 9, RF9_SUSCEP_ELEC},
    {TR1_BRAND_FIRE, RF3_IM_FIRE, 3, RF3_SUSCEP_FIRE},
    {TR1_BRAND_COLD, RF3_IM_COLD, 3, RF3_SUSCEP_COLD},
};

// One brand; the multiplier it gives (0 none), its lore noted when the monster is seen.
int brand_mult(monster_race* r, bool seen, u32 immune3, int suscep_word, u32 suscep) {
    u32 suscep_flags = suscep_word == 9 ? r->flags9 : r->flags3;
    // Immunity is tested first and so wins over susceptibility. The 0 it returns cannot lower the
    // multiplier, as the caller takes the maximum.
    if (r->flags3 & immune3) {
        if (seen) r->r_flags3 |= immune3;
        return 0;
    }
    if (suscep_flags & suscep) {
        if (seen) (suscep_word == 9 ? r->r_flags9 : r->r_flags3) |= suscep;
        // Higher than the best slay in the table, so a susceptible monster makes the brand decide
        // the damage.
        return 6;
    }
    return 3;
}

} // namespace

s16 slay_brand_damage(const object_type* o, int dam, monster_type* m, u32* blow_special) {
    u32 f1 = object_flag_word(o, 0), f5 = object_flag_word(o, 4);
    monster_race* r = monster_effective_race(m);
    bool seen = m->ml;
    int mult = 1;
    if (slays_apply_to(o->tval)) {
        for (const slay_row& s : slays)
            if (((s.word == 1 ? f1 : f5) & s.flag) && (r->flags3 & s.race_flag3)) {
                // The lore is noted for each slay that matches, even one too weak to set the
                // multiplier.
                if (seen) r->r_flags3 |= s.race_flag3;
                mult = std::max(mult, s.mult);
            }
        for (const brand_row& b : brands)
            if (f1 & b.flag1) mult = std::max(mult, brand_mult(r, seen, b.immune3, b.suscep_word, b.suscep));
        if ((f1 & TR1_BRAND_POIS) || player->tim_poison) {
            int pm = brand_mult(r, seen, RF3_IM_POIS, 9, RF9_SUSCEP_POIS);
            if (pm) {
                mult = std::max(mult, pm);
                // The poison takes hold 95 times in 100 on a susceptible monster, otherwise half
                // the time. The bit is added to the word, so specials already set stay.
                if (rand_div_int(100) < (pm == 6 ? 95 : 50)) *blow_special |= BLOW_SPECIAL_POISON;
            }
        }
        if (f5 & TR5_WOUNDING) {
            // Cuts are judged by the base race in r_info, unlike the slays and brands above, which
            // use the effective race. The lore goes to the same base record.
            monster_race& base = r_info[m->r_idx];
            if (base.flags8 & RF8_NO_CUT) {
                if (seen) base.r_flags8 |= RF8_NO_CUT;
            } else if (rand_div_int(100) < 50) {
                *blow_special |= BLOW_SPECIAL_WOUND;
            }
        }
    }
    // The product is formed in 64 bits and then clamped: 10000 times 6 comes back as 32767 and
    // does not wrap to a negative number.
    return clamp_s16(s64(dam) * mult);
}

void damage_words(int percent, char* out, size_t size) {
    const player_type& p = *player;
    // The share of sanity lost, in percent: 150 left of 200 gives 25. A maximum of 0 counts as
    // sane and avoids the division.
    int insanity = p.msane > 0 ? (p.msane - p.csane) * 100 / p.msane : 0;
    static const struct {
        int below;
        const char *file, *plain;
    } words[] = {{5, "dam_none.txt", "You scratch %s."},
                 {30, "dam_med.txt", "You hit %s."},
                 {60, "dam_lots.txt", "You wound %s."},
                 {95, "dam_huge.txt", "You cripple %s."},
                 {1 << 30, "dam_xxx.txt", "You demolish %s."}};
    // The limits rise and each is exclusive, so the first row above the percentage is used: 29
    // hits, 30 already wounds.
    for (const auto& w : words) {
        if (percent >= w.below) continue;
        char line[1024];
        // A line from the module's file is used only when it holds exactly one "%s" and no other conversion.
        if (insanity > rand_div_int(100) && get_rnd_line(w.file, line) == 0) {
            const char* conv = std::strchr(line, '%');
            if (conv && conv[1] == 's' && !std::strchr(conv + 2, '%')) {
                // The line is passed as an argument and not as the format, so its own "%s"
                // survives for the caller to fill in.
                format_into(out, size, "%s", line);
                return;
            }
        }
        format_into(out, size, "%s", w.plain);
        return;
    }
}
