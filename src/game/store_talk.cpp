// The shopkeeper's remarks, the record of bargains and the insults that lock a store.
#include <iterator>

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/store_haggle.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/text_line_readers.h"

namespace {

// Gives the shopkeeper a voice and a memory. The say functions pick a random line for each turn of
// a deal, and react_to_sale answers a finished sale by comparing what was paid with what the
// object proved to be worth. The bargain counts kept in the store decide when haggling can be
// skipped. Insults add up until they pass the owner's limit; the store then locks by setting
// opening_turn, which the visit loop and the door both test.
constexpr s16 BARGAINS_MAX = 32767;

const char* const deal_lines[] = {"Okay.", "Fine.", "Accepted!", "Agreed!", "Done!", "Taken!"};
// The counter-offer tables are used as format strings, so each line must hold exactly one %s, for
// the amount.
const char* const final_lines[] = {"You try my patience.  %s is final.",
                                   "My patience grows thin.  %s is final."};
const char* const buy_lines[] = {
    "I can take no less than %s gold pieces.",
    "I will accept no less than %s gold pieces.",
    "Ha!  No less than %s gold pieces.",
    "You knave!  No less than %s gold pieces.",
    "That's a pittance!  I want %s gold pieces.",
    "That's an insult!  I want %s gold pieces.",
    "As if!  How about %s gold pieces?",
    "My arse!  How about %s gold pieces?",
    "May the fleas of 1000 orcs molest you!  Try %s gold pieces.",
    "May your most favourite parts go moldy!  Try %s gold pieces.",
    "May Morgoth find you tasty!  Perhaps %s gold pieces?",
    "Your mother was an Ogre!  Perhaps %s gold pieces?",
};
const char* const sell_lines[] = {
    "Perhaps %s gold pieces?",
    "How about %s gold pieces?",
    "I will pay no more than %s gold pieces.",
    "I can afford no more than %s gold pieces.",
    "Be reasonable.  How about %s gold pieces?",
    "I'll buy it as scrap for %s gold pieces.",
    "That is too much!  How about %s gold pieces?",
    "That looks war surplus!  Say %s gold pieces?",
    "Never!  %s is more like it.",
    "That's an insult!  %s is more like it.",
    "%s gold pieces and be thankful for it!",
    "%s gold pieces and not a copper more!",
};
const char* const kicked_first[] = {
    "Enough!  You have abused me once too often!",
    "Arghhh!  I have had enough abuse for one day!",
    "That does it!  You shall waste my time no more!",
    "This is getting nowhere!  I'm going to Londis!",
};
const char* const kicked_second[] = {"Leave my store!", "Get out of my sight!", "Begone, you scoundrel!",
                                     "Out, out, out!"};
const char* const insulted_lines[] = {
    "Try again.",
    "Ridiculous!",
    "You will have to do better than that!",
    "Do you wish to do business or not?",
    "You've got to be kidding!",
    "You'd better be kidding!",
    "You try my patience.",
    "Hmmm, nice weather we're having.",
};
const char* const misheard_lines[] = {"I must have heard you wrong.", "I'm sorry, I missed that.",
                                      "I'm sorry, what was that?", "Sorry, what was that again?"};

// The four lines match the fixed draw in react; a table with fewer would leave a null line that
// could be picked.
struct sale_reaction {
    const char* lines[4];
    int sound;
};
const sale_reaction reaction_worthless = {
    .lines = {"Arrgghh!", "You bastard!", "You hear someone sobbing...", "The shopkeeper howls in agony!"},
    .sound = 17};
const sale_reaction reaction_overpaid = {
    .lines = {"Damn!", "You fiend!", "The shopkeeper curses at you.", "The shopkeeper glares at you."},
    .sound = 18};
const sale_reaction reaction_good = {
    .lines = {"Cool!", "You've made my day!", "The shopkeeper giggles.", "The shopkeeper laughs loudly."},
    .sound = 19};
const sale_reaction reaction_great = {.lines = {"Yippee!", "I think I'll retire!",
                                                "The shopkeeper jumps for joy.",
                                                "The shopkeeper smiles gleefully."},
                                      .sound = 20};

// The length comes from the array's type, so a line can be added to or removed from a table
// without changing a count elsewhere.
template <size_t N> const char* pick(const char* const (&lines)[N]) {
    return lines[rand_div_int(s32(N))];
}

void say_counter(const char* line, s32 price) {
    // Sixteen bytes hold any 32-bit amount with its sign and the closing zero. The price becomes
    // text first because the lines expect %s.
    char amount[16];
    format_into(amount, sizeof(amount), "%ld", price);
    msg_printf(line, amount);
}

void react(const sale_reaction& r) {
    msg_print(r.lines[rand_div_int(4)]);
    play_sound(r.sound);
}

} // namespace

void say_deal_comment() {
    msg_print(pick(deal_lines));
    // One deal in eight brings a rumour, and only with speak_unique on. get_rnd_line returns 0 on
    // success, so if no line can be read only the whisper is announced.
    if (!rand_div_int(8) && speak_unique) {
        char rumour[TEXT_LINE_SIZE];
        msg_print("The shopkeeper whispers something into your ear:");
        if (!get_rnd_line("rumors.txt", rumour)) msg_print(rumour);
    }
}

void say_buy_counter(s32 price, int annoyed) {
    // A positive annoyed value means the shopkeeper has reached a last offer, so the wording
    // switches from bargaining to final.
    say_counter(annoyed > 0 ? pick(final_lines) : pick(buy_lines), price);
}

void say_sell_counter(s32 price, int annoyed) {
    say_counter(annoyed > 0 ? pick(final_lines) : pick(sell_lines), price);
}

void say_kicked_out() {
    msg_print(pick(kicked_first));
    msg_print(pick(kicked_second));
}

void say_insulted() {
    msg_print(pick(insulted_lines));
}

void say_misheard() {
    msg_print(pick(misheard_lines));
}

// The price is what the player got, guess the total value before identification and value the
// total after it. The tests run in order and the first match speaks; a sale that fits none passes
// in silence.
void react_to_sale(s32 price, s32 value, s32 guess) {
    if (value <= 0 && price > value)
        react(reaction_worthless);
    else if (guess > value && value < price)
        react(reaction_overpaid);
    else if (guess < value && value < 4 * s64(guess) && value > price)
        react(reaction_good);
    else if (guess < value && value > price)
        react(reaction_great);
}

bool haggle_unneeded(s32 final_price) {
    const store_type* st = current_store;
    if (final_price < 10 || st->good_buys == BARGAINS_MAX) return true;
    // The good bargains needed grow with the price and with each bad one. For a final price of 500
    // and 2 bad buys the bar is 10 + 6 + 5 = 21, so the 22nd good buy lets the player skip
    // haggling.
    return st->good_buys > final_price / 50 + 3 * s64(st->bad_buys) + 5;
}

void record_bargain(s32 price, s32 final_price) {
    // Automatic deals and small prices leave the record alone, so it reflects real haggling only.
    if (auto_haggle || final_price < 10) return;
    // Only paying the exact final price counts as good; any other price counts as bad. The count
    // stops at its limit instead of wrapping to a negative number.
    s16& count = price == final_price ? current_store->good_buys : current_store->bad_buys;
    if (count < BARGAINS_MAX) count++;
}

// Returns true when the insult ends the visit. The owner must be set, since the limit is read from
// it; with a limit of 3 the fourth insult locks the store.
bool add_insult() {
    store_type* st = current_store;
    st->insults++;
    if (st->insults <= current_owner->insult_limit) return false;
    say_kicked_out();
    st->insults = 0;
    st->good_buys = 0;
    st->bad_buys = 0;
    // The store stays shut for 25,001 to 50,000 turns. The counts were cleared above, so the
    // player starts afresh when it opens again.
    st->opening_turn = turn + 25001 + rand_div_int(25000);
    return true;
}

void forgive_insult() {
    // A finished trade takes back one insult, never going below zero.
    if (current_store->insults > 0) current_store->insults--;
}

bool insult_or_complain() {
    if (add_insult()) return true;
    say_insulted();
    return false;
}
