// Timed states of the player's mind: confusion, hallucination, paralysis.
#include "player/timed_mind.h"

#include "player/player_type.h"

namespace {
bool set_counter(s16& field, int v) {
    v = v < 0 ? 0 : (v > 10000 ? 10000 : v);
    if (field == v) return false;
    field = static_cast<s16>(v);
    return true;
}
} // namespace

bool set_confused(int v) {
    return set_counter(player->confused, v);
}

bool set_image(int v) {
    return set_counter(player->image, v);
}

bool set_paralyzed(int v) {
    return set_counter(player->paralyzed, v);
}
