// The methods of zsock_hooks as scripts call them: each runs the entry of the record it is called on.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "foundation/memory.h"
#include "platform/zsock.h"
#include "script/binding.h"
#include "script/packages.h"

namespace {

// A script asks for a line of this many characters at most.
constexpr s32 ZSOCK_LINE_MAX = 65536;

// The connections scripts made: only these may a script free, and each is forgotten by the binding
// first, so a value still held reaches no freed record.
std::unordered_set<ip_connection*> script_connections;

const bind_fn_info* method_info(lua_State* L) {
    return static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The record the method is called on, with its entry; the errors are the runtime's own.
template <typename E> zsock_hooks* method_self(lua_State* L, E zsock_hooks::*entry) {
    const bind_fn_info* info = method_info(L);
    auto* self = static_cast<zsock_hooks*>(bind_to_record(L, 1, bind_type_of<zsock_hooks>()));
    if (!self) bind_method_self_error(L, info->name);
    if (!(self->*entry)) bind_method_missing_error(L, info->name);
    return self;
}

void test_args(lua_State* L, std::initializer_list<char> kinds) {
    bind_failure fail;
    bool ok = bind_test_record(L, 1, bind_type_of<zsock_hooks>(), true, &fail);
    int pos = 2;
    for (char k : kinds) {
        if (!ok) break;
        if (k == 'c')
            ok = bind_test_record(L, pos, bind_type_of<ip_connection>(), false, &fail);
        else if (k == 't')
            ok = bind_test_record(L, pos, bind_type_of<timer_callback>(), false, &fail);
        else if (k == 's')
            ok = bind_test_text(L, pos, false, &fail);
        else
            ok = bind_test_number(L, pos, false, &fail);
        pos++;
    }
    ok = ok && bind_test_noobj(L, pos, &fail);
    if (!ok) bind_function_error(L, method_info(L)->name, fail);
}

ip_connection* arg_connection(lua_State* L, int pos) {
    auto* conn = static_cast<ip_connection*>(bind_to_record(L, pos, bind_type_of<ip_connection>()));
    if (!conn) bind_function_error(L, method_info(L)->name, bind_failure{pos, "nil", "ip_connection"});
    return conn;
}

int method_new_connection(lua_State* L) {
    test_args(L, {});
    zsock_hooks* self = method_self(L, &zsock_hooks::new_connection);
    ip_connection* conn = self->new_connection();
    if (conn) script_connections.insert(conn);
    bind_push_record(L, conn, bind_type_of<ip_connection>());
    return 1;
}

// A record still open is closed and released first, so freeing it leaks no socket.
int method_free_connection(lua_State* L) {
    test_args(L, {'c'});
    zsock_hooks* self = method_self(L, &zsock_hooks::free_connection);
    ip_connection* conn = arg_connection(L, 2);
    if (!script_connections.erase(conn)) return 0;
    if (conn->connected && self->close) self->close(conn);
    if (conn->setup && self->unsetup) self->unsetup(conn);
    bind_forget_record(L, conn, bind_type_of<ip_connection>());
    self->free_connection(conn);
    return 0;
}

int method_write(lua_State* L) {
    test_args(L, {'c', 's', 'n'});
    zsock_hooks* self = method_self(L, &zsock_hooks::write);
    ip_connection* conn = arg_connection(L, 2);
    size_t size = 0;
    const char* data = lua_tolstring(L, 3, &size);
    s32 length = bind_to_s32(L, 4);
    // Held to the data: a longer count would send bytes past the script's string.
    if (length <= 0 || size_t(length) > size) length = s32(size);
    std::vector<char> copy(data, data + size);
    copy.push_back('\0');
    bool ok = self->write(conn, copy.data(), &length);
    lua_pushinteger(L, ok ? 1 : 0);
    lua_pushinteger(L, ok ? length : 0);
    return 2;
}

// The line comes back as the second result; the script's buffer string is never written into.
int method_read_simple(lua_State* L) {
    test_args(L, {'c', 's', 'n'});
    zsock_hooks* self = method_self(L, &zsock_hooks::read_simple);
    ip_connection* conn = arg_connection(L, 2);
    s32 size = bind_to_s32(L, 4);
    if (size < 1 || size > ZSOCK_LINE_MAX)
        bind_function_error(L, method_info(L)->name, bind_failure{4, "number", "size from 1 to 65536"});
    std::vector<char> buffer(size_t(size) + 1, '\0');
    bool ok = self->read_simple(conn, buffer.data(), size);
    buffer[size_t(size)] = '\0';
    lua_pushinteger(L, ok ? 1 : 0);
    lua_pushstring(L, buffer.data());
    return 2;
}

template <bool (*zsock_hooks::*Entry)(timer_callback_fn)> int method_timer(lua_State* L) {
    test_args(L, {'t'});
    zsock_hooks* self = method_self(L, Entry);
    auto* t = static_cast<timer_callback*>(bind_to_record(L, 2, bind_type_of<timer_callback>()));
    if (!t) bind_function_error(L, method_info(L)->name, bind_failure{2, "nil", "timer_callback"});
    lua_pushinteger(L, (self->*Entry)(t->callback) ? 1 : 0);
    return 1;
}

void register_raw(lua_State* L, const char* name, lua_CFunction fn) {
    bind_fn_info info = bind_make_info(name, 0, {});
    bind_method_raw(L, bind_type_of<zsock_hooks>(), name, fn, &info, sizeof info);
}

} // namespace

void script_register_zsock_methods(lua_State* L) {
    register_raw(L, "new_connection", method_new_connection);
    register_raw(L, "free_connection", method_free_connection);
    BIND_METHOD(L, zsock_hooks, setup);
    BIND_METHOD(L, zsock_hooks, unsetup);
    BIND_METHOD(L, zsock_hooks, open);
    BIND_METHOD(L, zsock_hooks, close);
    register_raw(L, "write", method_write);
    BIND_METHOD(L, zsock_hooks, write_simple);
    register_raw(L, "read_simple", method_read_simple);
    BIND_METHOD(L, zsock_hooks, accept);
    BIND_METHOD(L, zsock_hooks, can_read);
    BIND_METHOD(L, zsock_hooks, wait);
    register_raw(L, "add_timer", method_timer<&zsock_hooks::add_timer>);
    register_raw(L, "remove_timer", method_timer<&zsock_hooks::remove_timer>);
}
