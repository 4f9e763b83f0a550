// Stand-in until the timed states are built: the counters are set, with no message or side work.
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {
bool set_counter(s16* counter, int v) {
    if (v < 0) v = 0;
    if (v > 10000) v = 10000;
    bool changed = *counter != v;
    *counter = (s16)v;
    return changed;
}
} // namespace

bool set_cut(int v) { return set_counter(&player->cut, v); }
bool set_poisoned(int v) { return set_counter(&player->poisoned, v); }
bool set_blind(int v) { return set_counter(&player->blind, v); }
bool set_afraid(int v) { return set_counter(&player->afraid, v); }
bool set_parasite(int v, int race) {
    player->parasite_r_idx = (s16)race;
    return set_counter(&player->parasite, v);
}
bool set_mimic(int v, int form, int level) {
    player->mimic_form = (byte)form;
    player->mimic_level = (s16)level;
    return set_counter(&player->tim_mimic, v);
}
