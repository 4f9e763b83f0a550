// Whole headless games on the sample module: each class whose magic no other game tries is made on the
// creation screens and uses that magic once at level 1, with the outfit it starts with.
#include <gtest/gtest.h>

#include <string>

#include "foundation/message_ring.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/headless_session.h"

namespace {

bool said_starting(const std::string& start) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).rfind(start, 0) == 0) return true;
    return false;
}

// The Mage's book, the Runecrafter's runes and the Shaman's prayer have games of their own
// (sample_magic_game, skill_commands_game); the Warrior has no magic.
TEST(class_magic_game, each_class_uses_its_magic_at_level_one) {
    struct row {
        const char* name;
        int pclass;
        const char* class_keys; // a male Classical Elf among the Spellcasters, then the class (and god)
        const char* keys;
        const char* said; // a message the magic gives, or null when its mana is what shows it
    } rows[] = {
        {"the Priest prays to Eru", 2, "ba", "p", "You start praying to Eru Iluvatar."},
        {"the Mindcrafter foresees", 3, "c", "m@Use mental powers{Return}a", nullptr},
        {"the Shaman casts thaumaturgy", 4, "dc", "m@Cast thaumaturgy spells{Return}aa", nullptr},
        {"the Shaman's necromancy bolts east", 4, "dc", "m@Use necromantic powers{Return}a6", nullptr},
        // The gloves it starts with are worn first: alchemy needs them.
        {"the Alchemist extracts its potion", 6, "f", "wdm@Use alchemy{Return}Eb",
         "You have no more Potions of "},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_session game;
        game.creation_keys = std::string("bbab") + r.class_keys +
                             "n" + character_keys::random_quests() +
                             character_keys::no_minimums() + character_keys::finish();
        EXPECT_EQ(game.play(r.keys), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_EQ(player->pclass, r.pclass);
        EXPECT_EQ(player->lev, 1);
        if (r.said)
            EXPECT_TRUE(said_starting(r.said)) << screen_text(game.session.backend);
        else
            EXPECT_LT(player->csp, player->msp) << "no mana was spent" << screen_text(game.session.backend);
    }
}

} // namespace
