// The effects on the player that scripts may call, under their engine names.
#include "script/player_effect_names.h"

#include "magic/alchemy.h"
#include "magic/identify_pack.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_grid_effects.h"
#include "magic/remove_curse.h"
#include "magic/self_knowledge.h"
#include "magic/stat_changes.h"
#include "objects/object_type.h"
#include "script/binding.h"

namespace {

// Scripts have no open files to hand over: their self-knowledge is the screen's.
void self_knowledge_on_screen() {
    self_knowledge(nullptr);
}

} // namespace

void bind_player_effect_names(lua_State* L) {
    BIND_FUNCTION(L, grow_things);
    BIND_FUNCTION(L, grow_trees);
    BIND_FUNCTION(L, grow_grass);
    BIND_FUNCTION(L, hp_player);
    BIND_FUNCTION(L, warding_glyph);
    BIND_FUNCTION(L, explosive_rune);
    BIND_FUNCTION(L, do_dec_stat);
    BIND_FUNCTION(L, do_res_stat);
    BIND_FUNCTION(L, do_inc_stat);
    BIND_FUNCTION(L, identify_pack);
    BIND_FUNCTION(L, identify_object_fully);
    BIND_FUNCTION(L, identify_pack_fully);
    BIND_FUNCTION(L, remove_curse_object);
    BIND_FUNCTION(L, remove_curse_all_slots);
    BIND_FUNCTION(L, remove_curse);
    BIND_FUNCTION(L, remove_all_curse);
    BIND_FUNCTION(L, restore_level);
    BIND_FUNCTION(L, alchemy);
    BIND_FUNCTION_AS(L, self_knowledge_on_screen, "self_knowledge");
    BIND_FUNCTION(L, show_current_magic);
    BIND_FUNCTION(L, lose_all_info);
}
