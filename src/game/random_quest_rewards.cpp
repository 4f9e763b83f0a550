// The ends of the random quests: the captive freed and rewarded, the sword given back to the adventurer.
#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/random_quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/floor.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Ends a random quest in one of two ways. A rescue finds the captive, removes it, turns its grid
// into a staircase and lets the player pick one of three generated objects, which is dropped
// beside the stairs. A returned sword earns an offer of company or, failing that, a new skill.
// Both endings zero the type and set done in random_quests[dun_level]; that index is not checked
// here, so callers must be on a depth from 0 to 98.
#define REWARD_CHOICES 3

void make_reward(object_type* o) {
    object_wipe(o);
    make_object(o, true, true, obj_theme{.treasure = 100, .combat = 100, .magic = 100, .tools = 100});
    o->found = OBJ_FOUND_REWARD;
}

// Escape asks again: the reward cannot be skipped.
int choose_reward(char names[REWARD_CHOICES][100]) {
    screen_save();
    for (int i = 0; i < REWARD_CHOICES; i++)
        prt(format_shared("%c) %s", char('a' + i), names[i]), 2 + i, 0);
    int picked = -1;
    while (picked < 0) {
        prt("Choose a reward to get(a-c to choose, ESC to cancel)?", 0, 0);
        // Only lower-case letters from a to c are taken: 'b' gives 1, while 'B' gives -31 and the
        // loop asks again.
        const int i = inkey() - 'a';
        if (i >= 0 && i < REWARD_CHOICES) picked = i;
    }
    screen_load();
    return picked;
}

// The last captive on the level, from the top of the list down; 0 when none is left.
int find_captive() {
    if (RANDOM_QUEST_CAPTIVE >= max_r_idx) return 0;
    // Slot 0 is not searched, which leaves 0 free to mean that no captive was found.
    for (int i = m_max - 1; i >= 1; i--)
        if (m_list[i].r_idx == RANDOM_QUEST_CAPTIVE) return i;
    return 0;
}

// Clears the 3 by 3 block around the grid but leaves the outermost rows and columns of the level
// alone. The stairs are set last because the loop also turns the centre into floor. The centre
// itself is not bounds-checked, so it must be a grid of the level.
void open_stair_at(int fy, int fx) {
    for (int y = fy - 1; y <= fy + 1; y++)
        for (int x = fx - 1; x <= fx + 1; x++)
            if (y > 0 && y < cur_hgt - 1 && x > 0 && x < cur_wid - 1) cave_set_feat(y, x, FEAT_FLOOR);
    cave_set_feat(fy, fx, FEAT_MORE);
}

void touch_forehead() {
    msg_print("He touches your forehead.");
    do_get_new_skill();
}

bool companion_grid(int y, int x) {
    // Must come first, since the next line indexes cave_grid with these coordinates.
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    const int f = c.feat;
    // Having the floor flag is not enough: traps, glyphs, between gates and pattern grids are
    // turned down as well.
    if (!(f_info[f].flags1 & FF1_FLOOR) || f == FEAT_MON_TRAP || f == FEAT_GLYPH || f == FEAT_MINOR_GLYPH ||
        f == FEAT_BETWEEN || (f >= FEAT_PATTERN_START && f <= FEAT_PATTERN_XTRA2))
        return false;
    return !c.m_idx && !(y == player->py && x == player->px);
}

void adventurer_joins() {
    int y = 0, x = 0;
    bool found = false;
    for (int tries = 0; tries < 20 && !found; tries++) {
        // The first 15 tries (0 to 14) look at distance 1, the last 5 at distance 2.
        scatter(&y, &x, player->py, player->px, tries / 15 + 1);
        found = companion_grid(y, x);
    }
    const int r = test_monster_name("Adventurer");
    // A module without the adventurer's race loses him the same way as a crowded level.
    if (!found || r <= 0 || r >= max_r_idx) {
        msg_print("The adventurer suddenly seems afraid and flees...");
        return;
    }
    // The race is allowed only around this one placement; the flag is cleared before the result is
    // looked at, so a failed placement does not leave it set.
    m_allow_special[r] = 1;
    const s16 m = place_monster_one(y, x, r, 0, false, MSTATUS_COMPANION);
    m_allow_special[r] = 0;
    if (m <= 0) return;
    // On depth 20 the level is 20 * 3 / 2 + 1 = 31, so the experience becomes 6 * 31 * 31 * 31 =
    // 178746. At the cap of 150 it is 20250000, which still fits in 32 bits.
    const u32 level = u32(std::min(dun_level * 3 / 2 + 1, 150));
    m_list[m].exp = 6 * level * level * level;
    m_list[m].status = MSTATUS_COMPANION;
    raise_monster_level(m, true);
}

} // namespace

void random_quest_reward(int fy, int fx) {
    object_type rewards[REWARD_CHOICES];
    char names[REWARD_CHOICES][100];
    for (int i = 0; i < REWARD_CHOICES; i++) {
        make_reward(&rewards[i]);
        object_desc_buf(names[i], &rewards[i], 1, 3);
    }
    const int chosen = choose_reward(names);
    drop_near(&rewards[chosen], -1, fy + 1, fx);
    cmsg_print(TERM_YELLOW, "There Noble Hero, I put it there. Thanks again!");
    // All three rewards were really generated, so an artifact among the two that were turned down
    // has to be released.
    for (int i = 0; i < REWARD_CHOICES; i++)
        if (i != chosen) object_release_artifact(&rewards[i]);
}

void random_quest_rescue() {
    cmsg_print(TERM_YELLOW, "O Great And Noble Hero, you saved me!");
    cmsg_print(TERM_YELLOW, "I am heading home now. I cannot reward you as I should, but please take this.");
    const int m = find_captive();
    if (!m) return;
    // The position is copied out first because the record is not to be read once the monster is
    // deleted.
    const int fy = m_list[m].fy, fx = m_list[m].fx;
    delete_monster_idx(m);
    // Done before the reward is laid, so that the grid below the stairs has become floor by the
    // time the object is dropped there.
    open_stair_at(fy, fx);
    random_quest_reward(fy, fx);
    random_quests[dun_level].type = 0;
    random_quests[dun_level].done = 1;
}

void random_quest_return_sword() {
    // The quest is closed before any question is put, so it is over whatever the player answers.
    random_quests[dun_level].type = 0;
    random_quests[dun_level].done = 1;
    cmsg_print(TERM_YELLOW, "The adventurer steps out of the shadows and picks up his sword:");
    cmsg_print(TERM_YELLOW, "'Ah ! my sword ! my trusty sword ! Thanks.");
    if (!can_create_companion()) {
        cmsg_print(TERM_YELLOW, "I must go on my own way now");
        cmsg_print(TERM_YELLOW, "But before I can help your skills.'");
        touch_forehead();
        return;
    }
    cmsg_print(TERM_YELLOW, "If you wish I can help you in your adventures.'");
    flush();
    if (get_check("Do you want him to join you? ")) {
        // Accepting gives up the skill, even when the adventurer finds no room and flees.
        adventurer_joins();
        return;
    }
    cmsg_print(TERM_YELLOW, "'As you wish, but I want to do something for you.'");
    touch_forehead();
}
