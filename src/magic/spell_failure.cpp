// How a made spell fails and what casting one costs in time.
#include "magic/spell_failure.h"

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "interface/text_line_readers.h"
#include "magic/mage_staff.h"
#include "player/player_type.h"

namespace {
constexpr int fail_sound = 55;
}

// Multiplies before dividing to keep the fraction: 30 left of 40 gives 1000 / 40 = 25.
int sanity_lost_percent() {
    if (player->msane <= 0) return 0;
    return (player->msane - player->csane) * 100 / player->msane;
}

// The more sanity is lost, the likelier a line from the file; if none can be read, the plain
// message is shown instead.
void made_spell_failed() {
    if (flush_failure) flush();
    char line[TEXT_LINE_SIZE];
    if (rand_div_int(100) < sanity_lost_percent() && get_rnd_line("sfail.txt", line) == 0)
        msg_printf("A cloud of %s appears above you.", line);
    else
        msg_print("You failed to get the spell off!");
    play_sound(fail_sound);
}

int made_spell_energy() {
    return is_magestaff() ? 80 : 100;
}
