// Haggling: the offer line and the two haggles. Totals are worked in 64 bits and saturated, and typed
// offers are clamped, so a valuable stack or a long number cannot wrap the owner's figures.
#include "game/store_haggle.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "foundation/check.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "game/game_state.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "objects/object_type.h"
#include "objects/object_value.h"

// Bargains over the total price of a stack. haggle_purchase and haggle_sale work out the owner's
// opening ask, his limit and a first "last offer", then share haggle_rounds, where multiplying by
// direction lets one set of comparisons serve both trades. Each round reads an offer through
// read_acceptable_offer and read_haggle_offer, and owner_moves shifts the ask toward the limit.
// The two globals carry the relative step from one answer to the next, and haggle_rounds clears
// haggle_allow_step before the first.
bool haggle_allow_step = false;
s32 haggle_last_step = 0;

namespace {

constexpr int OFFER_LENGTH = 32;
// The count is tested after it is raised, so the fourth ask pushed past the limit ends the haggle.
constexpr int FINAL_OFFERS_MAX = 3;

s32 saturate(s64 v) {
    // A negative figure becomes 0 and a too large one INT32_MAX, so typed offers and computed
    // totals alike stay in a range that can be subtracted without overflow.
    return static_cast<s32>(std::clamp<s64>(v, 0, INT32_MAX));
}

void show_ask(const char* label, s32 ask) {
    prt(format_shared("%s :  %ld", label, ask), 1, 0);
}

void show_last(const char* text, s32 last) {
    prt("", 1, 0);
    put_str_white(format_shared(text, last), 1, 39);
}

// The state of one haggle; buying moves the owner's ask down toward the final price, selling up.
struct haggle_state {
    // ask is the owner's present figure, limit the furthest he will go, last the player's previous
    // offer and offer the present one.
    s32 ask, limit, last, offer = 0;
    int annoyed = 0;
    bool final = false;
    const char* label;
    int direction; // +1 buying, -1 selling
};

// Percent of the remaining gap the player's answer moved; the opening figures and the loop keep the
// divisor positive.
s64 step_taken(const haggle_state& h) {
    const s64 gap = s64(h.ask - h.last) * h.direction;
    // Offers get here only if they are not behind last and still short of the ask, so last is
    // short of the ask too.
    VYRE_ASSERT(gap > 0);
    // Buying with ask 200, last 100 and offer 120 gives 20; selling with ask 100, last 200 and
    // offer 180 also gives 20, as the two signs cancel.
    return 100 * s64(h.offer - h.last) * h.direction / gap;
}

// Steps b to d of a round; true when the haggle ended (price or cancel set).
bool owner_moves(haggle_state& h, bool* cancelled) {
    const s64 min_step = current_owner->haggle_step, max_step = 3 * min_step;
    s64 step = step_taken(h);
    if (step < min_step) {
        // A thrown-out player does not end the function here; the flag is passed on by whichever
        // return follows.
        if (insult_or_complain()) *cancelled = true;
    } else if (step > max_step) {
        // With haggle_step 5 the maximum is 15: a step of 40 counts as 30, while 16 would shrink
        // to 12 and is held at 15.
        step = std::max(step * 3 / 4, max_step);
    }
    // With ask 200, offer 120, step 20 and a draw of 2, the owner moves 80 * 20 / 100 + 1 = 17, to
    // 183. The lower bound of 0 matters when a tiny step and a low draw make the percentage
    // negative: he then stands still and does not back away.
    const s64 moved =
        std::max<s64>(s64(h.ask - h.offer) * h.direction * (step - 2 + rand_div_int(5)) / 100 + 1, 0);
    h.ask = saturate(h.ask - moved * h.direction);
    // The ask has gone past the limit, so it is pinned there and becomes the final offer.
    if ((h.ask - h.limit) * s64(h.direction) < 0) {
        h.ask = h.limit;
        h.final = true;
        h.label = "Final Offer";
        if (++h.annoyed > FINAL_OFFERS_MAX) {
            add_insult();
            *cancelled = true;
            return true;
        }
    } else if ((h.offer - h.ask) * s64(h.direction) >= 0) {
        // The owner's move has reached the player's offer, and the deal closes at that offer: if
        // 120 was offered and the ask falls to 118, the price is 120.
        return true;
    }
    return *cancelled;
}

// The rounds of a haggle; TRUE when cancelled, else *price is the agreed total.
bool haggle_rounds(haggle_state& h, const char* prompt, const char* last_text, s32* price) {
    // The first answer must be a full figure, as there is no earlier offer for a relative step to
    // build on.
    haggle_allow_step = false;
    for (;;) {
        bool cancelled = false;
        for (;;) {
            show_ask(h.label, h.ask);
            if (read_acceptable_offer(prompt, &h.offer, h.last, h.direction, h.ask, h.final)) return true;
            // An offer beyond the ask, such as paying more than was asked, is taken as a slip: it
            // is put back to the last one and asked for again.
            if ((h.offer - h.ask) * s64(h.direction) <= 0) break;
            say_misheard();
            h.offer = h.last;
        }
        if (h.offer == h.ask) {
            *price = h.offer;
            return false;
        }
        if (owner_moves(h, &cancelled)) {
            if (cancelled) return true;
            *price = h.offer;
            return false;
        }
        // The offer becomes the new floor when buying, or ceiling when selling, and relative
        // answers are allowed from now on.
        h.last = h.offer;
        haggle_allow_step = true;
        show_last(last_text, h.last);
        if (h.direction > 0)
            say_buy_counter(h.ask, h.annoyed);
        else
            say_sell_counter(h.ask, h.annoyed);
    }
}

} // namespace

// Returns false only when the prompt is abandoned. On entry *offer must hold the previous offer,
// because relative answers are added to it.
bool read_haggle_offer(const char* prompt, s32* offer, s32 price, bool final) {
    if (!haggle_allow_step) haggle_last_step = 0;
    const char* question;
    if (final)
        question = format_shared("%s [accept] ", prompt);
    else if (haggle_last_step < 0)
        question = format_shared("%s [-%ld] ", prompt, -s64(haggle_last_step));
    else if (haggle_last_step > 0)
        question = format_shared("%s [+%ld] ", prompt, haggle_last_step);
    else
        question = format_shared("%s ", prompt);
    char shown[160];
    // The question is kept in a local buffer because the loop may show it several times with
    // messages in between.
    format_into(shown, sizeof(shown), "%s", question);
    for (;;) {
        msg_print(nullptr);
        char buf[OFFER_LENGTH + 1] = "";
        if (!get_string(shown, buf, OFFER_LENGTH)) return false;
        const char* p = buf;
        while (*p == ' ')
            p++;
        // An empty answer accepts a final offer. Otherwise it repeats the last step, so 100 after
        // a step of +10 becomes 110; with no step to repeat it is invalid.
        if (!*p) {
            if (final) {
                *offer = price;
                haggle_last_step = 0;
                return true;
            }
            if (haggle_allow_step && haggle_last_step) {
                *offer = saturate(s64(*offer) + haggle_last_step);
                return true;
            }
        } else if (*p == '+' || *p == '-') {
            if (haggle_allow_step) {
                const s32 n = building_typed_number(p);
                *offer = saturate(s64(*offer) + n);
                haggle_last_step = n;
                return true;
            }
        } else {
            *offer = saturate(building_typed_number(p));
            // A full figure forgets the step, so an empty answer next time cannot repeat an old
            // one.
            haggle_last_step = 0;
            return true;
        }
        msg_print("Invalid response.");
        msg_print(nullptr);
    }
}

bool read_acceptable_offer(const char* prompt, s32* offer, s32 last_offer, int direction, s32 price,
                           bool final) {
    for (;;) {
        if (!read_haggle_offer(prompt, offer, price, final)) return true;
        // Offers may stand still but not retreat: after 100 a buyer cannot say 95, and after 200 a
        // seller cannot ask 210. A refused offer is put back to the last one, so a relative retry
        // starts from there.
        if (s64(*offer) * direction >= s64(last_offer) * direction) return false;
        if (insult_or_complain()) return true;
        *offer = last_offer;
    }
}

bool haggle_purchase(const object_type* o, s32* price) {
    *price = 0;
    haggle_state h{.ask = 0, .limit = 0, .last = 0, .label = "Asking", .direction = 1};
    h.ask = store_price(o, current_owner->asking_greed, false);
    s64 low = store_price(o, current_owner->final_greed, false);
    if (haggle_unneeded(s32(low))) {
        msg_print("You eventually agree upon the price.");
        msg_print(nullptr);
        h.final = true;
    } else if (auto_haggle) {
        msg_print("You quickly agree upon the price.");
        msg_print(nullptr);
        // Skipping the haggle costs a tenth more: a final price of 100 becomes 110.
        low += low / 10;
        h.final = true;
    }
    if (h.final) h.ask = saturate(low), h.label = "Final Offer";
    // The prices so far are for one piece; from here on the figures are for the whole stack.
    h.ask = saturate(s64(h.ask) * o->number);
    h.limit = saturate(low * o->number);
    // For 2 pieces worth 100 each and a greed of 120, the first floor is 200 * 80 / 100 = 160.
    const s64 last = s64(object_value(o)) * o->number * (200 - current_owner->asking_greed) / 100;
    // An owner of little greed opens below his worth: the first figure stays under the ask, so the
    // step has a gap to divide by.
    h.last = saturate(std::min<s64>(std::max<s64>(last, 1), s64(h.ask) - 1));
    const bool cancelled = haggle_rounds(h, "What do you offer? ", "Your last offer: %ld", price);
    // A cancelled trade leaves no record; a finished one is measured against the owner's limit.
    if (!cancelled) record_bargain(*price, h.limit);
    return cancelled;
}

bool haggle_sale(const object_type* o, s32* price) {
    *price = 0;
    haggle_state h{.ask = 0, .limit = 0, .last = 0, .label = "Offer", .direction = -1};
    h.ask = store_price(o, current_owner->asking_greed, true);
    s64 high = store_price(o, current_owner->final_greed, true);
    const s64 purse = current_owner->purse;
    const bool unneeded = haggle_unneeded(s32(high));
    if (unneeded || auto_haggle || high >= purse) {
        // The purse is tested first, so its message and cap win over the other two reasons for
        // skipping the haggle.
        if (high >= purse) {
            msg_print("You instantly agree upon the price.");
            high = purse;
        } else if (unneeded) {
            msg_print("You eventually agree upon the price.");
        } else {
            msg_print("You quickly agree upon the price.");
            // The seller's cost of skipping is a tenth less: 100 becomes 90.
            high -= high / 10;
        }
        msg_print(nullptr);
        h.ask = saturate(high);
        h.final = true;
        h.label = "Final Offer";
    }
    h.ask = saturate(s64(h.ask) * o->number);
    h.limit = saturate(high * o->number);
    // Mirrors the purchase: 2 pieces worth 100 each at a greed of 120 start from 240, the most the
    // player may ask.
    const s64 last = s64(object_value(o)) * o->number * current_owner->asking_greed / 100;
    // Likewise an owner of little greed asks the player above what he offers.
    h.last = saturate(std::max<s64>(last, s64(h.ask) + 1));
    const bool cancelled = haggle_rounds(h, "What price do you ask? ", "Your last bid %ld", price);
    if (!cancelled) record_bargain(*price, h.limit);
    return cancelled;
}
