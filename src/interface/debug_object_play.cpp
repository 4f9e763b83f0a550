// The debug object workshop: a copy of an object is tweaked, rerolled or resized, and replaces the
// object only when accepted.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "interface/debug_full_screen.h"
#include "interface/debug_objects.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Lets a tester change an object through key prompts without touching the original until the end.
// wiz_play_item copies the chosen object, wiz_play_copy loops over the copy and hands each key to
// a tool, and the result is written back only on accept. Tweaking and resizing act directly on the
// object they are given, while rerolling keeps a further copy of its own, so leaving it loses just
// the rerolls. The tweak prompts are driven by a table of getters and setters. Once an object has
// been replaced, wiz_object_changed asks for the bonuses and lists to be updated.
long wiz_clamp(long value, long low, long high) {
    return std::clamp(value, low, high);
}

// Each setter holds the value to its field's width, and refuses (false, the field kept) a value that
// names no ego or no kind.
struct wiz_tweak_field {
    const char* prompt;
    int len;
    // Values travel as long in both directions, so one table serves fields of different widths and
    // a setter sees the typed number before it is narrowed.
    long (*get)(const object_type*);
    bool (*set)(object_type*, long);
};

// Takes the field's address so that name2 and name2b share one check. The range is tested before
// the cast, since a large number could otherwise wrap round to a valid index.
bool wiz_set_ego(s16* field, long value) {
    if (value < 0 || value >= max_e_idx) return false;
    *field = s16(value);
    return true;
}

bool wiz_set_sval(object_type* o, long value) {
    // The limit of 255 is checked before narrowing to a byte: 300 would become 44 and might name
    // another kind. The kind is looked up under the object's present tval.
    if (value < 0 || value > 255 || !lookup_kind(o->tval, int(value))) return false;
    o->sval = byte(value);
    return true;
}

bool wiz_set_exp(object_type* o, long value) {
    o->exp = s32(wiz_clamp(value, 0, PY_MAX_EXP));
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(o, &f1, &f2, &f3, &f4, &f5, &esp);
    // The flags are read after the new experience is stored, and just an object with TR4_LEVELS
    // has its level checked against it.
    if (f4 & TR4_LEVELS) check_experience_obj(o);
    return true;
}

// The prompts come in table order. With five characters the largest entry is 99999, which fits the
// s32 fields as it is but is held to 32767 in the s16 ones. In the short setters the comma
// operator stores the value and then yields true.
const wiz_tweak_field wiz_tweak_fields[] = {
    {.prompt = "Enter new 'pval' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->pval); },
     .set = [](object_type* o, long v) { return o->pval = s32(v), true; }},
    {.prompt = "Enter new 'pval2' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->pval2); },
     .set = [](object_type* o, long v) { return o->pval2 = s16(wiz_clamp(v, INT16_MIN, INT16_MAX)), true; }},
    {.prompt = "Enter new 'pval3' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->pval3); },
     .set = [](object_type* o, long v) { return o->pval3 = s32(v), true; }},
    {.prompt = "Enter new 'to_a' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->to_a); },
     .set = [](object_type* o, long v) { return o->to_a = s16(wiz_clamp(v, INT16_MIN, INT16_MAX)), true; }},
    {.prompt = "Enter new 'to_h' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->to_h); },
     .set = [](object_type* o, long v) { return o->to_h = s16(wiz_clamp(v, INT16_MIN, INT16_MAX)), true; }},
    {.prompt = "Enter new 'to_d' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->to_d); },
     .set = [](object_type* o, long v) { return o->to_d = s16(wiz_clamp(v, INT16_MIN, INT16_MAX)), true; }},
    {.prompt = "Enter new 'name2' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->name2); },
     .set = [](object_type* o, long v) { return wiz_set_ego(&o->name2, v); }},
    {.prompt = "Enter new 'name2b' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->name2b); },
     .set = [](object_type* o, long v) { return wiz_set_ego(&o->name2b, v); }},
    {.prompt = "Enter new 'sval' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->sval); },
     .set = wiz_set_sval},
    {.prompt = "Enter new 'obj exp' setting: ",
     .len = 9,
     .get = [](const object_type* o) { return long(o->exp); },
     .set = wiz_set_exp},
    {.prompt = "Enter new 'timeout' setting: ",
     .len = 5,
     .get = [](const object_type* o) { return long(o->timeout); },
     .set = [](object_type* o,
               long v) { return o->timeout = s16(wiz_clamp(v, INT16_MIN, INT16_MAX)), true; }},
};

// The object's lists and the bonuses it gives are worked out again after it changed.
void wiz_object_changed() {
    // The bits are added with OR, so work that is already pending stays requested.
    player->update |= PU_BONUS;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}

// A key of the workshop's prompts, in lower case; 0 for Escape.
char wiz_ask_key(const char* prompt) {
    char key = 0;
    if (!prompt_for_key(prompt, &key)) return 0;
    // The cast is needed because tolower is undefined for a negative char other than EOF.
    return char(std::tolower(static_cast<unsigned char>(key)));
}

// The copy made again from its kind: the egos it had stay, and its magic is rolled anew.
void wiz_apply_magic_again(object_type* o_ptr) {
    // object_prep sets the object up afresh from its kind, so both egos are saved before it and
    // put back ahead of apply_magic.
    const s16 name2 = o_ptr->name2, name2b = o_ptr->name2b;
    object_prep(o_ptr, o_ptr->k_idx);
    o_ptr->name2 = name2;
    o_ptr->name2b = name2b;
    apply_magic(o_ptr, dun_level, false, false, false);
}

// Artifacts are kept out of the reroll, whether marked by tval, name1, art_name or the kind's
// TR3_NORM_ART flag.
bool wiz_rerollable(const object_type* o_ptr) {
    if (o_ptr->tval == TV_RANDART || o_ptr->name1 || o_ptr->art_name) return false;
    return !(object_kind_of(o_ptr)->flags3 & TR3_NORM_ART);
}

// One roll of the reroll prompt on the copy; false when the key was none of its letters.
bool wiz_reroll_roll(object_type* copy, char key) {
    // Each roll starts again from the bare kind, so rolls do not pile up: pressing 'g' twice gives
    // two separate results, not one improved twice.
    const int k_idx = copy->k_idx;
    switch (key) {
    case 'b':
        object_prep(copy, k_idx);
        // A bad roll is requested through this global, which must be set before apply_magic runs;
        // the call's own arguments are the same as for a normal roll.
        forced_magic_power = -2;
        apply_magic(copy, dun_level, false, false, false);
        return true;
    case 'n':
    case 'g':
    case 'e':
        object_prep(copy, k_idx);
        // The last two arguments step up with the key: 'n' gives false and false, 'g' true and
        // false, 'e' true and true.
        apply_magic(copy, dun_level, false, key != 'n', key == 'e');
        return true;
    case 'r':
        object_prep(copy, k_idx);
        create_artifact(copy, false, true);
        return true;
    default:
        return false;
    }
}

} // namespace

// Walks through the fields one prompt at a time. Escape ends the walk, but values already entered
// stay in the object; only refusing the whole copy in wiz_play_item undoes them.
void wiz_tweak_item(object_type* o_ptr) {
    for (const wiz_tweak_field& field : wiz_tweak_fields) {
        char buffer[16];
        // The present value is the prompt's default, so confirming it unchanged keeps the field.
        format_into(buffer, sizeof buffer, "%ld", field.get(o_ptr));
        if (!get_string(field.prompt, buffer, field.len)) return;
        // Text without digits reads as 0. A refusal needs no handling here, because the redraw
        // that follows shows the old value still in place.
        field.set(o_ptr, std::strtol(buffer, nullptr, 10));
        wiz_display_item(o_ptr);
    }
}

void wiz_reroll_item(object_type* o_ptr) {
    if (!wiz_rerollable(o_ptr)) return;
    // Rolls go to this second copy, so Escape returns to the workshop with earlier tweaks intact.
    object_type copy = *o_ptr;
    for (;;) {
        wiz_display_item(&copy);
        const char key = wiz_ask_key("[a]ccept, [b]ad, [n]ormal, [g]ood, [e]xcellent, [r]andart? ");
        if (!key) return;
        if (key == 'a') break;
        // An unknown key changes nothing, and the loop simply draws the same copy again.
        wiz_reroll_roll(&copy, key);
    }
    *o_ptr = copy;
    wiz_object_changed();
}

void wiz_quantity_item(object_type* o_ptr) {
    char buffer[8];
    format_into(buffer, sizeof buffer, "%d", int(o_ptr->number));
    if (!get_string("Quantity: ", buffer, 2)) return;
    // The clamp keeps the stack between 1 and 99, which fits a byte; "0", "-5" or an empty entry
    // all give 1.
    o_ptr->number = byte(std::clamp(std::strtol(buffer, nullptr, 10), 1L, 99L));
}

// The workshop's loop over the copy; true when the tester accepted it.
static bool wiz_play_copy(object_type* copy) {
    for (;;) {
        wiz_display_item(copy);
        // The key arrives in lower case, so capitals work as well. A break leaves just the switch,
        // and the loop then redraws the copy with whatever the tool changed.
        switch (wiz_ask_key("[a]ccept [s]tatistics [r]eroll [t]weak [q]uantity apply[m]agic? ")) {
        case 0:
            return false;
        case 'a':
            return true;
        case 's':
            wiz_statistics(copy);
            break;
        case 'r':
            wiz_reroll_item(copy);
            break;
        case 't':
            wiz_tweak_item(copy);
            break;
        case 'q':
            wiz_quantity_item(copy);
            break;
        case 'm':
            wiz_apply_magic_again(copy);
            break;
        default:
            break;
        }
    }
}

void wiz_play_item() {
    int item = 0;
    if (!get_item_aux(&item, "Play with which object? ", "You have nothing to play with.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type* o_ptr = get_object(item);
    if (!o_ptr) return;
    object_type copy = *o_ptr;
    bool accepted = false;
    {
        // The inner block ends this object's life before the messages below are printed.
        wiz_full_screen screen;
        accepted = wiz_play_copy(&copy);
    }
    if (!accepted) {
        msg_print("Changes ignored.");
        return;
    }
    msg_print("Changes accepted.");
    *o_ptr = copy;
    // Requested after the write-back, so that the update works from the new values.
    wiz_object_changed();
}
