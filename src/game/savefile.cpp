// The savefile driver: framing, the durable writing and rotation of the files, and the load with its
// panic save and fall-back.
#include "game/savefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cave/level_state.h"
#include "foundation/checksum.h"
#include "foundation/files.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/savefile_blocks.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "game/savefile_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/player_info.h"
#include "interface/saved_levels.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"
#include "player/savefile_list.h"

u16 savefile_lives = 0;
u16 savefile_saves = 0;
u32 savefile_time = 0, savefile_spare = 0;
char savefile_module[80] = "";
u16 panic_save = 0;
bool8 character_saved = FALSE;
bool8 savefile_loaded = FALSE;
s32 script_key_count = 0;
u16 old_max_s_idx = 0;
int (*savefile_fault_hook)(const char* operation) = nullptr;

namespace {

// Script keys may be written only while the save hook runs; they are counted as they are written.
bool writing_keys = false;
s32 keys_written = 0;

// Each file operation of a save goes through here, so a test can fail or interrupt any of them.
bool operation_allowed(const char* operation) {
    if (!savefile_fault_hook) return true;
    int error = savefile_fault_hook(operation);
    if (!error) return true;
    errno = error;
    return false;
}

bool write_all(int fd, const byte* data, size_t size) {
    while (size > 0) {
        if (!operation_allowed("write")) return false;
        ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        data += put;
        size -= size_t(put);
    }
    return true;
}

// A rename is only lasting once its folder is synced.
void sync_folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    if (!operation_allowed("fsync-folder")) return;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool remove_file(const std::string& path) {
    if (!operation_allowed("unlink")) return false;
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// After the format's last byte comes a checksum of everything before it: a file damaged anywhere, even
// in a field that any value would fit, is refused instead of loaded wrong. Readers of the format stop
// before it. The seal is checksum_words; files of earlier builds carry checksum_bytes, which the loader
// still takes.
void seal_image(std::vector<byte>* body) {
    u64 digest = checksum_words(body->data(), body->size());
    for (int i = 0; i < 8; i++)
        body->push_back(byte(digest >> (8 * i)));
}

// A file already there under the name is only what an interrupted write left: it is made again.
int create_new_file(const std::string& name) {
    if (!operation_allowed("create")) return -1;
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) {
        if (!remove_file(name) || !operation_allowed("create")) return -1;
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    }
    return fd;
}

// The whole sealed image, in pieces of a size every file system takes in one call.
bool write_pieces(int fd, const std::vector<byte>& sealed) {
    constexpr size_t PIECE = 64 * 1024;
    for (size_t at = 0; at < sealed.size(); at += PIECE)
        if (!write_all(fd, sealed.data() + at, std::min(PIECE, sealed.size() - at))) return false;
    return true;
}

// The sealed image written as a new file (never over an existing one), synced and closed; on any
// failure the file is gone and errno says why.
bool write_new_file(const std::string& name, const std::vector<byte>& sealed) {
    int fd = create_new_file(name);
    if (fd < 0) return false;
    bool ok = write_pieces(fd, sealed) && operation_allowed("fsync") && fsync(fd) == 0;
    int error = errno;
    bool closed = operation_allowed("close") && close(fd) == 0;
    if (ok && !closed) ok = false, error = errno;
    if (!ok) {
        unlink(name.c_str());
        errno = error;
    }
    return ok;
}

bool unseal(std::vector<byte>* bytes) {
    if (bytes->size() < 8) return false;
    size_t body = bytes->size() - 8;
    u64 stored = 0;
    for (int i = 0; i < 8; i++)
        stored |= u64((*bytes)[body + size_t(i)]) << (8 * i);
    // The byte-at-a-time digest is what builds before the faster seal wrote; only a file that matches
    // neither is damaged.
    if (checksum_words(bytes->data(), body) != stored && checksum_bytes(bytes->data(), body) != stored)
        return false;
    bytes->resize(body);
    return true;
}

bool read_whole_file(const std::string& name, std::vector<byte>* out) {
    int fd = open(name.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat status;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        out->resize(size_t(status.st_size));
        size_t done = 0;
        while (ok && done < out->size()) {
            ssize_t got = read(fd, out->data() + done, out->size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) ok = false;
            else done += size_t(got);
        }
    }
    close(fd);
    return ok;
}

// The header's random byte is drawn outside the game's generator, so a save changes no game state and
// two saves of one game differ only where the header says.
byte header_noise() {
    static u32 state = u32(std::time(nullptr)) | 1u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return byte(state);
}

bool do_header(int mode) {
    u32 version = SAVEFILE_VERSION;
    byte noise = header_noise();
    do_u32b(&version, mode);
    do_byte(&noise, mode);
    if (mode == SAVE_MODE_LOAD) {
        if (!save_stream_ok()) return false;
        savefile_version = version;
        char note[80];
        if (version < SAVEFILE_OLDEST) {
            std::snprintf(note, sizeof note, "Savefile version %lu too old! ", (unsigned long)version);
            load_note(note);
            return false;
        }
        if (version > SAVEFILE_VERSION) {
            std::snprintf(note, sizeof note, "Savefile version %lu is newer than this program! ",
                          (unsigned long)version);
            load_note(note);
            return false;
        }
        std::snprintf(note, sizeof note, "Loading version %lu savefile... ", (unsigned long)version);
        load_note(note);
    } else {
        savefile_version = SAVEFILE_VERSION;
        savefile_time = u32(std::time(nullptr));
        savefile_spare = 0;
        savefile_saves++;
        std::snprintf(savefile_module, sizeof savefile_module, "%s", game_module);
    }
    do_u32b(&savefile_spare, mode);
    do_u32b(&savefile_time, mode);
    do_u16b(&savefile_lives, mode);
    do_u16b(&savefile_saves, mode);
    do_string(savefile_module, sizeof savefile_module, mode);
    return save_stream_ok();
}

// The count in the file is the number of keys the callbacks really wrote, so a script that writes more
// or fewer than it registered cannot shift what follows.
bool do_script_keys(int mode) {
    if (mode == SAVE_MODE_SAVE) {
        size_t count_at = save_stream_now->bytes.size();
        s32 count = script_key_count;
        do_s32b(&count, mode);
        writing_keys = true;
        keys_written = 0;
        process_hooks(HOOK_SAVE_GAME, "()");
        writing_keys = false;
        for (int i = 0; i < 4; i++)
            save_stream_now->bytes[count_at + size_t(i)] = byte(u32(keys_written) >> (8 * i));
        return true;
    }
    s32 count;
    do_s32b(&count, mode);
    // Every key takes at least five bytes, so a count the file cannot hold is refused at once.
    size_t left = save_stream_now->bytes.size() - save_stream_now->at;
    if (!save_stream_ok() || count < 0 || size_t(count) > left / 5) return false;
    for (s32 i = 0; i < count; i++) {
        byte length;
        do_byte(&length, mode);
        char key[101];
        int kept = 0;
        for (int c = 0; c < length; c++) {
            byte ch;
            do_byte(&ch, mode);
            if (kept < 100) key[kept++] = char(ch);
        }
        key[kept] = '\0';
        u32 value;
        do_u32b(&value, mode);
        if (!save_stream_ok()) return false;
        process_hooks(HOOK_LOAD_GAME, "(s,l)", key, s32(value));
    }
    return true;
}

// The format ends with one 0 byte after its last block, which a load does not read.
bool at_format_end(const save_stream& stream) {
    return stream.bytes.size() - stream.at == 1 && stream.bytes[stream.at] == 0;
}

// Loads one file: 0 loaded, 1 refused, -1 not readable at all. A file is the format's bytes and, after
// them, the seal. Another program of the format writes no seal: a file whose seal does not match loads
// when every check of the load passes and it ends at the format's end. Bytes left after that end are
// a seal there and wrong (or the tail of a damaged file); a last byte other than 0 refuses such a file
// before anything of it is loaded.
int load_candidate(const std::string& name) {
    std::vector<byte> bytes;
    if (!read_whole_file(name, &bytes)) return -1;
    bool sealed = unseal(&bytes);
    if (!sealed && (bytes.empty() || bytes.back() != 0)) {
        load_note("The savefile is damaged (its checksum does not match).");
        return 1;
    }
    save_stream stream;
    stream.bytes = std::move(bytes);
    save_stream_use use(&stream);
    if (!do_savefile(SAVE_MODE_LOAD)) return 1;
    if (!at_format_end(stream)) {
        load_note(sealed ? "The savefile is damaged (it goes on past its end)."
                         : "The savefile is damaged (its checksum does not match).");
        return 1;
    }
    return 0;
}

// What the character's line in the list of saved characters is made of; a later save that changes none
// of it leaves the list as it is (an autosave would otherwise pay a second durable write for the same text).
std::string savefile_list_key() {
    std::string key = std::string(savefile_path) + "|" + (game_module ? game_module : "") + "|" +
                      savefile_base + "|" + player_name;
    for (int v :
         {int(player_dead), int(player->prace), int(player->pracem), int(player->pclass), int(player->pspec)})
        key.append(1, '|').append(std::to_string(v));
    return key;
}

std::string listed_key;

// The list is rewritten after a save. Its reader looks each entry's file up through the savefile path,
// which it then sets from the base name: the path this save used is kept.
void rewrite_savefile_list() {
    // The entry names the character's race and subrace: without their records there is no entry to write.
    const player_type* p = player;
    bool race_known = race_info && rp_name && p->prace < max_rp_idx;
    bool subrace_known = !p->pracem || (race_mod_info && rmp_name && p->pracem < max_rmp_idx);
    if (!race_known || !subrace_known) return;
    std::string key = savefile_list_key();
    if (key == listed_key) return;
    listed_key = key;
    char path[sizeof savefile_path];
    std::memcpy(path, savefile_path, sizeof path);
    save_savefile_list();
    std::memcpy(savefile_path, path, sizeof path);
}

std::string with_suffix(const char* suffix) {
    return std::string(savefile_path) + suffix;
}

bool panic_load = false;

} // namespace

bool do_savefile(int mode) {
    if (mode == SAVE_MODE_SAVE) {
        // The header and the blocks read nothing back of what they write: their fields gather in a batch.
        save_batch batch;
        if (!do_header(mode) || !do_savefile_blocks(mode)) return false;
    } else if (!do_header(mode) || !do_savefile_blocks(mode)) {
        return false;
    }
    if (!do_script_keys(mode)) return false;
    if (!player_dead) {
        if (mode == SAVE_MODE_LOAD) load_note("Restoring Dungeon...");
        if (!do_dungeon(mode)) {
            if (mode == SAVE_MODE_LOAD) load_note("Error reading dungeon data");
            return false;
        }
        check_marker("Before ghost data", 435, mode);
        check_marker("After ghost data", 320, mode);
    }
    if (mode == SAVE_MODE_SAVE) {
        byte end = 0;
        do_byte(&end, mode);
    }
    return save_stream_ok();
}

bool write_savefile(const std::string& name) {
    // The image of the last save keeps its room for the next: saves of one game are all about the same
    // size, and fresh memory would be faulted in page by page at every save. The whole image is made
    // before the file is touched, so nothing but the durable write happens while it is open.
    static std::vector<byte> room;
    save_stream stream;
    stream.bytes.swap(room);
    stream.bytes.clear();
    bool made;
    {
        save_stream_use use(&stream);
        made = do_savefile(SAVE_MODE_SAVE);
    }
    bool written = false;
    if (made) {
        seal_image(&stream.bytes);
        written = write_new_file(name, stream.bytes);
    } else {
        errno = EIO;
    }
    room.swap(stream.bytes);
    if (!written) return false;
    character_saved = TRUE;
    return true;
}

namespace {

// The game written to "<name>.new", then renamed over the name in one step, so the name holds a whole
// file at every moment (no .old copy is needed for that); the folder is synced for the rename to last.
// On failure nothing is left of the new file and errno says why.
bool write_savefile_over(const std::string& name) {
    std::string temp = name + ".new";
    bool ok = write_savefile(temp);
    if (ok && (!operation_allowed("rename") || rename(temp.c_str(), name.c_str()) != 0)) {
        int error = errno;
        unlink(temp.c_str());
        errno = error;
        ok = false;
    }
    if (ok) sync_folder_of(name);
    return ok;
}

} // namespace

bool save_game() {
    if (panic_save) {
        // The crash path: the main file stays. The panic save is whole or absent, since a load prefers it
        // and would refuse a part-written one though the savefile is sound; a failure is reported, so the
        // crash does not claim the game was kept.
        remove_file(with_suffix(".pnc"));
        return write_savefile_over(with_suffix(".pnc"));
    }
    if (!write_savefile_over(savefile_path)) {
        msg_printf("The game could not be saved (%s); the last save is kept.", std::strerror(errno));
        rewrite_savefile_list();
        return false;
    }
    savefile_loaded = TRUE;
    rewrite_savefile_list();
    return true;
}

int load_savefile_file() {
    std::string name = panic_load ? with_suffix(".pnc") : std::string(savefile_path);
    return load_candidate(name);
}

namespace {

// The files a load tries, in order, while one is refused: the panic save, the savefile, and the
// previous save that an interrupted rotation leaves.
struct load_choice {
    const char* suffix;
    const char* subject; // for the note when it is refused
    const char* object;  // for the note when it is tried next
};
const load_choice load_choices[] = {
    {.suffix = ".pnc", .subject = "The panic save", .object = "the panic save"},
    {.suffix = "", .subject = "The savefile", .object = "the savefile"},
    {.suffix = ".old", .subject = "The previous save", .object = "the previous save"},
};

// Tries each file there in turn: 0 when one loaded (panic_load says whether it was the panic save), 1
// when one was there and every one was refused, -1 when none could be read. What a refused file put
// into the message ring is taken back, so the next one's messages are not shown after its own. The
// screen is cleared once: the notes say which file was refused and why.
int load_first_loadable(const bool there[]) {
    std::unique_ptr<message_ring_type> ring = std::make_unique<message_ring_type>(message_ring);
    Term_clear();
    int result = -1;
    const load_choice* refused = nullptr;
    for (size_t i = 0; i < std::size(load_choices); i++) {
        const load_choice& choice = load_choices[i];
        if (!there[i]) continue;
        if (refused) {
            char note[120];
            std::snprintf(note, sizeof note, "%s could not be read; %s is tried.", refused->subject,
                          choice.object);
            load_note(note);
            message_ring = *ring;
        }
        // The panic save and the savefile are the driver's own pair, which panic_load chooses between.
        panic_load = i == 0;
        int got = i < 2 ? load_savefile_file() : load_candidate(with_suffix(choice.suffix));
        if (got == 0) return 0;
        if (got > 0) result = 1;
        refused = &choice;
    }
    panic_load = false;
    return result;
}

} // namespace

bool load_savefile() {
    turn = 0;
    player_dead = FALSE;
    panic_load = false;
    if (!savefile_path[0]) return true;
    bool there[std::size(load_choices)];
    bool any = false;
    for (size_t i = 0; i < std::size(load_choices); i++)
        any |= there[i] = file_exist(with_suffix(load_choices[i].suffix).c_str());
    if (!any) {
        msg_printf("Savefile does not exist: %s", savefile_path);
        msg_print(nullptr);
        return true;
    }
    const char* error = nullptr;
    int result = load_first_loadable(there);
    if (result < 0) error = "Cannot open savefile";
    else if (result > 0) error = "Cannot parse savefile";
    else if (turn == 0) error = "Broken savefile";
    if (error) {
        msg_printf("Error (%s) reading %d.%d.%d savefile.", error, module_version[0], module_version[1],
                   module_version[2]);
        msg_print(nullptr);
        return false;
    }
    if (process_hooks_results(HOOK_LOAD_END, "d", "(d)", int(player_dead))) {
        savefile_loaded = hook_results[0].num ? TRUE : FALSE;
        return true;
    }
    if (player_dead) {
        player_dead = FALSE;
        savefile_lives++;
        turn = old_turn = 0;
        return true;
    }
    savefile_loaded = TRUE;
    if (player->chp >= 0) std::snprintf(died_from, sizeof died_from, "(alive and well)");
    if (panic_load) unlink(with_suffix(".pnc").c_str());
    return true;
}

void save_persistent_level() {
    char save_name[128], path[1024];
    if (dun_level == 0 || !get_dungeon_save(save_name)) return;
    if (!saved_level_path(save_name, path, sizeof path)) return;
    save_stream stream;
    {
        save_stream_use use(&stream);
        do_dungeon(SAVE_MODE_SAVE);
    }
    std::string temp = std::string(path) + ".new";
    seal_image(&stream.bytes);
    if (write_new_file(temp, stream.bytes) && rename(temp.c_str(), path) == 0) sync_folder_of(path);
}

bool load_persistent_level(const char* name) {
    char path[1024];
    if (!saved_level_path(name, path, sizeof path)) return false;
    save_stream stream;
    if (!read_whole_file(path, &stream.bytes) || !unseal(&stream.bytes)) return false;
    s16 dungeon = current_dungeon_idx, level = dun_level;
    save_stream* before = save_stream_now;
    save_stream_now = &stream;
    bool ok = do_dungeon(SAVE_MODE_LOAD);
    save_stream_now = before;
    current_dungeon_idx = dungeon;
    dun_level = level;
    return ok;
}

// A folder (the save folder itself, before a character is named) is no savefile.
bool file_exist(const char* name) {
    if (file_not_regular(name)) return false;
    int fd = open(name, O_RDONLY);
    if (fd < 0) return false;
    close(fd);
    return true;
}

void register_savefile(int n) {
    if (n > 0) script_key_count = s32(std::min<s64>(s64(script_key_count) + n, INT32_MAX));
}

void save_number_key(const char* key, u32 value) {
    if (!writing_keys || !save_stream_now) return;
    size_t length = std::strlen(key);
    byte n = byte(length > 255 ? 255 : length);
    do_byte(&n, SAVE_MODE_SAVE);
    for (size_t i = 0; i < n; i++) {
        byte c = byte(key[i]);
        do_byte(&c, SAVE_MODE_SAVE);
    }
    do_u32b(&value, SAVE_MODE_SAVE);
    keys_written++;
}

