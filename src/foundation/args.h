// Typed argument lists: variadic calls (formatter, hooks, script calls) turn their arguments into an
// array of tagged values, so no engine reads an argument with the wrong width.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "foundation/types.h"

enum class arg_kind : u8 {
    sint,  // any signed integer, widened
    uint,  // any unsigned integer, widened
    real,  // float or double
    text,  // const char* (NULL allowed)
    ptr,   // any other pointer; `type` names its pointee type
    func,  // a function pointer; `type` names its type
};

struct typed_arg {
    arg_kind kind;
    union {
        s64 i;
        u64 u;
        double d;
        const char* s;
        void* p;
        void (*f)();
    };
    const std::type_info* type = nullptr;  // for ptr and func: the full pointer type

    // True when this is a pointer of exactly type T* (for out-parameters such as %n or script results).
    template <typename T> bool is_ptr_to() const { return kind == arg_kind::ptr && *type == typeid(T*); }
    template <typename T> T* as_ptr() const { return is_ptr_to<T>() ? static_cast<T*>(p) : nullptr; }
};

template <typename T> typed_arg make_typed_arg(T&& value) {
    using V = std::remove_cvref_t<T>;
    typed_arg a{};
    if constexpr (std::is_same_v<V, bool>) {
        a.kind = arg_kind::sint;
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_enum_v<V>) {
        a.kind = arg_kind::sint;
        a.i = static_cast<s64>(value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        a.kind = arg_kind::sint;
        a.i = value;
    } else if constexpr (std::is_integral_v<V>) {
        a.kind = arg_kind::uint;
        a.u = value;
    } else if constexpr (std::is_floating_point_v<V>) {
        a.kind = arg_kind::real;
        a.d = value;
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        a.kind = arg_kind::text;  // a NULL serves as an empty text or a null pointer alike
        a.s = nullptr;
    } else if constexpr (std::is_same_v<V, std::string>) {
        static_assert(!std::is_same_v<V, std::string>, "pass a std::string as .c_str()");
    } else if constexpr (std::is_array_v<std::remove_reference_t<T>> || std::is_pointer_v<V> ||
                         std::is_function_v<std::remove_reference_t<T>>) {
        using P = std::decay_t<T>;
        using E = std::remove_pointer_t<P>;
        if constexpr (std::is_function_v<E>) {
            a.kind = arg_kind::func;
            a.f = reinterpret_cast<void (*)()>(value);
            a.type = &typeid(P);
        } else if constexpr (std::is_same_v<std::remove_cv_t<E>, char>) {
            a.kind = arg_kind::text;
            a.s = value;
        } else {
            a.kind = arg_kind::ptr;
            a.p = const_cast<void*>(static_cast<const void*>(value));
            a.type = &typeid(std::remove_cv_t<E>*);
        }
    } else {
        static_assert(sizeof(V) == 0, "unsupported argument type");
    }
    return a;
}

// A read cursor over a typed argument array. Reading past the end yields zeros, never garbage.
struct arg_list {
    const typed_arg* items = nullptr;
    size_t count = 0;
    size_t pos = 0;

    bool has_next() const { return pos < count; }
    const typed_arg* next() { return pos < count ? &items[pos++] : nullptr; }

    s64 next_int();        // integers as themselves, reals truncated, pointers as 0
    double next_real();    // reals as themselves, integers converted
    const char* next_text();  // texts; anything else gives NULL
    const typed_arg* next_any() { return next(); }
};

// Builds a typed argument array on the stack for the duration of a call.
template <typename... Args> struct arg_pack {
    typed_arg items[sizeof...(Args) > 0 ? sizeof...(Args) : 1];
    explicit arg_pack(Args&&... args) : items{make_typed_arg(std::forward<Args>(args))...} {}
    arg_list list() const { return arg_list{items, sizeof...(Args), 0}; }
};
