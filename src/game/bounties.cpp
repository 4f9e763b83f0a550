// The bounty office: drawing bounties and the hunting quest, listing them, and taking corpses for them.
#include "game/bounties.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/player_type.h"

// Draws races from the monster allocator under a filter, stores each with its value in one shared
// table, and later matches corpses to it by race number. Selling a corpse pays gold and leaves the
// bounty standing, while the hunt in slot 0 counts down, then teaches the race and draws a new
// one. Functions that need the race's record get it through `bounty_race`, where an empty or
// out-of-range slot becomes null.
bounty_type bounty_list[MAX_BOUNTIES];
u32 bounty_count = 0;

namespace {

// Null stands for an empty slot as well as for a race number outside `r_info`, so callers need one
// test for both.
const monster_race* bounty_race(int slot) {
    const s16 r = bounty_list[slot].r_idx;
    return r > 0 && r < max_r_idx ? &r_info[r] : nullptr;
}

const char* race_name(const monster_race* r) {
    return r && r_name ? r_name + r->name : "";
}

// The bounty filter on the first allocation filter, for the life of the scope.
struct bounty_filter {
    // As a member it is constructed before the constructor's body runs, so it sees the filters as
    // they were before the bounty filter is set.
    race_filters_kept kept;
    bounty_filter() {
        mon_num_filter = [](int r) { return is_bounty_race(r); };
        // The allocator's table has to be prepared again after the filter changes, or the draws
        // would still follow the old filter.
        get_mon_num_prep();
    }
};

// How many corpses of the race a hunt wants, from a normal draw around 5.
s16 hunt_count(const monster_race& r) {
    // The order of the steps matters because the halving drops fractions. A draw of 5 gives 2 for
    // a plain race, 15 / 2 = 7 with RF1_FRIEND, and 2 * 2 = 4 with RF1_FRIENDS.
    s32 n = std::max<s32>(rand_normal(5, 3), 2);
    if (r.flags1 & RF1_FRIEND) n *= 3;
    n /= 2;
    if (r.flags1 & RF1_FRIENDS) n *= 2;
    if (r.flags4 & RF4_MULTIPLY) n *= 3;
    if (r.flags7 & RF7_AQUATIC) n /= 2;
    return s16(n);
}

// A bounty's reward for the race, held to 1..32767 (a deep race's experience would wrap 16 bits).
s16 bounty_value(const monster_race& r) {
    // Summed in 64 bits so that large experience cannot overflow before the clamp. A race with
    // `mexp` 100 at level 10 is worth 300, plus or minus a draw with spread 20.
    const s64 v = s64(r.mexp) + 20 * s64(r.level) + rand_normal(0, 2 * r.level);
    return s16(std::clamp<s64>(v, 1, BOUNTY_VALUE_MAX));
}

// The description comes between the two changes: it tells the new count while the slot is still in
// place, before `inven_item_optimize` deals with an emptied one.
void take_one_corpse(int item) {
    inven_item_increase(item, -1);
    inven_item_describe(item);
    inven_item_optimize(item);
}

const object_type* choose_corpse(bool (*tester)(const object_type*), int* item) {
    return choose_item_object(tester, item, "Sell which corpse", "You have no corpses you can sell.",
                              USE_INVEN);
}

} // namespace

// Used as the allocation filter for both the hunt and the bounties. A race leaving only a skeleton
// qualifies here, unlike in `is_new_bounty_race`.
bool is_bounty_race(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race& r = r_info[r_idx];
    if (r.flags1 & RF1_UNIQUE) return false;
    if (!(r.flags9 & (RF9_DROP_CORPSE | RF9_DROP_SKELETON))) return false;
    return !(r.flags7 & (RF7_PET | RF7_FRIENDLY));
}

void select_hunting_quest() {
    bounty_filter filter;
    const s16 r = get_mon_num(player->lev);
    bounty_list[0].r_idx = r;
    // A failed draw leaves race 0 with value 0, an empty slot.
    bounty_list[0].value = r > 0 && r < max_r_idx ? hunt_count(r_info[r]) : 0;
}

void select_bounties() {
    // This comes before the filter below, as it sets up a filter of its own and has let go of it
    // by the time it returns.
    select_hunting_quest();
    bounty_filter filter;
    for (int i = 1; i < MAX_BOUNTIES; i++) {
        // Higher slots ask for deeper monsters: slot 1 centres on level 5 and slot 23 on 115, with
        // the draw's spread held to 1..127. Two slots may end up with the same race.
        const int level = std::clamp<int>(rand_normal(0, 2) + 5 * i, 1, 127);
        const s16 r = get_mon_num(level);
        bounty_list[i].r_idx = r;
        bounty_list[i].value = r > 0 && r < max_r_idx ? bounty_value(r_info[r]) : 0;
    }
}

bool is_head_or_skull(int sval) {
    return sval == SV_CORPSE_HEAD || sval == SV_CORPSE_SKULL;
}

bool is_bounty_corpse(const object_type* o) {
    // The type is tested first because `pval2` is read as a race number only for corpses.
    if (o->tval != TV_CORPSE) return false;
    for (int i = 1; i < MAX_BOUNTIES; i++)
        if (bounty_race(i) && bounty_list[i].r_idx == o->pval2) return true;
    return false;
}

bool is_hunting_corpse(const object_type* o) {
    return o->tval == TV_CORPSE && bounty_race(0) && bounty_list[0].r_idx == o->pval2;
}

s32 bounty_reward(int slot, const object_type* corpse) {
    s32 reward = std::clamp<s32>(bounty_list[slot].value, 0, BOUNTY_VALUE_MAX);
    // Only a head or skull earns the race's level on top: a bounty of 300 on a level 10 race pays
    // 310 for its skull and 300 for other remains.
    if (is_head_or_skull(corpse->sval) && bounty_race(slot)) reward += bounty_race(slot)->level;
    return reward;
}

void learn_race_fully(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return;
    monster_race& r = r_info[r_idx];
    // 255 is the most a byte counter holds, so recall treats these as fully observed.
    r.r_wake = r.r_ignore = 255;
    for (int i = 0; i < 4; i++)
        if (r.blow[i].method || r.blow[i].effect) r.r_blows[i] = 255;
    const struct {
        u32 flag;
        int drops;
    } drop_flags[] = {{RF1_DROP_4D2, 8}, {RF1_DROP_3D2, 6}, {RF1_DROP_2D2, 4},
                      {RF1_DROP_1D2, 2}, {RF1_DROP_90, 1},  {RF1_DROP_60, 1}};
    // The flags add up: RF1_DROP_4D2 with RF1_DROP_90 gives 8 + 1 = 9. All six together make 22,
    // well within a byte.
    int d = 0;
    for (const auto& f : drop_flags)
        if (r.flags1 & f.flag) d += f.drops;
    r.r_drop_gold = r.r_drop_item = byte(d);
    // Gold and items start from the same count, and the side the race cannot drop is zeroed
    // afterwards.
    if (r.flags1 & RF1_ONLY_GOLD) r.r_drop_item = 0;
    if (r.flags1 & RF1_ONLY_ITEM) r.r_drop_gold = 0;
    r.r_cast_inate = r.r_cast_spell = 255;
    r.r_flags1 = r.flags1, r.r_flags2 = r.flags2, r.r_flags3 = r.flags3;
    r.r_flags4 = r.flags4, r.r_flags5 = r.flags5, r.r_flags6 = r.flags6;
    r.r_flags7 = r.flags7, r.r_flags8 = r.flags8, r.r_flags9 = r.flags9;
}

void list_bounties() {
    // The store screen's column headings stand on row 5, under the list's own heading.
    clear_rows(5, 18);
    c_prt(TERM_YELLOW, "Currently active bounties:", 4, 2);
    int row = 6;
    for (int i = 1; i < MAX_BOUNTIES; i++) {
        const monster_race* r = bounty_race(i);
        if (!r) continue;
        prt(format_shared("%-30s (%d gp)", race_name(r), bounty_list[i].value), row, 2);
        // Rows 6 to 17 make a page of twelve. The test sees the row just printed, so the pause
        // follows the entry on row 17.
        if (row++ < 17) continue;
        msg_print("Press space for more.");
        msg_print(nullptr);
        clear_rows(7, 18);
        row = 6;
    }
}

void sell_bounty_corpse() {
    int item = 0;
    const object_type* o = choose_corpse(is_bounty_corpse, &item);
    if (!o) return;
    for (int i = 1; i < MAX_BOUNTIES; i++) {
        if (!bounty_race(i) || bounty_list[i].r_idx != o->pval2) continue;
        // The reward is worked out while the corpse is still in the pack, since `take_one_corpse`
        // may empty the slot `o` points to.
        const s32 reward = bounty_reward(i, o);
        msg_printf("Sold for %ld gold pieces.", reward);
        msg_print(nullptr);
        building_gain_gold(reward);
        bounty_count++;
        take_one_corpse(item);
        // Stopping at the first match means that with a race posted twice the lowest slot pays,
        // and one corpse is sold once.
        return;
    }
    msg_print("Sorry, but that monster does not have a bounty on it.");
    msg_print(nullptr);
}

void show_hunting_quest() {
    const s16 n = bounty_list[0].value;
    msg_printf("Quest monster: %s. Need to turn in %d corpse%s to receive reward.", race_name(bounty_race(0)),
               n, n > 1 ? "s" : "");
    msg_print(nullptr);
}

void turn_in_hunting_corpse() {
    int item = 0;
    const object_type* o = choose_corpse(is_hunting_corpse, &item);
    if (!o) return;
    bounty_list[0].value = s16(bounty_list[0].value - o->number);
    take_one_corpse(item);
    if (bounty_list[0].value > 0) {
        msg_printf("Well done, only %d more to go.", bounty_list[0].value);
        msg_print(nullptr);
        return;
    }
    cmsg_print(TERM_YELLOW, "You have completed your quest!");
    msg_print(nullptr);
    const int r = bounty_list[0].r_idx;
    msg_printf("Well done! As a reward I'll teach you everything about the %s, (check your recall)",
               race_name(bounty_race(0)));
    learn_race_fully(r);
    msg_print(nullptr);
    // Drawn last, because it overwrites slot 0, which the messages and the lesson above still
    // read.
    select_hunting_quest();
}

namespace {

// A race a script may post a bounty on: a common corpse-leaving foe that the allocator makes by itself.
bool is_new_bounty_race(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race& r = r_info[r_idx];
    if (r.flags1 & RF1_UNIQUE) return false;
    if (!(r.flags9 & RF9_DROP_CORPSE)) return false;
    if (r.flags9 & (RF9_SPECIAL_GENE | RF9_NEVER_GENE)) return false;
    if (r.flags7 & (RF7_PET | RF7_FRIENDLY)) return false;
    if (r.flags4 & RF4_MULTIPLY) return false;
    if (r.flags8 & RF8_LARKMOOR) return false;
    return !(r.flags3 & RF3_GOOD);
}

} // namespace

s16 get_new_bounty_monster(s32 level) {
    mon_num_filter = is_new_bounty_race;
    get_mon_num_prep();
    const s16 r = get_mon_num(level);
    // The filter is emptied, not put back to what it was, and the table prepared once more so that
    // ordinary draws do not stay limited to bounty races.
    mon_num_filter = nullptr;
    get_mon_num_prep();
    return r;
}
