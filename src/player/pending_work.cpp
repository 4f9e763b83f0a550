// The pending-work dispatch.
#include "player/pending_work.h"

#include "cave/map_draw.h"
#include "foundation/term.h"
#include "player/player_type.h"

// Stand-ins until the recalculations exist: the work is taken as done so no caller waits on a bit.
void process_notice_flags() { player->notice = 0; }
void process_update_flags() { player->update = 0; }
void process_redraw_flags() {
    // Until the sidebar exists, the screen is wiped and the map is the one thing drawn.
    if (player->redraw & PR_WIPE) Term_clear();
    if (player->redraw & PR_MAP) redraw_map();
    player->redraw = 0;
}
void process_window_flags() { player->window = 0; }

void process_pending_flags() {
    if (player->update) process_update_flags();
    if (player->redraw) process_redraw_flags();
    if (player->window) process_window_flags();
}
