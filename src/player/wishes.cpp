// Wishes: the object a text names, else a monster of the side the text begins with.
#include "player/wishes.h"

#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/text_helpers.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/floor.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "player/wish_text.h"

namespace {

constexpr int WISH_TEXT = 80;
constexpr int WISH_SPOT_TRIES = 100;

// The side the first word names, and the text after it; no such word: an enemy, the whole text.
int wish_side(const char* text, const char** body) {
    // Each word ends in a blank, so "pet kobold" matches "pet " while "petrified" does not.
    static const struct {
        const char* word;
        int status;
    } sides[] = {
        {"enemy ", MSTATUS_ENEMY}, {"neutral ", MSTATUS_NEUTRAL},     {"friendly ", MSTATUS_FRIEND},
        {"pet ", MSTATUS_PET},     {"companion ", MSTATUS_COMPANION},
    };
    for (const auto& s : sides)
        if (prefix(text, s.word)) {
            *body = text + std::strlen(s.word);
            // A companion wish is lowered to a pet when the player can't have another companion.
            if (s.status == MSTATUS_COMPANION && !can_create_companion()) return MSTATUS_PET;
            return s.status;
        }
    *body = text;
    return MSTATUS_ENEMY;
}

// Cheap filter before the ego loop. It fills lowered, which must hold WISH_TEXT chars, only when
// the race passes the name and flag tests, so the caller may read it only after TRUE.
bool race_wishable(int i, const char* body, char* lowered) {
    const monster_race* r = &r_info[i];
    if (!r->name || !r_name[r->name]) return false;
    if ((r->flags9 & (RF9_SPECIAL_GENE | RF9_NEVER_GENE)) || (r->flags1 & RF1_UNIQUE)) return false;
    std::snprintf(lowered, WISH_TEXT, "%s", r_name + r->name);
    string_lower(lowered);
    // The name need only occur somewhere in the body: "kobold" passes for "large kobold", and
    // matching_ego then demands equality of the full name.
    return std::strstr(body, lowered) != nullptr;
}

// The ego of race i whose full name is the body; -1 when none is.
int matching_ego(int i, const char* body, const char* race) {
    // Entry 0 stands for the plain race and comes last, after every ego; 0 is therefore a match
    // and only -1 a failure.
    for (int n = max_re_idx - 1; n >= 0; n--) {
        char full[2 * WISH_TEXT];
        if (n == 0) {
            std::snprintf(full, sizeof full, "%s", race);
        } else {
            const monster_ego* e = &re_info[n];
            if (!e->name || !re_name[e->name] || !can_apply_mego(i, n)) continue;
            if (e->before)
                std::snprintf(full, sizeof full, "%s %s", re_name + e->name, race);
            else
                std::snprintf(full, sizeof full, "%s %s", race, re_name + e->name);
        }
        string_lower(full);
        if (!string_icmp(full, body)) return n;
    }
    return -1;
}

// The bounds test must come first, since the coordinates index cave_grid.
bool wish_spot_ok(int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    int feat = cave_grid[y][x].feat;
    return (f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP;
}

// A spot near the player; after every try failed, the last one drawn, which the placement may refuse.
void wish_spot(int* y, int* x) {
    *y = player->py;
    *x = player->px;
    for (int i = 0; i < WISH_SPOT_TRIES; i++) {
        scatter(y, x, player->py, player->px, 5, 0);
        if (wish_spot_ok(*y, *x)) return;
    }
}

} // namespace

// Races are tried in index order and the first exact name settles the wish: if placement then
// fails, 0 is returned and no later race is tried.
s16 wish_monster(const char* text) {
    const char* body;
    int status = wish_side(text, &body);
    for (int i = 1; i < max_r_idx; i++) {
        char race[WISH_TEXT];
        if (!race_wishable(i, body, race)) continue;
        int ego = matching_ego(i, body, race);
        if (ego < 0) continue;
        int y, x;
        wish_spot(&y, &x);
        s16 m_idx = place_monster_one(y, x, i, ego, false, status);
        if (m_idx) msg_print("Your wish become truth!");
        return m_idx;
    }
    return 0;
}

void make_wish() {
    char buf[WISH_TEXT + 1] = "";
    if (!get_string("Wish for what? ", buf, WISH_TEXT)) return;
    // As large as buf, which clean_wish_text requires of its output.
    char text[WISH_TEXT + 1];
    clean_wish_text(buf, text);
    // Matches anywhere in the text, even inside a longer word such as "wishing", and before any
    // object or monster is looked up.
    if (std::strstr(text, "wish")) {
        msg_print("You can't wish for a wish !");
        return;
    }
    object_type o{};
    // Objects come first and are matched against the whole text, side word included; a monster is
    // tried only when no object fits.
    if (wish_match_object(text, &o)) {
        msg_print("Your wish become truth!");
        drop_near(&o, -1, player->py, player->px);
        return;
    }
    // Reached both when no monster is named and when one could not be placed. The message shows
    // buf, which clean_wish_text has lowercased in place but whose blanks are as typed.
    if (!wish_monster(text)) msg_printf("Nothing answers to the wish for '%s'.", buf);
}
