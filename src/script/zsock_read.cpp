// zsock_hooks:read for scripts: the socket layer's read into a buffer the wrapper provides.
#include <cstring>

#include "foundation/memory.h"
#include "platform/zsock.h"
#include "script/binding.h"
#include "script/packages.h"

// A script asks for the buffer's size; more than this is refused as a size no line needs.
static constexpr s32 ZSOCK_READ_MAX = 65536;

namespace {
struct zsock_buffer {
    char* data;
    size_t size;
    explicit zsock_buffer(size_t n) : data(static_cast<char*>(mem_acquire(n))), size(n) {
        std::memset(data, 0, n);
    }
    ~zsock_buffer() { mem_release(data, size); }
};
} // namespace

// The socket layer's read takes a buffer the script never sees, so it has a wrapper of its own; it is
// registered with the same information block as every wrapper and raises its errors the same way.
static int zsock_read_wrapper(lua_State* L) {
    auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
    bind_failure fail;
    bool ok = bind_test_record(L, 1, bind_type_of<zsock_hooks>(), false, &fail) &&
              bind_test_record(L, 2, bind_type_of<ip_connection>(), false, &fail) &&
              bind_test_number(L, 3, false, &fail) && bind_test_number(L, 4, false, &fail) &&
              bind_test_noobj(L, 5, &fail);
    if (!ok) bind_function_error(L, info->name, fail);
    auto* self = static_cast<zsock_hooks*>(bind_to_record(L, 1, bind_type_of<zsock_hooks>()));
    auto* conn = static_cast<ip_connection*>(bind_to_record(L, 2, bind_type_of<ip_connection>()));
    s32 length = bind_to_s32(L, 3);
    byte raw = static_cast<byte>(bind_to_s32(L, 4) & 0xFF);
    if (!self) bind_method_self_error(L, info->name);
    if (!conn) bind_function_error(L, info->name, bind_failure{2, "nil", "ip_connection"});
    // A length no buffer is made for: the report names the argument and the lengths allowed.
    if (length < 0 || length > ZSOCK_READ_MAX)
        bind_function_error(L, info->name, bind_failure{3, "number", "length from 0 to 65536"});
    if (!self->read) bind_method_missing_error(L, info->name);
    zsock_buffer buffer(static_cast<size_t>(length) + 1);
    s32 got = length;
    bool result = self->read(conn, buffer.data, &got, raw);
    buffer.data[length] = '\0';
    lua_pushinteger(L, result ? 1 : 0);
    lua_pushstring(L, buffer.data);
    lua_pushinteger(L, got);
    return 3;
}

void script_register_zsock_read(lua_State* L) {
    bind_fn_info info = bind_make_info("read", 3, {});
    bind_method_raw(L, bind_type_of<zsock_hooks>(), info.name, zsock_read_wrapper, &info, sizeof info);
}
