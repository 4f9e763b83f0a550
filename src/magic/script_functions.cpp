// The game module's script functions the engine calls by name.
#include "magic/script_functions.h"

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"

namespace {

// Calls the function when the module defines it; a missing one is reported as a failed call without
// paying for the failed protected call.
template <typename... Args> bool module_call(const char* name, const char* args, const char* results, Args&&... v) {
    if (!script_has_function(name)) {
        cmsg_printf(TERM_VIOLET,
                    "ERROR in lua_call while calling '%s' from call_lua. Things should start breaking up from "
                    "now on!",
                    name);
        // The result pointers are left untouched here, so callers must give their variables a
        // starting value or reset them.
        return false;
    }
    // The pointers for the results come last in v, after the arguments, in the order of the
    // letters in results.
    return call_lua(name, args, results, std::forward<Args>(v)...);
}

// A number result; 0 when the call fails (results are stored only after a call that worked).
template <typename... Args> s32 module_number(const char* name, const char* args, Args&&... v) {
    s32 result = 0;
    // The address of result is added behind the caller's arguments to match the single "d"; args
    // must therefore describe the inputs alone.
    if (!module_call(name, args, "d", std::forward<Args>(v)..., &result)) return 0;
    return result;
}

} // namespace

s32 lua_get_stick_base_level(int tval, int level, int spell) {
    return module_number("get_stick_base_level", "(d,d,d)", tval, level, spell);
}

s32 lua_get_stick_max_level(int tval, int level, int spell) {
    return module_number("get_stick_max_level", "(d,d,d)", tval, level, spell);
}

s32 lua_get_stick_charges(int spell) {
    return module_number("get_stick_charges", "(d)", spell);
}

s32 lua_get_random_stick(int tval, int depth) {
    return module_number("get_random_stick", "(d,d)", tval, depth);
}

s32 lua_get_random_spell(int skill, int level) {
    return module_number("get_random_spell", "(d,d)", skill, level);
}

s32 lua_find_random_mimic_shape(int level, bool limit) {
    // The flag travels as a number, and Lua treats 0 as true, so the script has to compare it
    // rather than test it directly.
    return module_number("find_random_mimic_shape", "(d,d)", level, limit ? 1 : 0);
}

s32 lua_spell_chance(int spell) {
    return module_number("spell_chance", "(d)", spell);
}

void lua_activate_stick(int spell, bool* noticed, bool* used_charge) {
    s32 n = 0, u = 0;
    // Both outputs are written even after a failed call, which reads as not noticed and no charge
    // used.
    if (!module_call("activate_stick", "(d)", "dd", spell, &n, &u)) n = u = 0;
    *noticed = n != 0;
    *used_charge = u != 0;
}

std::string lua_get_activation_desc(int activation) {
    const char* text = nullptr;
    // A call that works but yields no string is treated like a failed one, because building a
    // std::string from null is not allowed.
    if (!module_call("get_activation_desc", "(d)", "s", activation, &text) || !text) return "";
    return text;
}

void lua_activate_activation(int activation, int item) {
    // The empty result list asks for nothing back, and a failure is not passed on to the caller.
    module_call("activate_activation", "(d,d)", "", activation, item);
}

s32 lua_get_activation_timeout(int activation) {
    return module_number("get_activation_timeout", "(d)", activation);
}

s32 lua_get_mimic_rand_dur(int form) {
    return module_number("get_mimic_rand_dur", "(d)", form);
}

s32 lua_resolve_mimic_name(const char* name) {
    return module_number("resolve_mimic_name", "(s)", name);
}

s32 lua_get_mimic_level(int form) {
    // The same script function serves lua_get_mimic_info; here the "level" field is fetched as a
    // number.
    return module_number("get_mimic_info", "(d,s)", form, "level");
}

std::string lua_get_mimic_info(int form, const char* field) {
    const char* text = nullptr;
    if (!module_call("get_mimic_info", "(d,s)", "s", form, field, &text) || !text) return "";
    return text;
}

void lua_set_stick_levels(s32 use_level, s32 max_level) {
    lua_State* L = script_host_state();
    // Each lua_setglobal pops the value pushed just before it, so the Lua stack ends at the height
    // it had. The globals keep these values until they are set again.
    lua_pushinteger(L, use_level);
    lua_setglobal(L, "get_level_use_stick");
    lua_pushinteger(L, max_level);
    lua_setglobal(L, "get_level_max_stick");
}
