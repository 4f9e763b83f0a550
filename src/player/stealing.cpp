// Stealing from monsters: listing what one carries, the roll against its wakefulness, level and the
// thief's skill and dexterity, and the loot into the pack.
#include "player/stealing.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "cave/cave_grid.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/pref_tables.h"
#include "interface/targeting.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"

// Lets the player pick one object out of a monster's hoard and rolls for whether the theft
// succeeds. The command turns a direction into a monster and settles the refusals before any turn
// is spent; then the hoard is drawn, a letter is read, the roll is made and the object changes
// hands. Drawing and choosing share one array of o_list indexes, so the letter on the screen and
// the object taken agree. The loot travels as a copy, because its slot is freed before it reaches
// the purse, the pack or the floor.
bool monster_carried_list(int* list, int* count, int m_idx) {
    *count = 0;
    int steps = 0;
    // The step count bounds the walk, so a chain that loops back on itself still ends. Objects
    // past MONSTER_INVEN_MAX are left out of the list, which keeps the caller's array from
    // overrunning.
    for (s16 o = m_list[m_idx].hold_o_idx; o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        if (*count < MONSTER_INVEN_MAX) list[(*count)++] = o;
        o = o_list[o].next_o_idx;
    }
    return *count > 0;
}

int show_monster_inven(int m_idx, int* list) {
    int count;
    monster_carried_list(list, &count, m_idx);
    // Names start three columns in: with weights 67 characters end at column 69, clear of the
    // weight at 71; without them 76 characters end at column 78.
    int limit = show_weights ? 67 : 76;
    std::string names[MONSTER_INVEN_MAX];
    int width = 29;
    for (int i = 0; i < count; i++) {
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, &o_list[list[i]], 1, 3);
        names[i] = name;
        if (int(names[i].size()) > limit) names[i].resize(size_t(limit));
        // A 40-character name with weights makes the width 54, so the list starts at column 79 -
        // 54 = 25.
        width = std::max(width, int(names[i].size()) + (show_weights ? 14 : 5));
    }
    int col = width < 77 ? 79 - width : 0;
    for (int i = 0; i < count; i++) {
        const object_type* o = &o_list[list[i]];
        char text[20];
        format_into(text, sizeof text, "%c)", index_to_label(i));
        prt(text, i + 1, col);
        c_put_str(tval_attr_table[o->tval & 127], names[i].c_str(), i + 1, col + 3);
        if (show_weights) {
            format_into(text, sizeof text, "%3d.%1d lb", o->weight / 10, o->weight % 10);
            put_str_white(text, i + 1, 71);
        }
    }
    if (count < MONSTER_INVEN_MAX) prt("", count + 1, col);
    return count;
}

// A wider range makes the theft harder. The + 1 keeps the divisor above zero when the skill term
// is 0. With both skill terms 0, weight 100, an awake monster of level 20 and a dexterity index of
// 10, it is 100 + 10 + 20 - 10 + 31 = 151.
int steal_roll_range(const object_type* o, const monster_type* m) {
    return o->weight / (get_skill_scale(SKILL_STEALING, 19) + 1) + get_skill_scale(SKILL_STEALING, 29) +
           (m->csleep ? 0 : 10) + m->level - player->stat_ind[A_DEX] + 31;
}

namespace {

// The object chosen from the list, 0 for Escape.
int choose_loot(const int* list, int count) {
    char prompt[60];
    format_into(prompt, sizeof prompt, "Choose an item to steal (a-%c) or ESC:", index_to_label(count - 1));
    for (;;) {
        char key;
        // 0 can stand for Escape because the listing stops at the first index that is not above 0.
        if (!prompt_for_key(prompt, &key)) return 0;
        // A capital letter picks the same entry but asks first; a refusal returns to the prompt
        // and does not cancel the theft.
        bool ask = std::isupper(static_cast<unsigned char>(key));
        int i = std::tolower(static_cast<unsigned char>(key)) - 'a';
        if (i < 0 || i >= count) {
            ring_error_bell();
            continue;
        }
        if (ask && !confirm_item("Try", -list[i])) continue;
        return list[i];
    }
}

void thief_rewarded(const object_type& loot, const monster_type* m) {
    if (!player_has_pr1(PR1_EASE_STEAL)) return;
    // Weight 40 from a level 12 monster gives w = 20 + 120 = 140: half of it is certain, and the
    // roll adds up to 70 more.
    int w = loot.weight / 2 + 10 * m->level;
    gain_exp((1 + rand_div_int(w)) / 2 + w / 2);
    // The jump comes before the loot is stored, so an object that finds no room in the pack drops
    // at the player's new position.
    if (get_check("Phase door?")) teleport_player(10);
}

// The loot into the pack, at the player's feet when the pack has no room, or into the purse.
void take_loot(object_type* loot) {
    // The copy still holds the links of the monster's hoard; they must be cleared before it joins
    // the pack or the floor.
    loot->held_m_idx = 0;
    loot->next_o_idx = 0;
    if (loot->tval == TV_GOLD) {
        // The sum is made in 64 bits and capped, so a full purse cannot wrap to a negative amount.
        player->au = s32(std::min<s64>(s64(player->au) + loot->pval, INT32_MAX));
        player->redraw |= PR_GOLD;
        player->window |= PW_PLAYER;
    } else if (inven_carry_okay(loot)) {
        inven_carry(loot, false);
    } else {
        drop_near(loot, 0, player->py, player->px);
    }
}

void steal_from(int m_idx) {
    monster_type* m = &m_list[m_idx];
    int list[MONSTER_INVEN_MAX];
    screen_save();
    int count = show_monster_inven(m_idx, list);
    int o_idx = choose_loot(list, count);
    // The turn is spent once the hoard has been seen, even if the player then escapes.
    energy_use = 100;
    if (!o_idx) {
        screen_load();
        return;
    }
    int roll = rand_div_int(steal_roll_range(&o_list[o_idx], m));
    // The theft succeeds on any roll up to the skill term plus 1, so a larger range leaves a
    // smaller share of winning rolls.
    if (get_skill_scale(SKILL_STEALING, 25) + 1 < roll) {
        m->csleep = 0;
        m->mspeed = byte(std::min(m->mspeed + 5, 255));
        // The saved screen comes back before the message, since restoring it afterwards could wipe
        // the message out.
        screen_load();
        msg_print("Oops ! The monster is now really *ANGRY*.");
        return;
    }
    // A copy first: deleting the monster's object unlinks it from the hoard and frees its slot.
    object_type loot = o_list[o_idx];
    delete_object_idx(o_idx);
    thief_rewarded(loot, m);
    take_loot(&loot);
    screen_load();
}

} // namespace

void do_cmd_steal() {
    int dir;
    if (!get_rep_dir(&dir)) return;
    int y = player->py + ddy[dir], x = player->px + ddx[dir];
    // A grid off the map counts as one without a monster, so cave_grid is not read out of bounds.
    int m_idx = in_bounds(y, x) ? cave_grid[y][x].m_idx : 0;
    if (m_idx <= 0) {
        msg_print("There is no monster there!");
        return;
    }
    // Refusing an empty hoard here means the choice prompt has at least one letter to offer.
    if (!m_list[m_idx].hold_o_idx) {
        msg_print("That monster has no objects!");
        return;
    }
    if (r_info[m_list[m_idx].r_idx].flags7 & RF7_NO_THEFT) {
        msg_print("The monster is guarding the treasures.");
        return;
    }
    steal_from(m_idx);
}
