// Headless games on the sample module's quests: Wolves! taken at the Quest hall, its hut cleared and the
// deed reported back; a random quest's captive freed and the reward chosen; a game saved in the middle
// of both kinds of quest and loaded in a fresh start-up; and the captives' rooms the sample draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "game/quests.h"
#include "game/random_quests.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/object_list.h"
#include "objects/object_type.h"
#include "player/monster_death.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/temp_lib.h"

namespace {

constexpr int QUEST_WOLVES_INDEX = 22;
constexpr int QUEST_SPIDERS_INDEX = 10;

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).find(text) != std::string::npos) return true;
    return false;
}

// From the arrival grid down the road to the Quest hall's door, which opens the hall.
const std::string to_the_quest_hall = "22222222222222222" "66666" "3";
// From the Quest hall's door round the hall and down the road to the wolves' hut on the town's edge.
const std::string hall_to_the_wolves = "7" "4444" "222222" "44444" "1" ">";
// From the wolves' hut's entrance, where leaving the hut puts the player, back up the road to the
// Quest hall's door.
const std::string wolves_to_the_hall = "9" "66666" "888888" "6666" "3";
// From the wolves' hut's entrance along the road to the spiders' hut and in.
const std::string wolves_to_the_spiders = "9" "6666" "3" ">";
// The debug script prompt: every monster in view takes 500 damage and dies as any killed monster does.
const std::string dispel_all = "{Ctrl+a}y>dispel_monsters(500){Return}";

// What the game looked like on the quest levels, key by key.
struct wolves_watch {
    int inside = -1;
    int hostiles_before = -1;
    int status_after = -1;
    int spiders = -1; // hostiles on the spiders' level as the player arrives
} watch;

int hostile_count() {
    int n = 0;
    for (int i = 1; i < m_max; i++)
        n += m_list[i].r_idx && m_list[i].status <= MSTATUS_ENEMY;
    return n;
}

bool watch_the_hut(const char*) {
    if (player->inside_quest == QUEST_SPIDERS_INDEX && watch.spiders < 0) watch.spiders = hostile_count();
    if (player->inside_quest != QUEST_WOLVES_INDEX) return false;
    if (watch.hostiles_before < 0) watch.hostiles_before = hostile_count();
    watch.inside = player->inside_quest;
    watch.status_after = quest_aux[QUEST_WOLVES_INDEX].status;
    return false;
}

TEST(sample_quests_game, wolves_are_taken_at_the_quest_hall_cleared_and_reported) {
    game_session game;
    watch = wolves_watch{};
    add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
    add_hook(HOOK_KEYPRESS, watch_the_hut, "test watch the hut");
    // Take the quest, leave the hall, go into the hut; clear it, leave by the way out the player
    // arrives on, and report at the hall (which sends the player out to the door); then step into the
    // hall again and take the next quest of the line; try the wolves' hut again on the way to its level.
    const std::string keys = to_the_quest_hall + "q{Escape}" + hall_to_the_wolves + dispel_all + "<" +
                             wolves_to_the_hall + "q" + "5q{Escape}" + hall_to_the_wolves + wolves_to_the_spiders +
                             "{Ctrl+x}";
    EXPECT_EQ(game.play(keys), "");
    EXPECT_EQ(watch.inside, QUEST_WOLVES_INDEX);
    // The hut lies at depth 1 of the Cold Stair, whose first level's greeting and blessing it got too.
    EXPECT_FALSE(said("The Gate Hall shimmers."));
    // The pack: 4d4 wolves and 4d4 wargs, at least 8 of them.
    EXPECT_GE(watch.hostiles_before, 8);
    EXPECT_EQ(watch.status_after, QUEST_STATUS_COMPLETED);
    EXPECT_TRUE(said("Lothlorien is safer now."));
    // Leaving the hut once put the player at the Cold Stair's entrance in the wilderness, far from the
    // hall, so the deed could not be reported; it now comes back to the hut's entrance.
    EXPECT_EQ(quest_aux[QUEST_WOLVES_INDEX].status, QUEST_STATUS_FINISHED);
    EXPECT_EQ(quest_plots[2], QUEST_SPIDERS_INDEX);
    // The finished hut builds no level: entering it again ended the game; now the player stays in town.
    EXPECT_TRUE(said("The way in cannot be found."));
    // The hall offers the spiders next: the forest road holds its four spiders and the broodmother.
    EXPECT_EQ(quest_aux[QUEST_SPIDERS_INDEX].status, QUEST_STATUS_TAKEN);
    EXPECT_EQ(player->inside_quest, QUEST_SPIDERS_INDEX);
    EXPECT_EQ(watch.spiders, 5);
}

// The depth the random quest is played at: the Cold Stair's fourth level, built of rooms and corridors,
// where fourteen quests asked for at creation put the first (one every seven levels from 4).
constexpr int QUEST_DEPTH = 4;

// What the random quest's level held, and what the rescue left there.
struct rescue_watch {
    bool room = false; // the captive and her band stood on the level
    int band = 0;
    int kind = 0; // the quest's type: the number of the band
    int fy = 0, fx = 0;
    bool freed = false;
} rescue;

int captive_index() {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx == RANDOM_QUEST_CAPTIVE) return i;
    return 0;
}

// On the quest's level, the first key finds the captive's room and kills her band one by one through the
// game's own damage, so the last death frees her; her reward prompt then reads the keys after this one.
bool free_the_captive(const char*) {
    if (dun_level != QUEST_DEPTH || rescue.room || !random_quest_of_level()) return false;
    const int captive = captive_index();
    if (!captive) return false;
    rescue.room = true;
    rescue.fy = m_list[captive].fy, rescue.fx = m_list[captive].fx;
    const int race = random_quests[QUEST_DEPTH].r_idx;
    rescue.kind = random_quests[QUEST_DEPTH].type;
    for (int i = 1; i < m_max; i++) {
        if (m_list[i].r_idx != race || !(m_list[i].mflag & MFLAG_QUEST)) continue;
        rescue.band++;
        bool fear = false;
        monster_take_hit(i, 30000, &fear, nullptr);
    }
    rescue.freed = !captive_index();
    return false;
}

bool reward_at(int y, int x) {
    for (int o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
        if (o_list[o].found == OBJ_FOUND_REWARD) return true;
    return false;
}

TEST(sample_quests_game, a_random_quests_captive_is_freed_and_rewarded) {
    bool done = false;
    for (unsigned seed = 1; seed <= 12 && !done; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        game.creation_keys = character_keys::sample("", 14);
        rescue = rescue_watch{};
        add_hook(HOOK_KEYPRESS, free_the_captive, "test free the captive");
        // Down to the quest's depth; a key there frees her; Escape at the reward prompt asks again,
        // and the first reward is taken.
        game.play("{Ctrl+a}yj" + std::to_string(QUEST_DEPTH) + "{Return}" + "5" + "{Escape}a" + "{Ctrl+x}", seed);
        if (!rescue.room) continue;
        done = true;
        // The map's markers hold the whole band the quest counts.
        EXPECT_EQ(rescue.band, rescue.kind);
        EXPECT_TRUE(rescue.freed);
        EXPECT_TRUE(said("O Great And Noble Hero, you saved me!"));
        EXPECT_TRUE(said("There Noble Hero, I put it there. Thanks again!"));
        EXPECT_EQ(random_quests[QUEST_DEPTH].type, 0);
        EXPECT_EQ(random_quests[QUEST_DEPTH].done, 1);
        EXPECT_EQ(cave_grid[rescue.fy][rescue.fx].feat, FEAT_MORE);
        EXPECT_TRUE(reward_at(rescue.fy + 1, rescue.fx));
    }
    EXPECT_TRUE(done);
}

// Everything of the quests a savefile keeps: each record's status and data words, the plot words, the
// random quests, and the names of the callbacks registered (the test's own left out).
struct quest_state {
    std::vector<s32> words;
    std::vector<std::string> callbacks;
    s16 inside = 0;
};

quest_state quest_state_now() {
    quest_state q;
    for (int i = 0; i < max_q_idx; i++) {
        q.words.push_back(quest_aux[i].status);
        q.words.insert(q.words.end(), std::begin(quest_aux[i].data), std::end(quest_aux[i].data));
    }
    q.words.insert(q.words.end(), std::begin(quest_plots), std::end(quest_plots));
    for (const random_quest_type& r : random_quests) {
        q.words.push_back(r.type);
        q.words.push_back(r.r_idx);
        q.words.push_back(r.done);
    }
    for (int h = 0; h < MAX_HOOKS; h++)
        for (const hook_entry_type* e = hook_lists[h]; e; e = e->next)
            if (!e->dead && std::string(e->name).rfind("test", 0) != 0)
                q.callbacks.push_back(std::to_string(h) + " " + e->name);
    std::sort(q.callbacks.begin(), q.callbacks.end());
    q.inside = player->inside_quest;
    return q;
}

quest_state saved_state;

bool note_the_saved_state(const char*) {
    saved_state = quest_state_now();
    return false;
}

// A game saved inside the wolves' hut, with Wolves! taken and random quests drawn, comes back from its
// savefile in a fresh start-up with every quest word, plot word, random quest and callback it had.
TEST(sample_quests_game, a_game_saved_mid_quest_loads_with_its_quests_and_callbacks) {
    game_session game;
    game.creation_keys = character_keys::sample("", 14);
    saved_state = quest_state{};
    add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
    add_hook(HOOK_SAVE_GAME, note_the_saved_state, "test saved state");
    EXPECT_EQ(game.play(to_the_quest_hall + "q{Escape}" + hall_to_the_wolves + "{Ctrl+x}"), "");
    ASSERT_EQ(saved_state.inside, QUEST_WOLVES_INDEX);
    ASSERT_EQ(quest_aux[QUEST_WOLVES_INDEX].status, QUEST_STATUS_TAKEN);

    // The fresh start-up: nothing of the first game's quests is left in memory. The loaded game is only
    // saved and left, so what it holds at the end is what it loaded.
    clear_hook_lists();
    for (random_quest_type& r : random_quests)
        r = random_quest_type{};
    std::fill(std::begin(quest_plots), std::end(quest_plots), s16(0));
    EXPECT_EQ(game.play_loaded(), "");
    ASSERT_TRUE(savefile_loaded);
    const quest_state loaded_state = quest_state_now();
    EXPECT_EQ(loaded_state.inside, saved_state.inside);
    EXPECT_EQ(loaded_state.words, saved_state.words);
    EXPECT_EQ(loaded_state.callbacks, saved_state.callbacks);
    // The quests the sample plays are among them: the random quests' and the wolves' own.
    for (const char* name : {"rand_death", "rand_gen", "wolves_monster_death", "wolves_geb"})
        EXPECT_NE(std::find_if(loaded_state.callbacks.begin(), loaded_state.callbacks.end(),
                               [&](const std::string& c) { return c.substr(c.find(' ') + 1) == name; }),
                  loaded_state.callbacks.end())
            << name;
}

// The symbols a map's F lines give to the feature or the monster asked for, and how often its D lines
// use them.
int map_symbols_used(const std::string& path, int field, int wanted) {
    std::ifstream in(path);
    std::string symbols, rows;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("D:", 0) == 0) rows += line.substr(2);
        if (line.rfind("F:", 0) != 0 || line.size() < 4) continue;
        std::string rest = line.substr(4);
        for (int f = 1; f < field && rest.find(':') != std::string::npos; f++)
            rest = rest.substr(rest.find(':') + 1);
        if (std::atoi(rest.c_str()) == wanted) symbols += line[2];
    }
    return int(std::count_if(rows.begin(), rows.end(), [&](char c) { return symbols.find(c) != std::string::npos; }));
}

// A random quest is won when as many of its band die as its kind says, and only markers hold the band:
// a captive's room with fewer markers than that, or without its captive, is a quest no one can win.
TEST(sample_quest_maps, each_captive_room_holds_its_whole_band_and_its_captive) {
    temp_lib lib;
    for (int band : {1, 5, 6, 10, 11, 12, 14}) {
        SCOPED_TRACE(band);
        const std::string map = lib.file("edit/qrand" + std::to_string(band) + ".map");
        EXPECT_EQ(map_symbols_used(map, 1, FEAT_MARKER), band);
        EXPECT_EQ(map_symbols_used(map, 3, RANDOM_QUEST_CAPTIVE), 1);
    }
}

} // namespace
