// Floor inscriptions: the table of the eight, their effects when they fire, and engraving.
#include "player/inscriptions.h"

#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "magic/effect_types.h"
#include "magic/projection_path.h"
#include "magic/room_light.h"
#include "magic/spell_projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/player_type.h"

// Ties each inscription's text, triggers and price to its index, and 0 stands for none.
// do_cmd_engrave matches typed text against the table and stores the index in the grid;
// activate_inscription takes the price from the grid's own mana and runs the effect. The order of
// the entries must match the case numbers there. An inscription can fire at the moment of
// engraving if its triggers say so.
inscription_info_type inscription_info[MAX_INSCRIPTIONS] = {
    {.text = "", .when = 0, .know = true, .mana = 0},
    {.text = "ure nimir", .when = 7, .know = false, .mana = 30},
    {.text = "lomi gimli", .when = 7, .know = false, .mana = 10},
    {.text = "dulgi bawiba", .when = 7, .know = false, .mana = 40},
    {.text = "pedo mellon a minno", .when = 4, .know = false, .mana = 8},
    {.text = "Baruk Khazad! Khazad aimenu!", .when = 1, .know = false, .mana = 100},
    {.text = "dunna hrassa", .when = 4, .know = false, .mana = 50},
    {.text = "burz ghash ronk", .when = 7, .know = false, .mana = 60},
};

namespace {

constexpr u32 inscription_blast = PROJECT_JUMP | PROJECT_STOP | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;

void call_dwarven_warrior(int y, int x) {
    int race = test_monster_name("Dwarven Warrior");
    // A monster list without this name gives no race and nothing is summoned, though the grid's
    // mana is already spent.
    if (race <= 0) return;
    int ny = y, nx = x;
    // Picks a place within 3 grids of the inscription, so the warrior need not stand on it.
    scatter(&ny, &nx, y, x, 3);
    if (!in_bounds(ny, nx)) return;
    place_monster_one(ny, nx, race, 0, false, MSTATUS_FRIEND);
}

void chasm_takes_monster(int y, int x) {
    int m_idx = cave_grid[y][x].m_idx;
    if (m_idx <= 0) return;
    const monster_race* r = &r_info[m_list[m_idx].r_idx];
    // Flyers stay with a message. A unique that cannot fly also stays, but without one.
    if (r->flags7 & RF7_CAN_FLY) {
        msg_print("The monster simply flies over the chasm.");
    } else if (!(r->flags1 & RF1_UNIQUE)) {
        msg_print("The monster fall in the chasm !");
        delete_monster_idx(m_idx);
    }
}

// The pile is walked with each next index read before its object may go.
void chasm_takes_objects(int y, int x) {
    for (s16 o_idx = cave_grid[y][x].o_idx, next; o_idx; o_idx = next) {
        object_type* o = &o_list[o_idx];
        next = o->next_o_idx;
        // Artifacts are not destroyed: they stay in the pile, and the message appears only if the
        // grid is seen.
        if (!object_is_artifact(o)) {
            delete_object_idx(o_idx);
            redraw_grid(y, x);
        } else if (cave_seen(y, x)) {
            char name[OBJECT_NAME_SIZE];
            object_desc_buf(name, o, 0, 0);
            msg_printf("The %s %s simply fly over the chasm!", name, o->number > 1 ? "are" : "is");
        }
    }
}

void open_chasm(int y, int x) {
    // The floor changes first, so the redraws made while objects vanish already show the pit.
    cave_set_feat(y, x, FEAT_DARK_PIT);
    msg_print("A chasm appears in the floor!");
    chasm_takes_monster(y, x);
    chasm_takes_objects(y, x);
}

} // namespace

bool inscription_fires_for_monsters(int kind) {
    return kind > 0 && kind < MAX_INSCRIPTIONS && (inscription_info[kind].when & INSCRIPTION_MONSTER_STEPS);
}

// Returns false in one case: kind 4 with its mana paid. A bad kind, a grid out of bounds or too
// little mana gives true, with no effect and nothing spent.
bool activate_inscription(int kind, int y, int x) {
    if (kind <= 0 || kind >= MAX_INSCRIPTIONS || !in_bounds(y, x)) return true;
    cave_type* c = &cave_grid[y][x];
    // This check keeps the byte subtraction from wrapping. A grid with 100 mana can fire kind 7
    // once, at 60, and the 40 left is too little for a second time.
    if (c->mana < inscription_info[kind].mana) return true;
    c->mana = byte(c->mana - inscription_info[kind].mana);
    switch (kind) {
    case 1:
        msg_print("The inscription shines in a bright light !");
        lite_room(y, x);
        break;
    case 2:
        msg_print("The inscription is enveloped in a dark aura!");
        unlite_room(y, x);
        break;
    case 3:
        msg_print("The inscription releases a powerful storm !");
        // Ten dice of ten give 10 to 100 damage here, while the hellfire below has a fixed 200.
        spell_project(0, 3, y, x, damroll(10, 10), GF_ELEC, inscription_blast);
        break;
    case 4:
        return false;
    case 5:
        call_dwarven_warrior(y, x);
        break;
    case 6:
        open_chasm(y, x);
        break;
    case 7:
        msg_print("The inscription releases a blast of hellfire !");
        spell_project(0, 3, y, x, 200, GF_HELL_FIRE, inscription_blast);
        break;
    }
    return true;
}

void do_cmd_engrave() {
    int py = player->py, px = player->px;
    int here = cave_grid[py][px].inscription;
    char text[41];
    // The editor takes 40 characters: a longer inscription is offered cut.
    std::snprintf(text, sizeof text, "%.40s",
                  inscription_info[here >= 0 && here < MAX_INSCRIPTIONS ? here : 0].text);
    // An empty answer counts as a cancel, so it neither clears the grid nor costs energy.
    if (!get_string("Engrave what? ", text, 40) || !text[0]) return;
    for (int i = 0; i < MAX_INSCRIPTIONS; i++) {
        // The text must match exactly, capitals included. Text that matches no entry leaves the
        // grid as it was, without a message.
        if (std::strcmp(inscription_info[i].text, text)) continue;
        if (inscription_info[i].know)
            cave_grid[py][px].inscription = s16(i);
        else
            msg_print("You can't use this inscription for now.");
    }
    // Read again from the grid, so if the typed text was not accepted, the inscription already
    // there is the one that may fire.
    int now = cave_grid[py][px].inscription;
    if (now > 0 && now < MAX_INSCRIPTIONS && (inscription_info[now].when & INSCRIPTION_ENGRAVED))
        activate_inscription(now, py, px);
    // Added whether or not the text was accepted; only a cancelled prompt avoids it.
    energy_use += 300;
}
