// Disturbing the player, tracking, the level's quest and the lasting-effect slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cave/disturb.h"
#include "cave/lasting_effects.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "game/player_turn.h"
#include "game/random_quests.h"
#include "gamedata/options.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/running.h"
#include "support/map_picture.h"

// Puts the global play state into a known condition, calls one service and compares the globals it
// leaves behind. That state is shared between tests, so the player is reset before use, and the
// later tests clear the trackers, the level's depth and flags, and the effect slots when they end.
TEST(Disturb, EndsWhatIsRepeated) {
    struct {
        // A negative rest counts as resting too: -2 is ended and asks for PR_STATE just as a
        // repeat of 5 does. A run on its own asks only for PU_TORCH.
        s16 repeat, rest, run;
        byte searching;
        // Searching survives a disturbance unless this is set, as the two rows with only searching
        // on show.
        int stop_search;
        bool still_searching;
        u32 redraw, update;
    } cases[] = {
        {0, 0, 0, 0, 0, false, 0, 0},
        {5, 0, 0, 0, 0, false, PR_STATE, 0},
        {0, -2, 0, 0, 0, false, PR_STATE, 0},
        {0, 0, 3, 0, 0, false, 0, PU_TORCH},
        {0, 0, 0, 1, 0, true, 0, 0},
        {0, 0, 0, 1, 1, false, PR_STATE, PU_BONUS},
        {2, 7, 1, 1, 1, false, PR_STATE, PU_TORCH | PU_BONUS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.repeat << " " << c.rest << " " << c.run << " " << int(c.searching));
        reset_player_at(1, 1);
        command_repeat = c.repeat;
        resting = c.rest;
        running = c.run;
        player->searching = c.searching;
        disturb(c.stop_search, 0);
        EXPECT_EQ(command_repeat, 0);
        EXPECT_EQ(resting, 0);
        EXPECT_EQ(running, 0);
        EXPECT_EQ(player->searching != 0, c.still_searching);
        // The whole word is compared, so a flag too many fails as well as a missing one. This
        // relies on the reset leaving both words at zero.
        EXPECT_EQ(player->redraw, c.redraw);
        EXPECT_EQ(player->update, c.update);
    }
}

TEST(Tracking, RecordsAndAsksForTheRedraw) {
    reset_player_at(1, 1);
    track_monster_health(4);
    EXPECT_EQ(tracked_monster, 4);
    EXPECT_TRUE(player->redraw & PR_HEALTH);
    track_monster_race(12, 3);
    EXPECT_EQ(tracked_race, 12);
    EXPECT_EQ(tracked_ego, 3);
    EXPECT_TRUE(player->window & PW_MONSTER);
    object_type o{};
    track_object(&o);
    EXPECT_EQ(tracked_object, &o);
    EXPECT_TRUE(player->window & PW_OBJECT);
    track_monster_health(0);
    track_monster_race(0, 0);
    // The tracker holds the address of the local o, so it has to be cleared before o goes out of
    // scope.
    track_object(nullptr);
}

TEST(LevelQuest, RandomQuestsAndTheQuestInside) {
    struct {
        int depth;
        u32 flags;
        byte type;
        s16 inside;
        int here, quest;
    } cases[] = {
        {10, DF1_PRINCIPAL, 6, 0, 10, 5},                        // a captive to free
        {10, DF1_PRINCIPAL, 20, 0, 0, 0},                        // the stolen sword is not this kind
        {10, DF1_PRINCIPAL, 13, 0, 0, 0},   {10, 0, 6, 0, 0, 0}, // not the dungeon's main line
        {10, DF1_PRINCIPAL, 0, 0, 0, 0},                         // no quest at this depth
        {0, DF1_PRINCIPAL, 6, 0, 0, 0},                          // the surface
        {99, DF1_PRINCIPAL, 6, 0, 0, 0},                         // past the deepest random quest
        {10, DF1_PRINCIPAL, 6, 17, 10, 17},                      // the quest the player is in comes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " type " << int(c.type));
        reset_player_at(1, 1);
        dun_level = static_cast<s16>(c.depth);
        level_flags1 = c.flags;
        // The guard keeps the row with depth 99 from writing outside random_quests; the cleanup
        // below needs it too.
        if (c.depth < MAX_RANDOM_QUEST) random_quests[c.depth].type = c.type;
        player->inside_quest = c.inside;
        EXPECT_EQ(random_quest_here(), c.here);
        // The argument lies five levels below dun_level, 15 in the first row, so a lookup that
        // used it in place of dun_level would search the wrong level.
        EXPECT_EQ(get_level_quest(c.depth + 5), c.quest);
        if (c.depth < MAX_RANDOM_QUEST) random_quests[c.depth].type = 0;
    }
    dun_level = 0;
    level_flags1 = 0;
}

TEST(LastingEffects, SlotsFillInOrderAndRunOut) {
    effects_free_all();
    EXPECT_EQ(find_free_effect(), 1);
    // The first six values all differ, so two swapped arguments would show in the fields checked
    // below.
    EXPECT_EQ(new_effect(3, 40, 5, 10, 12, 2, EFF_WAVE), 1);
    EXPECT_EQ(effects[1].type, 3);
    EXPECT_EQ(effects[1].dam, 40);
    EXPECT_EQ(effects[1].time, 5);
    EXPECT_EQ(effects[1].cy, 10);
    EXPECT_EQ(effects[1].cx, 12);
    EXPECT_EQ(effects[1].rad, 2);
    EXPECT_EQ(effects[1].flags, u32(EFF_WAVE));
    // Slot 1 is already taken, so filling goes on from 2. ASSERT stops at the first wrong slot
    // because the checks that follow need a full table.
    for (int i = 2; i < MAX_EFFECTS; i++)
        ASSERT_EQ(new_effect(1, 1, 1, 0, 0, 0, 0), i);
    effect_type before[MAX_EFFECTS];
    std::copy(effects, effects + MAX_EFFECTS, before);
    EXPECT_EQ(find_free_effect(), -1);
    EXPECT_EQ(new_effect(9, 9, 9, 9, 9, 9, 0), -1);
    EXPECT_EQ(std::memcmp(before, effects, sizeof before), 0);
    // A time of 0 alone frees a slot: 40 still holds its old type and damage, yet it is handed out
    // again.
    effects[40].time = 0;
    EXPECT_EQ(find_free_effect(), 40);
    effects_free_all();
}
