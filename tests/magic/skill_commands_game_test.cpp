// Whole headless games on the sample module with the skill classes: the Shaman prays to the god it
// follows, and the Runecrafter casts a fire bolt put together from its starting runes at a cave rat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/headless_session.h"

namespace {

constexpr int blue_mould = 3;

bool mould_beside_the_player(const char* any) {
    game_send_folk_away(any);
    place_monster_one(player->py, player->px + 2, blue_mould, 0, false, MSTATUS_ENEMY);
    return false;
}

std::vector<std::string> ring() {
    std::vector<std::string> said;
    for (int age = 0; age < message_count(); age++)
        said.push_back(message_text_at(age));
    return said;
}

bool said_starting(const std::string& start) {
    for (const std::string& line : ring())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Creation answers up to the class menu: a male Classical Elf among the Spellcasters.
const std::string spellcaster = "bbab";
const std::string rest = "n" + character_keys::random_quests() + character_keys::no_minimums();

TEST(skill_commands_game, a_runecrafter_burns_a_mould_with_a_bolt_of_its_runes) {
    bool cast = false;
    for (unsigned seed = 1; seed <= 6 && !cast; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        // The Runecrafter (its one specialty is taken at once; it follows no god).
        game.creation_keys = spellcaster + "e" + rest + character_keys::finish();
        add_hook(HOOK_GAME_START, mould_beside_the_player, "test mould");
        // The runecraft action, second after the elf's "Cast a spell": the fire rune (c), the bolt rune
        // (a), 3 mana, east.
        EXPECT_EQ(game.play("mbica3{Return}6", seed), HEADLESS_SCRIPT_END_MESSAGE);
        if (said_starting("You failed to get the spell off!") || said_starting("A cloud of ")) continue;
        cast = true;
        EXPECT_TRUE(said_starting("The Blue mould ")) << screen_text(game.session.backend);
        EXPECT_EQ(player->csp, player->msp - 3);
    }
    EXPECT_TRUE(cast);
}

TEST(skill_commands_game, a_shaman_prays_to_its_god) {
    game_session game;
    // The Shaman (its one specialty is taken at once) and the third god of the list.
    game.creation_keys = spellcaster + "dc" + rest + character_keys::finish();
    EXPECT_EQ(game.play("p"), HEADLESS_SCRIPT_END_MESSAGE);
    EXPECT_TRUE(said_starting("You start praying to Manwe Sulimo.")) << screen_text(game.session.backend);
    EXPECT_TRUE(player->praying);
}

} // namespace
