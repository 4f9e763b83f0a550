// The soak's scripted player and its table of actions.
#include "game/soak_player.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "magic/script_functions.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/movement.h"
#include "player/player_type.h"
#include "support/character_keys.h"

// Human and Elf answers: sex, race, subrace, the class group, then the class, speciality and god menus
// where the class has more than one of them.
const soak_class soak_classes[] = {
    {.name = "Warrior", .pclass = 0, .creation = "babaac", .magic = {"U?#", "m?#", nullptr}},
    {.name = "Mage", .pclass = 1, .creation = "babba", .magic = {"ma??#", "maa?#", "U?#"}},
    {.name = "Priest", .pclass = 2, .creation = "bbabba", .magic = {"ma??#", "p", "maa?#"}},
    {.name = "Mindcrafter", .pclass = 3, .creation = "bbabc", .magic = {"ma?#", "mb?#", "ma??#"}},
    {.name = "Shaman", .pclass = 4, .creation = "bbabdc", .magic = {"ma??#", "p", "mb??#"}},
    {.name = "Runecrafter",
     .pclass = 5,
     .creation = "bbabe",
     .magic = {"mb??3{Return}#", "ma??#", "mb?a1{Return}#"}},
    {.name = "Alchemist", .pclass = 6, .creation = "baabf", .magic = {"m???{Return}", "ma??#", "U?#"}},
};
const int soak_class_count = int(std::size(soak_classes));

std::string soak_creation_keys(const soak_class& c) {
    // A few random quests, so that their levels come up on the way down.
    return std::string(c.creation) + "n" + character_keys::random_quests(5) + character_keys::no_minimums() +
           character_keys::finish();
}

namespace {

const int ddy_of[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
const int ddx_of[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
const int dir_towards[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};

int sign(int v) {
    return (v > 0) - (v < 0);
}

bool grid_ok(int y, int x) {
    return y > 0 && x > 0 && y < cur_hgt - 1 && x < cur_wid - 1;
}

// A grid the walk may plan through: one the player enters, or a door or rubble a step opens or digs.
bool walkable(int y, int x) {
    int feat = cave_grid[y][x].feat;
    return can_pass_feature(feat) || (feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL) ||
           feat == FEAT_RUBBLE;
}

bool hostile(int m) {
    return m > 0 && m < m_max && m_list[m].r_idx && m_list[m].status < MSTATUS_NEUTRAL;
}

bool hostile_at(int y, int x) {
    return hostile(cave_grid[y][x].m_idx);
}

// The first step of a shortest walk to a grid that ends it (which need not be walkable itself: a store's
// door), 0 when none is reachable.
template <typename Goal> int step_towards(Goal goal) {
    std::vector<int> first(size_t(cur_hgt) * cur_wid, -1);
    auto at = [&](int y, int x) -> int& { return first[size_t(y) * cur_wid + x]; };
    std::deque<std::pair<int, int>> open;
    at(player->py, player->px) = 0;
    open.emplace_back(player->py, player->px);
    while (!open.empty()) {
        auto [y, x] = open.front();
        open.pop_front();
        for (int d = 1; d <= 9; d++) {
            int ny = y + ddy_of[d], nx = x + ddx_of[d];
            if (d == 5 || !grid_ok(ny, nx) || at(ny, nx) >= 0) continue;
            const int step = at(y, x) ? at(y, x) : d;
            if (goal(ny, nx)) return step;
            if (!walkable(ny, nx)) continue;
            at(ny, nx) = step;
            open.emplace_back(ny, nx);
        }
    }
    return 0;
}

int adjacent_hostile_dir() {
    for (int d = 1; d <= 9; d++)
        if (d != 5 && grid_ok(player->py + ddy_of[d], player->px + ddx_of[d]) &&
            hostile_at(player->py + ddy_of[d], player->px + ddx_of[d]))
            return d;
    return 0;
}

int adjacent_hostiles() {
    int n = 0;
    for (int d = 1; d <= 9; d++)
        n += d != 5 && grid_ok(player->py + ddy_of[d], player->px + ddx_of[d]) &&
             hostile_at(player->py + ddy_of[d], player->px + ddx_of[d]);
    return n;
}

// The direction of the nearest hostile monster the player sees within range, 0 none.
int foe_dir(int range = 8) {
    int best = 0, best_d = range + 1;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (!hostile(i) || !m.ml) continue;
        int d = std::max(std::abs(m.fy - player->py), std::abs(m.fx - player->px));
        if (d >= best_d) continue;
        best_d = d;
        best = dir_towards[sign(m.fy - player->py) + 1][sign(m.fx - player->px) + 1];
    }
    return best == 5 ? 0 : best;
}

// A random pack slot letter holding an object the test accepts, 0 none.
template <typename Test> char pack_letter(soak_player& p, Test test) {
    std::vector<int> slots;
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx && test(player->inventory_real[i])) slots.push_back(i);
    return slots.empty() ? 0 : char('a' + slots[size_t(p.roll(int(slots.size())))]);
}

char pack_tval(soak_player& p, int tval) {
    return pack_letter(p, [tval](const object_type& o) { return o.tval == tval; });
}

const object_type& worn(int slot) {
    return player->inventory_real[slot];
}

std::string dir_or_any(soak_player& p) {
    int d = foe_dir();
    if (!d) d = 1 + p.roll(8);
    return std::to_string(d >= 5 ? d + 1 : d);
}

// A template's keys: '?' a menu letter, '#' a direction.
std::string expand(soak_player& p, const char* t) {
    std::string keys;
    for (; *t; t++) {
        if (*t == '?')
            keys += char('a' + p.roll(4));
        else if (*t == '#')
            keys += dir_or_any(p);
        else
            keys += *t;
    }
    return keys;
}

// A debug command with its count (none when 0), answering the first use's confirmation.
std::string debug(int count, const std::string& key) {
    std::string keys = count > 0 ? "0" + std::to_string(count) : "";
    return keys + "{Ctrl+a}" + (noscore || wizard ? "" : "y") + key;
}

// A random kind of the module of the tval (whose name holds the text, when given); 0 none.
int random_kind(soak_player& p, int tval, const char* named = nullptr) {
    std::vector<int> kinds;
    for (int k = 1; k < max_k_idx; k++) {
        const object_kind& kind = k_info[k];
        if (!tval || kind.tval != tval) continue;
        if (named && std::string(k_name + kind.name).find(named) == std::string::npos) continue;
        kinds.push_back(k);
    }
    return kinds.empty() ? 0 : kinds[size_t(p.roll(int(kinds.size())))];
}

std::string make_kind(int k_idx) {
    return k_idx ? debug(0, "-") + std::to_string(k_idx) + "{Return}" : "";
}

int random_breeder(soak_player& p) {
    std::vector<int> races;
    for (int r = 1; r < max_r_idx; r++)
        if ((r_info[r].flags4 & RF4_MULTIPLY) && !(r_info[r].flags1 & RF1_UNIQUE)) races.push_back(r);
    return races.empty() ? 0 : races[size_t(p.roll(int(races.size())))];
}

int random_form(soak_player& p) {
    std::vector<int> forms;
    for (int n = 1; n < 256; n++)
        if (!lua_get_mimic_info(n, "name").empty()) forms.push_back(n);
    return forms.empty() ? 0 : forms[size_t(p.roll(int(forms.size())))];
}

bool in_town() {
    return dun_level == 0 && !player->wild_mode;
}

bool has_tval(int tval) {
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].tval == tval) return true;
    return false;
}

bool has_device() {
    return has_tval(TV_WAND) || has_tval(TV_STAFF) || has_tval(TV_ROD_MAIN);
}

// One row of the action table: when it fits the game's state, it is chosen one time in one_in.
struct soak_action {
    const char* what;
    int one_in;
    bool (*fits)(soak_player&);
    std::string (*keys)(soak_player&);
};

bool always(soak_player&) {
    return true;
}

bool foe_in_view(soak_player&) {
    return foe_dir() != 0;
}

bool quiver_ready(soak_player&) {
    return worn(INVEN_BOW).k_idx && worn(INVEN_AMMO).k_idx && worn(INVEN_AMMO).tval == player->ammo_tval &&
           foe_dir() != 0;
}

bool is_recall(const object_type& o) {
    return o.tval == TV_SCROLL &&
           std::string(k_name + k_info[o.k_idx].name).find("Recall") != std::string::npos;
}

bool wants_recall(soak_player& p) {
    if (player->word_recall) return false;
    if (in_town()) return !p.shop_y && p.deepest > 1;
    return dun_level > 0 && dun_level >= p.deep_goal;
}

std::string cast_keys(soak_player& p) {
    const char* t = p.cls->magic[p.roll(3)];
    return t ? expand(p, t) : "";
}

const soak_action soak_actions[] = {
    // A new character is raised at once (the most a count gives), so it lives through the levels the
    // soak takes it to.
    {.what = "grow up",
     .one_in = 1,
     .fits = [](soak_player&) { return player->lev < 15; },
     .keys = [](soak_player&) { return debug(9999, "x"); }},
    // Once the fight has turned into a swarm (a breeder's brood, a summoned horde) the debug command
    // clears it, so the soak goes on to other things.
    {.what = "clear a swarm",
     .one_in = 1,
     .fits = [](soak_player&) { return adjacent_hostiles() >= 3; },
     .keys = [](soak_player&) { return debug(0, "z"); }},
    {.what = "magic at a foe", .one_in = 3, .fits = foe_in_view, .keys = cast_keys},
    {.what = "fire at a foe",
     .one_in = 2,
     .fits = quiver_ready,
     .keys = [](soak_player& p) { return "f" + dir_or_any(p); }},
    {.what = "throw at a foe",
     .one_in = 10,
     .fits = foe_in_view,
     .keys =
         [](soak_player& p) {
             char l = pack_letter(p, [](const object_type& o) { return o.tval != TV_BOOK; });
             return l ? std::string("v") + l + dir_or_any(p) : std::string();
         }},
    {.what = "aim a wand at a foe",
     .one_in = 3,
     .fits = [](soak_player&) { return has_tval(TV_WAND) && foe_dir(); },
     .keys = [](soak_player& p) { return std::string("a") + pack_tval(p, TV_WAND) + dir_or_any(p); }},
    {.what = "fight",
     .one_in = 1,
     .fits = [](soak_player&) { return adjacent_hostile_dir() != 0; },
     .keys = [](soak_player&) { return std::to_string(adjacent_hostile_dir()); }},
    {.what = "pick up",
     .one_in = 2,
     .fits = [](soak_player&) { return cave_grid[player->py][player->px].o_idx != 0; },
     .keys = [](soak_player&) { return std::string("g"); }},
    {.what = "wield a launcher or its ammunition",
     .one_in = 2,
     .fits =
         [](soak_player&) {
             return (!worn(INVEN_BOW).k_idx && has_tval(TV_BOW)) ||
                    (worn(INVEN_BOW).k_idx && !worn(INVEN_AMMO).k_idx && has_tval(player->ammo_tval));
         },
     .keys =
         [](soak_player& p) {
             return std::string("w") + pack_tval(p, worn(INVEN_BOW).k_idx ? player->ammo_tval : TV_BOW);
         }},
    {.what = "quaff",
     .one_in = 20,
     .fits = [](soak_player&) { return has_tval(TV_POTION); },
     .keys = [](soak_player& p) { return std::string("q") + pack_tval(p, TV_POTION); }},
    {.what = "read",
     .one_in = 20,
     .fits = [](soak_player&) { return has_tval(TV_SCROLL); },
     .keys = [](soak_player& p) { return std::string("r") + pack_tval(p, TV_SCROLL) + "a"; }},
    {.what = "use a staff",
     .one_in = 15,
     .fits = [](soak_player&) { return has_tval(TV_STAFF); },
     .keys = [](soak_player& p) { return std::string("u") + pack_tval(p, TV_STAFF); }},
    {.what = "zap a rod",
     .one_in = 15,
     .fits = [](soak_player&) { return has_tval(TV_ROD_MAIN); },
     .keys = [](soak_player& p) { return std::string("z") + pack_tval(p, TV_ROD_MAIN) + dir_or_any(p); }},
    {.what = "activate",
     .one_in = 60,
     .fits = always,
     .keys =
         [](soak_player& p) {
             return std::string("A") + char('a' + p.roll(std::min(26, INVEN_TOTAL - INVEN_WIELD)));
         }},
    {.what = "eat",
     .one_in = 80,
     .fits = [](soak_player&) { return has_tval(TV_FOOD); },
     .keys = [](soak_player& p) { return std::string("E") + pack_tval(p, TV_FOOD); }},
    {.what = "magic", .one_in = 25, .fits = always, .keys = cast_keys},
    {.what = "make a device",
     .one_in = 30,
     .fits = [](soak_player&) { return !has_device(); },
     .keys =
         [](soak_player& p) {
             const int tvals[] = {TV_WAND, TV_STAFF, TV_ROD_MAIN, TV_ROD};
             return make_kind(random_kind(p, tvals[p.roll(4)]));
         }},
    {.what = "make a potion or scroll",
     .one_in = 40,
     .fits = always,
     .keys = [](soak_player& p) { return make_kind(random_kind(p, p.roll(2) ? TV_POTION : TV_SCROLL)); }},
    {.what = "make a launcher and ammunition",
     .one_in = 40,
     .fits = [](soak_player&) { return !worn(INVEN_BOW).k_idx || !worn(INVEN_AMMO).k_idx; },
     .keys =
         [](soak_player& p) {
             if (!worn(INVEN_BOW).k_idx) return make_kind(random_kind(p, TV_BOW));
             return make_kind(random_kind(p, player->ammo_tval));
         }},
    {.what = "be cursed",
     .one_in = 200,
     .fits = always,
     .keys = [](soak_player& p) { return make_kind(random_kind(p, TV_SCROLL, "Curse")); }},
    {.what = "walk into a trap",
     .one_in = 120,
     .fits = [](soak_player&) { return max_t_idx > 1; },
     .keys =
         [](soak_player& p) {
             int d = 1 + p.roll(8);
             d = d >= 5 ? d + 1 : d;
             return debug(1 + p.roll(max_t_idx - 1), "R") + std::to_string(d) + std::to_string(10 - d);
         }},
    {.what = "take a shape",
     .one_in = 150,
     .fits = always,
     .keys = [](soak_player& p) { return debug(random_form(p), "*"); }},
    {.what = "take a monster's body",
     .one_in = 250,
     .fits = always,
     .keys = [](soak_player& p) { return debug(1 + p.roll(max_r_idx - 1), "B"); }},
    {.what = "come back to the own body",
     .one_in = 30,
     .fits = [](soak_player&) { return player->body_monster != 0; },
     .keys = [](soak_player&) { return debug(0, "B"); }},
    {.what = "be summoned at",
     .one_in = 120,
     .fits = always,
     .keys = [](soak_player& p) { return debug(1 + p.roll(3), "s"); }},
    {.what = "be bred on",
     .one_in = 150,
     .fits = always,
     .keys =
         [](soak_player& p) {
             int r = random_breeder(p);
             return r ? debug(r, "n") : std::string();
         }},
    {.what = "take a quest",
     .one_in = 200,
     .fits = [](soak_player&) { return quest_aux && max_q_idx > 1; },
     .keys = [](soak_player& p) { return debug(1 + p.roll(max_q_idx - 1), "q"); }},
    {.what = "gain experience",
     .one_in = 120,
     .fits = [](soak_player&) { return player->lev < 30; },
     .keys = [](soak_player&) { return debug(0, "x"); }},
    // Back to the town from the descent's deepest level, and down again after the shopping.
    {.what = "read a recall",
     .one_in = 3,
     .fits = wants_recall,
     .keys =
         [](soak_player& p) {
             char l = pack_letter(p, is_recall);
             return l ? std::string("r") + l : make_kind(random_kind(p, TV_SCROLL, "Recall"));
         }},
    {.what = "wear",
     .one_in = 40,
     .fits = always,
     .keys = [](soak_player& p) { return std::string("w") + char('a' + p.roll(8)); }},
    {.what = "take off",
     .one_in = 80,
     .fits = always,
     .keys = [](soak_player& p) { return std::string("t") + char('a' + p.roll(24)); }},
    {.what = "drop",
     .one_in = 80,
     .fits = always,
     .keys = [](soak_player& p) { return std::string("d") + char('a' + p.roll(8)) + "{Return}"; }},
    {.what = "look at a screen",
     .one_in = 30,
     .fits = always,
     .keys =
         [](soak_player& p) {
             const char* screens[] = {"i", "e", "C", "M", "L", "{Ctrl+p}", "{Ctrl+f}"};
             return std::string(screens[p.roll(7)]);
         }},
    {.what = "save",
     .one_in = 60,
     .fits = always,
     .keys = [](soak_player&) { return std::string("{Ctrl+s}"); }},
    {.what = "rest",
     .one_in = 40,
     .fits = always,
     .keys = [](soak_player&) { return std::string("R&{Return}"); }},
};
static_assert(std::size(soak_actions) <= SOAK_ACTION_ROWS);

// A buy and a sale at the door's store (or the building's first services), and out again.
// The keys of the store's or building's own actions at the door, from its record.
std::string action_keys(int y, int x) {
    const store_type* st = town_store(player->town_num, cave_grid[y][x].special);
    std::string keys;
    if (!st || st->type_index >= max_st_idx) return keys;
    for (s16 a : st_info[st->type_index].actions)
        if (a >= 0 && a < max_ba_idx && ba_info[a].letter && ba_info[a].letter != '.')
            keys += ba_info[a].letter;
    return keys;
}

// Two of the door's actions, each given an entry or pack letter and then the offered price at every
// round of a haggle, and out again.
std::string shopping_keys(soak_player& p, int y, int x) {
    const std::string actions = action_keys(y, x);
    std::string keys;
    for (int i = 0; i < 2 && !actions.empty(); i++) {
        char carried = pack_letter(p, [](const object_type&) { return true; });
        char which = p.roll(2) && carried ? carried : char('a' + p.roll(6));
        keys += std::string(1, actions[size_t(p.roll(int(actions.size())))]) + which +
                "{Return}{Return}{Return}{Return}{Return}{Escape}";
    }
    return keys + "{Escape}{Escape}";
}

// The town's store doors, one of which a town visit walks to.
void choose_a_shop(soak_player& p) {
    std::vector<std::pair<int, int>> doors;
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++)
            if (cave_grid[y][x].feat == FEAT_SHOP) doors.emplace_back(y, x);
    p.shop_y = p.shop_x = 0;
    if (doors.empty()) return;
    auto [y, x] = doors[size_t(p.roll(int(doors.size())))];
    p.shop_y = y;
    p.shop_x = x;
}

void new_level(soak_player& p) {
    p.town_returns += p.last_depth > 0 && dun_level == 0;
    p.deepest = std::max(p.deepest, int(dun_level));
    p.last_depth = dun_level;
    if (dun_level == 0) {
        // From the town down again, each descent to its own depth.
        p.going_down = true;
        p.deep_goal = 3 + p.roll(4);
        // One town visit in four heads out of the town instead, into the lands around it.
        p.heading = p.roll(4) == 0 ? 2 + p.roll(4) * 2 : 0;
        if (in_town() && p.roll(3) != 0) choose_a_shop(p);
    } else {
        p.heading = 0;
        p.shop_y = 0;
        p.going_down = dun_level < p.deep_goal;
    }
}

// A step to the chosen store door, with the shopping once it lands on it; "" when there is none.
std::string towards_the_shop(soak_player& p) {
    if (!p.shop_y || !in_town()) return "";
    int d = step_towards([&](int y, int x) { return y == p.shop_y && x == p.shop_x; });
    if (!d) {
        p.shop_y = 0;
        return "";
    }
    if (player->py + ddy_of[d] != p.shop_y || player->px + ddx_of[d] != p.shop_x) return std::to_string(d);
    p.shop_y = 0;
    p.shop_visits++;
    return std::to_string(d) + shopping_keys(p, player->py + ddy_of[d], player->px + ddx_of[d]);
}

bool level_has(int feat) {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].feat == feat) return true;
    return false;
}

// Out of the town the heading turns round (negative), and is spent once the town is reached again.
void follow_heading(soak_player& p) {
    if (dun_level != 0 || player->wild_mode || !p.heading) return;
    const bool town = level_has(FEAT_SHOP);
    if (!town && p.heading > 0) p.heading = -(10 - p.heading);
    if (town && p.heading < 0) p.heading = 0;
}

std::string walk(soak_player& p) {
    follow_heading(p);
    if (p.heading && !player->wild_mode && p.roll(6) != 0) return std::to_string(std::abs(p.heading));
    const cave_type& here = cave_grid[player->py][player->px];
    int stair = p.going_down ? FEAT_MORE : FEAT_LESS;
    if (here.feat == stair) return p.going_down ? ">" : "<";
    if (p.roll(8) != 0) {
        if (int d = step_towards([stair](int y, int x) { return cave_grid[y][x].feat == stair; })) {
            return std::to_string(d);
        }
        // Stairs that cannot be reached (the hollows of a cellular level): the other way, as a player goes
        // back up the stairs they came by to find another cave.
        if (here.feat == FEAT_LESS || here.feat == FEAT_MORE || p.roll(4) == 0) p.going_down = !p.going_down;
    }
    int d = 1 + p.roll(9);
    return std::to_string(d == 5 ? 2 : d);
}

// The soak's guardian: hit points above half, mana for a spell, food, and gold for the stores between
// the player's moves, so the walk gets deep and every way of magic and trade is tried; a death in one
// monster turn still ends the game.
void guard(player_type& p) {
    if (p.chp < p.mhp / 2) p.chp = p.mhp;
    if (p.csp < p.msp / 3) p.csp = p.msp;
    if (p.au < 2000) p.au = 20000;
    if (p.food < PY_FOOD_ALERT) p.food = PY_FOOD_FULL - 1;
}

// A player held on one grid (by a monster it cannot see to hit, a door its body cannot open) clears the
// monsters around, then blinks away, as a player would find another way.
std::string unstuck(soak_player& p) {
    const bool same = p.last_y == player->py && p.last_x == player->px;
    p.last_y = player->py;
    p.last_x = player->px;
    p.held = same ? p.held + 1 : 0;
    if (p.held == 20) return debug(0, "z");
    if (p.held >= 30) {
        p.held = 0;
        return debug(0, "p");
    }
    return "";
}

} // namespace

const char* soak_action_name(int row) {
    return row >= 0 && row < int(std::size(soak_actions)) ? soak_actions[row].what : nullptr;
}

std::string soak_player::next_action() {
    std::string keys = choose_action();
    recent.push_back(keys);
    if (recent.size() > 6) recent.pop_front();
    return keys;
}

std::string soak_player::choose_action() {
    if (actions_left-- <= 0) return "{Ctrl+x}";
    if (last_depth != dun_level) new_level(*this);
    guard(*player);
    if (std::string keys = unstuck(*this); !keys.empty()) return keys;
    for (size_t i = 0; i < std::size(soak_actions); i++) {
        const soak_action& a = soak_actions[i];
        if (roll(a.one_in) != 0 || !a.fits(*this)) continue;
        std::string keys = a.keys(*this);
        if (keys.empty()) continue;
        used[i]++;
        return keys;
    }
    if (std::string keys = towards_the_shop(*this); !keys.empty()) return keys;
    return walk(*this);
}
