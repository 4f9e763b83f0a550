// A world for the commands that use items up: food, potion, scroll, corpse, bottle and parchment kinds,
// a few monster races for corpses, an empty lit floor, a fresh player and a headless terminal whose
// keys a test types. Everything is put back when it ends.
#pragma once

#include <string>
#include <vector>

#include "gamedata/monster_info.h"
#include "gamedata/skill_info.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/object_fixture.h"

enum consumable_kind {
    CK_RATION = 1,
    CK_CURE_LIGHT,
    CK_PHASE_DOOR,
    CK_CORPSE,
    CK_MEAT,
    CK_BOTTLE,
    CK_BLANK_SCROLL,
    CK_SALT_WATER,
    CK_PINT_OF_ALE,
    CK_POISON_FOOD,
    CK_HEAD,
    CK_SKELETON,
    CK_SPEED,
    CK_TEXT_PARCHMENT,
    CK_MAP_PARCHMENT,
    CK_ARMOUR,
    CK_SWORD,
    CK_COUNT
};

// Races of the corpses: a plain beast, a poisoner, an acid breather, a skeleton-dropping giant and a
// fire-proof salamander that passes its resistance on.
enum consumable_race { CR_PLAIN = 1, CR_POISONER, CR_ACID_BREATHER, CR_GIANT, CR_SALAMANDER, CR_COUNT };

struct consumable_world {
    object_fixture objects{40, CK_COUNT};
    std::vector<monster_race> races = std::vector<monster_race>(CR_COUNT);
    std::vector<skill_type> skills = std::vector<skill_type>(60);
    headless_session session;

    consumable_world();
    ~consumable_world();
    consumable_world(const consumable_world&) = delete;
    consumable_world& operator=(const consumable_world&) = delete;

    // A known object of the kind put into the pack; its slot's object.
    object_type* carry(int k_idx, int number = 1);
    // An object of the kind on the player's grid; its list index.
    s16 drop_here(int k_idx, int number = 1);
    // A corpse-kind object (CK_CORPSE, CK_HEAD, CK_MEAT...) of the race with its weight and freshness.
    object_type corpse(int k_idx, int r_idx, s32 weight, s32 fresh);
    void keys(const char* text);
    // Whether the player was shown the message.
    bool said(const std::string& text) const;
    // The objects of a tval in the pack, summed over their stacks.
    int pack_count(int tval) const;

  private:
    std::string kind_names = std::string(1, '\0');
    char* saved_k_name;
    skill_type* saved_s_info;
    u16 saved_max_s;
    monster_race* saved_r_info;
    u16 saved_max_r;
    player_type saved_player;
};
