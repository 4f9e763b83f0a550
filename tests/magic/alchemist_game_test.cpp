// A headless game on the sample module: an alchemist in leather gloves extracts the essence of a potion
// and makes a new potion from the empty bottle it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hooks.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_list.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

constexpr int SV_CURE_LIGHT_WOUNDS = 34;

void carry_kind(int tval, int sval) {
    object_type o;
    object_prep(&o, lookup_kind(tval, sval));
    object_aware(&o);
    object_known(&o);
    inven_carry(&o, false);
}

// The character becomes a master alchemist with nothing but gloves on and a potion and a bottle in the
// pack (the potion 'a', the bottle 'b'); the town's folk are sent away so none interrupts.
bool alchemist_kit(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    for (int i = 0; i < INVEN_PACK; i++)
        object_wipe(&player->inventory_real[i]);
    pack_item_count = 0;
    s_info[SKILL_ALCHEMY].value = 50 * SKILL_STEP;
    object_prep(&player->inventory_real[INVEN_HANDS], lookup_kind(TV_GLOVES, 1));
    carry_kind(TV_POTION, SV_CURE_LIGHT_WOUNDS);
    carry_kind(TV_BOTTLE, 1);
    return false;
}

int pack_count(int tval, int sval) {
    int n = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval && o.sval == sval) n += o.number;
    }
    return n;
}

bool said_start(const std::string& text) {
    for (const std::string& line : shown())
        if (line.rfind(text, 0) == 0) return true;
    return false;
}

TEST(alchemist_game, an_alchemist_extracts_a_potion_and_makes_one_from_a_bottle) {
    // Extraction may come out short at any skill below the aid's; the first seed that yields the
    // essence sets the scene.
    for (unsigned seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        add_hook(HOOK_GAME_START, alchemist_kit, "alchemist kit");
        // m @ Use alchemy: the alchemist command; Extract the potion, then Power on the bottles.
        std::string ended = game.play("m@Use alchemy{Return}Ea"
                                      "m@Use alchemy{Return}Pba{Ctrl+x}",
                                      seed);
        if (!said_start("You have an Essence of Life")) continue;
        EXPECT_EQ(ended, "");
        EXPECT_TRUE(said_start("You have successfully created a Potion of Cure Light Wounds"));
        EXPECT_EQ(pack_count(TV_POTION, SV_CURE_LIGHT_WOUNDS), 1);
        EXPECT_EQ(pack_count(TV_BOTTLE, 1), 1);
        EXPECT_EQ(pack_count(TV_BATERIE, 7), 0);
        return;
    }
    ADD_FAILURE() << "no seed gave the potion's essence";
}

} // namespace
