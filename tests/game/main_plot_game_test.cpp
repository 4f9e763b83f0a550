// Whole headless games of the sample module's story: the prisoner of Dol Guldur freed, and a character
// near the end who kills the Necromancer, meets Galadriel, unmakes the One Ring in the Great Fire,
// kills Sauron and Morgoth, wins and retires to the Hall of Fame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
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
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "interface/debug_commands.h"
#include "interface/map_panel.h"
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
    std::string text;
    {
        std::FILE* f = std::fopen(lib.file("mods/modules.lua").c_str(), "r");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    const std::string off = "C_quest = false,";
    const size_t at = text.find(off);
    if (at != std::string::npos) text.replace(at, off.size(), "C_quest = true,");
    lib.write("mods/modules.lua", text);
}

// The driver's state: the step it is on, how many of its own commands are still to pass, and what it
// saw on the way. The hooks take no context, so it lives here.
struct story_driver {
    std::function<bool()> step;   // runs at each filler key; false when the driver has given up
    int own = 0;                  // commands the driver queued that process_command has not yet read
    int stage_count = 0;          // keys spent in the current step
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

// A character near the end: the highest level, and never short of hit points or nerve.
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

} // namespace
