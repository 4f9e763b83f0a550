// Conversion between key sequences and escaped text, including named trigger sequences.
#include "foundation/key_escapes.h"

#include <cstring>
#include <strings.h>

#include "foundation/key_triggers.h"

// Converts both ways between raw key bytes and printable text in which control keys, spaces,
// backslashes and carets appear as escapes. Both directions walk their input piece by piece and
// write through one bounded output, whose full flag ends the loop. A named trigger stands for the
// key 31, the filled-in template of trigger_defs and the key 13, so its name is found again only
// while matching definitions are loaded.
#define KEY_TRIGGER_START 31
#define KEY_TRIGGER_END 13

namespace {

// A sized output that never overruns and stays terminated.
struct sized_out {
    char* buf;
    size_t size;
    size_t len = 0;
    // Sticky: after one piece fails to fit, later and shorter ones are refused too, so the output
    // stays an unbroken beginning of the result.
    bool full = false;

    sized_out(char* b, size_t s) : buf(b), size(s) {
        if (size) buf[0] = '\0';
    }
    // A key sequence cannot hold the key 0: it is dropped.
    void put(char c) {
        if (c) put(&c, 1);
    }
    void put(const char* text) {
        if (text) put(text, std::strlen(text));
    }
    void put(const char* text, size_t n) {
        // One byte is kept for the terminator, so a size of 4 holds 3 characters; a size of 0
        // refuses everything and buf is not touched.
        if (full || len + n >= size) {
            full = true;
            return;
        }
        std::memcpy(buf + len, text, n);
        len += n;
        buf[len] = '\0';
    }
};

// A character that is no hex digit counts as 0 instead of failing.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

int decimal_value(char c) {
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// Position i in modifier_chars belongs to modifier_names[i], so this length bounds both.
int modifier_count() {
    const char* chars = trigger_defs.modifier_chars;
    return chars ? int(std::strlen(chars)) : 0;
}

// Reads the modifier names at s (each marks its modifier); returns the text after them.
const char* read_modifier_names(const char* s, bool* marked, bool* shifted) {
    const trigger_defs_type& d = trigger_defs;
    int n = modifier_count();
    // The search starts over after each match, so the names may come in any order or be repeated;
    // a pass without a match ends it.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < n; i++) {
            size_t len = d.modifier_names[i] ? std::strlen(d.modifier_names[i]) : 0;
            // An empty name has to be skipped: it would match without advancing s, and the loop
            // would not end.
            if (len == 0 || strncasecmp(s, d.modifier_names[i], len) != 0) continue;
            marked[i] = true;
            if (d.modifier_chars[i] == 'S') *shifted = true;
            s += len;
            again = true;
            break;
        }
    }
    return s;
}

// The text after "\[": a named trigger up to its "]". Returns where reading goes on.
const char* read_trigger(sized_out& out, const char* s) {
    const trigger_defs_type& d = trigger_defs;
    bool marked[TRIGGER_MODIFIERS_MAX] = {};
    bool shifted = false;
    s = read_modifier_names(s, marked, &shifted);

    int found = -1;
    for (int t = 0; t < d.count && found < 0; t++) {
        size_t len = std::strlen(d.names[t]);
        // The "]" must follow at once, so a trigger named F1 is not taken for the text "F10]".
        if (strncasecmp(s, d.names[t], len) == 0 && s[len] == ']') {
            found = t;
            s += len + 1;
        }
    }
    // An unknown name becomes the bare pair 31, 13 and reading resumes after its "]"; without a
    // "]" the rest of the text is dropped.
    if (found < 0) {
        const char* close = std::strchr(s, ']');
        if (!close) return s + std::strlen(s);
        out.put(char(KEY_TRIGGER_START));
        out.put(char(KEY_TRIGGER_END));
        return close + 1;
    }

    out.put(char(KEY_TRIGGER_START));
    for (const char* t = d.template_text; *t; t++) {
        if (*t == '#') {
            // The modifier whose character is 'S' selects the second set of key codes.
            out.put(d.key_codes[shifted ? 1 : 0][found]);
        } else if (*t == '&') {
            // Modifier characters come out in the order of modifier_chars, whatever order the text
            // named them in.
            for (int i = 0; i < modifier_count(); i++) {
                if (marked[i]) out.put(d.modifier_chars[i]);
            }
        } else {
            out.put(*t);
        }
    }
    out.put(char(KEY_TRIGGER_END));
    return s;
}

// One backslash escape after the "\"; returns where reading goes on (the end when it is cut off).
const char* read_backslash(sized_out& out, const char* s) {
    char e = *s++;
    switch (e) {
    case 'e':
        out.put(char(27));
        break;
    case 'n':
        out.put('\n');
        break;
    case 'r':
        out.put('\r');
        break;
    case 't':
        out.put('\t');
        break;
    case 'b':
        out.put('\b');
        break;
    case 's':
        out.put(' ');
        break;
    case '\\':
        out.put('\\');
        break;
    case '^':
        out.put('^');
        break;
    case 'x':
        if (!s[0] || !s[1]) return s + std::strlen(s);
        // "\x1B" gives 1 * 16 + 11 = 27.
        out.put(char(hex_value(s[0]) * 16 + hex_value(s[1])));
        return s + 2;
    case '0':
    case '1':
    case '2':
    case '3':
        if (!s[0] || !s[1]) return s + std::strlen(s);
        // "\101" gives 64 + 0 + 1 = 65, the letter A.
        out.put(char((64 * (e - '0') + 8 * decimal_value(s[0]) + decimal_value(s[1])) & 0xFF));
        return s + 2;
    case '[':
        // Without a template only the "\[" itself is dropped, and the text after it is read as
        // ordinary keys.
        if (trigger_defs.template_text) return read_trigger(out, s);
        break;
    default:
        break;
    }
    return s;
}

// The length of the key code that '#' matches at p: up to the next literal of the template, or a
// modifier character when '&' follows, and never past a key of 32 or less.
size_t key_code_length(const char* p, char next_template_char) {
    const char* mods = trigger_defs.modifier_chars ? trigger_defs.modifier_chars : "";
    size_t n = 0;
    // The byte cast keeps keys from 128 up above 32 where char is signed; the end of the string
    // and the closing 13 both stop the scan.
    while (byte(p[n]) > 32) {
        if (next_template_char == '&' && std::strchr(mods, p[n])) break;
        if (next_template_char && next_template_char != '&' && next_template_char != '#' &&
            p[n] == next_template_char)
            break;
        n++;
    }
    return n;
}

// Searches both code sets but returns only the trigger, so a shifted code yields the same name;
// the first match wins. Comparing lengths first keeps a partial code from matching a longer one.
int trigger_with_code(const char* code, size_t n) {
    const trigger_defs_type& d = trigger_defs;
    for (int t = 0; t < d.count; t++) {
        for (int set = 0; set < 2; set++) {
            const char* kc = d.key_codes[set][t];
            if (std::strlen(kc) == n && strncasecmp(kc, code, n) == 0) return t;
        }
    }
    return -1;
}

// A trigger sequence at keys (keys[0] is 31) written as "\[modifiers name]"; returns the number of keys
// it covers, 0 when it matches no trigger.
size_t write_named_trigger(sized_out& out, const char* keys) {
    const trigger_defs_type& d = trigger_defs;
    if (!d.template_text) return 0;
    const char* mods = d.modifier_chars ? d.modifier_chars : "";
    const char* p = keys + 1;
    char mods_found[256];
    size_t n_mods = 0;
    int found = -1;
    for (const char* t = d.template_text; *t; t++) {
        if (*t == '&') {
            // The test of *p comes first because strchr also finds the terminating 0.
            while (*p && std::strchr(mods, *p) && n_mods < sizeof(mods_found))
                mods_found[n_mods++] = *p++;
        } else if (*t == '#') {
            size_t n = key_code_length(p, t[1]);
            found = trigger_with_code(p, n);
            if (found < 0) return 0;
            p += n;
        } else if (*p == *t) {
            p++;
        } else {
            return 0;
        }
    }
    // The template must have supplied a key code, and the 13 must follow directly after the last
    // matched key.
    if (found < 0 || *p != KEY_TRIGGER_END) return 0;

    // Built apart first, so the escape is written whole or not at all.
    char text[512];
    sized_out named(text, sizeof(text));
    named.put("\\[");
    for (size_t i = 0; i < n_mods; i++) {
        named.put(d.modifier_names[std::strchr(mods, mods_found[i]) - mods]);
    }
    named.put(d.names[found]);
    named.put(']');
    // Returning 0 here makes the caller write the sequence key by key instead.
    if (named.full) return 0;
    out.put(text, named.len);
    // p stands on the closing 13, which is counted as covered.
    return size_t(p + 1 - keys);
}

void write_escaped_key(sized_out& out, byte c) {
    char text[5];
    switch (c) {
    case 8:
        out.put("\\b");
        return;
    case 9:
        out.put("\\t");
        return;
    case 10:
        out.put("\\n");
        return;
    case 13:
        out.put("\\r");
        return;
    case 27:
        out.put("\\e");
        return;
    case ' ':
        out.put("\\s");
        return;
    case '\\':
        out.put("\\\\");
        return;
    case '^':
        out.put("\\^");
        return;
    default:
        break;
    }
    if (c < 32) {
        text[0] = '^';
        // Key 1 becomes "^A"; reading it back masks 65 with 31 and gives 1 again.
        text[1] = char(c + 64);
        out.put(text, 2);
    } else if (c >= 127) {
        static const char digits[] = "0123456789ABCDEF";
        // Written as one piece of four, so a full buffer cannot cut the escape; key 200 becomes
        // "\xC8".
        text[0] = '\\';
        text[1] = 'x';
        text[2] = digits[c >> 4];
        text[3] = digits[c & 15];
        out.put(text, 4);
    } else {
        out.put(char(c));
    }
}

} // namespace

// Returns the number of keys stored, without the terminator. A NULL text reads as empty, and a
// lone "\" or "^" at the very end is ignored.
size_t escaped_text_to_keys(char* out, size_t size, const char* text) {
    sized_out o(out, size);
    const char* s = text ? text : "";
    while (*s && !o.full) {
        char c = *s++;
        if (c == '\\') {
            if (!*s) break;
            s = read_backslash(o, s);
        } else if (c == '^') {
            if (!*s) break;
            // The mask makes both "^a" and "^A" key 1, and "^[" key 27.
            o.put(char(*s++ & 31));
        } else {
            o.put(c);
        }
    }
    return o.len;
}

size_t keys_to_escaped_text(char* out, size_t size, const char* keys) {
    sized_out o(out, size);
    const char* k = keys ? keys : "";
    while (*k && !o.full) {
        if (byte(*k) == KEY_TRIGGER_START) {
            size_t used = write_named_trigger(o, k);
            if (used) {
                k += used;
                continue;
            }
        }
        // A 31 that starts no known trigger also lands here and is written as "^_"; the keys after
        // it are then handled one at a time.
        write_escaped_key(o, byte(*k++));
    }
    return o.len;
}
