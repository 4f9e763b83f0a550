// Random quests: choosing them at character creation and the callbacks that play them on a level.
#include "game/random_quests.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quest_inits.h"
#include "game/quests.h"
#include "game/random_quest_levels.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_melee.h"
#include "player/player_type.h"

// Keeps one quest slot per depth, indexed by dun_level, where a type of 0 means no quest. A new
// character's slots are cleared and then filled at evenly spaced depths, each with a random kind
// and a race that suits it. During play the registered callbacks can get the current slot through
// random_quest_of_level, which turns down levels where no quest may act. The draw also marks
// chosen uniques in r_info and borrows current_dungeon_idx for a while.
random_quest_type random_quests[MAX_RANDOM_QUEST];

namespace {

// The -1 ends the search in is_sword_random_quest. The seven numbers before it must match the tail
// of quest_kinds, or a drawn sword quest would not be recognised as one.
const int sword_kinds[] = {20, 13, 15, 16, 9, 17, 18, -1};

// The princess kinds three times over, then the sword kinds: one draw in four steals a sword.
const byte quest_kinds[28] = {1, 5, 6, 10, 11, 12, 14, 1,  5,  6,  10, 11, 12, 14,
                              1, 5, 6, 10, 11, 12, 14, 20, 13, 15, 16, 9,  17, 18};

bool has_exploding_blow(const monster_race& r) {
    return std::any_of(std::begin(r.blow), std::end(r.blow),
                       [](const monster_blow& b) { return b.method == RBM_EXPLODE; });
}

// Whether the race may guard the quest of the kind at depth d.
bool race_fits_quest(int r_idx, int kind, int d) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race& r = r_info[r_idx];
    if ((r.flags9 & (RF9_SPECIAL_GENE | RF9_NEVER_GENE)) || (r.flags4 & RF4_MULTIPLY) ||
        (r.flags8 & RF8_LARKMOOR) || (r.flags7 & (RF7_PET | RF7_NAZGUL)) || (r.flags3 & RF3_GOOD))
        return false;
    if (has_exploding_blow(r)) return false;
    const bool unique = r.flags1 & RF1_UNIQUE;
    // A unique goes with kind 1 alone, where a single monster is to be killed, and kind 1 takes
    // nothing but uniques. A max_num of -1 marks a unique that draw_quest_at has already given to
    // another quest.
    if (unique != (kind == 1) || (unique && r.max_num == -1)) return false;
    // The guard must be above the depth, but from depth 49 on any level of 50 or more will do:
    // depth 10 needs at least 11, depth 70 only 50.
    return r.level > std::min(d, 49);
}

// The first principal dungeon type whose depths hold d becomes the current one; else it stays.
void choose_dungeon_for(int d) {
    for (int i = 0; i < max_d_idx; i++) {
        const dungeon_info_type& t = d_info[i];
        if ((t.flags1 & DF1_PRINCIPAL) && t.mindepth <= d && d <= t.maxdepth) {
            current_dungeon_idx = s16(i);
            return;
        }
    }
}

void draw_quest_at(int d) {
    random_quest_type& q = random_quests[d];
    choose_dungeon_for(d);
    // Set before the race is drawn because race_fits_quest depends on the kind; it goes back to 0
    // if every try fails.
    q.type = quest_kinds[rand_div_int(28)];
    for (int tries = 0; tries < RANDOM_QUEST_RACE_TRIES; tries++) {
        // Asks for a level 5 to 10 above the depth, so depth 10 draws at 15 to 20.
        const int r = get_mon_num(d + 5 + rand_div_int(6));
        if (!race_fits_quest(r, q.type, d)) continue;
        q.r_idx = s16(r);
        // Reserves the unique, so that a later depth cannot draw it too.
        if (r_info[r].flags1 & RF1_UNIQUE) r_info[r].max_num = -1;
        q.done = 0;
        if (wizard) message_add(MESSAGE_GAME, format_shared("Quest for %d on lvl %d", r, d), TERM_WHITE);
        return;
    }
    q.type = 0;
    if (wizard)
        message_add(MESSAGE_GAME, format_shared("Could not find quest monster on lvl %d", d), TERM_WHITE);
}

} // namespace

bool is_sword_random_quest() {
    if (dun_level < 0 || dun_level >= MAX_RANDOM_QUEST) return false;
    for (int i = 0; sword_kinds[i] != -1; i++)
        if (random_quests[dun_level].type == sword_kinds[i]) return true;
    return false;
}

void make_random_quests(int count) {
    // No quests asked for: nothing to space out (the step would divide by zero).
    if (count <= 0) return;
    // With at most 98 quests the step stays at 1000 or more, which gives each quest a depth of its
    // own.
    count = std::min(count, MAX_RANDOM_QUEST - 1);
    // choose_dungeon_for changes the current dungeon for each depth, so the character's own is put
    // back after the loop.
    const s16 kept_dungeon = current_dungeon_idx;
    if (quest_aux && max_q_idx > QUEST_RANDOM) quest_aux[QUEST_RANDOM].status = QUEST_STATUS_TAKEN;
    const int step = 98000 / count;
    // Positions are thousandths of a depth, starting half a step in. Ten quests give a step of
    // 9800 and positions 4900, 14700 and so on to 93100, which are depths 5, 15 and so on to 94.
    int pos = step / 2;
    for (int i = 0; i < count; i++, pos += step)
        draw_quest_at(pos / 1000 + 1);
    current_dungeon_idx = kept_dungeon;
}

void random_quests_start(int count) {
    // Comes before the count is tested, so a character without random quests does not inherit the
    // previous one's.
    std::fill(std::begin(random_quests), std::end(random_quests), random_quest_type{});
    if (count <= 0) return;
    race_filters_kept kept;
    mon_num_filter = [](int r) {
        const monster_race& race = r_info[r];
        return (race.flags8 & RF8_DUNGEON) && !(race.flags7 & RF7_AQUATIC) && !(race.flags4 & RF4_MULTIPLY);
    };
    // The filter has to be in place before this call, which prepares the draws made by
    // make_random_quests.
    get_mon_num_prep();
    make_random_quests(count);
}

random_quest_type* random_quest_of_level() {
    // The depth test also guards the index into random_quests below.
    if (!(level_flags1 & DF1_PRINCIPAL) || dun_level <= 0 || dun_level >= MAX_RANDOM_QUEST) return nullptr;
    if (player->inside_quest || !quest_aux || max_q_idx <= QUEST_RANDOM) return nullptr;
    random_quest_type& q = random_quests[dun_level];
    // A race the module lacks makes no quest: nothing of it is placed or counted.
    if (!q.type || q.r_idx <= 0 || q.r_idx >= max_r_idx) return nullptr;
    return &q;
}

int quest_random_init(int) {
    add_hook(HOOK_MONSTER_DEATH, rand_death, "rand_death");
    add_hook(HOOK_NEW_LEVEL, rand_new_lvl, "rand_new_lvl");
    add_hook(HOOK_LEVEL_REGEN, rand_new_lvl, "rand_regen_lvl");
    add_hook(HOOK_LEVEL_END_GEN, rand_gen_hero, "rand_gen_hero");
    add_hook(HOOK_BUILD_ROOM1, rand_gen, "rand_gen");
    add_hook(HOOK_FEELING, rand_feel, "rand_feel");
    add_hook(HOOK_CHAR_DUMP, rand_dump, "rand_dump");
    return 0;
}
