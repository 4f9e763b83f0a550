// The movie command: names a movie, then records it or plays it back.
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "interface/cmovie.h"
#include "interface/commands.h"
#include "interface/savefile_names.h"

void do_cmd_cmovie() {
    if (cmovie_mode != CMOVIE_NONE) return;
    char name[81];
    format_into(name, sizeof(name), "%s", savefile_base);
    if (!get_string("Cmovie name: ", name, 80) || !name[0] || name[0] == ' ') return;
    // The movie goes into the movie folder and nowhere else, by the savefile names' rule.
    if (const char* why = plain_file_name_refusal(name)) {
        msg_printf("'%s' cannot be a cmovie's name: %s.", name, why);
        return;
    }
    char file[96];
    format_into(file, sizeof(file), "%s.cmv", name);
    if (get_check("Record(y), Play(n)?")) {
        cmovie_record(file);
        return;
    }
    // The player learns why nothing played instead of seeing the game come back as if the movie ended.
    int result = cmovie_play(file);
    if (result == -1) msg_printf("Cannot open the cmovie %s.", file);
    if (result == -2) msg_printf("The cmovie %s has a malformed line.", file);
}
