// The game and character blocks. Counts before tables let a file outlive changes of the module: a count
// above the module's own size is refused with its message; a smaller one loads the first entries.
#include "game/savefile_blocks.h"

#include "game/savefile.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cave/wilderness.h"
#include "foundation/exits.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "game/savefile_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/subrace_titles.h"
#include "gamedata/store_info.h"
#include "game/store_type.h"
#include "interface/savefile_names.h"
#include "interface/window_flags.h"
#include "player/class_switching.h"
#include "cave/level_state.h"
#include "game/bounties.h"
#include "game/random_quests.h"
#include "magic/alchemist_knowledge.h"
#include "magic/random_spells.h"
#include "magic/runecraft.h"
#include "objects/item_sets.h"
#include "objects/pack.h"
#include "objects/random_artifacts.h"
#include "player/corruptions.h"
#include "player/fates.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/timed_effects.h"

namespace {

// Passes one formatted line to load_note and returns false, so a block can end with "return
// refuse(...)". The format must consume exactly the single value given. Callers with nothing to
// show pass 0 with "%.0ld", which prints no characters, because a precision of zero turns the
// value zero into empty text. do_special_levels and do_powers ignore the result, so there the note
// is shown and the load goes on.
bool refuse(const char* format, long value) {
    char note[160];
    std::snprintf(note, sizeof note, format, value);
    load_note(note);
    return false;
}

// A group of fields the program keeps nothing in (the format's reserved fields, and tables no subsystem
// holds yet): written as zeros (empty texts), read and dropped. b byte, h 16 bits, w 32 bits, u a text
// of 30.
void stand_in_fields(const char* layout, int mode) {
    // The layout string is part of the file format: it fixes how much of the stream these fields
    // take up. Dropping or reordering a letter would shift whatever follows, in old files as well
    // as in new ones.
    for (const char* c = layout; *c; c++) {
        switch (*c) {
        case 'b': {
            byte v = 0;
            do_byte(&v, mode);
            break;
        }
        case 'h': {
            u16 v = 0;
            do_u16b(&v, mode);
            break;
        }
        case 'w': {
            u32 v = 0;
            do_u32b(&v, mode);
            break;
        }
        default: {
            // Letters other than b, h and w land here and are handled as a text, so a mistyped
            // letter in a layout is not caught.
            char text[30] = "";
            do_string(text, sizeof text, mode);
            break;
        }
        }
    }
}

// A count written as the program's size; on load it must not pass the bound.
bool do_count(u16* count, u16 bound, const char* message, int mode) {
    // On a save the caller passes its own table size and gets it back unchanged. On a load the
    // variable is replaced by the file's count, which the caller must then use as its loop limit.
    do_u16b(count, mode);
    // A failed stream is refused as well, so the caller does not loop on a count that was not
    // properly read. With a bound of 900, a file count of 850 passes and the caller reads 850
    // entries, leaving its last 50 as they were; a count of 901 is refused.
    if (mode == SAVE_MODE_LOAD && (!save_stream_ok() || *count > bound)) return refuse(message, *count);
    return true;
}

// Moves the generator's position and its whole state table through the stream. do_savefile_blocks
// calls it first, so later blocks that draw numbers during a load, such as reset_player_defaults,
// draw from the state just read. The leading 16 bits are a placeholder whose value is dropped.
void do_rng_state(int mode) {
    u16 ignored = 0;
    do_u16b(&ignored, mode);
    do_u16b(&rand_state_table.index, mode);
    for (u32& word : rand_state_table.state)
        do_u32b(&word, mode);
    if (mode == SAVE_MODE_LOAD) {
        // The index comes straight from the file and is used as a position in the state table, so
        // one at or past RAND_DEG is set back to 0 instead of failing the load.
        if (rand_state_table.index >= RAND_DEG) rand_state_table.index = 0;
        Rand_quick = 0;
    }
}

// A bit comes from the file only where both the file and the program know it.
void merge_words(u32* words, const u32* program_masks, int count, int mode) {
    // The work is done on copies, so a save leaves the caller's words untouched and a load can
    // compare old and new bits. The buffers hold OPTION_PAGES words, so count must not be above
    // that, for the window flags too.
    u32 file_words[OPTION_PAGES], file_masks[OPTION_PAGES];
    for (int i = 0; i < count; i++) {
        file_words[i] = words[i];
        file_masks[i] = program_masks[i];
    }
    // The file holds the full run of words first and then the full run of masks, not pairs, which
    // is why there are two loops.
    for (int i = 0; i < count; i++)
        do_u32b(&file_words[i], mode);
    for (int i = 0; i < count; i++)
        do_u32b(&file_masks[i], mode);
    if (mode != SAVE_MODE_LOAD) return;
    for (int i = 0; i < count; i++) {
        // Example: the program mask is 0x7, the file mask 0x3, the current word 0x5 and the file
        // word 0x2. The bits taken are 0x3, so the result is (0x5 without 0x3) = 0x4, joined with
        // 0x2, giving 0x6. Bit 0x4 is unknown to the file and keeps its current setting.
        u32 taken = file_masks[i] & program_masks[i];
        words[i] = (words[i] & ~taken) | (file_words[i] & taken);
    }
}

// Handles the plain settings, then the cheat bits, the autosave settings, the option words and the
// window flags. The options live in separate variables, so they are packed into option_words
// before a save and unpacked from it after a load.
void do_options(int mode) {
    do_byte(&delay_factor, mode);
    do_byte(&hitpoint_warn, mode);
    byte* cheats[] = {&cheat_peek, &cheat_hear, &cheat_room, &cheat_xtra, &cheat_know, &cheat_live};
    // The wizard flag and the six cheats share one 16-bit word: wizard is 0x0002 and the cheats
    // run from 0x0100 to 0x2000 in array order. With wizard, cheat_peek and cheat_room set, the
    // word is 0x0002 + 0x0100 + 0x0400 = 0x0502. Reordering the array would change the meaning of
    // existing files.
    u16 cheat = wizard ? 0x0002 : 0;
    for (int i = 0; i < 6; i++)
        if (*cheats[i]) cheat |= u16(0x0100 << i);
    do_u16b(&cheat, mode);
    if (mode == SAVE_MODE_LOAD) {
        if (cheat & 0x0002) wizard = TRUE;
        for (int i = 0; i < 6; i++)
            *cheats[i] = (cheat & (0x0100 << i)) ? TRUE : FALSE;
    }
    do_byte(&autosave_l, mode);
    do_byte(&autosave_t, mode);
    do_u16b(&autosave_freq, mode);
    if (mode == SAVE_MODE_SAVE) {
        // Brings option_words up to date from the variables before they are written; without this
        // the file would get the words as they stood earlier. The table ends at the entry with a
        // null value pointer. Bits that no entry owns are left alone.
        for (const option_type* o = option_info; o->value; o++) {
            u32 bit = 1u << o->bit;
            if (*o->value)
                option_words[o->page] |= bit;
            else
                option_words[o->page] &= ~bit;
        }
    }
    // On a load this must come before the loop below, which copies the merged bits out to the
    // option variables. An option the file did not know gets the bit option_words already held.
    merge_words(option_words, option_masks, OPTION_PAGES, mode);
    if (mode == SAVE_MODE_LOAD)
        for (const option_type* o = option_info; o->value; o++)
            *o->value = (option_words[o->page] >> o->bit) & 1;
    merge_words(window_flag, window_mask, WINDOW_FLAG_WINDOWS, mode);
}

// Writes the messages oldest first, so that a load can replay them through message_add in their
// original order and the newest ends up newest again.
void do_messages(int mode) {
    s16 count = s16(message_count());
    // A compressed save keeps the 40 most recent messages. The cut works because ages are counted
    // back from the newest: lowering the count drops the highest ages, which are the oldest
    // messages.
    if (mode == SAVE_MODE_SAVE && compress_savefile && count > 40) count = 40;
    do_s16b(&count, mode);
    for (int i = 0; i < count && save_stream_ok(); i++) {
        char text[128] = "";
        byte colour = 0, type = 0;
        if (mode == SAVE_MODE_SAVE) {
            // With a count of 40, the first record written has age 39 and the last has age 0.
            int age = count - 1 - i;
            // Texts are cut to the buffer, 127 characters and the terminator, before they are
            // written.
            std::snprintf(text, sizeof text, "%s", message_text_at(age));
            colour = message_color_at(age);
            type = message_type_at(age);
        }
        do_string(text, sizeof text, mode);
        do_byte(&colour, mode);
        do_byte(&type, mode);
        // The stream is checked again here so that a record cut short by a read failure does not
        // enter the message list.
        if (mode == SAVE_MODE_LOAD && save_stream_ok()) message_add(type, text, colour);
    }
}

} // namespace

namespace {

// From r_sights to r_flags9 the record holds the lore in the file's order and widths, without gaps: on a
// little-endian machine a save copies those bytes as they are, one copy per race instead of 23 fields.
constexpr size_t lore_at(size_t offset) {
    return offset - offsetof(monster_race, r_sights);
}
// From the start of r_sights to the end of r_flags9. The file's fields add up to the same size:
// four 16-bit counters (8), twelve single bytes (12) and nine 32-bit words (36) make 56 bytes.
constexpr size_t lore_span = lore_at(offsetof(monster_race, r_flags9)) + sizeof(u32);
// Checks at compile time that the record's memory layout matches the file's. If a field is added,
// moved or resized so that one of these offsets changes, or the machine is not little-endian, this
// becomes false and race_lore writes field by field, with the same bytes in the file.
constexpr bool lore_in_file_order =
    std::endian::native == std::endian::little && lore_at(offsetof(monster_race, r_deaths)) == 2 &&
    lore_at(offsetof(monster_race, r_pkills)) == 4 && lore_at(offsetof(monster_race, r_tkills)) == 6 &&
    lore_at(offsetof(monster_race, r_wake)) == 8 && lore_at(offsetof(monster_race, r_cast_spell)) == 15 &&
    lore_at(offsetof(monster_race, r_blows)) == 16 && lore_at(offsetof(monster_race, r_flags1)) == 20 &&
    lore_at(offsetof(monster_race, r_flags9)) == 52 && lore_span == 56;

// Moves what the player has learned of one race, then its max_num and on_saved. The block copy
// serves saves alone; a load goes through the field list below. That list must therefore stay in
// step with the layout checked by lore_in_file_order, or saves and loads would disagree.
void race_lore(monster_race& r, int mode) {
    if (mode == SAVE_MODE_SAVE && lore_in_file_order) {
        save_bytes(reinterpret_cast<const byte*>(&r.r_sights), lore_span);
    } else {
        // The order of these calls and of the two arrays is the file's order, not a matter of
        // style.
        do_s16b(&r.r_sights, mode);
        do_s16b(&r.r_deaths, mode);
        do_s16b(&r.r_pkills, mode);
        do_s16b(&r.r_tkills, mode);
        byte* bytes[] = {&r.r_wake,      &r.r_ignore,     &r.r_xtra1,      &r.r_xtra2,
                         &r.r_drop_gold, &r.r_drop_item,  &r.r_cast_inate, &r.r_cast_spell,
                         &r.r_blows[0],  &r.r_blows[1],   &r.r_blows[2],   &r.r_blows[3]};
        for (byte* b : bytes)
            do_byte(b, mode);
        u32* known[] = {&r.r_flags1, &r.r_flags2, &r.r_flags3, &r.r_flags4, &r.r_flags5,
                        &r.r_flags6, &r.r_flags7, &r.r_flags8, &r.r_flags9};
        for (u32* f : known)
            do_u32b(f, mode);
    }
    // These two fields lie outside the copied span, so both paths share them.
    do_s16b(&r.max_num, mode);
    do_sbyte(&r.on_saved, mode);
}

} // namespace

bool do_monster_lore(int mode) {
    // The count is the module's own number of races. A file with fewer fills the first entries and
    // leaves the lore of the later races as it was.
    u16 count = max_r_idx;
    if (!do_count(&count, max_r_idx, "Too many (%u) monster races!", mode)) return false;
    for (int i = 0; i < count; i++) {
        monster_race& r = r_info[i];
        race_lore(r, mode);
        if (mode == SAVE_MODE_LOAD) {
            // Only flags the race has can be known.
            u32* known[] = {&r.r_flags1, &r.r_flags2, &r.r_flags3, &r.r_flags4, &r.r_flags5, &r.r_flags6};
            // The masks are the race's real flags from the module. Example: if the file knows
            // flags 0x0D and the race now has 0x05, the memory becomes 0x05, so a flag taken off a
            // race in the module does not linger as knowledge.
            const u32 own[] = {r.flags1, r.flags2, r.flags3, r.flags4, r.flags5, r.flags6};
            for (int f = 0; f < 6; f++)
                *known[f] &= own[f];
        }
    }
    return save_stream_ok();
}

namespace {

// Packs four facts about each object kind into one byte. The bits are fixed by the format: an
// aware and known kind that was not tried is written as 0x01 + 0x04 = 0x05. Bits 0x08 to 0x40 are
// written as zero and ignored on a load.
bool do_kind_memory(int mode) {
    u16 count = max_k_idx;
    if (!do_count(&count, max_k_idx, "Too many (%u) object kinds!", mode)) return false;
    for (int i = 0; i < count; i++) {
        object_kind& k = k_info[i];
        byte b = byte((k.aware ? 0x01 : 0) | (k.tried ? 0x02 : 0) | (k.know ? 0x04 : 0) | (k.artifact ? 0x80 : 0));
        do_byte(&b, mode);
        if (mode == SAVE_MODE_LOAD) {
            k.aware = (b & 0x01) != 0;
            k.tried = (b & 0x02) != 0;
            k.know = (b & 0x04) != 0;
            k.artifact = (b & 0x80) != 0;
        }
    }
    return save_stream_ok();
}

// Gives the character's place and the wilderness seeds starting values on a load. It must run
// before do_wilderness and do_extra, which overwrite these with the file's values; run later, it
// would wipe what they read. Cells outside a smaller saved map keep the seeds drawn here.
void reset_player_defaults() {
    player->arena_wins = 0;
    player->inside_arena = 0;
    player->inside_quest = 0;
    player->exit_bldg = 1;
    player->town_num = 1;
    player->wilderness_x = player->wilderness_y = 4;
    // The test of wild_map sits in the loop condition, so without a map no seeds are drawn and the
    // rest of the defaults still apply.
    for (int y = 0; wild_map && y < max_wild_y; y++)
        for (int x = 0; x < max_wild_x; x++)
            wild_map[y][x].seed = u32(rand_div_int(268435456));
}

bool do_towns(int mode) {
    u16 count = max_towns;
    if (!do_count(&count, max_towns, "Too many (%u) towns!", mode)) return false;
    // The first 20 towns have a shorter record than the rest, so the boundary is stored and
    // checked: a file with another base would have its records split at a different town and could
    // not be read in step.
    u16 base = 20;
    do_u16b(&base, mode);
    if (mode == SAVE_MODE_LOAD && base != 20) return refuse("Different random towns base (%u)!", base);
    for (int t = 0; t < count; t++) {
        town_type& town = town_info[t];
        do_sbyte(&town.destroyed, mode);
        // Town 19 has just its destroyed state in the file; town 20 and later also have a seed, a
        // store count and flags.
        if (t < 20) continue;
        do_u32b(&town.seed, mode);
        do_byte(&town.numstores, mode);
        do_byte(&town.flags, mode);
        if (mode == SAVE_MODE_LOAD) {
            // The store count is checked before the stores are set up, so a number beyond the
            // module's store types stops the load first.
            if (town.numstores > max_st_idx) return refuse("Too many (%u) stores in a town!", town.numstores);
            if (town.flags & 1) alloc_town_stores(t);
        }
    }
    return save_stream_ok();
}

bool do_dungeon_towns(int mode) {
    u16 count = max_d_idx;
    if (!do_count(&count, max_d_idx, "Too many dungeon types (%u)!", mode)) return false;
    // The number of town places per dungeon type is stored too. A file may have fewer than 4, in
    // which case the remaining places keep their values, but not more.
    u16 per = 4;
    if (!do_count(&per, 4, "Too many town per dungeons (%u)!", mode)) return false;
    for (int d = 0; d < count; d++) {
        for (int j = 0; j < per; j++) {
            do_s16b(&d_info[d].t_idx[j], mode);
            do_s16b(&d_info[d].t_level[j], mode);
        }
        do_s16b(&d_info[d].t_num, mode);
    }
    return save_stream_ok();
}

bool do_quests(int mode) {
    u16 count = QUEST_BUILTIN_COUNT;
    if (!do_count(&count, QUEST_BUILTIN_COUNT, "Too many (%u) quests!", mode)) return false;
    for (int q = 0; q < count && q < max_q_idx; q++) {
        // The quest's status and data words must both be in place before its init runs below,
        // since init sets up hooks to match them. Only quests of type 0 that have an init function
        // get this call, and only on a load.
        do_s16b(&quest_aux[q].status, mode);
        for (s32& word : quest_aux[q].data)
            do_s32b(&word, mode);
        // The quest's hooks follow the state just read.
        if (mode == SAVE_MODE_LOAD && quest_aux[q].type == 0 && quest_aux[q].init) quest_aux[q].init(q);
    }
    return save_stream_ok();
}

// Moves the player's place on the wilderness map, the map's size and then its cells. A smaller
// saved map fills the corner that starts at 0,0, and the other cells keep the seeds from
// reset_player_defaults.
bool do_wilderness(int mode) {
    do_s32b(&player->wilderness_x, mode);
    do_s32b(&player->wilderness_y, mode);
    do_sbyte(&player->wild_mode, mode);
    do_sbyte(&player->old_wild_mode, mode);
    s32 wid = max_wild_x, hgt = max_wild_y;
    do_s32b(&wid, mode);
    do_s32b(&hgt, mode);
    // The sizes are signed, so negative ones are refused along with those larger than the module's
    // map; past this point they can serve as loop limits into wild_map.
    if (mode == SAVE_MODE_LOAD && (wid < 0 || hgt < 0 || wid > max_wild_x || hgt > max_wild_y)) {
        char note[80];
        std::snprintf(note, sizeof note, "Wilderness is too big (%u/%u)!", unsigned(wid), unsigned(hgt));
        load_note(note);
        return false;
    }
    // The file goes column by column, x outside and y inside, although wild_map is indexed by y
    // first. Swapping the loops would scramble the map of existing files.
    for (int x = 0; x < wid && save_stream_ok(); x++)
        for (int y = 0; y < hgt; y++) {
            wilderness_map& cell = wild_map[y][x];
            do_u32b(&cell.seed, mode);
            do_u16b(&cell.entrance, mode);
            do_sbyte(&cell.known, mode);
        }
    return save_stream_ok();
}

bool do_random_artifacts(int mode) {
    u16 count = MAX_RANDARTS;
    if (!do_count(&count, MAX_RANDARTS, "Too many (%u) random artifacts!", mode)) return false;
    // Both names have the fixed limit RANDART_NAME_LEN, and a file with fewer entries leaves the
    // later artifacts unchanged.
    for (int i = 0; i < count; i++) {
        random_artifact_type& r = random_artifacts[i];
        do_string(r.name_full, RANDART_NAME_LEN, mode);
        do_string(r.name_short, RANDART_NAME_LEN, mode);
        do_byte(&r.level, mode);
        do_byte(&r.attr, mode);
        do_s32b(&r.value, mode);
        do_byte(&r.activation, mode);
        do_byte(&r.generated, mode);
    }
    return save_stream_ok();
}

bool do_artifacts(int mode) {
    u16 count = max_a_idx;
    if (!do_count(&count, max_a_idx, "Too many (%u) artifacts!", mode)) return false;
    for (int i = 0; i < count; i++)
        do_byte(&a_info[i].cur_num, mode);
    return save_stream_ok();
}

// A fate names a kind, an artifact and a race that the level builder later indexes with.
bool fate_indexes_ok(const fate_type& f) {
    // A fate of kind 0 is an empty slot, so its indexes are not looked at.
    if (!f.kind) return true;
    return f.k_idx >= 0 && f.k_idx < max_k_idx && f.a_idx >= 0 && f.a_idx < max_a_idx && f.r_idx >= 0 &&
           f.r_idx < max_r_idx;
}

bool do_fates(int mode) {
    u16 count = MAX_FATES;
    if (!do_count(&count, MAX_FATES, "Too many (%u) fates!", mode)) return false;
    // The whole table is emptied before a load, so slots beyond the file's count end up empty
    // instead of keeping fates from before.
    if (mode == SAVE_MODE_LOAD)
        for (fate_type& f : fates)
            f = fate_type{};
    for (int i = 0; i < count && save_stream_ok(); i++) {
        fate_type& f = fates[i];
        do_byte(&f.kind, mode);
        do_byte(&f.level, mode);
        do_byte(&f.serious, mode);
        // The spare fields sit between the indexes in the file, so they must be moved in this
        // order even though fate_indexes_ok looks at three of the seven values only.
        for (s16* v : {&f.k_idx, &f.spare1, &f.a_idx, &f.spare2, &f.r_idx, &f.spare3, &f.spare4})
            do_s16b(v, mode);
        do_byte(&f.know, mode);
        f.placed = false;
        if (mode == SAVE_MODE_LOAD && save_stream_ok() && !fate_indexes_ok(f))
            return refuse("Fate %ld names a thing the game does not have", i);
    }
    return save_stream_ok();
}

bool do_traps(int mode) {
    u16 count = max_t_idx;
    if (!do_count(&count, max_t_idx, "Too many (%u) traps!", mode)) return false;
    for (int i = 0; i < count; i++)
        do_byte(&tr_info[i].ident, mode);
    return save_stream_ok();
}

bool do_inscriptions(int mode) {
    u16 count = MAX_INSCRIPTIONS;
    if (!do_count(&count, MAX_INSCRIPTIONS, "Too many (%u) inscriptions!", mode)) return false;
    for (int i = 0; i < count; i++) {
        // The flag passes through a byte of 0 or 1, and a load takes a nonzero byte as known.
        byte know = inscription_info[i].know ? 1 : 0;
        do_byte(&know, mode);
        inscription_info[i].know = know != 0;
    }
    return save_stream_ok();
}

// Moves the hit points per level. It also ends the check of the character: do_savefile_blocks runs
// it after do_extra, which has read the race and class by then, so player_point_records can look
// up their records. It must succeed before the inventory is read.
bool do_hit_dice(int mode) {
    u16 count = PY_MAX_LEVEL;
    if (!do_count(&count, PY_MAX_LEVEL, "Too many (%u) hitpoint entries!", mode)) return false;
    for (int i = 0; i < count; i++)
        do_s16b(&player_hp_table[i], mode);
    if (mode == SAVE_MODE_LOAD && save_stream_ok() && !player_point_records())
        return refuse("The character's race or class (%ld) does not exist", player->prace);
    return save_stream_ok();
}

// A save writes slot number and object for the occupied slots and closes the list with 0xFFFF, so
// the list needs no count. A load empties the inventory and rebuilds it together with the two item
// counts and the worn set pieces, returning false at the first record it cannot use.
bool do_inventory(int mode) {
    if (mode == SAVE_MODE_SAVE) {
        for (u16 slot = 0; slot < INVEN_TOTAL; slot++) {
            object_type& o = player->inventory_real[slot];
            // An object without a kind is an empty slot. Skipping it matters, because the load
            // refuses a record whose object has no kind.
            if (!o.k_idx) continue;
            do_u16b(&slot, mode);
            do_object(&o, mode);
        }
        u16 end = 0xFFFF;
        do_u16b(&end, mode);
        return true;
    }
    // The slots are cleared first because the file lists occupied ones only; without this an item
    // from before the load would stay in a slot the file does not mention.
    for (object_type& o : player->inventory_real)
        o = object_type{};
    pack_item_count = equip_item_count = 0;
    // Which set pieces are worn follows from the equipment read here alone.
    for (int s = 0; set_info && s < max_set_idx; s++) {
        set_info[s].num_used = 0;
        for (set_member& m : set_info[s].arts)
            m.present = FALSE;
    }
    int pack = 0;
    while (true) {
        u16 slot;
        do_u16b(&slot, mode);
        // The stream is checked before the slot number is looked at. This also ends the loop when
        // the file stops before its 0xFFFF marker.
        if (!save_stream_ok()) return false;
        if (slot == 0xFFFF) return true;
        object_type o{};
        if (!do_object(&o, mode)) return false;
        if (!o.k_idx) return refuse("Unable to read inventory%.0ld", 0);
        // Equipment goes back to its exact slot, while pack items are numbered afresh below.
        if (slot >= INVEN_WIELD) {
            if (slot >= INVEN_TOTAL) return refuse("Unable to read inventory%.0ld", 0);
            player->inventory_real[slot] = o;
            equip_item_count++;
            // name1 serves as an index into a_info, so zero and values past the module's artifacts
            // are skipped. A set number below 0 means the artifact belongs to no set.
            if (o.name1 && o.name1 < max_a_idx && a_info[o.name1].set >= 0)
                wear_set_piece(o.name1, a_info[o.name1].set, true);
        } else {
            // A save can fall between the action that filled the overflow slot and the next one, which
            // drops what it holds: the 24th object is the overflow slot's.
            if (pack > INVEN_PACK) return refuse("Too many items in the inventory!%.0ld", 0);
            // Pack objects close up in file order whatever slot number they carried: items saved
            // from slots 0, 1 and 3 come back in slots 0, 1 and 2.
            player->inventory_real[pack++] = o;
            pack_item_count = s16(pack);
        }
    }
}

// Writes the list of towns that have stores, the number of store slots, and then a record for each
// slot of each listed town. The stock is read through do_object like the inventory.
// do_savefile_blocks runs it last, so do_towns has already read the towns' flags that decide which
// ones are listed.
bool do_stores(int mode) {
    u16 listed = 0;
    u16 towns[256];
    // The format names a town in one byte.
    if (mode == SAVE_MODE_SAVE)
        for (int t = 1; t < max_towns && t < 256; t++)
            if (town_info[t].flags & 1) towns[listed++] = u16(t);
    do_u16b(&listed, mode);
    // The second limit is the size of the local towns array; it matters when the module has more
    // than 256 towns.
    if (mode == SAVE_MODE_LOAD && (listed > max_towns || listed > 256))
        return refuse("Too many (%u) towns!", listed);
    for (int i = 0; i < listed; i++) {
        byte t = byte(towns[i]);
        do_byte(&t, mode);
        towns[i] = t;
    }
    u16 stores = max_st_idx;
    if (!do_count(&stores, max_st_idx, "Too many (%u) stores!", mode)) return false;
    for (int i = 0; i < listed && save_stream_ok(); i++) {
        // Town 0 is refused as well as numbers past the module's, matching the save, which lists
        // towns from 1 upwards. The check must precede the next two lines, which use the number to
        // reach the town.
        if (mode == SAVE_MODE_LOAD && (towns[i] == 0 || towns[i] >= max_towns))
            return refuse("Town %u does not exist", towns[i]);
        alloc_town_stores(towns[i]);
        town_type& town = town_info[towns[i]];
        // Every store slot of the town has its record, so the file stays in step whatever the town holds.
        for (int s = 0; s < stores; s++) {
            store_type& st = town.store[s];
            do_s32b(&st.opening_turn, mode);
            do_s16b(&st.insults, mode);
            do_u16b(&st.owner, mode);
            // The owner is checked as soon as it is read, before the store's stock, against the
            // number of owners in the module.
            if (mode == SAVE_MODE_LOAD && st.owner >= max_ow_idx)
                return refuse("Store owner %u does not exist", st.owner);
            // The count goes through a copy because on a load the store's own count restarts at 0
            // and grows with the objects that are kept, while the copy says how many records the
            // file holds.
            byte count = st.stock_count;
            do_byte(&count, mode);
            do_s16b(&st.good_buys, mode);
            do_s16b(&st.bad_buys, mode);
            do_s32b(&st.last_visit_turn, mode);
            if (mode == SAVE_MODE_LOAD) st.stock_count = 0;
            for (int k = 0; k < count; k++) {
                object_type o = mode == SAVE_MODE_SAVE ? st.stock[k] : object_type{};
                // The object is read before deciding whether there is room for it. If the file has
                // 20 objects and the store holds 12, the first 12 are kept and the other 8 are
                // read and dropped, so the next store's record still starts at the right place.
                if (!do_object(&o, mode)) return false;
                if (mode == SAVE_MODE_LOAD && st.stock_count < 24 && st.stock_count < st.stock_size)
                    st.stock[st.stock_count++] = o;
            }
        }
    }
    return save_stream_ok();
}

// Moves the record of the previous character that a quick start uses. The indexes are checked only
// when quick_ok is set, so a record not offered for a quick start may hold leftover values without
// stopping the load.
bool do_prev_char(int mode) {
    prev_char_type& c = prev_char;
    for (s16* v : {&c.sex, &c.race, &c.rmod, &c.pclass, &c.spec})
        do_s16b(v, mode);
    do_byte(&c.quests, mode);
    do_byte(&c.god, mode);
    do_s32b(&c.grace, mode);
    for (s16* v : {&c.age, &c.wt, &c.ht, &c.sc})
        do_s16b(v, mode);
    do_s32b(&c.au, mode);
    for (s16& v : c.stat)
        do_s16b(&v, mode);
    do_s16b(&c.luck, mode);
    do_s16b(&c.chaos_patron, mode);
    do_u32b(&c.weapon, mode);
    do_byte(&c.quick_ok, mode);
    for (char* line : c.history)
        do_string(line, PLAYER_HISTORY_WIDTH, mode);
    // A quick start copies these into the character, whose records are then looked up by them.
    if (mode == SAVE_MODE_LOAD && save_stream_ok() && c.quick_ok &&
        (c.sex < 0 || c.sex >= MAX_SEXES || c.race < 0 || c.race >= max_rp_idx || c.rmod < 0 ||
         c.rmod >= max_rmp_idx || c.pclass < 0 || c.pclass >= max_c_idx || c.spec < 0 ||
         c.spec >= PLAYER_SPECS))
        return refuse("The previous character's race or class (%ld) does not exist", c.race);
    return save_stream_ok();
}

// Moves one random quest. The race is checked only when the type is not zero: an unused entry may
// hold a race number the module lacks. A false result travels through do_plots_and_random_quests
// and do_extra and refuses the file.
bool do_random_quest(random_quest_type& q, int mode) {
    do_byte(&q.type, mode);
    do_s16b(&q.r_idx, mode);
    do_byte(&q.done, mode);
    if (mode == SAVE_MODE_LOAD && save_stream_ok() && q.type && (q.r_idx < 0 || q.r_idx >= max_r_idx))
        return refuse("A random quest's monster race (%ld) does not exist", q.r_idx);
    return true;
}

// The subrace record a switch of subrace keeps its changes in (SUBRACE_SAVE). A module with fewer subraces
// has no such record: the slot is then written blank and read into nothing.

void do_subrace_slot(int mode) {
    player_race_mod blank{};
    // The slot exists only if the module has more than SUBRACE_SAVE subraces. Otherwise the reads
    // and writes below go to the blank record, so the file keeps the same shape for both kinds of
    // module.
    bool there = race_mod_info && max_rmp_idx > SUBRACE_SAVE;
    player_race_mod& r = there ? race_mod_info[SUBRACE_SAVE] : blank;
    // The description lives in the module's text store, which a load cannot grow: it is written for the
    // record's owner and read past. The title is the slot's own and comes back.
    char title[SUBRACE_TITLE_SIZE] = "", desc[80] = "";
    if (mode == SAVE_MODE_SAVE && there) {
        std::snprintf(title, sizeof title, "%s", subrace_title(SUBRACE_SAVE));
        if (rmp_text) std::snprintf(desc, sizeof desc, "%s", rmp_text + r.desc);
    }
    do_string(title, sizeof title, mode);
    do_string(desc, sizeof desc, mode);
    // The title is set only after both texts were read without a stream failure.
    if (mode == SAVE_MODE_LOAD && there && save_stream_ok()) subrace_title_set(SUBRACE_SAVE, title);
    do_sbyte(&r.place, mode);
    for (s16& v : r.r_adj)
        do_s16b(&v, mode);
    do_sbyte(&r.luck, mode);
    do_s16b(&r.mana, mode);
    for (s16* v : {&r.r_dis, &r.r_dev, &r.r_sav, &r.r_stl, &r.r_srh, &r.r_fos, &r.r_thn, &r.r_thb})
        do_s16b(v, mode);
    do_sbyte(&r.r_mhp, mode);
    do_s16b(&r.r_exp, mode);
    for (s8* v : {&r.b_age, &r.m_age, &r.m_b_ht, &r.m_m_ht, &r.f_b_ht, &r.f_m_ht, &r.m_b_wt, &r.m_m_wt,
                  &r.f_b_wt, &r.f_m_wt, &r.infra})
        do_sbyte(v, mode);
    for (s16& v : r.powers)
        do_s16b(&v, mode);
    for (s8& v : r.body_parts)
        do_sbyte(&v, mode);
    do_u32b(&r.flags1, mode);
    do_u32b(&r.flags2, mode);
    for (int l = 0; l < PLAYER_LEVEL_SLOTS; l++) {
        for (u32* v : {&r.oflags1[l], &r.oflags2[l], &r.oflags3[l], &r.oflags4[l], &r.oflags5[l], &r.oesp[l]})
            do_u32b(v, mode);
        do_s16b(&r.opval[l], mode);
    }
    do_byte(&r.g_attr, mode);
    do_sbyte(reinterpret_cast<s8*>(&r.g_char), mode);
    // The skill table runs over MAX_SKILLS entries, not over the module's own number of skills, so
    // its length in the file does not depend on the module.
    for (int i = 0; i < MAX_SKILLS; i++) {
        do_byte(&r.skill_basem[i], mode);
        // The signed base is carried through an unsigned 32-bit copy and converted back, so a
        // negative value returns unchanged.
        u32 base = u32(r.skill_base[i]);
        do_u32b(&base, mode);
        r.skill_base[i] = s32(base);
        do_byte(&r.skill_modm[i], mode);
        do_s16b(&r.skill_mod[i], mode);
    }
}

// The steps of the character block, in file order.
void do_character_texts(int mode) {
    // The name, the cause of death and the history lines open the character block. Their size
    // limits are passed to do_string and must match the buffers they are read into.
    do_string(player_name, PLAYER_NAME_SIZE, mode);
    do_string(died_from, sizeof died_from, mode);
    for (char* line : player_history)
        do_string(line, PLAYER_HISTORY_WIDTH, mode);
}

// The special levels' states, per dungeon type and level; counts past the program's are noted and the
// states they hold read past.
void do_special_levels(int mode) {
    byte types = byte(max_d_idx);
    do_byte(&types, mode);
    // Levels are written as 128 per dungeon type whatever MAX_DUNGEON_DEPTH is. A cell outside the
    // program's table is written as 0 on a save and read into a local byte on a load.
    s16 levels = 128;
    do_s16b(&levels, mode);
    if (mode == SAVE_MODE_LOAD && types > max_d_idx) refuse("Too many (%ld) dungeon types!", types);
    if (mode == SAVE_MODE_LOAD && levels > 128) refuse("Too many (%ld) max level by dungeon type!", levels);
    for (int d = 0; d < types && save_stream_ok(); d++)
        for (int l = 0; l < levels; l++) {
            // The table is indexed by level first and may have missing rows, while the file goes
            // by dungeon type first; each access therefore checks the table, the row and both
            // limits.
            byte state = (d < max_d_idx && l < MAX_DUNGEON_DEPTH && special_lvl && special_lvl[l]) ? special_lvl[l][d] : 0;
            do_byte(&state, mode);
            if (mode == SAVE_MODE_LOAD && d < max_d_idx && l < MAX_DUNGEON_DEPTH && special_lvl && special_lvl[l])
                special_lvl[l][d] = state;
        }
    byte from_map = level_from_map ? 1 : 0;
    do_byte(&from_map, mode);
    level_from_map = from_map != 0;
}

// Moves race, subrace, class, specialty and sex as plain numbers without checking them here. The
// race and class are checked later, in do_hit_dice, so code added between the two must not use
// them to look up records.
void do_origin(player_type* p, int mode) {
    do_s32b(&p->lives, mode);
    do_byte(&p->prace, mode);
    do_byte(&p->pracem, mode);
    do_byte(&p->pclass, mode);
    do_byte(&p->pspec, mode);
    do_byte(&p->psex, mode);
    stand_in_fields("hh", mode);
    do_byte(&p->mimic_form, mode);
    do_s16b(&p->mimic_level, mode);
}

void do_body_and_stats(player_type* p, int mode) {
    do_byte(&p->hitdie, mode);
    do_u16b(&p->expfact, mode);
    do_s16b(&p->age, mode);
    do_s16b(&p->ht, mode);
    do_s16b(&p->wt, mode);
    // Each of the four arrays is stored whole before the next: all maximum stats, then the current
    // ones, and so on, not grouped by stat.
    for (s16* stats : {p->stat_max, p->stat_cur, p->stat_cnt, p->stat_los})
        for (int i = 0; i < STAT_COUNT; i++)
            do_s16b(&stats[i], mode);
}

// Skills: 200 entries, those past the module's count padding.
void do_skills(player_type* p, int mode) {
    do_s16b(&p->skill_points, mode);
    do_s16b(&p->last_skill_level, mode);
    do_s16b(&p->melee_style, mode);
    do_s16b(&p->pierce_shots, mode);
    s16 skill_count = MAX_SKILLS;
    do_s16b(&skill_count, mode);
    if (mode == SAVE_MODE_LOAD && skill_count > MAX_SKILLS) quit("Too many skills");
    u16 existing = max_s_idx;
    // Two counts are stored: the number of entries in the file, and how many of them were real
    // skills of the module that saved it. The second is kept in old_max_s_idx after a load, to
    // tell which skills were added since.
    do_u16b(&existing, mode);
    if (mode == SAVE_MODE_LOAD) old_max_s_idx = existing;
    for (int i = 0; i < skill_count && save_stream_ok(); i++) {
        skill_type blank{};
        // An entry is real only if both the module and the file know the skill. If the file had 50
        // skills and the module has 60, entries 0 to 49 are loaded and skills 50 to 59 keep their
        // starting values. If the file had 70, entries 60 to 69 go into the blank record.
        skill_type& s = (i < max_s_idx && i < existing) ? s_info[i] : blank;
        u32 value = u32(s.value);
        do_u32b(&value, mode);
        s.value = s32(value);
        do_u16b(&s.mod, mode);
        do_sbyte(&s.dev, mode);
        do_sbyte(&s.hidden, mode);
        do_u32b(&s.uses, mode);
    }
}

void do_abilities_and_luck(player_type* p, int mode) {
    s16 abilities = s16(max_ab_idx);
    do_s16b(&abilities, mode);
    // Too many abilities ends the program through quit rather than returning a refusal, as with
    // skills, plots and random quests. Fewer are accepted, and the abilities past the file's count
    // are left as they were.
    if (mode == SAVE_MODE_LOAD && abilities > max_ab_idx) quit("Too many abilities");
    for (int i = 0; i < abilities; i++)
        do_sbyte(&ab_info[i].acquired, mode);
    do_s16b(&p->luck_base, mode);
    do_s16b(&p->luck_max, mode);
    for (u32& w : alchemist_known_flags)
        do_u32b(&w, mode);
    for (u32& w : alchemist_known_egos)
        do_u32b(&w, mode);
    do_s32b(&alchemist_gained, mode);
}

void do_experience_and_place(player_type* p, int mode) {
    // Gold and experience are signed in the record and unsigned in the stream. The copies convert
    // both ways without changing the bits. On a save the fields are simply assigned their own
    // value again.
    u32 au = u32(p->au), max_exp = u32(p->max_exp), exp = u32(p->exp);
    do_u32b(&au, mode);
    do_u32b(&max_exp, mode);
    do_u32b(&exp, mode);
    p->au = s32(au);
    p->max_exp = s32(max_exp);
    p->exp = s32(exp);
    do_u16b(&p->exp_frac, mode);
    // The level must be read here, ahead of do_religion_and_depths, which compares the highest
    // level reached with it.
    do_s16b(&p->lev, mode);
    do_s16b(&p->town_num, mode);
    do_s16b(&p->arena_wins, mode);
    do_s16b(&p->inside_arena, mode);
    do_s16b(&p->inside_quest, mode);
    do_sbyte(&p->exit_bldg, mode);
    do_byte(&p->spellbinder_num, mode);
    do_byte(&p->spellbinder_trigger, mode);
    for (u32& s : p->spellbinder)
        do_u32b(&s, mode);
    stand_in_fields("b", mode);
}

// False when a random quest names a race the module lacks.
bool do_plots_and_random_quests(int mode) {
    byte plots = 7;
    do_byte(&plots, mode);
    // The bound protects quest_plots, which the loop below fills up to the file's count. A lower
    // count leaves the remaining plots unchanged.
    if (mode == SAVE_MODE_LOAD && plots > 7) {
        char text[64];
        std::snprintf(text, sizeof text, "Too many plots, %d %d", plots, 7);
        quit(text);
    }
    for (int i = 0; i < plots; i++)
        do_s16b(&quest_plots[i], mode);
    byte quest_count = MAX_RANDOM_QUEST;
    do_byte(&quest_count, mode);
    if (mode == SAVE_MODE_LOAD && quest_count > MAX_RANDOM_QUEST) quit("Too many random quests");
    for (int i = 0; i < quest_count; i++)
        if (!do_random_quest(random_quests[i], mode)) return false;
    return true;
}

// Moves the position and the pools of hit points, sanity and spell points, each with its fraction.
// The four 16-bit reserved fields at the end belong to the format and keep the next block in
// place.
void do_pools(player_type* p, int mode) {
    do_s16b(&p->oldpx, mode);
    do_s16b(&p->oldpy, mode);
    do_s16b(&p->mhp, mode);
    do_s16b(&p->chp, mode);
    do_u16b(&p->chp_frac, mode);
    do_s16b(&p->hp_mod, mode);
    do_s16b(&p->msane, mode);
    do_s16b(&p->csane, mode);
    do_u16b(&p->csane_frac, mode);
    do_s16b(&p->msp, mode);
    do_s16b(&p->csp, mode);
    do_u16b(&p->csp_frac, mode);
    stand_in_fields("hhhh", mode);
}

// The god, and the deepest level of each dungeon type (those of types the module lacks read past).
void do_religion_and_depths(player_type* p, int mode) {
    do_s32b(&p->grace, mode);
    do_sbyte(&p->praying, mode);
    do_s16b(&p->melkor_sacrifice, mode);
    do_byte(&p->pgod, mode);
    do_s16b(&p->max_plv, mode);
    byte deepest = byte(max_d_idx);
    do_byte(&deepest, mode);
    for (int d = 0; d < deepest; d++) {
        // The depth passes through a local value, so a missing table writes zeros and a type the
        // module lacks is read without being stored.
        s16 v = (d < max_d_idx && max_dlv) ? max_dlv[d] : 0;
        do_s16b(&v, mode);
        if (mode == SAVE_MODE_LOAD && d < max_d_idx && max_dlv) max_dlv[d] = v;
    }
    // Keeps the highest level from being below the current one: a file with max_plv 28 and lev 30
    // loads with max_plv 30.
    if (mode == SAVE_MODE_LOAD && p->max_plv < p->lev) p->max_plv = p->lev;
    do_byte(&p->reserved_flag, mode);
    do_s32b(&p->reserved_value, mode);
}

void do_timed_states(player_type* p, int mode) {
    do_s16b(&p->sc, mode);
    s16* timed1[] = {&p->blind, &p->paralyzed, &p->confused, &p->food};
    // The pointer lists in this function are the file's order. A new effect put in the middle of
    // one would shift each value after it when an existing file is read.
    for (s16* v : timed1)
        do_s16b(v, mode);
    do_s32b(&p->energy, mode);
    s16* timed2[] = {&p->fast,         &p->fast_speed,  &p->slow,        &p->afraid,      &p->cut,
                     &p->stun,         &p->poisoned,    &p->image,       &p->protevil,    &p->protundead,
                     &p->invuln,       &p->hero,        &p->shero,       &p->shield,      &p->shield_power,
                     &p->shield_opt2,  &p->shield_opt3, &p->shield_opt,  &p->blessed,     &p->control};
    for (s16* v : timed2)
        do_s16b(v, mode);
    do_byte(&p->control_dir, mode);
    s16* timed3[] = {&p->tim_thunder,      &p->tim_thunder_p1,  &p->tim_thunder_p2,     &p->tim_project,
                     &p->tim_project_dam,  &p->tim_project_gf,  &p->tim_project_rad,    &p->tim_project_flag,
                     &p->tim_magic_breath, &p->tim_water_breath, &p->tim_roots,         &p->tim_roots_ac,
                     &p->tim_roots_dam,    &p->tim_invis,       &p->word_recall,        &p->recall_dungeon,
                     &p->see_infra,        &p->tim_infra,       &p->oppose_fire,        &p->oppose_cold,
                     &p->oppose_acid,      &p->oppose_elec,     &p->oppose_pois,        &p->oppose_ld,
                     &p->oppose_cc,        &p->oppose_ss,       &p->oppose_nex,         &p->tim_esp,
                     &p->tim_wraith,       &p->tim_ffall,       &p->tim_fire_aura,      &p->resist_magic,
                     &p->tim_invisible,    &p->tim_inv_pow,     &p->tim_mimic,          &p->lightspeed,
                     &p->tim_lite,         &p->holy,            &p->walk_water,         &p->tim_mental_barrier,
                     &p->immov_cntr,       &p->strike,          &p->meditation,         &p->tim_reflect,
                     &p->tim_res_time,     &p->tim_deadly,      &p->prob_travel,        &p->disrupt_shield,
                     &p->parasite,         &p->parasite_r_idx};
    for (s16* v : timed3)
        do_s16b(v, mode);
    // The loan and its time are signed fields carried through unsigned copies, as the gold is.
    u32 loan = u32(p->loan), loan_time = u32(p->loan_time);
    do_u32b(&loan, mode);
    do_u32b(&loan_time, mode);
    p->loan = s32(loan);
    p->loan_time = s32(loan_time);
    do_s16b(&p->tim_absorb_soul, mode);
    do_s16b(&p->chaos_patron, mode);
}

// The file's count of corruptions is read; those past the program's are read past.
void do_corruptions(player_type* p, int mode) {
    s16 corruptions = max_corruptions;
    do_s16b(&corruptions, mode);
    // A file with fewer corruptions than the program leaves the later ones at their present value;
    // one with more has the extra bytes read into a local and dropped, so no file is refused for
    // its count.
    for (int i = 0; i < corruptions && save_stream_ok(); i++) {
        s8 held = i < max_corruptions ? p->corruptions_aux[i] : 0;
        do_sbyte(&held, mode);
        if (mode == SAVE_MODE_LOAD && i < max_corruptions) p->corruptions_aux[i] = held;
    }
}

void do_game_flags(player_type* p, int mode) {
    do_byte(&p->confusing, mode);
    do_sbyte(&p->black_breath, mode);
    // Flags held as bool go through a byte and come back as true for a nonzero value; on a save
    // this leaves them as they were.
    byte fated = fate_on_level ? 1 : 0;
    do_byte(&fated, mode);
    fate_on_level = fated != 0;
    do_byte(&p->searching, mode);
    do_byte(&p->birth_maximize, mode);
    do_byte(&p->birth_preserve, mode);
    do_byte(&p->birth_spare, mode);
    byte ambush = ambush_active ? 1 : 0;
    do_byte(&ambush, mode);
    ambush_active = ambush != 0;
    do_byte(&p->allow_one_death, mode);
    do_s16b(&p->xtra_spells, mode);
    stand_in_fields("b", mode); // the spare flag
    u16 breeds = u16(no_breeds);
    do_u16b(&breeds, mode);
    no_breeds = s16(breeds);
    do_s16b(&p->protgood, mode);
}

// Moves the state words of several magic systems and the body the character occupies. There are no
// counts here, so the length of the word list and of extra_state is part of the format.
void do_state_words(player_type* p, int mode) {
    u32* words[] = {&p->mimic_flags, &p->antimagic_flags, &p->druid_state, &p->druid_state2, &p->druid_state3,
                    &p->music_extra, &p->music_extra2,    &p->necro_flags, &p->necro_state};
    for (u32* w : words)
        do_u32b(w, mode);
    for (u32& w : p->extra_state)
        do_u32b(&w, mode);
    do_u16b(&p->body_monster, mode);
    do_byte(&p->disembodied, mode);
    do_sbyte(&p->astral, mode);
}

void do_powers(player_type* p, int mode) {
    s16 powers = POWERS_MOD_COUNT;
    do_s16b(&powers, mode);
    // The refusal's result is not used: the message is noted and the load continues. With a
    // program limit of 60 and a file count of 65, the 65 bytes are read and the last 5 dropped.
    if (mode == SAVE_MODE_LOAD && powers > POWERS_MOD_COUNT) refuse("Too many (%ld) powers!", powers);
    // The file's own count is read, so a file with more (or fewer) powers stays in step; those past the
    // program's are dropped.
    for (int i = 0; i < powers && save_stream_ok(); i++) {
        s8 power = i < POWERS_MOD_COUNT ? p->powers_mod[i] : 0;
        do_sbyte(&power, mode);
        if (i < POWERS_MOD_COUNT) p->powers_mod[i] = power;
    }
    do_discard_byte_until(100, mode);
    do_byte(&p->combat_tactic, mode);
    do_byte(&p->move_mode, mode);
    do_s16b(&p->companion_killed, mode);
    do_byte(&p->fate_no_mortal, mode);
}

// The bounty list and the corpses sold for it; a race past the module's is refused (race 0 is an empty
// slot).
bool do_bounty_list(int mode) {
    // The list has no count in the file, so the size of bounty_list is fixed by the format. On a
    // load the races are checked entry by entry, which stops at the first bad one.
    for (bounty_type& b : bounty_list) {
        do_s16b(&b.r_idx, mode);
        do_s16b(&b.value, mode);
        if (mode == SAVE_MODE_LOAD && (b.r_idx < 0 || b.r_idx >= max_r_idx))
            return refuse("Bounty race %d is past the module's races!", b.r_idx);
    }
    do_u32b(&bounty_count, mode);
    return true;
}

// Moves one random spell, with a reserved 16-bit field after the mana. do_bounties_and_spells
// calls it for used and unused entries alike, so the record must have the same fields for both.
static void do_random_spell(random_spell_type* s, int mode) {
    do_string(s->name, sizeof s->name, mode);
    do_string(s->damage_text, sizeof s->damage_text, mode);
    do_s16b(&s->mana, mode);
    stand_in_fields("h", mode);
    do_u32b(&s->flags, mode);
    do_byte(&s->effect, mode);
    do_byte(&s->radius, mode);
    do_byte(&s->dice_sides, mode);
    do_byte(&s->dice_count, mode);
    do_byte(&s->level, mode);
    do_byte(&s->untried, mode);
}

// Moves one rune spell. As with random spells, unused entries of the table are written too.
static void do_rune_spell(rune_spell_type* s, int mode) {
    do_string(s->name, sizeof s->name, mode);
    do_s16b(&s->effect, mode);
    do_s16b(&s->shapes, mode);
    do_s16b(&s->mana, mode);
}

// False when a count is past what its table holds.
bool do_bounties_and_spells(int mode) {
    if (!do_bounty_list(mode)) return false;
    do_s16b(&random_spell_num, mode);
    // The number says how many entries are in use, not how many records follow: the loop moves the
    // full table. The check keeps later users of the number inside the table.
    if (mode == SAVE_MODE_LOAD && (random_spell_num < 0 || random_spell_num > MAX_RANDOM_SPELLS))
        return refuse("Too many (%ld) random spells!", random_spell_num);
    for (random_spell_type& s : random_spells)
        do_random_spell(&s, mode);
    do_s16b(&rune_spell_num, mode);
    if (mode == SAVE_MODE_LOAD && (rune_spell_num < 0 || rune_spell_num > MAX_RUNESPELLS))
        return refuse("Too many (%ld) rune spells!", rune_spell_num);
    for (rune_spell_type& s : rune_spells)
        do_rune_spell(&s, mode);
    return true;
}

// Moves the seeds, the panic mark and the winning and death flags. It must come before
// module_accepts_the_file, which hands player_dead to the module's script.
void do_seeds_and_ending(int mode) {
    do_u32b(&seed_dungeon, mode);
    do_u32b(&seed_flavor, mode);
    do_u32b(&seed_spare, mode);
    do_u16b(&panic_save, mode);
    u16 winner = u16(total_winner);
    do_u16b(&winner, mode);
    do_u16b(&has_won, mode);
    total_winner = s16(winner);
    do_u16b(&noscore, mode);
    do_byte(&player_dead, mode);
}

// On load the module's scripts may refuse a file another module wrote, or a dead character's.
bool module_accepts_the_file(int mode) {
    if (mode != SAVE_MODE_LOAD) return true;
    if (!save_stream_ok()) return false;
    // Starts as accepted, so a module without the script function takes the file. If the function
    // exists, it is given the saved module's name and the death flag, and a result of 0 refuses
    // the load.
    int loadable = 1;
    if (script_has_function("module_savefile_loadable"))
        call_lua("module_savefile_loadable", "sd", "d", savefile_module, int(player_dead), &loadable);
    if (loadable) return true;
    char note[256];
    std::snprintf(note, sizeof note, "Bad game module. Savefile was saved with module '%s' but game is '%s'.",
                  savefile_module, game_module);
    load_note(note);
    return false;
}

void do_feeling_and_turns(int mode) {
    // The feeling is stored as one byte. It is written back on a load only, so a save cannot cut
    // down the value in memory.
    byte feeling = byte(level_feeling);
    do_byte(&feeling, mode);
    if (mode == SAVE_MODE_LOAD) level_feeling = feeling;
    do_s32b(&old_turn, mode);
    do_s32b(&turn, mode);
}

} // namespace

// Runs the steps of the character block in file order, which must be the same for both directions.
// Steps that return a result stop the block at once; the others rely on the stream check at the
// end. do_savefile_blocks calls it after the world blocks and before do_hit_dice, which needs the
// race and class read here.
bool do_extra(int mode) {
    player_type* p = player;
    do_character_texts(mode);
    do_special_levels(mode);
    if (!do_prev_char(mode)) return false;
    do_subrace_slot(mode);
    do_origin(p, mode);
    do_body_and_stats(p, mode);
    do_skills(p, mode);
    do_abilities_and_luck(p, mode);
    do_experience_and_place(p, mode);
    if (!do_plots_and_random_quests(mode)) return false;
    do_pools(p, mode);
    do_religion_and_depths(p, mode);
    do_timed_states(p, mode);
    do_corruptions(p, mode);
    do_game_flags(p, mode);
    do_state_words(p, mode);
    do_powers(p, mode);
    if (!do_bounties_and_spells(mode)) return false;
    do_seeds_and_ending(mode);
    // Asked this late because the death flag has just been read. By then much of the game state
    // has already been replaced, so a refused load leaves it partly overwritten.
    if (!module_accepts_the_file(mode)) return false;
    do_feeling_and_turns(mode);
    return save_stream_ok();
}

// Runs the blocks in file order for either direction and stops at the first that returns false.
// The order also carries dependencies: do_towns before do_stores, do_extra before do_hit_dice, and
// the inventory after the character. A new field here changes the format for both saving and
// loading.
bool do_savefile_blocks(int mode) {
    do_rng_state(mode);
    do_byte(&automatizer_enabled, mode);
    do_options(mode);
    do_messages(mode);
    if (!do_monster_lore(mode) || !do_kind_memory(mode)) return false;
    // Placed after the lore blocks and ahead of the world blocks, so that what the file holds
    // replaces these defaults.
    if (mode == SAVE_MODE_LOAD) reset_player_defaults();
    if (!do_towns(mode) || !do_dungeon_towns(mode) || !do_quests(mode) || !do_wilderness(mode)) return false;
    if (!do_random_artifacts(mode) || !do_artifacts(mode) || !do_fates(mode) || !do_traps(mode)) return false;
    if (!do_inscriptions(mode) || !do_extra(mode) || !do_hit_dice(mode)) return false;
    do_byte(&player->pet_follow_distance, mode);
    do_byte(&player->pet_open_doors, mode);
    do_byte(&player->pet_pickup_items, mode);
    // The stores are skipped when the inventory fails, since the stream is then no longer at the
    // start of their block.
    return do_inventory(mode) && do_stores(mode);
}
