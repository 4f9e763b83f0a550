// Vaults from the module's vault file: lesser and greater vaults and their plans.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_place.h"
#include "objects/object_make.h"
#include "objects/object_type.h"
#include "player/player_type.h"

// Upper limit on the random draws vault_kind makes while looking for a vault of the wanted type.
#define VAULT_DRAWS 4999

namespace {

// The bonus raises the generation level for this one placement: on level 30 a bonus of 40 gives
// 70. Afterwards the level goes back to dun_level, not to whatever it held before the call.
void vault_monster(int y, int x, int bonus) {
    monster_level = static_cast<s16>(dun_level + bonus);
    place_monster(y, x, true, true);
    monster_level = dun_level;
}

void vault_object(int y, int x, int bonus, bool good, bool great) {
    object_level = static_cast<s16>(dun_level + bonus);
    place_object(y, x, good, great, OBJ_FOUND_VAULT);
    object_level = dun_level;
}

void vault_terrain(int y, int x, char c) {
    cave_type* c_ptr = &cave_grid[y][x];
    // Floor goes down first for every letter. Doors, traps and objects then start from a floor
    // grid, and letters without a case here, such as those for monsters and gates, simply stay
    // floor until the second pass.
    place_floor(y, x);
    c_ptr->info |= CAVE_ICKY | CAVE_ROOM;
    switch (c) {
    case '#':
        cave_set_feat(y, x, FEAT_WALL_INNER);
        break;
    case '%':
        cave_set_feat(y, x, FEAT_WALL_OUTER);
        break;
    case 'X':
        cave_set_feat(y, x, FEAT_PERM_INNER);
        break;
    case 'G':
        cave_set_feat(y, x, FEAT_GLASS_WALL);
        break;
    case 'I':
        cave_set_feat(y, x, FEAT_ILLUS_WALL);
        break;
    case '+':
        place_secret_door_at(y, x);
        break;
    case '^':
        place_trap(y, x);
        break;
    case '*':
        // Three times in four an object, otherwise a trap.
        if (rand_div_int(100) < 75)
            place_object(y, x, false, false, OBJ_FOUND_VAULT);
        else
            place_trap(y, x);
        break;
    default:
        break;
    }
}

// Gates: the first grid of each digit, and the pattern features by their letters.
struct vault_links {
    int y[8], x[8];
    bool seen[8] = {};
};

// The letters and features match by position, so the two lists must keep the same order: 'c' is at
// index 3 and gives FEAT_PATTERN_3. Other characters give -1.
int pattern_feature(char c) {
    static const char letters[] = "pabcdPB";
    static const int feats[] = {FEAT_PATTERN_START, FEAT_PATTERN_1,   FEAT_PATTERN_2,    FEAT_PATTERN_3,
                                FEAT_PATTERN_4,     FEAT_PATTERN_END, FEAT_PATTERN_XTRA1};
    const char* p = std::strchr(letters, c);
    // strchr also finds the terminating zero, which would index one past the features, hence the
    // test of c.
    return c && p ? feats[p - letters] : -1;
}

void vault_population(int y, int x, char c, vault_links& links) {
    switch (c) {
    case '&':
        vault_monster(y, x, 5);
        return;
    case '@':
        vault_monster(y, x, 11);
        return;
    case '9':
        vault_monster(y, x, 9);
        vault_object(y, x, 7, true, false);
        return;
    case '8':
        vault_monster(y, x, 40);
        vault_object(y, x, 20, true, true);
        return;
    case ',':
        // The two rolls are independent, so about a quarter of these grids get both and a quarter
        // stay empty.
        if (rand_div_int(100) < 50) vault_monster(y, x, 3);
        if (rand_div_int(100) < 50) vault_object(y, x, 7, false, false);
        return;
    case 'A':
        vault_object(y, x, 12, true, false);
        return;
    default:
        break;
    }
    if (c >= '0' && c <= '7') {
        int d = c - '0';
        cave_set_feat(y, x, FEAT_BETWEEN);
        if (!links.seen[d]) {
            links.seen[d] = true;
            links.y[d] = y;
            links.x[d] = x;
            return;
        }
        // A later grid of the digit pairs with its first one (a third time links back to the first).
        cave_grid[y][x].special = static_cast<s16>(links.y[d] * 256 + links.x[d]);
        // Each end stores the other's position as row * 256 + column: with the first at row 10,
        // column 20 and the second at row 12, column 30, the second holds 2580 and the first 3102.
        // A third grid overwrites the first one's link, while the second still points to the
        // first.
        cave_grid[links.y[d]][links.x[d]].special = static_cast<s16>(y * 256 + x);
        return;
    }
    int pattern = pattern_feature(c);
    if (pattern >= 0) cave_set_feat(y, x, pattern);
}

void vault_kind(int by, int bx, int wanted) {
    if (!v_info || !max_v_idx) return;
    const vault_type* v_ptr = nullptr;
    bool found = false;
    for (int i = 0; i < VAULT_DRAWS && !found; i++) {
        v_ptr = &v_info[rand_div_int(max_v_idx)];
        // Type 7 marks a lesser vault and 8 a greater one; the search stops at the first match.
        found = v_ptr->type == wanted;
    }
    int xval, yval;
    if (!alloc_room_space(v_ptr->width, v_ptr->height, false, by, bx, &xval, &yval)) {
        if (cheat_room) msg_print("Could not allocate this vault here");
        return;
    }
    bool lesser = wanted == 7;
    if (!found) {
        if (cheat_room)
            msg_print(lesser ? "Warning! Could not place lesser vault!"
                             : "Warning! Could not place greater vault!");
        return;
    }
    if (cheat_room || player->precognition) msg_print(lesser ? "Lesser Vault" : "Greater Vault");
    level_rating = static_cast<s16>(level_rating + v_ptr->rating);
    int d = dun_level - 40;
    // Up to level 50 the feeling is certain and no number is drawn. Deeper it fades: level 60
    // gives d = 20 and a roll of 1 to 450, of which 399 succeed; level 80 leaves 399 in 1650.
    if (dun_level <= 50 || 1 + rand_div_int(d * d + 50) < 400) special_feeling_flag = true;
    build_vault(yval, xval, v_ptr->height, v_ptr->width, v_text + v_ptr->text);
}

} // namespace

// Takes the centre of the vault and a plan stored row after row without separators, hgt * wid
// characters long.
void build_vault(int yval, int xval, int hgt, int wid, const char* text) {
    // A plan shorter than its size would be read past its end; the loader refuses such plans already.
    if (!text || std::strlen(text) < static_cast<size_t>(hgt * wid)) return;
    bool was_quick = Rand_quick;
    // Applies only while the plan is built; the saved value is put back at the end, so an exit
    // added in between must restore it too.
    if (seed_dungeon) Rand_quick = FALSE;
    // A height of 11 centred on row 20 covers rows 15 to 25; an even height of 10 covers 15 to 24.
    int top = yval - hgt / 2, left = xval - wid / 2;
    // The whole plan gets its terrain before vault_population runs, so monsters, objects and gates
    // are placed among finished walls and floors, and no later floor laying wipes out a gate.
    for (int pass = 0; pass < 2; pass++) {
        // Fresh for each pass, so gate digits pair only within one vault.
        vault_links links;
        for (int j = 0; j < hgt; j++)
            for (int i = 0; i < wid; i++) {
                char c = text[j * wid + i];
                int y = top + j, x = left + i;
                // A blank leaves the existing grid untouched, which allows irregular outlines.
                // Grids outside the inner bounds are skipped without shifting the rest of the
                // plan.
                if (c == ' ' || !in_bounds_inner(y, x)) continue;
                if (pass == 0)
                    vault_terrain(y, x, c);
                else
                    vault_population(y, x, c, links);
            }
    }
    if (seed_dungeon) Rand_quick = static_cast<byte>(was_quick);
}

void build_lesser_vault(int by, int bx) {
    vault_kind(by, bx, 7);
}

void build_greater_vault(int by, int bx) {
    vault_kind(by, bx, 8);
}
