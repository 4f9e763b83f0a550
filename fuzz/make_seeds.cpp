// Writes the seed corpora from the sample module: its text files for the text readers, the caches and a
// savefile a start-up makes for the binary ones, and score files as the game writes them.
// Run: fuzz_make_seeds <fuzz/corpus folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/memory.h"
#include "fuzz_support.h"
#include "game/game_state.h"
#include "game/savefile.h"
#include "gamedata/file_paths.h"
#include "gamedata/loaders.h"
#include "gamedata/raw_cache.h"
#include "interface/savefile_names.h"
#include "interface/score_file.h"
#include "player/player_type.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file byte for byte; one that cannot be opened gives an empty vector.
std::vector<char> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Writes head and then body, making the parent folders first. The head holds the selector bytes a
// target strips off before it uses the rest, and is empty for targets without any.
void put(const fs::path& path, const std::string& head, const std::vector<char>& body) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    out.write(body.data(), std::streamsize(body.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    fs::path corpus = argv[1];
    // Must come before any reading: it makes the private copy that the seeds are taken from, and
    // lib is only known afterwards.
    fuzz_start_once();
    fs::path lib = fuzz_lib();
    for (int i = 0; i < info_array_count; i++) {
        const info_array_desc& desc = *info_arrays[i];
        // The targets pick the array by the first byte modulo info_array_count, so index i picks
        // array i again: byte 3 gives 3 % count = 3 whenever there are more than three arrays.
        std::string head(1, char(i));
        put(corpus / "data_files" / (std::string(desc.name) + ".txt"), head,
            file_bytes(lib / "edit" / (std::string(desc.name) + ".txt")));
        byte* image = nullptr;
        size_t size = info_cache_image(desc, &image);
        // The second byte is odd here, so the raw-cache target seals the image itself; the 0
        // further down makes it take the .raw file as it stands.
        put(corpus / "raw_caches" / (std::string(desc.name) + ".sealed"), head + char(1),
            std::vector<char>(reinterpret_cast<char*>(image), reinterpret_cast<char*>(image) + size));
        // The image belongs to this loop and is released once copied; an empty one is released as
        // one byte, never as zero.
        mem_release(image, size ? size : 1);
        put(corpus / "raw_caches" / (std::string(desc.name) + ".whole"), head + char(0),
            file_bytes(lib / "data" / (std::string(desc.name) + ".raw")));
    }
    put(corpus / "pref_files" / "pref.prf", "", file_bytes(lib / "pref" / "pref.prf"));
    for (const char* map : {"misc.txt", "w_info.txt", "t_info.txt", "sample.map"})
        put(corpus / "map_files" / map, "", file_bytes(lib / "edit" / map));
    for (const auto& entry : fs::directory_iterator(lib / "dngn"))
        if (entry.is_regular_file())
            put(corpus / "level_desc" / entry.path().filename(), "", file_bytes(entry.path()));

    // A saved game on a small level, as the sealed form the savefile target takes.
    turn = 100;
    // The level and the player's place are set by hand because no level is generated here; grid
    // (5, 5) lies inside the 22 x 66 level.
    dun_level = 1;
    current_dungeon_idx = 1;
    cur_hgt = 22;
    cur_wid = 66;
    player->py = 5;
    player->px = 5;
    std::snprintf(savefile_path, sizeof savefile_path, "%s", (lib / "save" / "seed").c_str());
    if (!save_game()) return 1;
    std::vector<char> save = file_bytes(lib / "save" / "seed");
    // The last 8 bytes are the checksum. A save of 1,000 bytes leaves 992, and the target, seeing
    // the odd first byte, appends 8 computed ones to reach 1,000 again.
    save.resize(save.size() - 8); // the target puts the checksum back
    put(corpus / "savefile" / "game.sealed", std::string(1, char(1)), save);

    // Score files as the game enters finished characters: one record, a few, and one cut inside a record.
    fs::path scores = fs::path(OSTVALE_DIR_APEX) / "scores.raw";
    // Starts from an empty score file, so the record counts in the seed names hold.
    put(scores, "", {});
    if (!score_file_open(2)) return 1;
    const struct {
        s32 gold, level;
        const char* cause;
    } finished[] = {{120, 3, "a rat"}, {98000, 27, "Ripe Old Age"}, {4500, 12, "a fire-breathing drake"},
                    {0, 1, "starvation"}};
    int entered = 0;
    for (const auto& f : finished) {
        player->au = f.gold;
        // Both levels are set, so no maximum from the previous entry lingers in the next record.
        player->lev = player->max_plv = f.level;
        high_score record;
        high_score_from_player(&record, "12/26/26", f.cause);
        if (score_file_insert(&record) < 0) return 1;
        // Read back while the score file is still open, so each insert must have reached the file
        // by the time it returns.
        std::vector<char> file = file_bytes(scores);
        if (++entered == 1) put(corpus / "score_file" / "one-record", "", file);
        // Only the first and the last pass are kept; the files with two and three records are read
        // but not written as seeds.
        if (entered == int(std::size(finished))) {
            put(corpus / "score_file" / "four-records", "", file);
            // Taking half a record off the end leaves the fourth incomplete and the three before
            // it whole, so a reader meets the end of the file in mid-record.
            file.resize(file.size() - HIGH_SCORE_SIZE / 2);
            put(corpus / "score_file" / "cut-inside-a-record", "", file);
        }
    }
    score_file_close();
    std::printf("seeds written to %s\n", corpus.c_str());
    return 0;
}
