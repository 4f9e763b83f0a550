// Stand-ins until the timed states are built: each setter stores its clamped value and tells nothing.
#include "player/timed_effects.h"

#include "player/player_type.h"

namespace {
bool store(s16& field, int v, int max) {
    field = s16(v < 0 ? 0 : v > max ? max : v);
    return false;
}
} // namespace

bool set_blind(int v) { return store(player->blind, v, 10000); }
bool set_confused(int v) { return store(player->confused, v, 10000); }
bool set_poisoned(int v) { return store(player->poisoned, v, 10000); }
bool set_afraid(int v) { return store(player->afraid, v, 10000); }
bool set_paralyzed(int v) { return store(player->paralyzed, v, 10000); }
bool set_image(int v) { return store(player->image, v, 10000); }
bool set_cut(int v) { return store(player->cut, v, 10000); }
bool set_food(int v) { return store(player->food, v, PY_FOOD_MAX + 5000); }
