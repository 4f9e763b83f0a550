// The state of a soak's game compared across a save and a load.
#include "game/soak_snapshot.h"

#include <algorithm>
#include <sstream>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/store_type.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "player/player_type.h"

namespace {

// An empty slot becomes the single number 0 and its other fields are left out, so whatever they
// still hold cannot make two snapshots differ. A filled slot gives sixteen numbers, and a
// failure's report prints them in this order.
std::vector<int> slot_of(const object_type& o) {
    if (!o.k_idx) return {0};
    return {o.k_idx,
            o.number,
            int(o.pval),
            o.pval2,
            int(o.pval3),
            o.timeout,
            o.to_h,
            o.to_d,
            o.to_a,
            o.ident,
            int(o.art_flags1),
            int(o.art_flags2),
            int(o.art_flags3),
            int(o.art_flags4),
            int(o.art_flags5),
            o.note};
}

// Both lists are walked from index 1, and an entry whose race or kind is 0 is passed over as a
// free slot.
void take_lists(soak_snapshot& s) {
    for (int i = 1; i < m_max; i++)
        if (const monster_type& m = m_list[i]; m.r_idx)
            s.monsters_seen.push_back({m.r_idx, m.fy, m.fx, int(m.hp), int(m.maxhp)});
    for (int i = 1; i < o_max; i++)
        if (const object_type& o = o_list[i]; o.k_idx) {
            // A carried object is tied to its holder by the holder's grid, not its list index,
            // which a load may change. A monster at row 3, column 10 gives 3 * 256 + 10 = 778; -1
            // means nobody holds it.
            int holder = o.held_m_idx ? m_list[o.held_m_idx].fy * 256 + m_list[o.held_m_idx].fx : -1;
            s.objects_seen.push_back({o.k_idx, o.number, o.iy, o.ix, holder});
        }
    // Rows compare number by number, so race or kind decides first. Equal rows may land in either
    // order without effect.
    std::sort(s.monsters_seen.begin(), s.monsters_seen.end());
    std::sort(s.objects_seen.begin(), s.objects_seen.end());
}

void take_stocks(soak_snapshot& s) {
    for (int t = 0; t < max_towns; t++) {
        const town_type& town = town_info[t];
        if (!town.store) continue;
        for (int i = 0; i < town.numstores; i++) {
            const store_type& st = town.store[i];
            std::vector<int> row = {t, i, st.stock_count};
            // The recorded count stays in the row even when the stock array is null, so that case
            // still shows as a row without entries.
            for (int k = 0; k < st.stock_count && st.stock; k++)
                row.insert(row.end(), {st.stock[k].k_idx, st.stock[k].number});
            s.stocks.push_back(row);
        }
    }
}

// Two rows {0} and {12,1} print as " (0) (12,1)"; an empty row prints as "()".
void list_rows(std::ostringstream& out, const char* what, const std::vector<std::vector<int>>& rows) {
    out << "\n  " << what << ":";
    for (const std::vector<int>& row : rows) {
        out << " (";
        for (size_t i = 0; i < row.size(); i++)
            out << (i ? "," : "") << row[i];
        out << ")";
    }
}

} // namespace

// Reads the running game's globals, so a character must exist: player is dereferenced unchecked.
// Missing quest data leaves its list empty.
soak_snapshot soak_snapshot::now() {
    soak_snapshot s;
    const player_type& p = *player;
    s.py = p.py;
    s.px = p.px;
    s.depth = dun_level;
    s.dungeon = current_dungeon_idx;
    s.wild = p.wild_mode;
    s.chp = p.chp;
    s.mhp = p.mhp;
    s.monsters = m_cnt;
    s.objects = o_cnt;
    // The :: is needed, since plain turn would name the snapshot's own member here.
    s.turn = ::turn;
    s.pack_count = pack_item_count;
    s.equip_count = equip_item_count;
    s.character = {p.lev,
                   int(p.exp),
                   int(p.au),
                   p.mimic_form,
                   p.tim_mimic,
                   p.body_monster,
                   cave_grid ? cave_grid[p.py][p.px].t_idx : -1};
    for (int i = 0; i < max_s_idx; i++)
        s.skills.push_back(int(s_info[i].value));
    for (int q = 0; quest_aux && q < max_q_idx; q++)
        s.quest_statuses.push_back(quest_aux[q].status);
    // Empty slots are kept too, so an item that moves to another slot counts as a difference.
    for (const object_type& o : p.inventory_real)
        s.carried.push_back(slot_of(o));
    take_lists(s);
    take_stocks(s);
    return s;
}

// The defaulted comparison picks up a new field by itself, but this text does not: a field left
// out here could differ without showing in the report.
std::string soak_snapshot::text() const {
    std::ostringstream out;
    out << "at " << py << "," << px << " depth " << depth << " of dungeon " << dungeon << " wild " << wild
        << " hp " << chp << "/" << mhp << " monsters " << monsters << " objects " << objects << " turn "
        << turn << " pack/equipment counts " << pack_count << "/" << equip_count;
    // The braces wrap a flat list into a single row for list_rows.
    list_rows(out, "character (level, exp, gold, form, its time, body, trap)", {character});
    list_rows(out, "skills", {skills});
    list_rows(out, "quest statuses", {quest_statuses});
    list_rows(out, "carried", carried);
    list_rows(out, "monsters", monsters_seen);
    list_rows(out, "objects", objects_seen);
    list_rows(out, "stocks", stocks);
    return out.str();
}

std::string soak_counts_fault() {
    int pack = 0, worn = 0;
    // Counts filled slots, not items: a stack of five adds one. Slots from INVEN_WIELD on are
    // equipment.
    for (int i = 0; i < INVEN_TOTAL; i++)
        if (player->inventory_real[i].k_idx) (i < INVEN_WIELD ? pack : worn)++;
    if (pack == pack_item_count && worn == equip_item_count) return "";
    return "pack " + std::to_string(pack) + " counted " + std::to_string(pack_item_count) + ", equipment " +
           std::to_string(worn) + " counted " + std::to_string(equip_item_count);
}
