// Whole headless games of the sample module's story: the prisoner of Dol Guldur freed, and a character
// near the end who kills the Necromancer, meets Galadriel, unmakes the One Ring in the Great Fire,
// kills Sauron and Morgoth, wins and retires to the Hall of Fame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/main_plot.h"
#include "game/quests.h"
#include "game/thrain_quest.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "interface/debug_commands.h"
#include "interface/map_panel.h"
#include "interface/savefile_names.h"
#include "interface/score_file.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/headless_session.h"

namespace {

// Every key of these games is this one: the story's driver below swallows it and, where the scene
// asks for a command, puts that command's keys in front of the next one.
constexpr char filler = ',';

// Turns the module's story on in the copy of lib (the sample ships with it off).
void story_on(const temp_lib& lib) {
    std::ifstream in(lib.file("mods/modules.lua"));
    std::stringstream text;
    text << in.rdbuf();
    std::string lua = text.str();
    const std::string off = "C_quest = false,";
    const size_t at = lua.find(off);
    if (at != std::string::npos) lua.replace(at, off.size(), "C_quest = true,");
    lib.write("mods/modules.lua", lua);
}

// The driver's state: the step it is on, how many of its own commands are still to pass, and what it
// saw on the way. The hooks take no context, so it lives here.
struct story_driver {
    std::function<bool()> step; // runs at each filler key; false when the driver has given up
    int own = 0;                // commands the driver queued that process_command has not yet read
    int stage_count = 0;        // keys spent in the current step
    bool gave_up = false;
    std::vector<std::string> notes; // what the driver saw, for the test's checks
} driver;

void note(const std::string& text) {
    if (std::find(driver.notes.begin(), driver.notes.end(), text) == driver.notes.end())
        driver.notes.push_back(text);
}

bool noted(const std::string& text) {
    return std::find(driver.notes.begin(), driver.notes.end(), text) != driver.notes.end();
}

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (text == message_text_at(age)) return true;
    return false;
}

// Puts the command's keys in front of the scripted ones.
void queue_command(const std::string& keys) {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        Term_unget_key(*it);
    driver.own++;
}

void next_step(std::function<bool()> step) {
    driver.step = std::move(step);
    driver.stage_count = 0;
}

// The hero never runs short of hit points or nerve, so a fight ends in the foe's death alone.
void keep_the_hero_standing() {
    player_type& p = *player;
    p.chp = p.mhp;
    p.afraid = 0;
    p.confused = 0;
    p.blind = 0;
    p.paralyzed = 0;
    p.slow = 0;
}

void travel_to(int dungeon, int depth) {
    if (current_dungeon_idx != dungeon || dun_level == 0) wiz_enter_dungeon(dungeon);
    command_count = s16(depth);
    wiz_jump();
    command_count = 0;
}

int find_race(int r_idx) {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx == r_idx) return i;
    return 0;
}

// The foe stands awake one grid east of the player in a lit pocket of two floor grids walled all
// round, everyone else in the pocket sent away except the prisoner; its hit points are cut so that a
// strong character's blows end it in a few turns. False when the pocket does not fit the level.
bool stage_fight(int m_idx) {
    monster_type& m = m_list[m_idx];
    const int my = m.fy, mx = m.fx;
    if (!in_bounds_inner(my - 1, mx - 2) || !in_bounds_inner(my + 1, mx + 1)) return false;
    const int prisoner = test_monster_name("Thrain, the King Under the Mountain");
    for (int y = my - 1; y <= my + 1; y++)
        for (int x = mx - 2; x <= mx + 1; x++) {
            const int here = cave_grid[y][x].m_idx;
            if (here && here != m_idx && m_list[here].r_idx == prisoner) continue;
            if (here && here != m_idx) delete_monster_idx(here);
            const bool inside = y == my && (x == mx - 1 || x == mx);
            cave_set_feat(y, x, inside ? FEAT_FLOOR : FEAT_WALL_EXTRA);
            cave_info_add(y, x, CAVE_GLOW);
        }
    player->py = s16(my);
    player->px = s16(mx - 1);
    m.csleep = 0;
    m.hp = std::min<s32>(m.hp, 300);
    verify_panel();
    player->update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
    player->redraw |= PR_MAP;
    return true;
}

// One key of a fight with the race's monster on this level: staged when it is not beside the player,
// then a blow east. False when the race is not on the level or the pocket will not fit.
bool fight(int r_idx) {
    const int m = find_race(r_idx);
    if (!m) return false;
    const bool beside = m_list[m].fy == player->py && m_list[m].fx == player->px + 1;
    if (!beside && !stage_fight(m)) return false;
    queue_command("6");
    return true;
}

bool drive_the_story(const char*) {
    if (driver.own > 0) {
        driver.own--;
        return false;
    }
    if (command_key != filler) return false;
    keep_the_hero_standing();
    if (driver.gave_up || !driver.step) return true;
    driver.stage_count++;
    if (!driver.step()) driver.gave_up = true;
    return true;
}

// The highest level, and the sword of the pack honed for the last battles and wielded.
bool raise_the_hero(const char*) {
    gain_exp(50000000);
    object_type& weapon = player->inventory_real[INVEN_WIELD];
    for (int i = 0; i < INVEN_PACK && !weapon.k_idx; i++)
        if (player->inventory_real[i].tval == TV_SWORD) {
            weapon = player->inventory_real[i];
            weapon.number = 1;
            equip_item_count++;
        }
    weapon.to_h = 60;
    weapon.to_d = 80;
    player->update |= PU_BONUS | PU_HP;
    return false;
}

void start_driver(std::function<bool()> first) {
    driver = story_driver{};
    next_step(std::move(first));
    add_hook(HOOK_GAME_START, raise_the_hero, "test hero");
    add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
    add_hook(HOOK_KEYPRESS, drive_the_story, "test story");
}

std::string fillers(int n) {
    return std::string(size_t(n), filler);
}

/* The prisoner of Dol Guldur */

quest_type& prisoner_quest() {
    return quest_aux[QUEST_THRAIN];
}

bool on_prison_level() {
    return current_dungeon_idx == DUNGEON_DOL_GULDUR && dun_level == prisoner_quest().data[0];
}

const object_type* helm_of_thrain() {
    for (int i = 1; i < o_max; i++) {
        const object_type& o = o_list[i];
        if (o.k_idx && o.tval == TV_HELM && o.art_name && !std::strcmp(quark_str(o.art_name), "of Thrain"))
            return &o;
    }
    return nullptr;
}

bool free_the_prisoner() {
    if (prisoner_quest().status == QUEST_STATUS_FINISHED) {
        if (!find_race(test_monster_name("Thrain, the King Under the Mountain"))) note("Thrain gone");
        if (helm_of_thrain()) note("helm of Thrain");
        next_step(nullptr);
        return true;
    }
    for (const char* guardian : {"Dwar, Dog Lord of Waw", "Hoarmurath of Dir"}) {
        const int r = test_monster_name(guardian);
        const int m = find_race(r);
        if (!m) continue;
        if (m_list[m].mflag & MFLAG_QUEST) note("a guardian marked");
        fight(r);
        return driver.stage_count < 400;
    }
    return driver.stage_count < 400;
}

// Each visit of the prison level after the first is a new level; one with a simple room holds the
// prison.
bool revisit_the_prison() {
    if (!on_prison_level()) return driver.stage_count < 5;
    if (prisoner_quest().data[1]) {
        note("prison built");
        next_step(free_the_prisoner);
        return true;
    }
    if (driver.stage_count > 60) return false;
    travel_to(DUNGEON_DOL_GULDUR, prisoner_quest().data[0]);
    return true;
}

bool first_visit_of_the_prison() {
    if (!on_prison_level()) return driver.stage_count < 5;
    if (prisoner_quest().status == QUEST_STATUS_TAKEN) note("taken at the first visit");
    if (!prisoner_quest().data[1]) note("no prison at the first visit");
    travel_to(DUNGEON_DOL_GULDUR, prisoner_quest().data[0]);
    next_step(revisit_the_prison);
    return true;
}

bool go_to_the_prison() {
    if (prisoner_quest().status != QUEST_STATUS_UNTAKEN || prisoner_quest().data[0] <= 0) return false;
    travel_to(DUNGEON_DOL_GULDUR, prisoner_quest().data[0]);
    next_step(first_visit_of_the_prison);
    return true;
}

TEST(main_plot_game, the_prisoner_of_dol_guldur_is_freed) {
    bool freed = false;
    for (unsigned seed = 1; seed <= 4 && !freed; seed++) {
        SCOPED_TRACE(seed);
        game_session game(story_on);
        start_driver(go_to_the_prison);
        EXPECT_EQ(game.play(fillers(900) + "{Ctrl+x}", seed), "");
        freed = noted("helm of Thrain");
        if (!noted("prison built")) continue;
        EXPECT_TRUE(said("You hear someone shouting under the torture."));
        EXPECT_TRUE(noted("taken at the first visit"));
        EXPECT_TRUE(noted("no prison at the first visit")) << "the cries come before the prison";
        EXPECT_TRUE(noted("a guardian marked"));
        EXPECT_TRUE(said("The magic hiding the room dissipates."));
        EXPECT_TRUE(said("Thrain speaks:"));
        EXPECT_TRUE(said("me ... arrgh ... please make him pay!'"));
        EXPECT_TRUE(noted("Thrain gone"));
        EXPECT_TRUE(freed);
    }
    EXPECT_TRUE(freed);
}

/* The main plot, to the winning of the game */

int ring_slot() {
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].name1 == ART_ONE_RING) return i;
    return -1;
}

bool find_feature(int feat, int* fy, int* fx) {
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++)
            if (cave_grid[y][x].feat == feat && !cave_grid[y][x].m_idx) {
                *fy = y, *fx = x;
                return true;
            }
    return false;
}

// The race stands on the level: the one the level made, or one brought beside the player.
int summon_foe(int r_idx) {
    if (int m = find_race(r_idx)) return m;
    for (int d = 1; d < 6; d++)
        for (int y = player->py - d; y <= player->py + d; y++)
            for (int x = player->px - d; x <= player->px + d; x++)
                if (in_bounds_inner(y, x) && place_monster_one(y, x, r_idx, 0, false, MSTATUS_ENEMY))
                    return cave_grid[y][x].m_idx;
    return 0;
}

// The title line shows what the character has become by the next key.
bool see_the_title() {
    if (term_text(Term).find("***WINNER***") != std::string::npos) note("the winner's title");
    next_step(nullptr);
    return true;
}

bool kill_morgoth() {
    if (total_winner) {
        note("won");
        next_step(see_the_title);
        return true;
    }
    if (current_dungeon_idx != DUNGEON_MOUNT_DOOM || dun_level != 99) return driver.stage_count < 5;
    if (!find_race(RACE_MORGOTH)) {
        note("Morgoth missing");
        return false;
    }
    note("Morgoth on Mount Doom's last level");
    fight(RACE_MORGOTH);
    return driver.stage_count < 200;
}

bool kill_sauron_for_good() {
    if (plot_race_dead(RACE_SAURON)) {
        // Morgoth stands on Mount Doom's last level once Sauron is gone: a new visit meets him.
        travel_to(DUNGEON_MOUNT_DOOM, 99);
        next_step(kill_morgoth);
        return true;
    }
    if (!summon_foe(RACE_SAURON)) return false;
    fight(RACE_SAURON);
    return driver.stage_count < 200;
}

bool unmake_the_ring() {
    if (quest_aux[QUEST_ONE_RING].status == QUEST_STATUS_FINISHED) {
        note("the Ring unmade");
        next_step(kill_sauron_for_good);
        return true;
    }
    const int slot = ring_slot();
    int y, x;
    if (slot < 0 || driver.stage_count > 3 || !find_feature(FEAT_GREAT_FIRE, &y, &x)) return false;
    player->py = s16(y), player->px = s16(x);
    verify_panel();
    player->update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
    queue_command(std::string("d") + char('a' + slot));
    return true;
}

// Sauron keeps the Ring: each death while it is sought gives it with a chance, and he comes back.
bool win_the_ring() {
    if (ring_slot() >= 0) {
        note("the Ring found");
        next_step(unmake_the_ring);
        return true;
    }
    if (current_dungeon_idx != DUNGEON_MOUNT_DOOM || dun_level != 99) return driver.stage_count < 5;
    if (driver.stage_count == 1 && find_race(RACE_SAURON)) note("Sauron waits on level 99");
    if (!summon_foe(RACE_SAURON)) return false;
    fight(RACE_SAURON);
    return driver.stage_count < 600;
}

bool meet_galadriel() {
    if (quest_aux[QUEST_ONE_RING].status == QUEST_STATUS_TAKEN) {
        note("Galadriel met");
        travel_to(DUNGEON_MOUNT_DOOM, 99);
        next_step(win_the_ring);
        return true;
    }
    if (dun_level != 0 || driver.stage_count > 20) return driver.stage_count < 5;
    int y, x;
    for (y = 1; y < cur_hgt - 1; y++)
        for (x = 1; x < cur_wid - 1; x++)
            if (plot_is_galadriel(y, x)) {
                game_send_folk_away(nullptr);
                player->py = s16(y), player->px = s16(x - 1);
                verify_panel();
                player->update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
                queue_command("6");
                return true;
            }
    return false;
}

bool kill_the_necromancer() {
    if (plot_race_dead(RACE_NECROMANCER)) {
        note("the Necromancer dead");
        wiz_teleport_to_town(1);
        next_step(meet_galadriel);
        return true;
    }
    if (current_dungeon_idx != DUNGEON_DOL_GULDUR || dun_level != d_info[DUNGEON_DOL_GULDUR].maxdepth)
        return driver.stage_count < 5;
    if (!find_race(RACE_NECROMANCER)) return false;
    note("the Necromancer keeps Dol Guldur");
    fight(RACE_NECROMANCER);
    return driver.stage_count < 200;
}

bool go_to_dol_guldur() {
    travel_to(DUNGEON_DOL_GULDUR, d_info[DUNGEON_DOL_GULDUR].maxdepth);
    next_step(kill_the_necromancer);
    return true;
}

std::string screen_of(const game_session& game) {
    return screen_text(game.session.backend);
}

// Each step of the story as the game told it, in the order the driver went through them.
const char* const story_told[] = {
    "You see the spirit of the necromancer rise and flee...",
    "You should report that to Galadriel as soon as possible.",
    "You meet Galadriel, she seems worried.",
    "'Do not forget, the Ring must be cast back into the fires or Mount Doom!'",
    "Sauron will not be permanently defeated until the One Ring is either destroyed or used...",
    "You feel the urge to pick up that plain gold ring you see.",
    "by the searing flames.",
    "Now you can go onto the hunt for Sauron!",
    "Well done! You are on the way to slaying Morgoth...",
    "*** CONGRATULATIONS ***",
    "for your deed. You will be forever heralded, your deed forever legendary.",
    "You may retire (commit suicide) when you are ready.",
};

const char* const story_steps[] = {
    "the Necromancer keeps Dol Guldur",
    "the Necromancer dead",
    "Galadriel met",
    "Sauron waits on level 99",
    "the Ring found",
    "the Ring unmade",
    "Morgoth on Mount Doom's last level",
    "won",
    "the winner's title",
};

// Plays the story from the seed with the closing keys typed after "Q"; true when the game was won.
bool play_the_story(game_session& game, unsigned seed, const std::string& closing) {
    start_driver(go_to_dol_guldur);
    game.closing_keys = closing;
    game.play(fillers(1500) + "Qy", seed);
    return noted("won");
}

TEST(main_plot_game, a_hero_kills_the_necromancer_sauron_and_morgoth_and_retires_a_winner) {
    // The Ring falls from Sauron only now and then: the first seed whose game is won sets the scene.
    unsigned seed = 1;
    for (; seed <= 4; seed++) {
        SCOPED_TRACE(seed);
        game_session game(story_on);
        if (!play_the_story(game, seed, "")) continue;
        EXPECT_EQ(driver.notes, std::vector<std::string>(std::begin(story_steps), std::end(story_steps)));
        for (const char* line : story_told)
            EXPECT_TRUE(said(line)) << line;
        EXPECT_EQ(total_winner, 1);
        EXPECT_EQ(has_won, 1);
        EXPECT_EQ(quest_plots[0], QUEST_ULTRA_GOOD) << "the good ending's last quest is next";
        EXPECT_EQ(quest_aux[QUEST_MORGOTH].status, QUEST_STATUS_FINISHED);
        // Retiring shows the crown first.
        EXPECT_NE(screen_of(game).find("All Hail the Mighty King!"), std::string::npos) << screen_of(game);
        break;
    }
    ASSERT_LE(seed, 4U) << "no seed won the game";
    // The same game, the closing screens passed: the winner enters the Hall of Fame.
    game_session game(story_on);
    ASSERT_TRUE(play_the_story(game, seed, "{Escape}{Escape}{Escape}"));
    ASSERT_TRUE(score_file_open(0));
    high_score record;
    ASSERT_EQ(score_file_read(&record), 0);
    EXPECT_STREQ(SCORE_FIELD(record, cause).text, "Ripe Old Age");
    EXPECT_STREQ(SCORE_FIELD(record, name).text, player_name);
    EXPECT_STREQ(SCORE_FIELD(record, max_level).text, " 50");
    score_file_close();
}

} // namespace
