// Room kinds 5 and 6: monster nests and pits, themed by depth through the allocation filter.
#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

// Races picked for a clone theme before the depth test gives up and the nest holds jellies instead:
// with only uniques or only deep races the pick would never end.
#define NEST_RACE_PICKS 1000

namespace {

// What the installed theme filter compares against.
int theme_race;
// filter_symbol reads this when the filter is applied, so it must be set before draw_theme_races
// installs that filter.
char theme_symbol;
u32 theme_breath;

bool not_unique(int r) {
    return !(r_info[r].flags1 & RF1_UNIQUE);
}
bool symbol_in(int r, const char* symbols) {
    // strchr also matches the terminating zero, so a race without a symbol has to be turned away
    // first or it would belong to every list.
    return r_info[r].d_char && std::strchr(symbols, r_info[r].d_char) != nullptr;
}

bool filter_jelly(int r) {
    return not_unique(r) && symbol_in(r, "ijm,") && !(r_info[r].flags3 & RF3_EVIL);
}
bool filter_animal(int r) {
    return not_unique(r) && (r_info[r].flags3 & RF3_ANIMAL);
}
bool filter_undead(int r) {
    return not_unique(r) && (r_info[r].flags3 & RF3_UNDEAD);
}
bool filter_chapel(int r) {
    // The missing first letter lets both "Priest" and "priest" match.
    return not_unique(r) && (r_info[r].d_char == 'A' || std::strstr(r_name + r_info[r].name, "riest"));
}
bool filter_kennel(int r) {
    return not_unique(r) && symbol_in(r, "ZC");
}
bool filter_treasure(int r) {
    return not_unique(r) && symbol_in(r, "!|$?=");
}
// There is no test for uniques here because pick_theme_race has already refused them.
bool filter_clone(int r) {
    return r == theme_race;
}
bool filter_symbol(int r) {
    return not_unique(r) && r_info[r].d_char == theme_symbol;
}
bool filter_orc(int r) {
    return not_unique(r) && r_info[r].d_char == 'o';
}
bool filter_troll(int r) {
    return not_unique(r) && r_info[r].d_char == 'T';
}
bool filter_giant(int r) {
    return not_unique(r) && r_info[r].d_char == 'P';
}
bool filter_demon(int r) {
    return not_unique(r) && r_info[r].d_char == 'U';
}
bool filter_dragon(int r) {
    // The breath flags are compared for equality, not by mask: a race with any further bit in
    // flags4 is refused, so a dragon with all five breaths stays out of the fire pit.
    return not_unique(r) && symbol_in(r, "Dd") && r_info[r].flags4 == theme_breath;
}

struct room_theme {
    const char* name;
    bool (*filter)(int r);
};

// A race for a clone theme, or 0 when none passes the depth test in time.
int pick_theme_race() {
    // Below 3 the range passed to rand_div_int would be zero or negative. From 3 up the pick runs
    // from 1 to max_r_idx - 2.
    if (max_r_idx < 3) return 0;
    for (int i = 0; i < NEST_RACE_PICKS; i++) {
        int r = 1 + rand_div_int(max_r_idx - 2);
        if (!not_unique(r)) continue;
        // Both sides get a roll of 0 to 4, so the limit is soft by four levels. On level 30 a race
        // of level 26 or less passes every time, one of level 34 only on rolls of 0 against 4 (1
        // in 25), and one of level 35 never.
        if (rand_div_int(5) + r_info[r].level + 1 <= rand_div_int(5) + dun_level + 1) return r;
    }
    return 0;
}

room_theme nest_theme() {
    // The roll is capped by the depth, so deeper levels add themes without losing the shallow
    // ones. On level 30, 24 of the 30 rolls give clones or jellies and the other 6 treasure.
    int t = 1 + rand_div_int(dun_level);
    if (t < 25 && rand_div_int(2)) {
        theme_race = pick_theme_race();
        if (theme_race) {
            theme_symbol = r_info[theme_race].d_char;
            // Needs a depth of 26 at least. From level 40 the first test holds for every roll, and
            // the coin toss alone chooses between all races of the symbol and the single race.
            if (26 + rand_div_int(15) <= dun_level && rand_div_int(2)) return {"symbol clone", filter_symbol};
            return {"clone", filter_clone};
        }
        return {"jelly", filter_jelly};
    }
    if (t < 25) return {"jelly", filter_jelly};
    if (t < 50) return {"treasure", filter_treasure};
    if (t < 65)
        return rand_div_int(3) == 0 ? room_theme{"kennel", filter_kennel}
                                    : room_theme{"animal", filter_animal};
    return rand_div_int(3) == 0 ? room_theme{"chapel", filter_chapel} : room_theme{"undead", filter_undead};
}

room_theme pit_theme() {
    static const struct {
        const char* name;
        u32 breath;
    } dragons[6] = {
        {"acid dragon", RF4_BR_ACID},
        {"electric dragon", RF4_BR_ELEC},
        {"fire dragon", RF4_BR_FIRE},
        {"cold dragon", RF4_BR_COLD},
        {"poison dragon", RF4_BR_POIS},
        {"multi-hued dragon", RF4_BR_ACID | RF4_BR_ELEC | RF4_BR_FIRE | RF4_BR_COLD | RF4_BR_POIS},
    };
    // As in nest_theme, the depth caps the roll: trolls first appear on level 20, dragons on level
    // 70 and demons on level 80.
    int t = 1 + rand_div_int(dun_level);
    if (t < 20) return {"orc", filter_orc};
    if (t < 40) return {"troll", filter_troll};
    if (t < 55) return {"giant", filter_giant};
    if (t < 70) {
        if (rand_div_int(4) == 0) return {"ordered chapel", filter_chapel};
        theme_race = pick_theme_race();
        if (!theme_race) return {"ordered chapel", filter_chapel};
        theme_symbol = r_info[theme_race].d_char;
        // The picked race lends only its symbol. The pit sorts its draws by level, and a single
        // race would give it no tiers.
        return {"ordered clones", filter_symbol};
    }
    if (t < 80) {
        int d = rand_div_int(6);
        theme_breath = dragons[d].breath;
        return {dragons[d].name, filter_dragon};
    }
    return {"demon", filter_demon};
}

// Draws n races through the theme's filter; false when any draw found none.
bool draw_theme_races(const room_theme& theme, int* races, int n) {
    bool (*old_filter)(int) = mon_num_filter;
    // get_mon_num_prep follows each change of the filter, here and after the loop, so that the
    // allocator works with the filter now in force. Leaving the old one uninstalled would theme
    // every later monster draw of the level.
    mon_num_filter = theme.filter;
    get_mon_num_prep();
    bool all = true;
    for (int i = 0; i < n && all; i++) {
        races[i] = get_mon_num(dun_level + 10);
        all = races[i] != 0;
    }
    mon_num_filter = old_filter;
    get_mon_num_prep();
    return all;
}

// The shared shell: a dark outer room and the inner wall ring with one secret door; its centre, or false
// when there was no space.
bool nest_shell(int by, int bx, int* yval, int* xval) {
    // The x extent and x result come first in this call, while the rest of the code passes y
    // first.
    if (!alloc_room_space(25, 11, true, by, bx, xval, yval)) return false;
    int y = *yval, x = *xval;
    for (int yy = y - 4; yy <= y + 4; yy++)
        for (int xx = x - 11; xx <= x + 11; xx++) {
            bool edge = yy == y - 4 || yy == y + 4 || xx == x - 11 || xx == x + 11;
            if (edge)
                cave_set_feat(yy, xx, feat_wall_outer);
            else
                place_floor(yy, xx);
            cave_grid[yy][xx].info |= CAVE_ROOM;
        }
    // The ring lies one grid inside the outer wall's corridor, leaving an inner area of 5 rows by
    // 19 columns, which both builders fill. It has to stand before door_in_ring puts the door into
    // it.
    place_rect_outline(y - 3, x - 10, y + 3, x + 10, feat_wall_inner, CAVE_ROOM);
    door_in_ring(y, x, 3, 10, false);
    return true;
}

void rate_special_room() {
    level_rating = static_cast<s16>(level_rating + 10);
    // Up to level 15 the range is at most 275, so the feeling is certain. On level 40 the range is
    // 1650 and the chance 299 in 1650. Deeper levels get the rating alone.
    if (dun_level <= 40 && 1 + rand_div_int(dun_level * dun_level + 50) < 300) special_feeling_flag = true;
}

void place_room_monster(int y, int x, int r) {
    place_monster_aux(y, x, r, false, false, MSTATUS_ENEMY);
}

// Seeded layouts must not depend on the monsters drawn here, so the main generator serves the room.
struct unseeded_scope {
    bool was_quick = Rand_quick;
    unseeded_scope() {
        if (seed_dungeon) Rand_quick = FALSE;
    }
    ~unseeded_scope() {
        if (seed_dungeon) Rand_quick = static_cast<byte>(was_quick);
    }
};

} // namespace

void build_monster_nest(int by, int bx) {
    unseeded_scope scope;
    int yval, xval;
    if (!nest_shell(by, bx, &yval, &xval)) return;
    room_theme theme = nest_theme();
    int races[64];
    // The shell is already built at this point, so a theme with no fitting race leaves an empty
    // vault without message or rating.
    if (!draw_theme_races(theme, races, 64)) return;
    if (cheat_room || player->precognition) msg_printf("Monster nest (%s)", theme.name);
    rate_special_room();
    for (int y = yval - 2; y <= yval + 2; y++)
        for (int x = xval - 9; x <= xval + 9; x++)
            place_room_monster(y, x, races[rand_div_int(64)]);
}

void build_monster_pit(int by, int bx) {
    unseeded_scope scope;
    int yval, xval;
    if (!nest_shell(by, bx, &yval, &xval)) return;
    room_theme theme = pit_theme();
    int drawn[16];
    if (!draw_theme_races(theme, drawn, 16)) return;
    // The tiers below rely on ascending level. Keeping every second draw (0, 2, up to 14) spreads
    // the eight tiers over the whole range, and neighbouring tiers may hold the same race.
    std::stable_sort(drawn, drawn + 16, [](int a, int b) { return r_info[a].level < r_info[b].level; });
    int races[8];
    for (int i = 0; i < 8; i++)
        races[i] = drawn[2 * i];
    if (cheat_room || player->precognition) msg_printf("Monster pit (%s)", theme.name);
    if (cheat_hear || player->precognition)
        for (int r : races)
            msg_print(r_name + r_info[r].name);
    rate_special_room();
    // The top and bottom rows hold only the weakest tier. Together with the middle three rows they
    // fill the inner area.
    for (int x = xval - 9; x <= xval + 9; x++) {
        place_room_monster(yval - 2, x, races[0]);
        place_room_monster(yval + 2, x, races[0]);
    }
    // Stronger races toward the centre of the middle three rows, by the distance from the centre column
    // (the two innermost columns are settled by the row).
    static const int tier_of_offset[10] = {7, 6, 4, 3, 3, 2, 2, 1, 1, 0};
    for (int y = yval - 1; y <= yval + 1; y++)
        for (int dx = -9; dx <= 9; dx++) {
            int off = dx < 0 ? -dx : dx;
            int tier = tier_of_offset[off];
            // Overrides the table's first two entries. The middle row reads 4, 6, 7, 6, 4 around
            // the centre, the rows above and below it 4, 5, 5, 5, 4, so the top tier stands on one
            // grid only.
            if (off <= 1) tier = y == yval ? (off == 0 ? 7 : 6) : 5;
            place_room_monster(y, xval + dx, races[tier]);
        }
}
