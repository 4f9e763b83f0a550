// Value tests of the player package's god, class and subrace arguments.
#include "script/player_arg_checks.h"

#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "player/player_type.h"

namespace {

// The count is read at every call, so a newly added god is valid at once. With max_gods at 5, 4
// passes and 5 fails.
bool god(lua_State* L, int pos) {
    const s32 g = bind_to_s32(L, pos);
    return g >= 0 && g < max_gods;
}

bool god_or_all(lua_State* L, int pos) {
    return bind_to_s32(L, pos) == GOD_ALL || god(L, pos);
}

bool class_index(lua_State* L, int pos) {
    const s32 c = bind_to_s32(L, pos);
    return c >= 0 && c < max_c_idx;
}

// Without a current class no specialty passes, and the null test also keeps cp_ptr from being
// dereferenced.
bool specialty(lua_State* L, int pos) {
    return cp_ptr && class_spec_usable(*cp_ptr, bind_to_s32(L, pos));
}

bool subrace(lua_State* L, int pos) {
    const s32 r = bind_to_s32(L, pos);
    return r >= 0 && r < max_rmp_idx;
}

} // namespace

// The text names the kind of argument expected.
const bind_arg_check arg_god{god, "god"};
const bind_arg_check arg_god_or_all{god_or_all, "god"};
const bind_arg_check arg_class{class_index, "class"};
const bind_arg_check arg_specialty{specialty, "class specialty"};
const bind_arg_check arg_subrace{subrace, "subrace"};
