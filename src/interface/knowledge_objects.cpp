// The knowledge lists of artifacts and object kinds.
#include <cstdio>
#include <vector>

#include "cave/cave_grid.h"
#include "gamedata/object_info.h"
#include "interface/knowledge_lists.h"
#include "monsters/monster_list.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "player/player_type.h"

namespace {

// The artifacts and special artifact kinds made so far, less those lying about unidentified.
struct artifact_marks {
    std::vector<bool> artifacts, kinds;
};

bool kind_is_norm_art(int k_idx) {
    return k_info[k_idx].flags3 & TR3_NORM_ART;
}

// Clears the mark of an artifact whose object is not yet identified, so that the list does not
// give away its existence. An object counts as known when it is identified itself, or when its
// kind is easy to know and the player is aware of that kind.
void artifact_unmark(artifact_marks& marks, const object_type& o) {
    if (!o.k_idx || o.tval == TV_RANDART) return;
    bool artifact = o.name1 || o.art_name || kind_is_norm_art(o.k_idx);
    const object_kind& k = k_info[o.k_idx];
    bool known = (o.ident & IDENT_KNOWN) || (k.easy_know && k.aware);
    if (!artifact || known) return;
    // Special artifact kinds are marked by kind index and the others by artifact number, so the
    // kind is tested first. The size test matters because indexing the vector does no check of its
    // own.
    if (kind_is_norm_art(o.k_idx))
        marks.kinds[o.k_idx] = false;
    else if (o.name1 < marks.artifacts.size())
        marks.artifacts[o.name1] = false;
}

void artifact_unmark_pile(artifact_marks& marks, s16 o_idx) {
    // A pile is walked at most o_max steps, so a broken link cannot loop.
    for (int steps = 0; o_idx > 0 && o_idx < o_max && steps < o_max; steps++) {
        artifact_unmark(marks, o_list[o_idx]);
        o_idx = o_list[o_idx].next_o_idx;
    }
}

// Marks everything that has been made, then takes marks away for the floor, the monsters' loads
// and the player's inventory. The marks must be set first, or the later loops would undo the
// clearing.
artifact_marks artifact_marks_make() {
    artifact_marks marks{std::vector<bool>(max_a_idx), std::vector<bool>(max_k_idx)};
    for (int i = 0; i < max_a_idx; i++)
        marks.artifacts[i] = a_info[i].name && a_info[i].cur_num;
    for (int k = 0; k < max_k_idx; k++)
        marks.kinds[k] = kind_is_norm_art(k) && k_info[k].artifact;
    // Without a cave there is no floor to search, and the test in the loop condition skips it.
    for (int y = 0; cave_grid && y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            artifact_unmark_pile(marks, cave_grid[y][x].o_idx);
    for (int m = 1; m < m_max; m++)
        artifact_unmark_pile(marks, m_list[m].hold_o_idx);
    for (int i = 0; i < INVEN_TOTAL; i++)
        artifact_unmark(marks, player->inventory_real[i]);
    return marks;
}

// Builds a temporary object just to get its name. When no kind was found the text stays "Unknown
// Artifact"; name1 is 0 for a kind that is not a numbered artifact.
void write_kind_name(FILE* f, const char* prefix, int k_idx, int name1) {
    char name[OBJECT_NAME_SIZE] = "Unknown Artifact";
    if (k_idx > 0) {
        object_type o;
        object_prep(&o, k_idx);
        o.name1 = byte(name1);
        if (name1 && (a_info[name1].flags5 & TR5_SPELL_CONTAIN)) o.pval2 = -1;
        object_desc_store(name, &o, FALSE, 0);
    }
    std::fprintf(f, "%s%s\n", prefix, name);
}

} // namespace

// Numbered artifacts come first and special kinds after them, each group in index order.
void knowledge_artifacts(FILE* f) {
    artifact_marks marks = artifact_marks_make();
    for (int i = 0; i < max_a_idx; i++)
        if (marks.artifacts[i])
            write_kind_name(f, "     The ", lookup_kind(a_info[i].tval, a_info[i].sval), i);
    for (int k = 0; k < max_k_idx; k++)
        if (marks.kinds[k]) write_kind_name(f, "     The ", k, 0);
}

void knowledge_objects(FILE* f) {
    for (int k = 1; k < max_k_idx; k++) {
        const object_kind& kind = k_info[k];
        // Only flavoured kinds the player is aware of are listed; kinds flagged as instant
        // artifacts are kept out.
        if ((kind.flags3 & TR3_INSTA_ART) || !kind.flavor || !kind.aware) continue;
        write_kind_name(f, "     ", k, 0);
    }
}
