// Whole headless games on the sample module: each class whose magic no other game tries is made on the
// creation screens and uses that magic once at level 1, with the outfit it starts with.
#include <gtest/gtest.h>

#include <string>

#include "foundation/message_ring.h"
#include "gamedata/startup_tables.h"
#include "magic/random_spells.h"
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

// The Priest's "Pray to your god" did nothing: the sample registered no prayers for the action. Each god
// a Priest or a Shaman may follow now answers a level-1 follower's first prayer, for its mana; a
// prayer above the follower's skill is refused for nothing, and a Shaman who follows no god is told so.
TEST(class_magic_game, each_god_answers_the_first_prayer_of_a_level_one_follower) {
    struct row {
        const char* name;
        const char* class_keys; // a male Human: subrace, the Spellcasters, the class and its god
        int pgod;
        const char* prayer; // the keys after the action: the prayer and what it asks for
        const char* said;   // said when no mana is spent
    } rows[] = {
        {"a Priest of Eru is blessed", "aabba", GOD_ERU, "a", nullptr},
        {"a Priest of Eru may not recite Call Light yet", "aabba", GOD_ERU, "c{Escape}",
         "You may not recite that spell."},
        {"a Priest of Manwe steps on the wind", "aabbb", GOD_MANWE, "a", nullptr},
        {"a Shaman of Tulkas takes courage", "adbdd", GOD_TULKAS, "a", nullptr},
        {"a Shaman of Melkor fires darkness east", "adbde", GOD_MELKOR, "a6", nullptr},
        {"a Shaman of Yavanna is fed", "adbdf", GOD_YAVANNA, "a", nullptr},
        {"a Shaman of Aule senses the stone", "adbdg", 6, "a", nullptr},
        {"a Shaman of no god", "adbda", 0, "", "You follow no god who answers prayers."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_session game;
        game.creation_keys = std::string("b") + r.class_keys + "n" + character_keys::random_quests() +
                             character_keys::no_minimums() + character_keys::finish();
        const std::string pray = std::string("m@Pray to your god{Return}") + r.prayer;
        EXPECT_EQ(game.play(pray), HEADLESS_SCRIPT_END_MESSAGE);
        ASSERT_EQ(player->pgod, r.pgod);
        EXPECT_EQ(player->lev, 1);
        EXPECT_GT(player->msp, 0);
        EXPECT_FALSE(said_starting("ERROR in lua_call")) << "the prayer's script failed";
        if (r.said) {
            EXPECT_TRUE(said_starting(r.said)) << screen_text(game.session.backend);
            EXPECT_EQ(player->csp, player->msp);
            continue;
        }
        EXPECT_LT(player->csp, player->msp) << "no prayer was made" << screen_text(game.session.backend);
    }
}

// The Shaman and the Runecrafter started with no mana at all, so the magic their classes are made for
// waited for a few levels; a race that brings no Magic skill of its own shows it.
TEST(class_magic_game, each_casting_class_of_a_human_uses_its_magic_at_level_one) {
    struct row {
        const char* name;
        const char* class_keys; // a male Human: subrace, the Spellcasters and the class (and god)
        const char* keys;
    } rows[] = {
        {"a Classical Priest prays", "aabba", "m@Pray to your god{Return}a"},
        {"a Gloom-touched Shaman casts thaumaturgy", "adbdb", "m@Cast thaumaturgy spells{Return}aa"},
        // The fire rune (c) and the bolt rune (a), 3 mana, east.
        {"a Highland Runecrafter casts its runes", "abbe", "m@Use runespells{Return}ica3{Return}6"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        game_session game;
        game.creation_keys = std::string("b") + r.class_keys + "n" + character_keys::random_quests() +
                             character_keys::no_minimums() + character_keys::finish();
        EXPECT_EQ(game.play(r.keys), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_EQ(player->prace, 0);
        EXPECT_EQ(player->lev, 1);
        EXPECT_GT(player->msp, 0) << screen_text(game.session.backend);
        EXPECT_LT(player->csp, player->msp) << "no mana was spent" << screen_text(game.session.backend);
    }
}

// The count of thaumaturgy spells granted outlived the character: a Shaman born after another in the
// same run of the program (one test process here) was granted none, though the wipe had emptied the list.
TEST(class_magic_game, a_shaman_born_after_another_is_granted_its_thaumaturgy) {
    for (const char* race_keys : {"ba", "ad"}) { // a Classical Elf, then a Gloom-touched Human
        SCOPED_TRACE(race_keys);
        game_session game;
        game.creation_keys = std::string("b") + race_keys + "bdb" + "n" + character_keys::random_quests() +
                             character_keys::no_minimums() + character_keys::finish();
        EXPECT_EQ(game.play(""), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_EQ(player->pclass, 4);
        EXPECT_GT(random_spell_num, 0);
    }
}

} // namespace
