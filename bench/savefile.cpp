// A durable save of a full game (a 66 x 198 level with every grid field varied, the object and monster
// lists filled, the module's tables) against the anchor: write + fsync + rename of the same bytes in the
// same folder, in the same run, and the anchor with the folder synced as well. Prints the best of 40 rounds
// and the ratios, best and median (goal: a median of at most 1.3 against the anchor with the folder
// synced, as a durable save must sync it).
// Run: cmake -B build-bench -DVYRE_BENCH=ON && cmake --build build-bench && build-bench/bench/bench_savefile
// [lib [rounds in memory]]
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "best_time.h"
#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/checksum.h"
#include "game/game_state.h"
#include "game/savefile.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/term_windows.h"
#include "player/player_type.h"
#include "lib_copy.h"

namespace fs = std::filesystem;

namespace {

const int rounds = 40;

void fill_game() {
    turn = 1000;
    dun_level = 5;
    current_dungeon_idx = 1;
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_type& c = cave_grid[y][x];
            c = cave_type{};
            c.feat = byte((x * 7 + y) % 4 ? 1 : 2);
            c.info = u16((x + y) % 3);
            c.special = s16(x % 11 == 0 ? -1 : 0);
            c.mana = byte(x % 2);
        }
    player->py = 10;
    player->px = 10;
    int objects = max_o_idx - 1 < 300 ? max_o_idx - 1 : 300;
    for (int i = 1; i <= objects; i++) {
        object_type& o = o_list[i];
        o = object_type{};
        o.k_idx = s16(1 + i % (max_k_idx - 1));
        o.tval = k_info[o.k_idx].tval;
        o.sval = k_info[o.k_idx].sval;
        o.number = 1;
        o.iy = byte(1 + i % (MAX_HGT - 2));
        o.ix = byte(1 + (i * 13) % (MAX_WID - 2));
        o.next_o_idx = cave_grid[o.iy][o.ix].o_idx;
        cave_grid[o.iy][o.ix].o_idx = s16(i);
    }
    int monsters = max_m_idx - 1 < 200 ? max_m_idx - 1 : 200;
    for (int i = 1; i <= monsters; i++) {
        monster_type& m = m_list[i];
        m = monster_type{};
        m.r_idx = s16(1 + i % (max_r_idx - 1));
        m.fy = byte(1 + i % (MAX_HGT - 2));
        m.fx = byte(1 + (i * 7) % (MAX_WID - 2));
        if (cave_grid[m.fy][m.fx].m_idx) {
            m = monster_type{};
            continue;
        }
        m.hp = m.maxhp = 10;
        cave_grid[m.fy][m.fx].m_idx = s16(i);
    }
}

// The anchor: the same number of bytes written to a new file, synced, renamed over the last one.
void plain_write(const std::string& path, const std::vector<char>& bytes) {
    std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
    fsync(fd);
    close(fd);
    rename(temp.c_str(), path.c_str());
}

// The same with the folder synced after the rename, as a durable save must.
void plain_write_synced(const std::string& path, const std::vector<char>& bytes) {
    plain_write(path, bytes);
    std::string folder = path.substr(0, path.find_last_of('/'));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    fsync(fd);
    close(fd);
}

} // namespace

int main(int argc, char** argv) {
    std::string lib = argc > 1 ? argv[1] : VYRE_SOURCE_LIB_DIR;
    fs::path work = bench_lib_copy(lib, "savefile");
    headless_backend headless;
    backend_install(&headless);
    init_windows();
    auto_more = TRUE;
    init_game();
    fill_game();
    std::snprintf(savefile_path, sizeof savefile_path, "%s", (work / "lib" / "save" / "bench").c_str());

    // The first save of a process also writes the list of saved characters; later ones leave it alone
    // while the character's entry stays the same.
    double first = best_time<std::milli>(1, [] { save_game(); });
    std::uintmax_t size = fs::file_size(savefile_path);
    std::vector<char> bytes(size, 'x');
    std::string anchor_path = (work / "lib" / "save" / "anchor").string();
    // The three are timed in turn within each round, so a busy moment of a shared machine falls on all of
    // them alike; each round's ratio is kept as well as the best times.
    double save = 1e300, anchor = 1e300, synced = 1e300;
    std::vector<double> ratios, synced_ratios;
    for (int r = 0; r < rounds; r++) {
        double s = best_time<std::milli>(1, [] { save_game(); });
        double a = best_time<std::milli>(1, [&] { plain_write(anchor_path, bytes); });
        double f = best_time<std::milli>(1, [&] { plain_write_synced(anchor_path, bytes); });
        save = std::min(save, s);
        anchor = std::min(anchor, a);
        synced = std::min(synced, f);
        ratios.push_back(s / a);
        synced_ratios.push_back(s / f);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(synced_ratios.begin(), synced_ratios.end());
    // The parts in memory, each into a stream whose room is kept between rounds as a save keeps it.
    save_stream stream;
    // A second argument times the parts in memory over more rounds, to tell small changes apart.
    const int memory_rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : rounds;
    auto in_memory = [&stream, memory_rounds](auto part) {
        return best_time<std::milli>(memory_rounds, [&] {
            stream.bytes.clear();
            save_stream_use use(&stream);
            part();
        });
    };
    double runs = in_memory([] { do_cave_runs(SAVE_MODE_SAVE); });
    double level = in_memory([] { do_dungeon(SAVE_MODE_SAVE); });
    double build = in_memory([] { do_savefile(SAVE_MODE_SAVE); });
    double sum =
        best_time<std::milli>(rounds, [&] { checksum_words(stream.bytes.data(), stream.bytes.size()); });
    double old_sum =
        best_time<std::milli>(rounds, [&] { checksum_bytes(stream.bytes.data(), stream.bytes.size()); });
    std::printf("%-36s %10s\n", "savefile of a full game", "best (ms)");
    std::printf("%-36s %10.3f\n", "the grid runs alone, in memory", runs);
    std::printf("%-36s %10.3f\n", "the level block alone, in memory", level);
    std::printf("%-36s %10.3f\n", "the image alone, in memory", build);
    std::printf("%-36s %10.3f\n", "its seal (checksum_words)", sum);
    std::printf("%-36s %10.3f\n", "the earlier seal (checksum_bytes)", old_sum);
    std::printf("%-36s %10.3f\n", "first save_game (list written too)", first);
    std::printf("%-36s %10.3f\n", "save_game (durable, rotated)", save);
    std::printf("%-36s %10.3f\n", "write + fsync + rename, same bytes", anchor);
    std::printf("%-36s %10.3f\n", "the same, then the folder synced", synced);
    std::printf("file size: %ju bytes\n", size);
    std::printf("save / anchor: best %.2f, median of rounds %.2f\n", save / anchor,
                ratios[ratios.size() / 2]);
    const double goal = 1.3;
    double synced_median = synced_ratios[synced_ratios.size() / 2];
    std::printf("save / anchor with folder sync: best %.2f, median of rounds %.2f (goal <= %.1f) %s\n",
                save / synced, synced_median, goal, synced_median <= goal ? "met" : "missed");
    fs::remove_all(work);
    return 0;
}
