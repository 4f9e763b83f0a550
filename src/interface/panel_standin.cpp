// Stand-in until the map panel is built: the panel is the part of the level around the player that fits
// the main terminal, and resizing redraws nothing.
#include "interface/panel.h"

#include "cave/cave_grid.h"
#include "foundation/term.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {
// The first panel coordinate that keeps the player in the middle of span cells, within a level of size.
int panel_start(int player_at, int span, int size) {
    int start = player_at - span / 2;
    if (start > size - span) start = size - span;
    return start < 0 ? 0 : start;
}
} // namespace

// The panel stays while the player is well inside it, and is centred on the player again otherwise.
