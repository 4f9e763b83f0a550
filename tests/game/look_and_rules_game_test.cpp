// A headless game on the sample module: the player looks around and targets a monster, then opens the
// rule editor, makes a rule that picks up every ration, and walks onto one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "foundation/script_host.h"
#include "objects/automatizer.h"
#include "objects/consumable_svals.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

int rations_in_pack() {
    int n = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.tval == TV_FOOD && o.sval == SV_FOOD_RATION) n += o.number;
    }
    return n;
}

int rations_at_start = 0;

// The town's folk go; a rat waits asleep in the light three steps east, and a ration lies on the floor
// the first step east. Then the player opens the rule editor (the options menu's door to it).
bool scene_and_editor(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    const int y = player->py, x = player->px;
    for (int dx = 0; dx <= 3; dx++) {
        cave_set_feat(y, x + dx, dx ? FEAT_FLOOR : cave_grid[y][x].feat);
        cave_info_add(y, x + dx, CAVE_GLOW | CAVE_MARK);
    }
    place_monster_one(y, x + 3, monster_fixture::race("Cave rat"), 0, true, MSTATUS_ENEMY);
    object_type ration{};
    object_prep(&ration, lookup_kind(TV_FOOD, SV_FOOD_RATION));
    drop_near(&ration, 0, y, x + 1);
    rations_at_start = rations_in_pack();
    do_cmd_automatizer();
    return false;
}

TEST(look_and_rules_game, the_player_targets_a_rat_and_a_rule_picks_up_rations) {
    game_session game;
    add_hook(HOOK_GAME_START, scene_and_editor, "test scene");
    const std::string editor = "y"                           // enable the automatizer
                               "nRations{Return}p"           // a pick-up rule named Rations
                               "a2222{Return}ration{Return}" // whose name contains "ration"
                               "{Escape}";
    const std::string play = "l{Escape}" // look around, and leave it
                             "*t"        // target the nearest monster
                             "6"         // onto the ration
                             "{Ctrl+x}";
    EXPECT_EQ(game.play(editor + play), "");
    const std::vector<std::string> told = shown();
    EXPECT_NE(std::find(told.begin(), told.end(), "Target Selected."), told.end());
    EXPECT_TRUE(automatizer_enabled);
    EXPECT_EQ(rations_in_pack(), rations_at_start + 1);
}

void one_saved_rule(const temp_lib& lib) {
    lib.write("user/automat.atm",
              "-- Object rules of the automatizer\n"
              "automatizer_add_rule(rule_node(\"rule\", {name = \"Once\", type = \"destroy\"}, nil, "
              "{rule_node(\"name\", {}, \"Flask of oil\", {})}))\n");
}

// The module's scripts read the rules file and so did the start-up after them: every saved rule came
// back twice.
TEST(look_and_rules_game, the_saved_rules_come_back_once) {
    game_session game(one_saved_rule);
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_EQ(exec_lua("return __rules_max"), 1);
    EXPECT_STREQ(string_exec_lua("return __rules[0].table.args.name"), "Once");
}

} // namespace
