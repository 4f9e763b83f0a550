// Giving an item to a monster and chatting with one: the module's scripts answer both.
#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "player/commands.h"
#include "player/player_type.h"

namespace {

// The monster in the direction the player gives; 0 when none (said so) or Escape.
int monster_spoken_to() {
    int dir;
    if (!get_rep_dir(&dir)) return 0;
    int y = player->py + ddy[dir], x = player->px + ddx[dir];
    int m_idx = in_bounds(y, x) ? cave_grid[y][x].m_idx : 0;
    if (m_idx <= 0) msg_print("There is no monster there.");
    return m_idx > 0 ? m_idx : 0;
}

} // namespace

void do_cmd_give() {
    int m_idx = monster_spoken_to();
    if (!m_idx) return;
    int item;
    if (!choose_item_object(nullptr, &item, "What item do you want to offer? ", "You have nothing to offer.",
                            USE_INVEN))
        return;
    // The callback may use the item up: nothing here reads the slot again.
    if (!process_hooks(HOOK_GIVE, "(d,d)", m_idx, item)) msg_print("The monster does not want your item.");
    energy_use = 100;
}

void do_cmd_chat() {
    int m_idx = monster_spoken_to();
    if (!m_idx) return;
    if (!process_hooks(HOOK_CHAT, "(d)", m_idx)) msg_print("The monster does not want to chat.");
}
