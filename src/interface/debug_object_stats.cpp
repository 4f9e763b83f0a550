// The debug object tools' statistics: how often a quality roll gives the same, a better or a worse
// object than the reference.
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "interface/debug_full_screen.h"
#include "interface/debug_objects.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"

// Rolls up to this many random objects and sorts those of the reference's tval and sval by how
// their bonuses compare. wiz_statistics asks for a quality and calls wiz_roll_many, which makes,
// releases and counts one object per pass and shows the totals as it goes. While this lasts, a
// wiz_artifact_loan keeps the reference's artifact mark cleared, so the rolls may produce that
// artifact too. The reference object itself is only read.
#define WIZ_STATISTICS_ROLLS 100000

namespace {

// The generated mark of the artifact the object is; generated marks it, else it is cleared so the
// rolls may make the artifact again.
void wiz_artifact_mark(const object_type* o_ptr, bool generated) {
    if (!object_is_artifact(o_ptr)) return;
    if (!generated) {
        object_release_artifact(o_ptr);
    } else if (o_ptr->tval == TV_RANDART) {
        // A random artifact is found by its sval; when there is no record for it, nothing is
        // marked.
        if (random_artifact_type* r = random_artifact_at(o_ptr->sval)) r->generated = TRUE;
    } else if (object_kind_of(o_ptr)->flags3 & TR3_NORM_ART) {
        if (object_kind* k = kind_at(o_ptr->k_idx)) k->artifact = TRUE;
    } else if (artifact_type* a = object_artifact(o_ptr)) {
        a->cur_num = 1;
    }
}

// The reference's mark is cleared while the rolls run and set again however they end.
struct wiz_artifact_loan {
    // Not owned: the object has to outlive the loan, since the destructor reads it again to find
    // the mark.
    const object_type* reference;
    explicit wiz_artifact_loan(const object_type* o) : reference(o) { wiz_artifact_mark(o, false); }
    ~wiz_artifact_loan() { wiz_artifact_mark(reference, true); }
    // A copy's destructor would set the mark early, while the rolls were still running.
    wiz_artifact_loan(const wiz_artifact_loan&) = delete;
    wiz_artifact_loan& operator=(const wiz_artifact_loan&) = delete;
};

// The four result counts can add up to less than rolls, because objects of another tval or sval
// enter none of them.
struct wiz_roll_counts {
    s32 rolls, matches, better, worse, other;
};

void wiz_show_counts(const wiz_roll_counts& c, bool as_message) {
    char text[120];
    format_into(text, sizeof text, "Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld", c.rolls,
                c.matches, c.better, c.worse, c.other);
    if (as_message) {
        msg_print(text);
        msg_print(nullptr);
        return;
    }
    prt(text, 0, 0);
    // Puts the line on the screen at once, while the rolls are still going on.
    Term_refresh();
}

// Compares pval, to_a, to_h and to_d together. Against a reference with to_h 5 and to_d 5, the
// rest equal, 7 and 5 is better, 5 and 3 is worse, and 7 and 3 is other, being higher in one and
// lower in another.
void wiz_count_roll(const object_type* made, const object_type* ref, wiz_roll_counts* c) {
    if (made->tval != ref->tval || made->sval != ref->sval) return;
    const bool same = made->pval == ref->pval && made->to_a == ref->to_a && made->to_h == ref->to_h &&
                      made->to_d == ref->to_d;
    const bool higher_or_same = made->pval >= ref->pval && made->to_a >= ref->to_a &&
                                made->to_h >= ref->to_h && made->to_d >= ref->to_d;
    const bool any_higher =
        made->pval > ref->pval || made->to_a > ref->to_a || made->to_h > ref->to_h || made->to_d > ref->to_d;
    // The order matters: equal objects also pass higher_or_same, and better ones also pass
    // any_higher.
    if (same)
        c->matches++;
    else if (higher_or_same)
        c->better++;
    else if (any_higher)
        c->other++;
    else
        c->worse++;
}

// A key typed while the rolls run stops them; the input is flushed.
bool wiz_rolls_interrupted() {
    // With this set, inkey does not wait for a key but returns 0 when none is there, so the rolls
    // go on.
    inkey_scan = TRUE;
    if (!inkey()) return false;
    flush();
    return true;
}

void wiz_roll_many(const object_type* ref, bool good, bool great) {
    wiz_roll_counts c{};
    const obj_theme theme{.treasure = 20, .combat = 20, .magic = 20, .tools = 20};
    for (s32 i = 0; i <= WIZ_STATISTICS_ROLLS; i++) {
        // Set before the roll, so it counts finished passes: a stop at i = 300 reports the 300
        // passes from 0 to 299.
        c.rolls = i;
        // Checks the keyboard and redraws on each of the first 100 passes, then on every
        // hundredth, to keep that cost small.
        if (i < 100 || i % 100 == 0) {
            if (wiz_rolls_interrupted()) break;
            wiz_show_counts(c, false);
        }
        object_type made{};
        // A failed make still counts as a roll but is compared with nothing.
        if (!make_object(&made, good, great, theme)) continue;
        // Released at once, because the object is thrown away and its artifact must be free to
        // turn up in later rolls.
        wiz_artifact_mark(&made, false);
        wiz_count_roll(&made, ref, &c);
    }
    wiz_show_counts(c, true);
}

} // namespace

void wiz_statistics(object_type* o_ptr) {
    static const char* const quality[3] = {"normal", "good", "excellent"};
    // Held across all rounds of the loop; each return below ends it and sets the mark again.
    wiz_artifact_loan loan(o_ptr);
    for (;;) {
        wiz_display_item(o_ptr);
        char key = 0;
        if (!prompt_for_key("Roll for [n]ormal, [g]ood, or [e]xcellent treasure? ", &key)) return;
        int q = 0;
        switch (key) {
        case 'n':
        case 'N':
            q = 0;
            break;
        case 'g':
        case 'G':
            q = 1;
            break;
        case 'e':
        case 'E':
            q = 2;
            break;
        default:
            return;
        }
        msg_printf("Creating a lot of %s items. Base level = %d.", quality[q], int(dun_level));
        msg_print(nullptr);
        // Excellent sets both flags, good just the first, and normal neither.
        wiz_roll_many(o_ptr, q >= 1, q == 2);
    }
}
