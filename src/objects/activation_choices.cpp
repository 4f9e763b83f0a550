// The ring of power's three choices and the crossbow's fiery bolts.
#include <cctype>

#include "cave/level_state.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/world_steps.h"
#include "gamedata/options.h"
#include "interface/targeting.h"
#include "magic/aimed_spells.h"
#include "magic/item_magic.h"
#include "monsters/monster_summon.h"
#include "objects/activations.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/player_type.h"

namespace {

// Carries out the ring of power's three choices and the branding of a stack of bolts. The ring
// asks for a key and hands over to one of three effects, each returning a number with a random
// spread, while 0 reports that the player backed out. The branding walks the pack and stops at the
// first stack that takes the enchantment.
constexpr int FIERY_BOLTS_EGO = 122;

int with_spread(int base) {
    // Gives base up to twice base less one: 200 becomes 200 to 399.
    return base + rand_div_int(base);
}

int summon_wraith() {
    const player_type& p = *player;
    int type = p.lev < 48 ? SUMMON_UNDEAD : SUMMON_HI_UNDEAD_NO_UNIQUES;
    // From level 25 one call in three asks for a group. The level passed on is half as much again,
    // so 25 gives 37.
    bool group = p.lev >= 25 && rand_div_int(3) == 0;
    if (summon_specific_friendly(p.py, p.px, p.lev * 3 / 2, type, group)) {
        msg_print("Cold winds begin to blow around you, carrying with them the stench of decay...");
        msg_print("Ancient, long-dead forms arise from the ground to serve you!");
    }
    // The same number is returned whether or not anything came.
    return with_spread(200);
}

int rule_the_world() {
    msg_print("The power of the ring destroys the world!");
    msg_print("The world changes!");
    // The save is made before leaving is set, while the level is still in play.
    if (autosave_l) world_autosave();
    player->leaving = TRUE;
    return with_spread(250);
}

int powerful_attack() {
    int dir;
    // Cancelling the aim returns 0 before anything is fired.
    if (!get_aim_dir(&dir)) return 0;
    // Two times in three the charm bolt, otherwise the fire ball of radius 4.
    if (rand_div_int(3) != 0) {
        msg_print("Your ring tries to take possession of your enemy's mind!");
        fire_bolt(GF_CHARM, dir, 600);
    } else {
        msg_print("You call the fire of the Mount Doom!");
        fire_ball(GF_METEOR, dir, 600, 4);
    }
    return with_spread(300);
}

// Artifacts, bolts that already have an ego and cursed ones are left out, so branding never
// overwrites an existing ego.
bool plain_bolts(const object_type* o) {
    return o->tval == TV_BOLT && !object_is_artifact(o) && !o->name2 && !o->name2b &&
           !(o->ident & IDENT_CURSED);
}

} // namespace

int ring_power_choice() {
    for (;;) {
        char key;
        if (!prompt_for_key("[S]ummon a wraith, [R]ule the world or [C]ast a powerful attack? ", &key))
            return 0;
        // tolower is undefined for negative values other than EOF, which a plain char may hold,
        // hence the cast.
        switch (std::tolower(static_cast<unsigned char>(key))) {
        case 's':
            return summon_wraith();
        case 'r':
            return rule_the_world();
        case 'c':
            return powerful_attack();
        default:
            break;
        }
    }
}

bool brand_bolts_fiery() {
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type* o = &player->inventory_real[i];
        // Only rolls 75 to 99 pass, so each plain stack has its own one-in-four chance and more
        // stacks make success likelier.
        if (!plain_bolts(o) || rand_div_int(100) <= 74) continue;
        msg_print("Your bolts are covered in a fiery aura!");
        // The ego is in place before the magic is applied, so both calls below work on bolts that
        // already have it; enchant then gets a strength of 4 to 6.
        o->name2 = FIERY_BOLTS_EGO;
        apply_magic(o, dun_level, false, false, false);
        enchant(o, 4 + rand_div_int(3), ENCHANT_TO_HIT | ENCHANT_TO_DAM);
        return true;
    }
    // Reached alike when no plain bolts were carried and when every roll missed.
    if (flush_failure) flush();
    msg_print("The fiery enchantment failed.");
    return true;
}
