// Reading back what the player was shown from the message ring and the log.
#include "support/shown_messages.h"

#include "foundation/exits.h"
#include "foundation/message_ring.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "support/input_state.h"

static std::vector<std::string> shown_log;

static void shown_capture_log(const char* text) {
    shown_log.emplace_back(text ? text : "");
}

// The hook goes in last, after the old lines are cleared.
void shown_start() {
    input_state_reset();
    character_ready = TRUE;
    auto_more = TRUE;
    shown_log.clear();
    log_hook = shown_capture_log;
}

void shown_stop() {
    log_hook = nullptr;
    shown_log.clear();
    input_state_reset();
}

// Empties both sources that shown reads, leaving the log hook in place.
void shown_clear() {
    message_ring_init();
    shown_log.clear();
}

std::vector<std::string> shown() {
    std::vector<std::string> out;
    // Age 0 is the newest message, so counting down gives the oldest first.
    for (int age = message_count() - 1; age >= 0; age--) {
        // Adding MESSAGE_MAX keeps the index from going negative: with message_next 2 and age 3,
        // -2 becomes MESSAGE_MAX - 2.
        int slot = (message_ring.message_next - 1 - age + MESSAGE_MAX) % MESSAGE_MAX;
        for (int i = 0; i < message_ring.counts[slot]; i++)
            out.emplace_back(message_ring.text + message_ring.offsets[slot]);
    }
    out.insert(out.end(), shown_log.begin(), shown_log.end());
    return out;
}
