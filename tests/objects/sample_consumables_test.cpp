// The sample module's potions and scrolls carry the kind numbers whose effects their names promise.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/init_game.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

struct promised_effect {
    int tval;
    const char* name;
    int sval;
};

// The engine chooses a potion's or scroll's effect by its kind number alone.
constexpr promised_effect promised[] = {
    {.tval = TV_SCROLL, .name = "Darkness", .sval = SV_SCROLL_DARKNESS},
    {.tval = TV_SCROLL, .name = "Light", .sval = SV_SCROLL_LIGHT},
    {.tval = TV_SCROLL, .name = "Curse Armour", .sval = SV_SCROLL_CURSE_ARMOR},
    {.tval = TV_SCROLL, .name = "Teleportation", .sval = SV_SCROLL_TELEPORT},
    {.tval = TV_SCROLL, .name = "Detect Invisible", .sval = SV_SCROLL_DETECT_INVIS},
    {.tval = TV_SCROLL, .name = "Magic Mapping", .sval = SV_SCROLL_MAPPING},
    {.tval = TV_SCROLL, .name = "Summon Undead", .sval = SV_SCROLL_SUMMON_UNDEAD},
    {.tval = TV_SCROLL, .name = "Phase Door", .sval = SV_SCROLL_PHASE_DOOR},
    {.tval = TV_SCROLL, .name = "Word of Recall", .sval = SV_SCROLL_WORD_OF_RECALL},
    {.tval = TV_SCROLL, .name = "Identify", .sval = SV_SCROLL_IDENTIFY},
    {.tval = TV_SCROLL, .name = "Enchant Weapon To-Hit", .sval = SV_SCROLL_ENCHANT_WEAPON_TO_HIT},
    {.tval = TV_SCROLL, .name = "Treasure Detection", .sval = SV_SCROLL_DETECT_GOLD},
    {.tval = TV_POTION, .name = "Apple Juice", .sval = SV_POTION_APPLE_JUICE},
    {.tval = TV_POTION, .name = "Salt Water", .sval = SV_POTION_SALT_WATER},
    {.tval = TV_POTION, .name = "Poison", .sval = SV_POTION_POISON},
    {.tval = TV_POTION, .name = "Speed", .sval = SV_POTION_SPEED},
    {.tval = TV_POTION, .name = "Cure Light Wounds", .sval = SV_POTION_CURE_LIGHT},
    {.tval = TV_POTION, .name = "Cure Serious Wounds", .sval = SV_POTION_CURE_SERIOUS},
    {.tval = TV_POTION, .name = "Cure Critical Wounds", .sval = SV_POTION_CURE_CRITICAL},
    {.tval = TV_POTION, .name = "Restore Mana", .sval = SV_POTION_RESTORE_MANA},
    // It eases wounds and steadies the heart: a little healing, no fear, a hero's courage.
    {.tval = TV_POTION, .name = "Cure Wounds of the Faithful", .sval = SV_POTION_HEROISM},
};

// Holds shut the sample's Scroll of Light that aggravated monsters, its Magic Mapping that summoned
// them, its Restore Mana that slowed the drinker, the Mage's Cure Serious Wounds that was apple juice
// and the Priest's Cure Wounds of the Faithful that only quenched thirst: names given at kind numbers
// of other effects.
TEST(sample_consumables, each_named_effect_is_the_one_its_kind_number_gives) {
    temp_lib lib;
    headless_session session;
    init_game();
    int checked = 0;
    for (int i = 1; i < max_k_idx; i++) {
        const object_kind& k = k_info[i];
        if (k.tval != TV_POTION && k.tval != TV_SCROLL) continue;
        const std::string name = k_name + k.name;
        for (const promised_effect& p : promised)
            if (p.tval == k.tval && name == p.name) {
                SCOPED_TRACE(name);
                EXPECT_EQ(k.sval, p.sval) << "kind " << i;
                checked++;
            }
    }
    EXPECT_GE(checked, int(std::size(promised)));
}

// The sample's Cure Light Wounds promised "the power of fire breath if it is being worn": a potion or
// scroll is never worn, so none names a power.
TEST(sample_consumables, nothing_drunk_or_read_carries_a_worn_power) {
    temp_lib lib;
    headless_session session;
    init_game();
    for (int i = 1; i < max_k_idx; i++) {
        const object_kind& k = k_info[i];
        if (k.tval != TV_POTION && k.tval != TV_SCROLL) continue;
        SCOPED_TRACE(std::string(k_name + k.name));
        EXPECT_EQ(k.power, -1);
    }
}

} // namespace
