// A headless game on the sample module: the player wields the sample's sword of ill omen, whose strong
// curse strikes now and then over the game turns that pass while the player waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hooks.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

bool wielded = false;

// The first key of the game puts the cursed sword in the weapon slot, as if the player had wielded it;
// every key heals the player, so the town's folk cannot end the wait.
bool wield_the_blade(const char*) {
    player->chp = player->mhp;
    if (wielded) return false;
    object_type* o = &player->inventory_real[INVEN_WIELD];
    object_prep(o, lookup_kind(TV_SWORD, 30));
    wielded = true;
    player->update |= PU_BONUS;
    return false;
}

// The strikes of the curse over the game turns the player waits, as the player notices them: a drain
// of life or of a stat, paralysis, amnesia.
int strikes_in_a_wait(unsigned seed) {
    game_session game;
    wielded = false;
    add_hook(HOOK_KEYPRESS, wield_the_blade, "test blade");
    player->inventory_real[INVEN_WIELD] = object_type{};
    std::string keys(1500, ',');
    game.play(keys + "{Ctrl+x}", seed);
    del_hook(HOOK_KEYPRESS, wield_the_blade);
    EXPECT_TRUE(wielded);
    EXPECT_TRUE(object_flag_word(&player->inventory_real[INVEN_WIELD], 2) & TR3_TY_CURSE);
    const std::vector<std::string> strikes = {"You feel your life draining away...",
                                              "You feel like a statue!",
                                              "Huh? Who am I? What am I doing here?"};
    int struck = 0;
    for (const std::string& s : shown())
        if (std::find(strikes.begin(), strikes.end(), s) != strikes.end() ||
            s.rfind("You feel very ", 0) == 0)
            struck++;
    return struck;
}

TEST(cursed_weapon_game, the_strong_curse_strikes_over_game_turns) {
    // A strike is drawn now and then: the first of a few seeds whose wait holds one sets the scene.
    int struck = 0;
    for (unsigned seed = 3; seed < 9 && !struck; seed++) {
        SCOPED_TRACE(seed);
        struck = strikes_in_a_wait(seed);
    }
    EXPECT_GT(struck, 0);
}

} // namespace
