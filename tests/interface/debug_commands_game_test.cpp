// The debug command in whole headless games on the sample module: a count and a key after the
// confirmation, and the state of the game afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "gamedata/store_info.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "platform/headless.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/experience.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "player/timed_effects.h"
#include "support/game_session.h"
#include "support/headless_session.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"

namespace {

// Plays a table of debug commands, each in a new headless game, and inspects the globals, messages
// or screen left behind. A row's prepare function runs from the game start hook and saves the
// starting values in the variables below; the row's keys then run until the script is used up, and
// its check compares the saved values with the present ones. This message is logged when debug use
// is confirmed, and it marks where a command's own messages begin.
const char confirmed[] = "The game will not be scored if you use debug commands.";

// The keys of one debug command: the count (none when 0), the debug key and the command's key; the
// first one of a game also answers the confirmation.
std::string debug_keys(int count, const std::string& key, bool first = true) {
    // The leading 0 opens the count, so debug_keys(5, "q") gives 05{Ctrl+a}yq and a later
    // debug_keys(26, "q", false) gives 026{Ctrl+a}q. A count of 0 types no digits at all.
    std::string keys = count ? "0" + std::to_string(count) : "";
    return keys + "{Ctrl+a}" + (first ? "y" : "") + key;
}

// What the game said after the debug use was confirmed.
std::vector<std::string> said_after_confirmation() {
    const std::vector<std::string> told = shown();
    auto at = std::find(told.begin(), told.end(), confirmed);
    // The marker keeps a game that never confirmed from passing as one that said nothing: rows
    // expecting an empty list then fail.
    if (at == told.end()) return {"(no confirmation)"};
    return {at + 1, told.end()};
}

// Matches a whole message, not a part of one, anywhere in the log, including before the
// confirmation.
bool said(const std::string& text) {
    const std::vector<std::string> told = shown();
    return std::find(told.begin(), told.end(), text) != told.end();
}

// The monsters of the level of the race, other than none.
std::vector<const monster_type*> monsters_of(int r_idx) {
    std::vector<const monster_type*> found;
    // Record 0 is skipped because index 0 stands for no monster. Removed monsters keep a record
    // with race 0, so asking for race 0 would return those leftovers.
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx == r_idx) found.push_back(&m_list[m]);
    return found;
}

// Stops at INVEN_PACK, so worn items do not count, and tests k_idx first because an empty slot has
// no kind.
bool has_tval_in_pack(int tval) {
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].tval == tval) return true;
    return false;
}

// The game a case is played in, for the checks that read its screen.
const game_session* current_game = nullptr;
// Valid only while the case's game exists; the test loop sets current_game before play and runs
// the check before that game is destroyed.
std::string game_screen() {
    return screen_text(current_game->session.backend);
}

// The checks capture nothing, so whatever they need from the start of the game has to pass through
// the variables below.
struct debug_case {
    const char* name;
    std::string keys;
    bool (*prepare)(const char*); // a HOOK_GAME_START callback, or null
    std::function<void()> check;
};

// The sample's cave rat: a plain monster a count can name.
constexpr int cave_rat = 2;
// Overwritten at the start of each game by remember_start, which the other prepare functions call
// before they change the player.
s32 exp_before = 0, gold_before = 0;
s16 statuses_before[QUEST_BUILTIN_COUNT];
int py_before = 0, px_before = 0;
byte feat_before = 0;
s16 near_rat = 0, far_rat = 0;

bool remember_start(const char* arg) {
    // Comes before anything else is saved or placed; the row with counts outside their tables
    // later expects a level without a single monster.
    game_send_folk_away(arg);
    exp_before = player->exp;
    gold_before = player->au;
    py_before = player->py;
    px_before = player->px;
    feat_before = cave_grid[player->py][player->px].feat;
    // The same bounds as in the check of the q row, so only statuses saved here are compared
    // there.
    for (int q = 0; q < QUEST_BUILTIN_COUNT && quest_aux && q < max_q_idx; q++)
        statuses_before[q] = quest_aux[q].status;
    return false;
}

bool nearly_most_experience(const char* arg) {
    remember_start(arg);
    // Doubling this and adding one would give 2 * PY_MAX_EXP - 9, far past the limit, so the x
    // command has to stop at PY_MAX_EXP. exp_before still holds the experience from before this
    // change.
    player->exp = player->max_exp = PY_MAX_EXP - 5;
    return false;
}

// A free floor grid at exactly the distance from the player, or false.
bool floor_at_distance(int d, int* y, int* x) {
    // Leaves out the outermost rows and columns and takes the first match in row order. When
    // nothing matches, the output arguments stay as they were.
    for (int gy = 1; gy < cur_hgt - 1; gy++)
        for (int gx = 1; gx < cur_wid - 1; gx++) {
            const cave_type& c = cave_grid[gy][gx];
            if (distance(player->py, player->px, gy, gx) != d || c.m_idx || c.feat != FEAT_FLOOR) continue;
            *y = gy;
            *x = gx;
            return true;
        }
    return false;
}

// Returns 0 when no grid fits or the placement fails; the z row asserts that both indexes are
// nonzero before it looks at the records.
s16 rat_at_distance(int d) {
    int y = 0, x = 0;
    if (!floor_at_distance(d, &y, &x)) return 0;
    const s16 m = place_monster_one(y, x, cave_rat, 0, true, MSTATUS_ENEMY);
    // Stores the distance by hand, so the record agrees with the chosen grid before the first
    // command runs. The byte holds values up to 255, enough for the 15 and 25 used here.
    if (m) m_list[m].cdis = byte(d);
    return m;
}

bool rats_near_and_far(const char* arg) {
    remember_start(arg);
    // 15 and 25 lie on either side of the 20 grids that z clears, so one rat must go and the other
    // must stay.
    near_rat = rat_at_distance(15);
    far_rat = rat_at_distance(25);
    return false;
}

// The sample's form with neither arms nor legs of its own.
constexpr int bear_form = 3;

bool boots_worn(const char* arg) {
    remember_start(arg);
    player->inventory_real[INVEN_FEET] = prepared_object(lookup_kind(TV_BOOTS, 2), 1, true);
    // The boots are written straight into the slot, past the normal wearing code, so the count of
    // worn items has to be raised here as well.
    equip_item_count++;
    return false;
}

bool hurt_everywhere(const char* arg) {
    remember_start(arg);
    player_type& p = *player;
    p.chp = 1;
    p.csp = 0;
    p.csane = 1;
    p.stat_cur[A_STR] = 3;
    // Starts eight timed effects, and the check of the a row reads the same eight fields. An
    // effect added here needs its field added there, or its cure goes untested.
    set_blind(10);
    set_confused(10);
    set_poisoned(10);
    set_afraid(10);
    set_image(10);
    set_stun(10);
    set_cut(10);
    set_slow(10);
    p.black_breath = 1;
    return false;
}

// The monster next to the player, or null.
const monster_type* adjacent_of(int r_idx) {
    // Returns the first monster of the race at distance 1, or null. Callers assert on the pointer
    // before reading it.
    for (const monster_type* m : monsters_of(r_idx))
        if (distance(player->py, player->px, m->fy, m->fx) == 1) return m;
    return nullptr;
}

// Needs all the given bits in every grid, border included: with CAVE_MARK | CAVE_GLOW, one grid
// that is marked but dark makes it false.
bool all_grids(u16 bits) {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if ((cave_info_shown(y, x) & bits) != bits) return false;
    return true;
}

// Looks for one grid that has all of the first bits and none of the second: CAVE_MARK with
// CAVE_VIEW finds a grid that is remembered but out of sight.
bool any_grid(u16 set, u16 clear) {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if ((cave_info_shown(y, x) & set) == set && !(cave_info_shown(y, x) & clear)) return true;
    return false;
}

// Every row gets its own game, so its first command answers the confirmation and later ones pass
// false. Without that false, the extra y would be read as the debug command's key.
std::vector<debug_case> debug_cases() {
    return {
        {"j past the deepest level lands on it", debug_keys(999, "j"), remember_start,
         [] { EXPECT_EQ(dun_level, d_info[current_dungeon_idx].maxdepth); }},
        {"D outside the dungeon types changes and says nothing", debug_keys(999, "D"), remember_start,
         [] {
             // Two separate proofs: the level is still the surface, and the list after the
             // confirmation is empty, which also requires that the confirmation was seen.
             EXPECT_EQ(dun_level, 0);
             EXPECT_EQ(said_after_confirmation(), std::vector<std::string>{});
         }},
        {"q with 5 and 26 changes and says nothing", debug_keys(5, "q") + debug_keys(26, "q", false),
         remember_start,
         [] {
             for (int q = 0; q < QUEST_BUILTIN_COUNT && q < max_q_idx; q++)
                 EXPECT_EQ(quest_aux[q].status, statuses_before[q]);
             EXPECT_EQ(said_after_confirmation(), std::vector<std::string>{});
         }},
        // From below, the surface once counted as climbed out of the dungeon: its entrance, not the town.
        {"T within the real towns goes to its entrance", debug_keys(1, "j") + debug_keys(1, "T", false),
         remember_start,
         [] {
             // The player first goes down to level 1, so reaching 0 shows that the command left
             // the dungeon. The wilderness grid under the player must then have town 1 as its
             // entrance.
             EXPECT_EQ(dun_level, 0);
             EXPECT_EQ(player->town_num, 1);
             const s32 feat = wild_map[player->wilderness_y][player->wilderness_x].feat;
             EXPECT_EQ(wf_info[feat].entrance, 1);
         }},
        {"T from the town goes to the town's entrance", debug_keys(1, "T"), remember_start,
         [] {
             EXPECT_EQ(player->town_num, 1);
             EXPECT_EQ(wf_info[wild_map[player->wilderness_y][player->wilderness_x].feat].entrance, 1);
         }},
        {"T past the real towns does nothing", debug_keys(1, "j") + debug_keys(99, "T", false),
         remember_start, [] { EXPECT_EQ(dun_level, 1); }},
        {"n places an asleep enemy next to the player", debug_keys(cave_rat, "n"), remember_start,
         [] {
             // ASSERT_NE returns from this lambda when no rat was placed, so the null pointer is
             // not read below it.
             const monster_type* m = adjacent_of(cave_rat);
             ASSERT_NE(m, nullptr);
             EXPECT_GT(m->csleep, 0);
             EXPECT_EQ(m->status, MSTATUS_ENEMY);
         }},
        {"N places an asleep pet next to the player", debug_keys(cave_rat, "N"), remember_start,
         [] {
             const monster_type* m = adjacent_of(cave_rat);
             ASSERT_NE(m, nullptr);
             EXPECT_GT(m->csleep, 0);
             EXPECT_EQ(m->status, MSTATUS_PET);
         }},
        {"z removes the monsters within 20 only", debug_keys(0, "z"), rats_near_and_far,
         [] {
             ASSERT_NE(near_rat, 0);
             ASSERT_NE(far_rat, 0);
             // The indexes saved at the start are used again: a removed rat leaves race 0 in its
             // old record, while the far one keeps its race.
             EXPECT_EQ(m_list[near_rat].r_idx, 0);
             EXPECT_EQ(m_list[far_rat].r_idx, cave_rat);
         }},
        {"x without a count adds the experience and one more", debug_keys(0, "x"), remember_start,
         [] { EXPECT_EQ(player->exp, 2 * exp_before + 1); }},
        {"x with a count adds it", debug_keys(500, "x"), remember_start,
         [] { EXPECT_EQ(player->exp, exp_before + 500); }},
        // The doubling once overflowed past the most experience a character can hold.
        {"x without a count stops at the most experience", debug_keys(0, "x"), nearly_most_experience,
         [] { EXPECT_EQ(player->exp, PY_MAX_EXP); }},
        {"e clamps the stats and refuses negative gold",
         debug_keys(0, "e") +
             "200{Return}1{Return}{Return}{Return}{Return}{Return}-50{Return}{Return}7{Return}",
         remember_start,
         [] {
             // The keys answer the prompts in order: 200 for stat 0, 1 for stat 1, four bare
             // Returns, -50 for gold, another Return and 7 for luck. 200 is cut to 118 and 1 is
             // raised to 3.
             EXPECT_EQ(player->stat_max[0], 118);
             EXPECT_EQ(player->stat_cur[0], 118);
             EXPECT_EQ(player->stat_max[1], 3);
             EXPECT_EQ(player->au, 0);
             EXPECT_EQ(player->luck_base, 7);
             EXPECT_EQ(player->luck_max, 7);
         }},
        {"a clears every state and fills every pool", debug_keys(0, "a"), hurt_everywhere,
         [] {
             const player_type& p = *player;
             EXPECT_EQ(p.chp, p.mhp);
             EXPECT_EQ(p.csp, p.msp);
             EXPECT_EQ(p.csane, p.msane);
             EXPECT_EQ(p.stat_cur[A_STR], p.stat_max[A_STR]);
             for (s16 state : {p.blind, p.confused, p.poisoned, p.afraid, p.image, p.stun, p.cut, p.slow})
                 EXPECT_EQ(state, 0);
             EXPECT_EQ(p.black_breath, 0);
             // Food is not touched by hurt_everywhere, so this value has to come from the command
             // itself.
             EXPECT_EQ(p.food, 14999);
         }},
        {"u marks and lights every grid", debug_keys(1, "j") + debug_keys(0, "u", false), remember_start,
         [] { EXPECT_TRUE(all_grids(CAVE_MARK | CAVE_GLOW)); }},
        {"w lights every grid", debug_keys(1, "j") + debug_keys(0, "w", false), remember_start,
         [] { EXPECT_TRUE(all_grids(CAVE_GLOW)); }},
        {"m maps grids out of view without lighting the level",
         debug_keys(1, "j") + debug_keys(0, "m", false), remember_start,
         [] {
             // A marked grid outside the view shows that the map reached further than the player
             // sees; the second check tells m apart from u and w, which light everything.
             EXPECT_TRUE(any_grid(CAVE_MARK, CAVE_VIEW));
             EXPECT_FALSE(all_grids(CAVE_GLOW));
         }},
        {"d senses the monsters around", debug_keys(0, "d"), rats_near_and_far,
         [] { EXPECT_TRUE(said("You sense the presence of monsters!")); }},
        {"p moves the player at most 10 grids", debug_keys(0, "p"), remember_start,
         [] {
             // Checks both ends: the player must have left the starting grid, yet be no more than
             // 10 grids from it.
             EXPECT_TRUE(player->py != py_before || player->px != px_before);
             EXPECT_LE(distance(py_before, px_before, player->py, player->px), 10);
         }},
        {"t moves the player", debug_keys(0, "t"), remember_start,
         [] { EXPECT_TRUE(player->py != py_before || player->px != px_before); }},
        {"the quote key opens the spoiler menu", debug_keys(0, "\""), remember_start,
         [] {
             // No key closes the menu, so it is still on the screen when the script runs out.
             EXPECT_NE(game_screen().find("(1) Brief Object Info  (obj-desc.spo)"), std::string::npos)
                 << game_screen();
         }},
        {"A opens the status screen", debug_keys(0, "A"), remember_start,
         [] {
             EXPECT_NE(game_screen().find("Character Status screen"), std::string::npos) << game_screen();
         }},
        // The form kept the body it came from until a load recalculated it and took the boots off then,
        // so a saved game came back changed.
        {"* into a legless form takes off the boots at once", debug_keys(bear_form, "*"), boots_worn,
         [] {
             EXPECT_EQ(player->mimic_form, bear_form);
             EXPECT_EQ(player->inventory_real[INVEN_FEET].k_idx, 0);
             // Boots taken off may end up in the pack or on the floor under the player, so either
             // one passes.
             EXPECT_TRUE(has_tval_in_pack(TV_BOOTS) || cave_grid[player->py][player->px].o_idx);
         }},
        // Each count was taken as a form, fate, summon type, body, feature, trap or reward unchecked.
        {"counts outside their tables do nothing",
         debug_keys(999, "*") + debug_keys(999, "+", false) + debug_keys(999, "/", false) +
             debug_keys(999, "B", false) + debug_keys(999, "F", false) + debug_keys(999, "R", false) +
             debug_keys(999, "r", false),
         remember_start,
         [] {
             EXPECT_EQ(player->mimic_form, 0);
             EXPECT_EQ(player->tim_mimic, 0);
             for (const fate_type& f : fates)
                 EXPECT_EQ(f.kind, 0);
             // The level starts empty, so any monster counted here would come from the summoning
             // command with its count of 999.
             int monsters = 0;
             for (int m = 1; m < m_max; m++)
                 monsters += m_list[m].r_idx != 0;
             EXPECT_EQ(monsters, 0);
             EXPECT_EQ(player->body_monster, 0);
             const cave_type& c = cave_grid[player->py][player->px];
             // Compares the grid under the player now with the one saved at the start, which works
             // because none of these commands should move the player.
             EXPECT_EQ(c.feat, feat_before);
             EXPECT_EQ(c.t_idx, 0);
         }},
        {"a key the module handles reaches its hook", debug_keys(0, "G"), remember_start,
         [] {
             // The message and the gold show that the module's hook ran; the last check shows that
             // the key was not reported as invalid as well.
             EXPECT_TRUE(said("A purse of 1000 gold pieces drops into your pack."));
             EXPECT_EQ(player->au, gold_before + 1000);
             EXPECT_FALSE(said("That is not a valid debug command."));
         }},
        {"a key nobody handles is refused", debug_keys(0, "Y"), remember_start,
         [] { EXPECT_TRUE(said("That is not a valid debug command.")); }},
        // These did nothing and said nothing.
        {"a town or race the count does not name is said", debug_keys(0, "T") + debug_keys(0, "n", false),
         remember_start,
         [] {
             // With no digits typed the count is 0. The upper bounds differ: max_real_towns is
             // itself a valid town, while max_r_idx is one past the last race.
             EXPECT_TRUE(said("There is no town 0: type its number (1-" + std::to_string(max_real_towns) +
                              ") before the command."));
             EXPECT_TRUE(said("There is no monster race 0: type its number (1-" + std::to_string(max_r_idx - 1) +
                              ") before the command."));
             EXPECT_EQ(dun_level, 0);
         }},
        {"letters at the jump's prompt jump nowhere", debug_keys(0, "j") + "abc{Return}", remember_start,
         [] {
             EXPECT_TRUE(said("'abc' is not a level number."));
             // A refused jump must not have started a level change either, and no message may show
             // the internal name searched for below.
             EXPECT_FALSE(player->leaving);
             for (const std::string& s : shown())
                 EXPECT_EQ(s.find("dungeon_type"), std::string::npos) << s;
         }},
        {"a wish for nothing there is says so", debug_keys(0, "W") + "nothing of the kind{Return}", remember_start,
         [] { EXPECT_TRUE(said("Nothing answers to the wish for 'nothing of the kind'.")); }},
        // The prompt started with a line of script of its own, and held 80 characters.
        {"the script prompt starts empty", debug_keys(0, ">"), remember_start,
         [] {
             const std::string screen = game_screen();
             const std::string top = screen.substr(0, screen.find('\n'));
             // "Script: " has 8 characters with its colon at index 6, so the last character on the
             // row that is not blank must be at 8 - 2. Any text already in the prompt would move
             // it right.
             EXPECT_EQ(top.find_last_not_of(' '), std::string("Script: ").size() - 2) << top;
         }},
    };
}

TEST(debug_commands_game, count_and_key_to_state_after) {
    for (const debug_case& c : debug_cases()) {
        SCOPED_TRACE(c.name);
        game_session game;
        current_game = &game;
        // With no closing keys the script ends right after the row's own keys, which leaves menus
        // and prompts open for the checks that read the screen.
        game.closing_keys.clear();
        // Has to be added before play, since the game start hook fires during it.
        if (c.prepare) add_hook(HOOK_GAME_START, c.prepare, "debug test start");
        // The expected end is the script running out of keys; a game that ended some other way
        // would return a different message.
        EXPECT_EQ(game.play(c.keys), HEADLESS_SCRIPT_END_MESSAGE);
        // Shows that the y was taken as the confirmation, so a row expecting no change cannot pass
        // just because debug use was never accepted.
        EXPECT_TRUE(noscore & NOSCORE_DEBUG);
        c.check();
    }
}

} // namespace
