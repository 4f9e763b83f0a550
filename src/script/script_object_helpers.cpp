// Scratch objects, the script item tester and object names for the scripts.
#include "script/script_object_helpers.h"

#include <set>
#include <string>

#include "foundation/memory.h"
#include "foundation/script_host.h"
#include "objects/inventory_lists.h"
#include "objects/object_desc.h"
#include "script/binding.h"

namespace {

// The records scripts own; nothing else is end_object's to give back.
std::set<const object_type*>& scratch_objects() {
    static std::set<const object_type*> held;
    return held;
}

std::string& item_tester_name() {
    static std::string name;
    return name;
}

} // namespace

object_type* new_object() {
    auto* o = static_cast<object_type*>(mem_acquire(sizeof(object_type)));
    *o = object_type{};
    scratch_objects().insert(o);
    return o;
}

bool script_object_is_scratch(const object_type* o_ptr) {
    return o_ptr && scratch_objects().count(o_ptr) != 0;
}

// Script values of the record reach no record afterwards, so the freed block is never read through them.
void end_object(object_type* o_ptr) {
    if (!script_object_is_scratch(o_ptr)) return;
    scratch_objects().erase(o_ptr);
    bind_forget_record(script_host_state(), o_ptr, bind_type_of<object_type>());
    mem_release(o_ptr, sizeof(object_type));
}

void lua_set_item_tester(s32 tval, const char* name) {
    if (tval) {
        item_tester_tval = static_cast<byte>(tval);
        return;
    }
    item_tester_name() = name ? name : "";
    item_tester_hook = lua_item_tester;
}

bool lua_item_tester(const object_type* o_ptr) {
    const std::string name = item_tester_name();
    if (!script_has_function(name.c_str())) return false;
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    lua_getglobal(L, name.c_str());
    bind_push_record(L, o_ptr, bind_type_of<object_type>());
    if (!script_pcall(L, 1, 1)) return false;
    return (bind_to_s32(L, -1) & 0xFF) != 0;
}

const char* object_desc(object_type* o_ptr, s32 pref, s32 mode) {
    static char name[150];
    object_desc_buf(name, o_ptr, pref, mode);
    return name;
}
