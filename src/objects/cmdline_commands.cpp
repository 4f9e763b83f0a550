// The named-command table and its filling from preference-file lines.
#include "objects/cmdline_commands.h"

#include <cctype>
#include <cstring>
#include <string>

#include "foundation/memory.h"

cmdline_command_type cmdline_commands[CMDLINE_COMMANDS_MAX];
int cmdline_count = 0;

// The key a key text stands for: its number when that is nonzero, else its one character; 0 refused.
static u16 cmdline_key(const char* text) {
    if (!text || !*text) return 0;
    const char* s = text;
    bool negative = (*s == '-');
    if (*s == '-' || *s == '+') s++;
    long n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)) && n < 100000; s++)
        n = n * 10 + (*s - '0');
    if (negative) n = -n;
    if (n != 0) return u16(n);
    return text[1] ? 0 : byte(text[0]);
}

// The name with each quoted character 'c' written as c alone.
static char* cmdline_name(const char* text) {
    std::string out;
    for (size_t i = 0, n = std::strlen(text); i < n; i++) {
        if (text[i] == '\'' && i + 2 < n && text[i + 2] == '\'') {
            out += text[i + 1];
            i += 2;
        } else {
            out += text[i];
        }
    }
    return string_dup(out.c_str());
}

// An entry that did not count is written over by the next line: its copies go first.
static void cmdline_entry_release(cmdline_command_type* e) {
    string_release(e->name);
    string_release(e->help);
    e->name = e->help = nullptr;
    e->key = 0;
}

void add_cmdline_command(const char* name, const char* key, const char* help) {
    if (cmdline_count >= CMDLINE_COMMANDS_MAX) return;
    u16 k = cmdline_key(key);
    if (!k && key && *key) return;
    cmdline_command_type* e = &cmdline_commands[cmdline_count];
    cmdline_entry_release(e);
    e->key = k;
    e->name = name ? cmdline_name(name) : nullptr;
    if (help) {
        e->help = string_dup(help);
    } else if (cmdline_count > 0 && cmdline_commands[cmdline_count - 1].key == k) {
        e->help = string_dup(cmdline_commands[cmdline_count - 1].help);
    }
    if (e->key && e->name && e->help) {
        cmdline_count++;
    } else {
        cmdline_entry_release(e);
    }
}

void cmdline_commands_clear() {
    for (cmdline_command_type& e : cmdline_commands)
        cmdline_entry_release(&e);
    cmdline_count = 0;
}
