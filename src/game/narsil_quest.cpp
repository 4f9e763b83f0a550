// The Broken Sword: identifying Narsil tells of Aragorn, and walking into his house with it brings
// the sword back reforged as Anduril.
#include "game/narsil_quest.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "game/quests.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

quest_type& narsil() {
    return quest_aux[QUEST_NARSIL];
}

bool artifact_exists(int a_idx) {
    return a_info && a_idx > 0 && a_idx < max_a_idx && a_info[a_idx].name;
}

// The artifact index is compared whole: no other artifact can pass for Narsil.
bool is_narsil(const object_type* o) {
    return o && o->k_idx && int(o->name1) == ART_NARSIL && artifact_exists(ART_NARSIL);
}

bool narsil_move(const char*);

bool narsil_id(const char* fmt) {
    const s32 item = hook_arg_int(fmt);
    if (narsil().status != QUEST_STATUS_UNTAKEN || !is_narsil(get_object(item))) return false;
    narsil().status = QUEST_STATUS_TAKEN;
    for (int line = 0; line < 5; line++)
        if (narsil().desc[line][0]) cmsg_print(TERM_YELLOW, narsil().desc[line]);
    add_hook(HOOK_MOVE, narsil_move, "narsil_move");
    del_hook(HOOK_IDENTIFY, narsil_id);
    process_hooks_restart = 1;
    return false;
}

bool at_aragorns_house(int y, int x) {
    if (!in_bounds(y, x) || STORE_ARAGORN >= max_st_idx) return false;
    const cave_type& c = cave_grid[y][x];
    return c.feat == FEAT_SHOP && c.special == STORE_ARAGORN;
}

// The pack or equipment slot holding Narsil, or -1.
int narsil_slot() {
    for (int i = 0; i < INVEN_TOTAL; i++)
        if (is_narsil(&player->inventory_real[i])) return i;
    return -1;
}

void aragorn_speaks() {
    for (const char* line :
         {"I heard that the broken sword had been found!", "I thought it was only a rumor... until now.",
          "What you have is really the sword that was broken.", "I will get it reforged..."})
        cmsg_print(TERM_YELLOW, line);
    cmsg_print(TERM_L_BLUE, "Aragorn leaves for a few hours then comes back...");
    cmsg_print(TERM_YELLOW, "Here it is, Anduril the sword that was forged and is");
    cmsg_print(TERM_YELLOW, "reforged again, take it, you will surely need it for your quest.");
}

// The wielded weapon may change, so the bonuses are worked out again with the windows.
void reforge_in(int slot, s16 k) {
    object_type* o = &player->inventory_real[slot];
    object_prep(o, k);
    o->name1 = ART_ANDURIL;
    apply_magic(o, -1, true, true, true);
    object_aware(o);
    object_known(o);
    inven_item_describe(slot);
    player->update |= PU_BONUS;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}

bool narsil_move(const char* fmt) {
    const s32 y = hook_arg_int(fmt), x = hook_arg_int(fmt);
    if (narsil().status != QUEST_STATUS_TAKEN || !at_aragorns_house(y, x)) return false;
    const int slot = narsil_slot();
    const s16 k = lookup_kind(TV_SWORD, SV_LONG_SWORD);
    if (slot < 0 || k <= 0 || !artifact_exists(ART_ANDURIL)) return false;
    aragorn_speaks();
    reforge_in(slot, k);
    narsil().status = QUEST_STATUS_FINISHED;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_MOVE, narsil_move);
    return true;
}

bool narsil_dump(const char*) {
    if (narsil().status >= QUEST_STATUS_COMPLETED)
        print_hook("\n The sword that was broken is now reforged.");
    return false;
}

} // namespace

int quest_narsil_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) add_hook(HOOK_MOVE, narsil_move, "narsil_move");
    if (s == QUEST_STATUS_UNTAKEN) add_hook(HOOK_IDENTIFY, narsil_id, "narsil_id");
    add_hook(HOOK_CHAR_DUMP, narsil_dump, "narsil_dump");
    return 0;
}
