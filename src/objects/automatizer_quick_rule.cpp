// The quick rule of the destroy command: a rule for every object of the same kind, family or name.
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/script_host.h"
#include "objects/automatizer.h"

namespace {

// The script's match for a key, or nullptr when the key chooses none.
const char* quick_rule_match(char key) {
    switch (key) {
    case 't':
    case 'T':
        return "tsval";
    case 'f':
    case 'F':
        return "tval";
    case 'n':
    case 'N':
        return "name";
    default:
        return nullptr;
    }
}

} // namespace

void automatizer_quick_rule(object_type* o_ptr, bool destroy) {
    const char* kind = destroy ? "destroy" : "pickup";
    bool status = false;
    for (;;) {
        char key = 0;
        const char* prompt =
            format_shared("%s all of the same [T]ype, [F]amily or [N]ame, also use [S]tatus (%s)? ",
                          destroy ? "Destroy" : "Pickup", status ? "Yes" : "No");
        if (!prompt_for_key(prompt, &key)) return;
        if (key == 's' || key == 'S') {
            status = !status;
            continue;
        }
        if (const char* match = quick_rule_match(key)) {
            call_lua("easy_add_rule", "(s,s,d,O)", "", kind, match, int(status), o_ptr);
            return;
        }
    }
}
