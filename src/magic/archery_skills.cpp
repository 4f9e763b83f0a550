// The archer's actions: making ammunition from rubble or junk, and letting shots pierce.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/archery_skills.h"
#include "magic/made_objects.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// The key list grows with the skill, and this is the only place that limits the kinds: the command
// acts on whatever letter comes back. Skill 9 offers shots, 10 adds arrows and 20 adds bolts.
char ammo_choice(int s) {
    if (s >= 20) return skill_choice_key("Create [S]hots, Create [A]rrow or Create [B]olt? ", "sab");
    if (s >= 10) return skill_choice_key("Create [S]hots or Create [A]rrow? ", "sa");
    return skill_choice_key("Create [S]hots? ", "s");
}

// Makes the stack of ammunition; false when the module has no such kind.
bool make_ammo(object_type* o, int tval, int sval) {
    if (!made_object_prepare(o, tval, sval)) return false;
    // An ordinary stack holds 15 to 30 pieces, while an artifact is always single. The count is
    // set before apply_magic runs, whose last flag is true one time in five.
    o->number = object_is_artifact(o) ? 1 : byte(15 + rand_div_int(16));
    apply_magic(o, dun_level, true, true, rand_div_int(100) < 20);
    o->discount = 90;
    o->found = OBJ_FOUND_SELFMADE;
    return true;
}

void make_shots() {
    int dir;
    if (!get_rep_dir(&dir)) return;
    const int y = player->py + ddy[dir], x = player->px + ddx[dir];
    // The neighbouring grid must be rubble; anything else ends the command without a message. The
    // bounds test has to come first because it guards the read of cave_grid.
    if (!in_bounds(y, x) || cave_grid[y][x].feat != FEAT_RUBBLE) return;
    object_type shots;
    // The ammunition is prepared before the rubble is touched, so a module without the kind leaves
    // the grid as it was.
    if (!make_ammo(&shots, TV_SHOT, m_bonus(2, dun_level))) return;
    msg_print("You make some ammo.");
    item_use_give(&shots, false);
    wall_to_mud(dir);
    // Clearing the rubble changes what can be seen, lit and walked through, hence the view,
    // monster light and flow updates.
    player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW;
    player->window |= PW_OVERHEAD;
}

void make_missiles(int tval) {
    int item;
    // The hook must be set before the prompt, since it narrows the choice to junk and skeletons.
    item_tester_hook = item_tester_hook_ammo_material;
    if (!get_item_aux(&item, "Convert which item? ", "You have no item to convert.", USE_INVEN | USE_FLOOR))
        return;
    object_type ammo;
    // A missing kind returns here, before any material is spent.
    if (!make_ammo(&ammo, tval, m_bonus(1, dun_level) + 1)) return;
    msg_print("You make some ammo.");
    // The material is used while item still names the slot the player chose; giving the new stack
    // first could shift the pack under that number.
    made_object_use_material(item);
    item_use_give(&ammo, false);
}

} // namespace

bool item_tester_hook_ammo_material(const object_type* o) {
    return o->tval == TV_JUNK || o->tval == TV_SKELETON;
}

void do_cmd_create_ammo() {
    // Confusion and blindness are refused before the menu opens, so neither the menu nor a
    // direction or item prompt appears.
    if (player->confused) {
        msg_print("You are too confused!");
        return;
    }
    if (player->blind) {
        msg_print("You are blind!");
        return;
    }
    // A cancelled menu matches no case and falls through to the default, which does nothing.
    switch (ammo_choice(get_skill(SKILL_ARCHERY))) {
    case 's':
        make_shots();
        break;
    case 'a':
        make_missiles(TV_ARROW);
        break;
    case 'b':
        make_missiles(TV_BOLT);
        break;
    default:
        break;
    }
}

void do_cmd_toggle_pierce() {
    const char key = skill_choice_key("Allow shots to pierce? ", "yn");
    // Only an answer changes the setting: y stores 1, n stores 0, and leaving the prompt keeps the
    // old value.
    if (key) player->pierce_shots = key == 'y' ? 1 : 0;
}
