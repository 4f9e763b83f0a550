// The summoner's command: extracting totems from corpses and summoning from them.
#include "magic/summoner.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "magic/made_objects.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

constexpr int spot_tries = 40;

// Shared by the whole command and by extraction, which can also be called on its own; true means
// the reason has been shown.
bool summoner_refused() {
    if (player->confused) {
        msg_print("You are too confused!");
        return true;
    }
    if (player->blind || no_lite()) {
        msg_print("You cannot see!");
        return true;
    }
    return false;
}

// A race a totem or corpse names, or null when the index is past the module's races.
const monster_race* totem_race(s32 r_idx) {
    // Index 0 gives null as well, so an object without a race is refused by the same test.
    return r_idx > 0 && r_idx < max_r_idx ? &r_info[r_idx] : nullptr;
}

bool spot_is_free(int y, int x) {
    // The outermost rows and columns are ruled out first, which also keeps the grid lookup below
    // within the level.
    if (y <= 0 || y >= cur_hgt - 1 || x <= 0 || x >= cur_wid - 1) return false;
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP || c.m_idx) return false;
    return y != player->py || x != player->px;
}

// Places the race beside the player for the side; the monster, or 0 when none was placed.
s16 place_summoned(int y, int x, int r_idx, int side) {
    // The override covers just this one placement and is lowered before the result is looked at,
    // so a failed placement cannot leave it on.
    unique_limit_override = true;
    const s16 m = place_monster_one(y, x, r_idx, 0, false, side);
    unique_limit_override = false;
    if (!m) msg_print("The summoning fails.");
    return m;
}

// Unlike a full totem, a partial one always yields a pet, and the totem is not passed in because
// it is never used up.
void summon_partial(int r_idx) {
    int y, x;
    if (!summoner_free_spot(&y, &x)) return;
    // Raised only around the placement, like the override in place_summoned, so that later
    // monsters are not affected.
    place_monster_no_drop = true;
    const s16 m = place_summoned(y, x, r_idx, MSTATUS_PET);
    place_monster_no_drop = false;
    if (m) m_list[m].mflag |= MFLAG_NO_DROP | MFLAG_PARTIAL;
}

} // namespace

bool item_tester_hook_totem_corpse(const object_type* o) {
    return o->tval == TV_CORPSE && (o->sval == SV_CORPSE_CORPSE || o->sval == SV_CORPSE_SKELETON);
}

bool summoner_free_spot(int* y, int* x) {
    // Each try rolls both offsets from -4 to +3. After a failure the outputs still hold the last
    // rejected grid, so callers must test the result.
    for (int i = 0; i < spot_tries; i++) {
        *x = player->px - 4 + rand_div_int(8);
        *y = player->py - 4 + rand_div_int(8);
        if (spot_is_free(*y, *x)) return true;
    }
    msg_print("The summoning fails due to lack of room.");
    return false;
}

void summoner_extract_totem() {
    if (summoner_refused()) return;
    int item;
    item_tester_hook = item_tester_hook_totem_corpse;
    if (!get_item_aux(&item, "Use which corpse? ", "You have no corpse to use.", USE_INVEN | USE_FLOOR))
        return;
    const object_type* corpse = get_object(item);
    // A corpse keeps its race in pval2, while the totem made below carries it in pval, where
    // summoner_summon looks for it.
    const int r_idx = corpse ? corpse->pval2 : 0;
    const monster_race* r = totem_race(r_idx);
    object_type totem;
    // A corpse of no known race, or a module without totems, gives nothing and keeps the corpse.
    if (!r || !item_use_prepare(&totem, TV_TOTEM, SV_TOTEM_FULL)) {
        msg_print("You failed to extract a totem.");
        return;
    }
    // A unique skips the question and always makes a full totem. Asking comes before the corpse is
    // spent.
    const bool partial = !(r->flags1 & RF1_UNIQUE) && get_check("Do you want to create a partial totem?");
    // From here the attempt costs the corpse and the turn, even when the roll below fails.
    made_object_use_material(item);
    energy_use += 100;
    // The chance to fail is the race's level less the skill: level 30 with skill 10 fails 20 times
    // in 100, and a skill equal to the level never fails this roll.
    if (rand_div_int(100) < r->level - get_skill(SKILL_SUMMON) ||
        !made_object_prepare(&totem, TV_TOTEM, partial ? SV_TOTEM_PARTIAL : SV_TOTEM_FULL)) {
        msg_print("You failed to extract a totem.");
        return;
    }
    totem.pval = r_idx;
    totem.pval2 = 0;
    totem.number = 1;
    item_use_give(&totem, false);
    msg_print("You extract a totem from the dead corpse.");
}

void summon_from_totem(int r_idx, int item) {
    const monster_race* r = totem_race(r_idx);
    if (!r) {
        msg_print("The summoning fails.");
        return;
    }
    // The skill decides both the side and the wear. With skill 20 and a level 39 race, an ordinary
    // monster is a pet 65 times in 100 and the totem is spent 48 times in 100; a unique is a pet
    // 35 times in 100 and always spends it.
    const int s = get_skill(SKILL_SUMMON);
    bool used;
    int pet_chance;
    if (r->flags1 & RF1_UNIQUE) {
        used = true;
        pet_chance = s * 70 / (r->level + 1);
    } else {
        // Without the skill the call always spends the totem.
        used = s <= 0 || rand_div_int(100) < r->level * 25 / s;
        pet_chance = s * 130 / (r->level + 1);
    }
    const int side = rand_div_int(100) < pet_chance ? MSTATUS_PET : MSTATUS_ENEMY;
    int y, x;
    // Without room the function ends before the totem can be spent.
    if (!summoner_free_spot(&y, &x)) return;
    const s16 m = place_summoned(y, x, r_idx, side);
    if (m) {
        m_list[m].status = s16(side);
        m_list[m].mflag |= MFLAG_NO_DROP;
    }
    // The roll for wear stands even when the placement failed, so a failed summoning can still
    // cost the totem.
    if (used) made_object_use_material(item);
}

void summoner_summon() {
    int item;
    item_tester_tval = TV_TOTEM;
    if (!get_item_aux(&item, "Summon from which Totem?", "There are no totems to summon from!",
                      USE_INVEN | USE_FLOOR))
        return;
    const object_type* totem = get_object(item);
    if (!totem) return;
    // The turn is spent once a totem is chosen, whatever comes of the summoning.
    energy_use = 100;
    if (totem->sval == SV_TOTEM_FULL)
        summon_from_totem(totem->pval, item);
    else if (totem_race(totem->pval))
        summon_partial(totem->pval);
    else
        msg_print("The summoning fails.");
}

void do_cmd_summoner() {
    if (skill_antimagic_refused() || summoner_refused()) return;
    // Any other answer falls through both tests and does nothing.
    const char key = skill_choice_key("[E]xtract a totem, [S]ummon", "es");
    if (key == 'e')
        summoner_extract_totem();
    else if (key == 's')
        summoner_summon();
}
