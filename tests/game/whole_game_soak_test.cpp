// Whole games on the sample module played by a scripted player: it wanders, fights what stands next to
// it, picks things up, wears and drops them and takes stairs, over many seeds. Every game is saved and
// quit now and then and loaded again in a fresh start-up, as a player comes back to it, and must come
// back as it was left.
// VYRE_SOAK_SCALE=N plays N times as many seeds, for a longer run by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "player/movement.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "support/game_session.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace {

// What must be the same after a save and a load.
struct game_snapshot {
    int py = 0, px = 0, depth = 0, dungeon = 0, wild = 0, chp = 0, mhp = 0, monsters = 0, objects = 0;
    int pack_count = 0, equip_count = 0; // the pack's own counts, checked against its slots
    s32 turn = 0; // the game turn
    std::vector<std::pair<int, int>> carried; // kind and number of every pack and equipment slot
    // Every monster (race, grid, hit points) and every object (kind, number, grid or holder), sorted:
    // a load packs the lists, so slots may change but nothing else.
    std::vector<std::vector<int>> monsters_seen, objects_seen;

    static game_snapshot now() {
        game_snapshot s;
        s.py = player->py;
        s.px = player->px;
        s.depth = dun_level;
        s.dungeon = current_dungeon_idx;
        s.wild = player->wild_mode;
        s.chp = player->chp;
        s.mhp = player->mhp;
        s.monsters = m_cnt;
        s.objects = o_cnt;
        s.turn = ::turn;
        for (const object_type& o : player->inventory_real)
            s.carried.emplace_back(o.k_idx, o.k_idx ? o.number : 0);
        s.pack_count = pack_item_count;
        s.equip_count = equip_item_count;
        for (int i = 1; i < m_max; i++)
            if (const monster_type& m = m_list[i]; m.r_idx)
                s.monsters_seen.push_back({m.r_idx, m.fy, m.fx, int(m.hp), int(m.maxhp)});
        for (int i = 1; i < o_max; i++)
            if (const object_type& o = o_list[i]; o.k_idx) {
                int holder = o.held_m_idx ? m_list[o.held_m_idx].fy * 256 + m_list[o.held_m_idx].fx : -1;
                s.objects_seen.push_back({o.k_idx, o.number, o.iy, o.ix, holder});
            }
        std::sort(s.monsters_seen.begin(), s.monsters_seen.end());
        std::sort(s.objects_seen.begin(), s.objects_seen.end());
        return s;
    }
    std::string text() const {
        std::ostringstream out;
        out << "at " << py << "," << px << " depth " << depth << " of dungeon " << dungeon << " wild " << wild
            << " hp " << chp << "/" << mhp << " monsters " << monsters << " objects " << objects << " turn "
            << turn << " pack/equipment counts " << pack_count << "/" << equip_count << " carrying";
        for (const auto& [k, n] : carried)
            if (k) out << " " << k << "x" << n;
        auto list = [&](const char* what, const std::vector<std::vector<int>>& rows) {
            out << "\n  " << what << ":";
            for (const std::vector<int>& row : rows) {
                out << " (";
                for (size_t i = 0; i < row.size(); i++)
                    out << (i ? "," : "") << row[i];
                out << ")";
            }
        };
        list("monsters", monsters_seen);
        list("objects", objects_seen);
        return out.str();
    }
    bool operator==(const game_snapshot&) const = default;
};

// The counts the pack keeps must be its filled slots.
std::string counts_fault() {
    int pack = 0, worn = 0;
    for (int i = 0; i < INVEN_TOTAL; i++)
        if (player->inventory_real[i].k_idx) (i < INVEN_WIELD ? pack : worn)++;
    if (pack == pack_item_count && worn == equip_item_count) return "";
    return "pack " + std::to_string(pack) + " counted " + std::to_string(pack_item_count) + ", equipment " +
           std::to_string(worn) + " counted " + std::to_string(equip_item_count);
}

const int ddy_of[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
const int ddx_of[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};

bool grid_ok(int y, int x) {
    return y > 0 && x > 0 && y < cur_hgt - 1 && x < cur_wid - 1;
}

// A grid the walk may plan through: one the player enters, or a door or rubble a step opens or digs.
bool walkable(int y, int x) {
    int feat = cave_grid[y][x].feat;
    return can_pass_feature(feat) || (feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL) || feat == FEAT_RUBBLE;
}

bool hostile_at(int y, int x) {
    int m = cave_grid[y][x].m_idx;
    return m > 0 && m < m_max && m_list[m].r_idx && m_list[m].status < MSTATUS_NEUTRAL;
}

// The first step of a shortest walk to a grid of the wanted feature, 0 when none is reachable.
int step_towards(int feat) {
    std::vector<int> first(size_t(cur_hgt) * cur_wid, -1);
    auto at = [&](int y, int x) -> int& { return first[size_t(y) * cur_wid + x]; };
    std::deque<std::pair<int, int>> open;
    at(player->py, player->px) = 0;
    open.emplace_back(player->py, player->px);
    while (!open.empty()) {
        auto [y, x] = open.front();
        open.pop_front();
        if (cave_grid[y][x].feat == feat && at(y, x) > 0) return at(y, x);
        for (int d = 1; d <= 9; d++) {
            int ny = y + ddy_of[d], nx = x + ddx_of[d];
            if (d == 5 || !grid_ok(ny, nx) || at(ny, nx) >= 0 || !walkable(ny, nx)) continue;
            at(ny, nx) = at(y, x) ? at(y, x) : d;
            open.emplace_back(ny, nx);
        }
    }
    return 0;
}

// The scripted player. It answers the Escape it types after every action: the key reaches the command
// hook, which types the next action (and a spare Escape, for a prompt the action may leave open).
struct soak_player {
    headless_backend* backend = nullptr;
    std::mt19937 rng;
    int actions_left = 0;
    bool going_down = true;
    int last_depth = -1;
    int heading = 0; // a direction out of the town, 0 none
    bool check_pending = false;
    game_snapshot expected;
    std::string mismatch;

    int roll(int n) { return int(rng() % unsigned(n)); }

    std::string next_action() {
        if (actions_left-- <= 0) return "{Ctrl+x}";
        if (last_depth != dun_level) {
            last_depth = dun_level;
            going_down = dun_level < 3 || roll(4) != 0;
            // One town visit in four heads out of the town instead, into the lands around it.
            heading = dun_level == 0 && roll(4) == 0 ? 2 + roll(4) * 2 : 0;
        }
        // A guardian of the soak: kept above half its hit points between its moves, so the walk gets
        // deep; a death in one monster turn still ends the game.
        if (player->chp < player->mhp / 2) player->chp = player->mhp;
        for (int d = 1; d <= 9; d++)
            if (d != 5 && grid_ok(player->py + ddy_of[d], player->px + ddx_of[d]) &&
                hostile_at(player->py + ddy_of[d], player->px + ddx_of[d]))
                return std::to_string(d);
        const cave_type& here = cave_grid[player->py][player->px];
        if (here.o_idx && roll(2)) return "g";
        // Now and then the pack: something worn, taken off or dropped (a letter that names nothing
        // leaves the prompt to the spare Escape).
        if (roll(40) == 0) return std::string("w") + char('a' + roll(8));
        if (roll(80) == 0) return std::string("t") + char('a' + roll(24));
        if (roll(80) == 0) return std::string("d") + char('a' + roll(8)) + "{Return}";
        // And the screens a player looks at, each left with the spare Escape.
        if (roll(30) == 0) {
            const char* screens[] = {"i", "e", "C", "M", "L", "{Ctrl+p}", "{Ctrl+f}"};
            return screens[roll(7)];
        }
        if (roll(60) == 0) return "{Ctrl+s}";
        if (roll(40) == 0) return "R&{Return}";
        if (heading && !player->wild_mode && roll(6) != 0) return std::to_string(heading);
        int stair = going_down ? FEAT_MORE : FEAT_LESS;
        if (here.feat == stair) return going_down ? ">" : "<";
        if (roll(8) != 0) {
            if (int d = step_towards(stair)) return std::to_string(d);
            // Stairs that cannot be reached (the hollows of a cellular level): the other way, as a
            // player goes back up the stairs they came by to find another cave.
            if (here.feat == FEAT_LESS || here.feat == FEAT_MORE || roll(4) == 0) going_down = !going_down;
        }
        int d = 1 + roll(9);
        return std::to_string(d == 5 ? 2 : d);
    }
};

soak_player* soaker = nullptr;

bool soak_turn(const char*) {
    if (command_key != KEY_ESCAPE || !soaker) return false;
    if (soaker->check_pending) {
        soaker->check_pending = false;
        game_snapshot loaded = game_snapshot::now();
        if (!(loaded == soaker->expected))
            soaker->mismatch = "saved " + soaker->expected.text() + "\nloaded " + loaded.text();
        else if (std::string fault = counts_fault(); !fault.empty())
            soaker->mismatch = "after the load: " + fault;
    }
    if (soaker->backend->script_groups_left() == 0)
        test_keys::type_each(*soaker->backend, soaker->next_action() + "{Escape}{Escape}");
    return true;
}

// The one savefile in the save folder of a module copy (the folder's own dot-files aside).
std::filesystem::path the_savefile(const temp_lib& lib) {
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(lib.path + "save"))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') found = entry.path();
    return found;
}

// Where the game between two sittings is kept: the next start-up's copy of lib gets it back.
std::filesystem::path kept_savefile;
void bring_back_savefile(const temp_lib& lib) {
    std::filesystem::copy_file(kept_savefile, lib.path + "save/" + kept_savefile.filename().string());
}

void walk_options_on() {
    for (const char* name : {"auto_more", "easy_open", "easy_tunnel"}) {
        option_type* o = option_find(name);
        ASSERT_NE(o, nullptr) << name;
        option_words[o->page] |= 1u << o->bit;
    }
}

struct sitting_end {
    std::string text;
    game_snapshot state;
    bool dead;
};

// One sitting: a new character (first) or the kept savefile loaded through the chooser, then the
// scripted player's actions until it saves and quits.
sitting_end play_sitting(game_session& game, soak_player& player, unsigned seed, bool first) {
    player.backend = &game.session.backend;
    soaker = &player;
    add_hook(HOOK_KEYPRESS, soak_turn, "soak player");
    std::string text;
    // A new process starts with empty pack and equipment counts; in one process the last game's are
    // left over.
    pack_item_count = equip_item_count = 0;
    if (first) {
        std::snprintf(savefile_base, sizeof savefile_base, "Soak");
        set_savefile_path();
        walk_options_on();
        text = game.play("{Escape}", seed);
    } else {
        prev_char = prev_char_type{};
        walk_options_on();
        Rand_quick = FALSE;
        std::string name = kept_savefile.filename().string();
        test_keys::type_each(game.session.backend, "b" + name + "{Return}{Escape}");
        try {
            play_game(false);
            text = "play_game returned";
        } catch (const game_ended& end) {
            text = end.text;
        }
    }
    soaker = nullptr;
    return {text, game_snapshot::now(), bool(player_dead)};
}

int soak_scale() {
    const char* scale = std::getenv("VYRE_SOAK_SCALE");
    int n = scale ? std::atoi(scale) : 1;
    return n > 0 ? n : 1;
}

TEST(whole_game_soak, wandering_fighting_and_stairs_over_many_seeds) {
    const int seeds = 8 * soak_scale(), sittings = 5, actions = 300;
    int deepest = 0, deaths = 0;
    for (int s = 0; s < seeds; s++) {
        unsigned seed = 1000 + unsigned(s) * 7919;
        SCOPED_TRACE("seed " + std::to_string(seed));
        soak_player player;
        player.rng.seed(seed);
        temp_dir keep;
        // A death ends that character's game; the next sitting makes a new one.
        bool new_character = true;
        for (int sitting = 0; sitting < sittings; sitting++) {
            SCOPED_TRACE("sitting " + std::to_string(sitting));
            player.actions_left = actions;
            player.check_pending = !new_character;
            player.mismatch.clear();
            sitting_end end;
            {
                game_session game(new_character ? nullptr : bring_back_savefile);
                end = play_sitting(game, player, seed + unsigned(sitting), new_character);
                if (!end.dead) {
                    std::filesystem::path saved = the_savefile(game.lib);
                    ASSERT_FALSE(saved.empty()) << "no savefile after saving and quitting: " << end.text << " "
                                                << end.state.text() << " " << savefile_path;
                    kept_savefile = keep.file(saved.filename().string());
                    std::filesystem::copy_file(saved, kept_savefile,
                                               std::filesystem::copy_options::overwrite_existing);
                }
            }
            EXPECT_EQ(player.mismatch, "");
            EXPECT_FALSE(player.check_pending) << "the loaded game never reached a command";
            deepest = std::max(deepest, end.state.depth);
            deaths += end.dead;
            if (!end.dead) {
                EXPECT_EQ(end.text, "") << end.state.text();
                if (!end.text.empty()) break;
                if (!new_character) {
                    EXPECT_GT(end.state.turn, player.expected.turn) << "the sitting played no turn";
                }
                player.expected = end.state;
            }
            new_character = end.dead;
        }
    }
    // The walk is a real one: it left the town, and got past the first levels.
    EXPECT_GT(deepest, 2);
    RecordProperty("deepest", deepest);
    RecordProperty("deaths", deaths);
}

} // namespace
