// The format engine and the shared growing buffer.
#include "foundation/format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/memory.h"

format_user_hook_fn format_user_hook = format_pointer_hook;

// One conversion renders into this much at most; the user conversion gets a little less.
static constexpr size_t FORMAT_SCRATCH = 1024;
static constexpr size_t FORMAT_USER_LIMIT = 1000;
static constexpr size_t FORMAT_SPEC_MAX = 100;

size_t format_pointer_hook(char* dst, size_t max, const char* /*spec*/, const typed_arg* arg) {
    const void* p = nullptr;
    if (arg) {
        if (arg->kind == arg_kind::text) p = arg->s;
        else if (arg->kind == arg_kind::ptr) p = arg->p;
        else if (arg->kind == arg_kind::sint || arg->kind == arg_kind::uint) p = reinterpret_cast<const void*>(arg->u);
    }
    char tmp[32];
    std::snprintf(tmp, sizeof tmp, "<<%p>>", p);
    if (max == 0) return 0;
    size_t len = std::strlen(tmp);
    if (len > max - 1) len = max - 1;
    std::memcpy(dst, tmp, len);
    dst[len] = '\0';
    return len;
}

namespace {

// A conversion text as read from the format: the text copied so far and its flags.
struct format_spec {
    char text[FORMAT_SPEC_MAX + 24];
    size_t len = 0;
    bool capitalise = false;
    char letter = 0;

    bool add(char c) {
        if (len >= FORMAT_SPEC_MAX) return false;
        text[len++] = c;
        text[len] = '\0';
        return true;
    }
};

// Reads the conversion after a "%" (at *p); false when malformed. Advances *p past it.
bool format_read_spec(const char** p, format_spec* spec, arg_list* args) {
    spec->add('%');
    for (;;) {
        char c = **p;
        if (c == '\0') return false;
        (*p)++;
        if (c == '*') {
            // Past the scratch area a width or precision changes nothing that is kept, while the C formatter
            // spends seconds on one near 2^31 and renders nothing for the lowest int: it is held to the area.
            constexpr long long star_max = static_cast<long long>(FORMAT_SCRATCH);
            long long star = static_cast<long long>(args->next_int());
            star = star > star_max ? star_max : star < -star_max ? -star_max : star;
            char digits[24];
            std::snprintf(digits, sizeof digits, "%lld", star);
            for (const char* d = digits; *d; d++)
                if (!spec->add(*d)) return false;
        } else if (c == '^') {
            spec->capitalise = true;
        } else if (c == 'L') {
            return false;
        } else if (c == 'l') {
            if (!spec->add(c)) return false;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            if (!spec->add(c)) return false;
            spec->letter = c;
            return true;
        } else if (!spec->add(c)) {
            return false;
        }
    }
}

// The conversion text with every "l" removed and `width` put before the final letter, so each
// conversion can be rendered from a 64-bit or double value whatever width the caller had.
void format_respell(const format_spec& spec, const char* width, char* out, size_t max) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < spec.len && n + 4 < max; i++)
        if (spec.text[i] != 'l') out[n++] = spec.text[i];
    for (const char* w = width; *w && n + 2 < max; w++) out[n++] = *w;
    out[n++] = spec.letter;
    out[n] = '\0';
}

// An unsigned rendering of an argument: a negative value that fits an int reads as the 32-bit
// word it would have been, as C's unsigned conversions would show it.
unsigned long long format_unsigned(const typed_arg* a) {
    if (!a) return 0;
    if (a->kind == arg_kind::uint) return a->u;
    if (a->kind == arg_kind::sint) {
        if (a->i < 0 && a->i >= INT32_MIN) return static_cast<u32>(a->i);
        return static_cast<unsigned long long>(a->i);
    }
    if (a->kind == arg_kind::real) return static_cast<unsigned long long>(a->d);
    return 0;
}

long long format_signed(const typed_arg* a) {
    if (!a) return 0;
    if (a->kind == arg_kind::sint) return a->i;
    if (a->kind == arg_kind::uint) return static_cast<long long>(a->u);
    if (a->kind == arg_kind::real) return static_cast<long long>(a->d);
    return 0;
}

// Renders one conversion into scratch; false when its letter is not one the engine knows.
bool format_render(const format_spec& spec, arg_list* args, char* scratch) {
    char conv[FORMAT_SPEC_MAX + 32];
    const typed_arg* a;
    switch (spec.letter) {
    case 'd':
    case 'i':
        format_respell(spec, "ll", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv, format_signed(args->next()));
        return true;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        format_respell(spec, "ll", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv, format_unsigned(args->next()));
        return true;
    case 'c':
        format_respell(spec, "", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv, static_cast<int>(format_signed(args->next())));
        return true;
    case 'p':
        a = args->next();
        format_respell(spec, "", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv,
                      a && a->kind == arg_kind::text ? static_cast<const void*>(a->s)
                      : a && a->kind == arg_kind::ptr ? a->p
                                                      : nullptr);
        return true;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        format_respell(spec, "", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv, args->next_real());
        return true;
    case 's': {
        a = args->next();
        const char* s = (a && a->kind == arg_kind::text && a->s) ? a->s : "";
        format_respell(spec, "", conv, sizeof conv);
        std::snprintf(scratch, FORMAT_SCRATCH, conv, s);
        return true;
    }
    case 'v':
    case 'V':
        a = args->next();
        scratch[0] = '\0';
        format_user_hook(scratch, FORMAT_USER_LIMIT, spec.text, a);
        scratch[FORMAT_USER_LIMIT - 1] = '\0';
        return true;
    default:
        return false;
    }
}

void format_capitalise(char* text) {
    char* c = text;
    while (*c && std::isspace(static_cast<unsigned char>(*c))) c++;
    if (std::islower(static_cast<unsigned char>(*c))) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

}  // namespace

size_t vformat_into(char* dst, size_t size, const char* fmt, arg_list args) {
    if (size == 0) size = 32767;
    const size_t limit = size - 1;
    size_t n = 0;
    const char* p = fmt ? fmt : "";

    while (*p) {
        if (*p != '%' || p[1] == '%') {
            if (n >= limit) break;
            dst[n++] = *p;
            p += (*p == '%') ? 2 : 1;
            continue;
        }
        p++;
        if (*p == 'n') {
            p++;
            const typed_arg* a = args.next();
            if (a && a->is_ptr_to<int>()) *a->as_ptr<int>() = static_cast<int>(n);
            else if (a && a->is_ptr_to<long>()) *a->as_ptr<long>() = static_cast<long>(n);
            continue;
        }
        if (*p == 'r') {
            p++;
            const typed_arg* a = args.next();
            if (a && a->kind == arg_kind::func && *a->type == typeid(format_user_hook_fn))
                format_user_hook = reinterpret_cast<format_user_hook_fn>(a->f);
            continue;
        }
        format_spec spec;
        char scratch[FORMAT_SCRATCH];
        if (!format_read_spec(&p, &spec, &args) || !format_render(spec, &args, scratch)) {
            dst[0] = '\0';
            return 0;
        }
        if (spec.capitalise) format_capitalise(scratch);
        for (const char* s = scratch; *s && n < limit; s++) dst[n++] = *s;
    }
    dst[n] = '\0';
    return n;
}

static char* format_shared_buf = nullptr;
static size_t format_shared_len = 0;

static void format_shared_grow(size_t size) {
    if (format_shared_buf) mem_release(format_shared_buf, format_shared_len);
    format_shared_len = size;
    format_shared_buf = static_cast<char*>(mem_acquire(size));
    std::memset(format_shared_buf, 0, size);
}

char* vformat_shared(const char* fmt, arg_list args) {
    if (!format_shared_buf) format_shared_grow(1024);
    if (!fmt) return format_shared_buf;
    // Each attempt reads the arguments afresh: arg_list is a cursor over an array that stays put.
    while (vformat_into(format_shared_buf, format_shared_len, fmt, args) >= format_shared_len - 1)
        format_shared_grow(format_shared_len * 2);
    return format_shared_buf;
}

size_t format_shared_size() {
    return format_shared_len;
}
