// The term package: the current terminal, the engine's random numbers and dice, and the socket and timer
// layer through the global `zsock`.
#include <cstring>

#include "foundation/folder_scan.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "platform/zsock.h"
#include "script/binding.h"
#include "script/packages.h"

namespace {

// A length past the text writes only the text; a negative one the whole text.
int script_term_putstr(int x, int y, int n, byte a, const char* text) {
    int len = text ? int(std::strlen(text)) : 0;
    return Term_putstr(x, y, n < 0 || n > len ? len : n, a, text ? text : "");
}

// A range of no numbers (m below 1, b below a) draws nothing and gives its lower end.
s32 script_rand_int(s32 m) {
    return m <= 1 ? 0 : rand_div_int(m);
}
s32 script_randint(s32 m) {
    return script_rand_int(m) + 1;
}
s32 script_rand_range(s32 a, s32 b) {
    return b <= a ? a : rand_range(a, b);
}
s32 script_rand_spread(s32 a, s32 d) {
    return d <= 0 ? a : rand_spread(a, d);
}
s32 script_magik(s32 p) {
    return rand_div_int(100) < p ? 1 : 0;
}

// Dice are held to 16 bits, so one call rolls at most 32767 times.
s32 script_dice(s32 n) {
    return n < 0 ? 0 : n > INT16_MAX ? INT16_MAX : n;
}
s16 script_damroll(s32 num, s32 sides) {
    return s16(damroll(script_dice(num), script_dice(sides)));
}
s16 script_maxroll(s32 num, s32 sides) {
    return s16(maxroll(script_dice(num), script_dice(sides)));
}

// Whole-record assignment to `zsock` copies the operations; the timer list stays the destination's own,
// so no two records ever share (and free) one list.
void zsock_assign(void* to, const void* from) {
    auto* dst = static_cast<zsock_hooks*>(to);
    zsock_hooks keep = *dst;
    *dst = *static_cast<const zsock_hooks*>(from);
    dst->timer_count = keep.timer_count;
    dst->timer_list = keep.timer_list;
}

void register_terminal(lua_State* L) {
    BIND_CONSTANT(L, TERM_XTRA_EVENT);
    BIND_CONSTANT(L, TERM_XTRA_FLUSH);
    BIND_CONSTANT(L, TERM_XTRA_CLEAR);
    BIND_CONSTANT(L, TERM_XTRA_SHAPE);
    BIND_CONSTANT(L, TERM_XTRA_FROSH);
    BIND_CONSTANT(L, TERM_XTRA_FRESH);
    BIND_CONSTANT(L, TERM_XTRA_NOISE);
    BIND_CONSTANT(L, TERM_XTRA_SOUND);
    BIND_CONSTANT(L, TERM_XTRA_BORED);
    BIND_CONSTANT(L, TERM_XTRA_REACT);
    BIND_CONSTANT(L, TERM_XTRA_ALIVE);
    BIND_CONSTANT(L, TERM_XTRA_LEVEL);
    BIND_CONSTANT(L, TERM_XTRA_DELAY);
    BIND_CONSTANT(L, TERM_XTRA_GET_DELAY);
    BIND_CONSTANT(L, TERM_XTRA_SCANSUBDIR);
    BIND_GLOBAL(L, Term_xtra_long);
    BIND_GLOBAL(L, scansubdir_dir);
    BIND_GLOBAL(L, scansubdir_max);
    // The results are the scan's own copies: an assignment stores another copy, and the table's 255
    // slots bound every access whatever scansubdir_max says.
    bind_global(L, bind_owned(bind_at_address(
                       bind_storage_array<decltype(scansubdir_result)>("scansubdir_result", &scansubdir_max),
                       static_cast<void*>(&scansubdir_result))));
    BIND_FUNCTION(L, Term_xtra);
    BIND_FUNCTION(L, Term_set_cursor);
    BIND_FUNCTION(L, Term_gotoxy);
    BIND_FUNCTION(L, Term_putch);
    BIND_FUNCTION_AS(L, script_term_putstr, "Term_putstr");
    BIND_FUNCTION(L, Term_clear);
    BIND_FUNCTION(L, Term_redraw);
    BIND_FUNCTION(L, Term_redraw_section);
    BIND_FUNCTION(L, Term_get_size, 2);
}

void register_random(lua_State* L) {
    BIND_FUNCTION_AS(L, script_rand_int, "rand_int");
    BIND_FUNCTION_AS(L, script_rand_range, "rand_range");
    BIND_FUNCTION_AS(L, script_rand_spread, "rand_spread");
    BIND_FUNCTION_AS(L, script_randint, "randint");
    BIND_FUNCTION_AS(L, script_magik, "magik");
    BIND_GLOBAL(L, Rand_quick);
    BIND_GLOBAL(L, Rand_value);
    BIND_FUNCTION_AS(L, script_damroll, "damroll");
    BIND_FUNCTION_AS(L, script_maxroll, "maxroll");
}

void register_sockets(lua_State* L) {
    BIND_CLASS(L, ip_connection);
    // The socket layer alone sets up, opens, closes and owns the descriptor cell: scripts read these.
    BIND_FIELD_READ_ONLY(L, ip_connection, setup);
    BIND_FIELD(L, ip_connection, conn_ip);
    BIND_FIELD(L, ip_connection, conn_port);
    BIND_FIELD(L, ip_connection, conn_type);
    BIND_FIELD_READ_ONLY(L, ip_connection, connected);
    BIND_FIELD_READ_ONLY(L, ip_connection, socket);
    BIND_FIELD(L, ip_connection, server);
    BIND_CONSTANT(L, ZSOCK_TYPE_TCP);
    BIND_CONSTANT(L, ZSOCK_TIMER_DELAY);
    BIND_CLASS(L, zsock_hooks);
    script_register_zsock_methods(L);
    bind_type_of<zsock_hooks>()->assign = zsock_assign;
    BIND_GLOBAL(L, zsock);
}

} // namespace

int tolua_term_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, zsock_hooks);
    BIND_USERTYPE(L, timer_callback);
    BIND_USERTYPE(L, ip_connection);
    register_terminal(L);
    register_random(L);
    register_sockets(L);
    return 1;
}
