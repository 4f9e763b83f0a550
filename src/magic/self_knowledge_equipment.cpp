// The sentences self-knowledge takes from the worn equipment and the wielded weapon.
#include <span>

#include "magic/self_knowledge_parts.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

namespace {

// A flag of one of the five flag words (1..5) and the sentence it gives.
struct flag_sentence {
    // Used directly as an index into flag_words, with no subtraction and no range check, so it
    // must match the number in the TRn prefix of the bit.
    int word;
    u32 bit;
    const char* text;
};

// These sentences say that a value is affected, not in which direction, since the flag alone is
// tested. The rows use words 1 and 5, the two that knowledge_of_equipment merges; a row from
// another word would never match until that word is merged there too.
const flag_sentence equipment_rows[] = {
    {.word = 1, .bit = TR1_STR, .text = "Your strength is affected by your equipment."},
    {.word = 1, .bit = TR1_INT, .text = "Your intelligence is affected by your equipment."},
    {.word = 1, .bit = TR1_WIS, .text = "Your wisdom is affected by your equipment."},
    {.word = 1, .bit = TR1_DEX, .text = "Your dexterity is affected by your equipment."},
    {.word = 1, .bit = TR1_CON, .text = "Your constitution is affected by your equipment."},
    {.word = 1, .bit = TR1_CHR, .text = "Your charisma is affected by your equipment."},
    {.word = 1, .bit = TR1_STEALTH, .text = "Your stealth is affected by your equipment."},
    {.word = 1, .bit = TR1_SEARCH, .text = "Your searching ability is affected by your equipment."},
    {.word = 1, .bit = TR1_INFRA, .text = "Your infravision is affected by your equipment."},
    {.word = 1, .bit = TR1_TUNNEL, .text = "Your digging ability is affected by your equipment."},
    {.word = 1, .bit = TR1_SPEED, .text = "Your speed is affected by your equipment."},
    {.word = 1, .bit = TR1_BLOWS, .text = "Your attack speed is affected by your equipment."},
    {.word = 5,
     .bit = TR5_CRIT,
     .text = "Your ability to score critical hits is affected by your equipment."},
};

// Checked against the wielded weapon's own flags rather than the merged ones, so a brand on
// another worn item does not count as the weapon's. Words 1, 3 and 5 are used, and any of the five
// may be, because words_of fills them all.
const flag_sentence weapon_rows[] = {
    {.word = 3, .bit = TR3_BLESSED, .text = "Your weapon has been blessed by the gods."},
    {.word = 1, .bit = TR1_CHAOTIC, .text = "Your weapon is branded with the Sign of Chaos."},
    {.word = 1, .bit = TR1_IMPACT, .text = "The impact of your weapon can cause earthquakes."},
    {.word = 1, .bit = TR1_VORPAL, .text = "Your weapon is very sharp."},
    {.word = 1, .bit = TR1_VAMPIRIC, .text = "Your weapon drains life from your foes."},
    {.word = 1, .bit = TR1_BRAND_ACID, .text = "Your weapon melts your foes."},
    {.word = 1, .bit = TR1_BRAND_ELEC, .text = "Your weapon shocks your foes."},
    {.word = 1, .bit = TR1_BRAND_FIRE, .text = "Your weapon burns your foes."},
    {.word = 1, .bit = TR1_BRAND_COLD, .text = "Your weapon freezes your foes."},
    {.word = 1, .bit = TR1_BRAND_POIS, .text = "Your weapon poisons your foes."},
    {.word = 1, .bit = TR1_SLAY_ANIMAL, .text = "Your weapon strikes at animals with extra force."},
    {.word = 1, .bit = TR1_SLAY_EVIL, .text = "Your weapon strikes at evil with extra force."},
    {.word = 1, .bit = TR1_SLAY_UNDEAD, .text = "Your weapon strikes at undead with holy wrath."},
    {.word = 1, .bit = TR1_SLAY_DEMON, .text = "Your weapon strikes at demons with holy wrath."},
    {.word = 1, .bit = TR1_SLAY_ORC, .text = "Your weapon is especially deadly against orcs."},
    {.word = 1, .bit = TR1_SLAY_TROLL, .text = "Your weapon is especially deadly against trolls."},
    {.word = 1, .bit = TR1_SLAY_GIANT, .text = "Your weapon is especially deadly against giants."},
    {.word = 1, .bit = TR1_SLAY_DRAGON, .text = "Your weapon is especially deadly against dragons."},
    {.word = 1, .bit = TR1_KILL_DRAGON, .text = "Your weapon is a great bane of dragons."},
    {.word = 5, .bit = TR5_KILL_DEMON, .text = "Your weapon is a great bane of demons."},
    {.word = 5, .bit = TR5_KILL_UNDEAD, .text = "Your weapon is a great bane of undeads."},
};

// The five flag words of an object, word 1 at index 1.
struct flag_words {
    // Six entries leave index 0 unused, so that the word numbers of the rows need no shifting. The
    // zero start matters, because the equipment total is built by OR-ing into it.
    u32 word[6] = {};
};

flag_words words_of(const object_type* o) {
    flag_words w;
    // Filled because object_flags has an output for it, then dropped; no sentence here draws on
    // it.
    u32 esp;
    object_flags(o, &w.word[1], &w.word[2], &w.word[3], &w.word[4], &w.word[5], &esp);
    return w;
}

void each_flag(sentence_list& out, const flag_words& w, std::span<const flag_sentence> rows) {
    // Any shared bit is enough here, whereas the rows for monster bodies need their whole mask.
    for (const flag_sentence& f : rows)
        if (w.word[f.word] & f.bit) out.push_back(f.text);
}

} // namespace

void knowledge_of_equipment(sentence_list& out) {
    // Merging first and testing afterwards keeps the sentences free of repeats: two worn items
    // with TR1_STR set the same bit and give one line about strength.
    flag_words total;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        const object_type* o = &player->inventory_real[slot];
        // An empty slot has k_idx 0 and adds no flags.
        if (!o->k_idx) continue;
        flag_words w = words_of(o);
        total.word[1] |= w.word[1];
        total.word[5] |= w.word[5];
    }
    each_flag(out, total, equipment_rows);
    const object_type* weapon = &player->inventory_real[INVEN_WIELD];
    // The weapon has already been counted in the total as the first slot, so it can give sentences
    // from both tables. With nothing wielded, the weapon part is left out.
    if (weapon->k_idx) each_flag(out, words_of(weapon), weapon_rows);
}
