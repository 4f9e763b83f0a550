// The map services scripts may call, under their engine names.
#include "script/cave_names.h"

#include "cave/area_mapping.h"
#include "cave/disturb.h"
#include "cave/line_of_sight.h"
#include "script/binding.h"
#include "script/script_arg_checks.h"

void bind_cave_names(lua_State* L) {
    BIND_CHECKED(L, los, arg_level_row, arg_level_column, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, map_area);
    BIND_FUNCTION(L, wiz_lite);
    BIND_FUNCTION(L, wiz_lite_extra);
    BIND_FUNCTION(L, wiz_dark);
    BIND_FUNCTION(L, disturb, 1, {0});
}
