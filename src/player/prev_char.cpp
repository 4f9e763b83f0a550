// The previous character.
#include "player/prev_char.h"

#include <cstring>

// Keeps one snapshot of a character. Saving records both the choices, such as race and class, and
// the rolled values, while loading brings back the rolled values alone.
prev_char_type prev_char;
byte random_quest_count;

// The values the roller rolls, which 'p' trades with the previous roll.
static void store_rolls(prev_char_type& c) {
    const player_type& p = *player;
    c.age = p.age, c.wt = p.wt, c.ht = p.ht, c.sc = p.sc;
    c.au = p.au;
    for (int i = 0; i < STAT_COUNT; i++)
        c.stat[i] = p.stat_max[i];
    c.luck = p.luck_base;
    c.chaos_patron = p.chaos_patron;
    std::memcpy(c.history, player_history, sizeof(player_history));
}

static void restore_rolls(const prev_char_type& c) {
    player_type& p = *player;
    p.age = c.age, p.wt = c.wt, p.ht = c.ht, p.sc = c.sc;
    p.au = c.au;
    // The snapshot holds one value per stat, taken from stat_max, so current and maximum come back
    // equal; luck_max likewise takes the saved base.
    for (int i = 0; i < STAT_COUNT; i++)
        p.stat_max[i] = p.stat_cur[i] = c.stat[i];
    p.luck_base = p.luck_max = c.luck;
    p.chaos_patron = c.chaos_patron;
    std::memcpy(player_history, c.history, sizeof(player_history));
}

void save_prev_char() {
    const player_type& p = *player;
    prev_char.sex = p.psex, prev_char.race = p.prace, prev_char.rmod = p.pracem;
    prev_char.pclass = p.pclass, prev_char.spec = p.pspec;
    prev_char.quests = random_quest_count;
    prev_char.god = p.pgod, prev_char.grace = p.grace;
    prev_char.weapon = 0;
    store_rolls(prev_char);
}

void load_prev_char(bool swap) {
    // The copy is needed because store_rolls overwrites prev_char before the old rolls have been
    // restored.
    prev_char_type old = prev_char;
    if (swap) store_rolls(prev_char);
    restore_rolls(old);
}
