// Fates and luck.
#include "player/fates.h"

#include <algorithm>
#include <cstring>

#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_names.h"
#include "monsters/monster_alloc.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_alloc.h"
#include "objects/object_record.h"
#include "player/player_type.h"

// Deals fates into a fixed table, where a kind of 0 marks a free slot, and puts them into words.
// gain_fate takes the first free slot, settles the kind and dungeon level, and leaves fill_fate to
// draw the object, artifact or monster around the depth recorded for the current dungeon.
// fate_desc turns a slot into a sentence, and dump_fates writes the sentences of the fates already
// known. Luck is a general scale that also tilts the choice of a random fate.
fate_type fates[MAX_FATES];

// Maps luck_cur from -30..30 onto min..max in a straight line, with values outside held to the
// ends. For luck(-10, 10), a luck of 0 gives 0, 15 gives 5, and 30 or more gives 10.
int luck(int min, int max) {
    int l = player->luck_cur;
    if (l < -30) return min;
    // Between min and max whatever they are: the span of two 32-bit numbers needs 64 bits.
    return int(min + s64(std::min(l, 30) + 30) * (s64(max) - min) / 60);
}

byte random_fate_kind() {
    // luck(0, 1) rounds down, so it is 1 only at a luck of 30 or more. The roll then runs from 0
    // to 16 instead of 17, and FATE_DIE cannot come up.
    int r = rand_div_int(18 - luck(0, 1));
    switch (r) {
    case 0:
        // The chance is a quarter of the dungeon level in percent, at most 50: level 40 gives 10.
        return rand_div_int(100) < std::min(dun_level / 4, 50) ? FATE_NO_DIE_MORTAL : FATE_FIND_O;
    case 1:
    case 4:
    case 5:
    case 10:
    case 11:
    case 12:
    case 14:
        return FATE_FIND_R;
    case 15:
    case 16:
        return FATE_FIND_A;
    case 17:
        return FATE_DIE;
    default:
        return FATE_FIND_O;
    }
}

static int deepest_level() {
    // Gives 0 when there is no depth table or the dungeon index lies outside it.
    if (!max_dlv || current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return 0;
    return max_dlv[current_dungeon_idx];
}

// Draws at random and rejects what does not fit: no name, a nonzero cur_num, too deep a level, or
// TR4_SPECIAL_GENE. After 1000 misses it gives 0, which fate_desc words as "something special".
int fate_pick_artifact(int level) {
    // Artifact 0 is none: with fewer than two artifacts there is nothing to draw.
    if (!a_info || max_a_idx < 2) return 0;
    for (int tries = 0; tries < 1000; tries++) {
        int a = 1 + rand_div_int(max_a_idx - 1);
        const artifact_type& art = a_info[a];
        if (art.name && !art.cur_num && art.level <= level && !(art.flags4 & TR4_SPECIAL_GENE)) return a;
    }
    return 0;
}

static s16 fate_object_kind(int level) {
    // The object theme is shared state, so it is set to equal weights for these draws and put back
    // afterwards.
    obj_theme saved = current_obj_theme;
    set_object_theme(obj_theme{100, 100, 100, 100});
    s16 k = 0;
    // A module made only of artifact kinds would never give another; the draws are bounded.
    for (int tries = 0; tries < 1000; tries++) {
        k = get_obj_num_filtered(kind_is_legal, level);
        // A kind of 0 ends the search too, since it means nothing was drawn.
        if (!k || !(k_info[k].flags3 & (TR3_INSTA_ART | TR3_NORM_ART))) break;
    }
    set_object_theme(saved);
    return k;
}

// Fills in what the kind calls for. The draws use a level from m + 1 to m + 10, so 11 to 20 for an
// m of 10, whatever level the fate itself was given.
static void fill_fate(fate_type& f, int m) {
    switch (f.kind) {
    case FATE_FIND_O:
        f.k_idx = fate_object_kind(rand_div_int(10) + m + 1);
        f.serious = byte(rand_div_int(2));
        if (wizard) msg_printf("New fate : Find object %d on level %d", f.k_idx, f.level);
        break;
    case FATE_FIND_A:
        f.a_idx = s16(fate_pick_artifact(rand_div_int(10) + m + 1));
        f.serious = 1;
        if (wizard) msg_printf("New fate : Find artifact %d on level %d", f.a_idx, f.level);
        break;
    case FATE_FIND_R:
        // The monster filter is shared as well. It is cleared and the table prepared again, so a
        // filter left by an earlier draw does not narrow this one.
        mon_num_filter = nullptr;
        get_mon_num_prep();
        f.r_idx = get_mon_num(rand_div_int(10) + m + 1);
        f.serious = byte(rand_div_int(2));
        if (wizard) msg_printf("New fate : Meet monster %d on level %d", f.r_idx, f.level);
        break;
    case FATE_DIE:
        f.serious = 1;
        if (wizard || player->precognition) msg_printf("New fate : Death on level %d", f.level);
        break;
    case FATE_NO_DIE_MORTAL:
        f.serious = 1;
        // This fate has no dungeon level; it sets a flag on the player at once.
        player->fate_no_mortal = 1;
        if (wizard || player->precognition)
            msg_print("New fate : Never to die by the hand of a mortal being.");
        break;
    default:
        break;
    }
}

void gain_fate(byte kind) {
    fate_type* slot = nullptr;
    for (fate_type& f : fates)
        if (!f.kind) {
            slot = &f;
            break;
        }
    // With all slots taken the fate is dropped without a message.
    if (!slot) return;
    *slot = fate_type{};
    cmsg_print(TERM_VIOLET, "More of your prophecy has been unearthed!");
    cmsg_print(TERM_VIOLET, "You should see a soothsayer quickly.");
    slot->kind = kind ? kind : random_fate_kind();
    int m = deepest_level();
    // The level lies within 20 of m, held to 1..98: an m of 10 gives 1 to 30, with every result
    // below 1 counted as 1.
    if (slot->kind == FATE_FIND_O || slot->kind == FATE_FIND_A || slot->kind == FATE_FIND_R ||
        slot->kind == FATE_DIE)
        slot->level = byte(std::clamp(rand_div_int(41) + m - 20, 1, 98));
    fill_fate(*slot, m);
    // Until know is set, dump_fates leaves this fate out.
    slot->know = 0;
}

// Builds a temporary object from the first kind with the artifact's tval and sval, then marks it
// as the artifact, so the ordinary object description can name it.
static void artifact_name(char* out, int a_idx) {
    const artifact_type& a = a_info[a_idx];
    object_type o{};
    int k = 0;
    // k stays 0 until a match is found, which both ends the loop and tells that no kind matched.
    for (int i = 1; k_info && i < max_k_idx && !k; i++)
        if (k_info[i].tval == a.tval && k_info[i].sval == a.sval) k = i;
    if (k) object_prep(&o, k);
    o.name1 = byte(a_idx);
    o.number = 1;
    if (a.flags3 & TR3_CURSED) o.ident |= IDENT_CURSED;
    object_desc_store(out, &o, 1, 0);
}

void fate_desc(char* buffer, size_t size, int slot) {
    const fate_type& f = fates[slot];
    // serious decides between a certainty and a possibility.
    std::string text = f.serious ? "You are fated to " : "You may ";
    char name[OBJECT_NAME_SIZE] = "";
    switch (f.kind) {
    case FATE_FIND_O: {
        object_type o{};
        // The index is checked before use; one outside the table leaves the object blank.
        if (f.k_idx > 0 && k_info && f.k_idx < max_k_idx) object_prep(&o, f.k_idx);
        o.number = 1;
        object_desc_store(name, &o, 1, 0);
        text += format_shared("find %s on level %d.", name, f.level);
        break;
    }
    case FATE_NO_DIE_MORTAL:
        text += "never to die by the hand of a mortal being.";
        break;
    case FATE_FIND_A:
        if (f.a_idx > 0 && a_info && f.a_idx < max_a_idx)
            artifact_name(name, f.a_idx);
        else
            std::strcpy(name, "something special");
        text += format_shared("find %s on level %d.", name, f.level);
        break;
    case FATE_FIND_R:
        monster_race_desc(name, f.r_idx, 0);
        text += format_shared("meet %s on level %d.", name, f.level);
        break;
    case FATE_DIE:
        text += format_shared("die on level %d.", f.level);
        break;
    default:
        break;
    }
    format_into(buffer, size, "%s", text.c_str());
}

void dump_fates(FILE* file) {
    for (int i = 0; i < MAX_FATES; i++) {
        if (!fates[i].kind || !fates[i].know) continue;
        char text[120];
        fate_desc(text, sizeof(text), i);
        std::fprintf(file, "%s\n", text);
    }
}
