// The command-repeat buffer.
#include "foundation/repeat_buffer.h"

#include "foundation/command_reader.h"

// Records a command key and its answers in order, with repeat_pos marking the next entry to
// replay.
static int repeat_keys[REPEAT_MAX];
static int repeat_count = 0;
static int repeat_pos = 0;

void repeat_push(int key) {
    if (repeat_count >= REPEAT_MAX) return;
    repeat_keys[repeat_count++] = key;
    // Moves with the count, so a newly recorded answer is not pulled straight back by the next
    // prompt.
    repeat_pos++;
}

bool repeat_pull(int* key) {
    if (repeat_pos >= repeat_count) return false;
    *key = repeat_keys[repeat_pos++];
    return true;
}

void repeat_check() {
    switch (command_key) {
    case 27:
    case ' ':
    case '\r':
    case '\n':
        return;
    case 'n': {
        repeat_pos = 0;
        int key;
        // With nothing recorded, command_key stays 'n'.
        if (repeat_pull(&key)) command_key = s16(key);
        return;
    }
    default:
        repeat_count = 0;
        repeat_pos = 0;
        repeat_push(command_key);
        return;
    }
}

void repeat_reset() {
    repeat_count = repeat_pos = 0;
}
