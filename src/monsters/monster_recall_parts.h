// What the blocks of the recall paragraph share: the race with its ego, its lore record, the flags the
// player knows, the pronouns, and text output by format.
#pragma once

#include <initializer_list>
#include <utility>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "gamedata/monster_info.h"

struct lore_view {
    int r_idx;
    monster_race race;        // the race with its ego
    const monster_race* lore; // the race record whose lore fields the player filled
    u32 known[10];            // known flags by word number, 1 to 9
    const char *he, *his;     // "it"/"he"/"she", "its"/"his"/"her"
    bool knows(int word, u32 flag) const { return (known[word] & flag) != 0; }
};

template <typename... Args> void recall_out(const char* fmt, Args&&... args) {
    char text[1024];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    text_out(text);
}
template <typename... Args> void recall_out_c(byte colour, const char* fmt, Args&&... args) {
    char text[1024];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    text_out_c(colour, text);
}

// A phrase of the recall for one known flag, with its colour.
struct lore_phrase {
    int word;
    u32 flag;
    const char* text;
    byte colour = TERM_YELLOW;
};

// "%^s" with the subject pronoun, then the intro before the first known phrase and the items joined by
// ", " with last_join before the last; ends with ".  " when full_stop. False when none was known.
bool recall_list(const lore_view& v, const char* intro, std::initializer_list<lore_phrase> phrases,
                 const char* last_join, bool full_stop);

// The blocks of the paragraph.
void recall_kills(const lore_view& v);
void recall_movement(const lore_view& v);
void recall_worth(const lore_view& v);
void recall_auras_and_company(const lore_view& v);
void recall_spells(const lore_view& v);
void recall_traits(const lore_view& v);
void recall_alertness(const lore_view& v);
void recall_drops(const lore_view& v);
void recall_blows(const lore_view& v);
