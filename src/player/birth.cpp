// Character creation: the wipe, the stat screens, the background, the outfit and the birth itself.
#include "player/birth.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "cave/wilderness.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/savefile.h"
#include "gamedata/init_tables.h"
#include "monsters/monster_list.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "interface/character_sheet.h"
#include "interface/format_stat.h"
#include "interface/player_name.h"
#include "magic/alchemist_knowledge.h"
#include "monsters/monster_flags.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/random_artifacts.h"
#include "magic/random_spells.h"
#include "magic/runecraft.h"
#include "player/abilities.h"
#include "player/birth_menus.h"
#include "foundation/line_editor.h"
#include "foundation/term.h"
#include "interface/sidebar.h"
#include "player/birth_rolls.h"
#include "player/birth_world.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/skills.h"

// Line i of a random-artifact name file, "" when the file or the line is missing.
static void name_lines(const char* file, char (*names)[RANDART_NAME_LEN], size_t stride) {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE ? OSTVALE_DIR_FILE : "", file);
    FILE* f = text_file_open(path, "r");
    // The loop covers every record even when the file did not open, so no name from the last game
    // stays behind.
    for (int i = 0; i < MAX_RANDARTS; i++) {
        // The names are fields inside larger records, so the step from one to the next is the
        // record size in bytes, not the length of a name.
        char* out = reinterpret_cast<char*>(names) + stride * size_t(i);
        out[0] = 0;
        if (f && text_file_getline(f, out, RANDART_NAME_LEN) != 0) out[0] = 0;
    }
    if (f) text_file_close(f);
}

static void name_random_artifacts() {
    // Both files are read in the same order, so line i of each gives the full and the short name
    // of the same artifact.
    name_lines("rart_f.txt", &random_artifacts[0].name_full, sizeof(random_artifact_type));
    name_lines("rart_s.txt", &random_artifacts[0].name_short, sizeof(random_artifact_type));
    for (random_artifact_type& a : random_artifacts) {
        a.attr = byte(randint(15));
        a.activation = byte(rand_div_int(51));
        // Negative draws become 0, so the value is never below zero.
        a.value = std::max<s32>(0, rand_normal(0, 250));
        a.generated = FALSE;
    }
}

static void reset_module_tables() {
    // Each loop tests its table pointer first, so a table that is not loaded is skipped.
    for (int i = 0; a_info && i < max_a_idx; i++)
        a_info[i].cur_num = 0;
    for (int i = 0; k_info && i < max_k_idx; i++)
        k_info[i].tried = k_info[i].aware = k_info[i].know = 0;
    for (int i = 0; r_info && i < max_r_idx; i++) {
        monster_race& r = r_info[i];
        r.cur_num = 0;
        // Kills in the last game may have changed the limit, so it is set afresh: 1 for a unique,
        // 4 for RF3_UNIQUE_4, 100 for the rest.
        r.max_num = (r.flags1 & RF1_UNIQUE) ? 1 : (r.flags3 & RF3_UNIQUE_4) ? 4 : 100;
        r.r_pkills = 0;
        r.on_saved = 0;
    }
}

// The dungeons' and towns' per-game state, the built-in quests and the monsters of the last game.
static void reset_world_state() {
    for (int row = 0; special_lvl && row < MAX_DUNGEON_DEPTH; row++)
        for (int d = 0; d < max_d_idx; d++)
            special_lvl[row][d] = 0;
    for (int d = 0; max_dlv && d < max_d_idx; d++)
        max_dlv[d] = 0;
    // Town 0 is left out. A town with bit 0x01 set keeps all its flags, while the others lose
    // theirs.
    for (int t = 1; town_info && t < max_towns; t++)
        if (!(town_info[t].flags & 0x01)) town_info[t].flags = 0;
    // Bounded by both counts, so a module with few quests is not overrun and quests beyond the
    // built-in ones are not touched.
    for (int q = 0; quest_aux && q < std::min<int>(max_q_idx, QUEST_BUILTIN_COUNT); q++) {
        quest_aux[q].status = 0;
        for (s32& w : quest_aux[q].data)
            w = 0;
    }
    clear_m_list();
    random_spell_num = 0;
    for (random_spell_type& s : random_spells)
        s = random_spell_type{};
    // The last character's grants would keep this one's thaumaturgy from being granted at birth.
    recalc_skills_forget_grants();
    rune_spell_num = 0;
    for (rune_spell_type& s : rune_spells)
        s = rune_spell_type{};
}

void player_wipe() {
    // The record must be wiped first, because the food and pet settings further down are written
    // into it. This function runs again each time the player starts over.
    player_record_wipe();
    reset_world_state();
    for (char* line : player_history) {
        // Lines are filled with spaces, with the end mark in the last place, to give each line its
        // full width.
        std::memset(line, ' ', PLAYER_HISTORY_WIDTH - 1);
        line[PLAYER_HISTORY_WIDTH - 1] = 0;
    }
    name_random_artifacts();
    reset_module_tables();
    alchemist_knowledge_reset();
    player_type& p = *player;
    p.food = 9999;
    cheat_peek = cheat_hear = cheat_room = cheat_xtra = cheat_know = cheat_live = FALSE;
    // The last character's end of game lives outside the record: a new one would inherit its crown,
    // its unscored mark and its bounties.
    wizard = FALSE;
    total_winner = 0;
    has_won = FALSE;
    noscore = 0;
    panic_save = 0;
    bounty_count = 0;
    player_dead = false;
    p.pet_follow_distance = 6;
    p.pet_open_doors = p.pet_pickup_items = 0;
}

// Recomputes what the stats give and fills the pools, as each stat screen shows the character.
static void show_character(int mode) {
    player->update |= PU_BONUS | PU_BODY | PU_HP | PU_MANA;
    process_update_flags();
    // The pools can be filled only after the update has run; before it, mhp and msp still belong
    // to the previous stats.
    player->chp = player->mhp;
    player->csp = player->msp;
    display_player(mode);
}

static void roll_physique() {
    roll_hp_table();
    roll_age();
    make_history();
}

static void roll_luck_and_patron() {
    player->chaos_patron = s16(rand_div_int(16));
    // The roll adds from -5 to 5 to the luck of race and race modifier: 2 and 1 with a roll of 10
    // give 8. Both records are read without a test, so the choices must have been made.
    int luck = race_ptr->luck + race_mod_ptr->luck + rand_div_int(11) - 5;
    player->luck_base = player->luck_max = s16(luck);
}

bool point_based_stats() {
    int base[STAT_COUNT] = {10, 10, 10, 10, 10, 10};
    int cursor = 0;
    // Physique, luck and patron are rolled once, before the loop, so changing stats does not
    // reroll them.
    roll_physique();
    process_hooks(HOOK_BIRTH, "()");
    roll_luck_and_patron();
    for (;;) {
        int total = 0;
        for (int i = 0; i < STAT_COUNT; i++) {
            // Under "maximise" the bare value is stored; otherwise the adjustments of race and
            // class are worked into it here.
            int v = player->birth_maximize
                        ? base[i]
                        : modify_stat_value(base[i], race_ptr->r_adj[i] + cp_ptr->c_adj[i]);
            player->stat_max[i] = player->stat_cur[i] = s16(v);
            total += point_stat_cost(base[i]);
        }
        // A key can raise only the stat under the cursor, so taking that one down by a point leads
        // back to a set that fitted. The pass then starts again, before anything is shown.
        if (total > POINT_BUDGET) {
            ring_error_bell();
            base[cursor]--;
            continue;
        }
        // Unspent points become gold, up to 600: a total of 48 leaves 100, and 43 or less gives
        // the full 600.
        player->au = std::min(4900 - 100 * total, 600);
        show_character(0);
        put_str_white("Cost", 1, 74);
        for (int i = 0; i < STAT_COUNT; i++)
            put_str_white(format_shared("%4d", point_stat_cost(base[i])), 2 + i, 74);
        prt(format_shared("Total Cost %2d/48.  Use 2/8 to move, 4/6 to modify, ESC to accept.", total), 0, 0);
        move_cursor(2 + cursor, 70);
        int key = inkey();
        if (key == 'Q') quit(nullptr);
        if (key == 'S') return false;
        // Nothing is left to store on acceptance, as each pass has already written the stats and
        // gold to the record.
        if (key == KEY_ESCAPE) return true;
        if (key == '8') cursor = (cursor + STAT_COUNT - 1) % STAT_COUNT;
        if (key == '2') cursor = (cursor + 1) % STAT_COUNT;
        if (key == '4' && base[cursor] > 10) base[cursor]--;
        if (key == '6' && base[cursor] < 18) base[cursor]++;
    }
}

static const char* const stat_labels[STAT_COUNT] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};

int parse_stat_minimum(const char* text, bool linear) {
    int a = 0, b = 0;
    int n = std::sscanf(text, "%d/%d", &a, &b);
    if (n <= 0) return 0;
    // In linear form 25 becomes 88, the same inner value as 18/70 in the other form, where 18 and
    // 70 are added. Text without a number gives 0, which means no minimum.
    int v = linear ? (a > 18 ? a * 10 - 162 : a) : (n == 2 ? a + b : a);
    return v < 1 ? 0 : v;
}

// One row of the minimums screen: the stat and the most it can reach, written as a stat ("18/30").
static void show_stat_maximum(int stat, int most) {
    char value[8];
    format_stat(most, value);
    const char* shown = value + std::strspn(value, " ");
    char label[32], row[64];
    format_into(label, sizeof(label), "(Max of %s):", shown);
    format_into(row, sizeof(row), "%-5s: %-20s", stat_labels[stat], label);
    put_str_white(row, 16 + stat, 5);
}

// The minimums the roller rolls for; 0 for a stat without one.
static void ask_minimums(int minimum[STAT_COUNT]) {
    clear_from(10);
    put_str_white("Enter minimum attribute for: ", 15, 2);
    for (int i = 0; i < STAT_COUNT; i++)
        show_stat_maximum(i, adjust_stat(17, birth_stat_adjustment(i), true));
    for (int i = 0; i < STAT_COUNT; i++) {
        // The ceiling is a roll of 17 with the adjustments of race and class. A higher minimum is
        // asked for again, since the roller could not meet it.
        int most = adjust_stat(17, birth_stat_adjustment(i), true);
        for (;;) {
            char buf[9] = "";
            move_cursor(16 + i, 30);
            // Leaving the prompt counts as an empty answer, so the stat gets no minimum.
            if (!askfor_aux(buf, 8)) buf[0] = 0;
            minimum[i] = parse_stat_minimum(buf, linear_stats);
            if (minimum[i] <= most) break;
        }
    }
}

// The stat a roll gives as the sheet shows it: under "maximise" the roll is kept bare and the race's
// and class's adjustment is applied only when shown, and the minimums are asked of that shown value.
static int rolled_stat(int stat) {
    if (!player->birth_maximize) return player->stat_cur[stat];
    return modify_stat_value(player->stat_max[stat], birth_stat_adjustment(stat));
}

static bool meets(const int minimum[STAT_COUNT]) {
    for (int i = 0; i < STAT_COUNT; i++)
        if (rolled_stat(i) < minimum[i]) return false;
    return true;
}

static void show_rates(const int minimum[STAT_COUNT], const long hits[STAT_COUNT], long rolls) {
    for (int i = 0; i < STAT_COUNT; i++) {
        if (!minimum[i]) {
            c_put_str(TERM_RED, "(NONE)", 2 + i, 66);
            continue;
        }
        // Worked in tenths of a percent: 37 hits in 250 rolls give 148, shown as 14.8%. Even at
        // 999999 rolls the product stays inside a 32-bit long.
        long per_mille = rolls ? hits[i] * 1000 / rolls : 0;
        c_put_str(per_mille >= 100 ? TERM_L_GREEN : TERM_YELLOW,
                  format_shared("%3d.%d%%", int(per_mille / 10), int(per_mille % 10)), 2 + i, 66);
    }
    put_str_white(format_shared("%6ld", rolls), 9, 73);
}

// Rolls until every minimum is met, 999999 rolls are made or a key is pressed.
static void roll_for_minimums(const int minimum[STAT_COUNT]) {
    Term_clear();
    put_str_white("Name :", 2, 1);
    put_str_white("Sex  :", 3, 1);
    put_str_white("Race :", 4, 1);
    put_str_white("Class:", 5, 1);
    for (int i = 0; i < STAT_COUNT; i++)
        put_str_white(format_shared("%s:", stat_labels[i]), 2 + i, 61);
    put_str_white("Round:", 9, 61);
    put_str_white("(Hit ESC to abort)", 11, 61);
    long hits[STAT_COUNT] = {};
    for (long rolls = 1; rolls <= 999999; rolls++) {
        roll_stats();
        for (int i = 0; i < STAT_COUNT; i++)
            hits[i] += rolled_stat(i) >= minimum[i];
        // All minimums must hold in the same roll, although the hits are counted for each stat by
        // itself.
        if (meets(minimum)) break;
        // The screen and the keyboard are visited on each of the first 100 rolls and then on every
        // 25th, so drawing does not slow the rolling. A key may wait for up to 24 rolls.
        if (rolls <= 100 || rolls % 25 == 0) {
            show_rates(minimum, hits, rolls);
            Term_refresh();
            // Makes inkey look for a key without waiting for one. A key stops the rolling with the
            // current roll in place, even if it misses the minimums.
            inkey_scan = TRUE;
            if (inkey()) break;
        }
    }
}

bool auto_roller() {
    int minimum[STAT_COUNT] = {};
    if (autoroll) ask_minimums(minimum);
    bool have_previous = false;
    int mode = 0;
    for (;;) {
        if (autoroll)
            roll_for_minimums(minimum);
        else
            roll_stats();
        roll_hp_table();
        roll_age();
        make_history();
        get_money();
        process_hooks(HOOK_BIRTH, "()");
        player->chaos_patron = s16(rand_div_int(16));
        // The inner loop only redraws the character; leaving it by 'r' or space brings the next
        // roll. Changing the page or loading the previous roll therefore costs nothing.
        for (bool reroll = false; !reroll;) {
            show_character(mode);
            std::string keys = "['r' to reroll";
            if (have_previous) keys += ", 'p' for prev";
            keys += mode ? ", 'h' for Misc." : ", 'h' for History";
            keys += ", or ESC to accept]";
            prt(keys.c_str(), 23, 2);
            int key = inkey();
            if (key == 'Q') quit(nullptr);
            if (key == 'S') return false;
            if (key == KEY_ESCAPE) {
                clear_from(23);
                return true;
            }
            if (key == ' ' || key == 'r')
                reroll = true;
            else if (key == 'p' && have_previous)
                load_prev_char(true);
            else if (key == 'h' || key == 'H')
                mode = !mode;
            else if (key != '?')
                ring_error_bell();
        }
        // A roll is saved only when it is turned down, so 'p' has something to load from the
        // second roll on.
        save_prev_char();
        have_previous = true;
    }
}

// The background text, edited in place; ESC gives back what it was.
static void edit_history() {
    char old[PLAYER_HISTORY_LINES][PLAYER_HISTORY_WIDTH];
    const int width = PLAYER_HISTORY_WIDTH - 1;
    for (char* line : player_history) {
        size_t n = std::strlen(line);
        // Padding to the full width removes end marks in the middle of a line, which would hide
        // text typed beyond them. A line that is already full gets no padding.
        std::memset(line + n, ' ', size_t(width) - std::min<size_t>(n, size_t(width)));
        line[width] = 0;
    }
    // Copied after the padding, so undoing also leaves lines of full width for the cursor to move
    // over.
    std::memcpy(old, player_history, sizeof(old));
    int y = 0, x = 0;
    for (;;) {
        display_player(1);
        c_put_str(TERM_L_GREEN, "(Character Background - Edit Mode)", 15, 20);
        put_str_white("[Type to change the text, 2/4/6/8 to move, Return to keep it, ESC to undo]", 21, 2);
        for (int i = 0; i < PLAYER_HISTORY_LINES; i++)
            put_str_white(player_history[i], 16 + i, 10);
        c_put_str(TERM_L_BLUE, format_shared("%c", player_history[y][x]), 16 + y, 10 + x);
        move_cursor(16 + y, 10 + x);
        int key = inkey();
        if (key == '\r' || key == '\n') return;
        if (key == KEY_ESCAPE) {
            std::memcpy(player_history, old, sizeof(old));
            return;
        }
        // These four digits are tested before the printable keys, so they move the cursor and
        // cannot be typed into the text.
        if (key == '4')
            x = x ? x - 1 : width - 1;
        else if (key == '6')
            x = x < width - 1 ? x + 1 : 0;
        else if (key == '8')
            y = (y + PLAYER_HISTORY_LINES - 1) % PLAYER_HISTORY_LINES;
        else if (key == '2')
            y = (y + 1) % PLAYER_HISTORY_LINES;
        else if (key >= ' ' && key < 0x7f) {
            // Typing replaces the character under the cursor and shifts nothing. After the last
            // column the cursor goes to the next line, and from the last line to the first.
            player_history[y][x] = char(key);
            if (++x > width - 1) x = 0, y = (y + 1) % PLAYER_HISTORY_LINES;
        }
    }
}

// False tells player_birth to wipe everything and ask again.
bool birth_choices() {
    if (!get_player_choices()) return false;
    // The stat screens show the pools the character will start with, and the mana comes of the skills.
    init_start_skills();
    // A quick start takes the previous character and rolls only the hit points anew. It skips the
    // stat screens, the background editor and the name prompt.
    if (quick_start_chosen) {
        load_prev_char(false);
        roll_hp_table();
        show_character(0);
        prev_char.quick_ok = TRUE;
        save_prev_char();
        return true;
    }
    if (!(point_based ? point_based_stats() : auto_roller())) return false;
    edit_history();
    ask_player_name();
    prt("['Q' to suicide, 'S' to start over, or ESC to continue]", 23, 10);
    int key = inkey();
    if (key == 'Q') quit(nullptr);
    if (key == 'S') return false;
    // Set just before the save, and only for a character that was accepted; the saves between
    // rerolls do not set it.
    prev_char.quick_ok = TRUE;
    save_prev_char();
    return true;
}

// One starting object of the kind, aware and known; nothing when the module has no such kind.
static object_type* outfit_object(object_type& o, int tval, int sval, int number) {
    int k = lookup_kind(tval, sval);
    if (!k) return nullptr;
    object_prep(&o, k);
    // Dice that come to 0 still give one object, and the count never goes above 99.
    o.number = byte(std::clamp(number, 1, 99));
    object_aware(&o);
    object_known(&o);
    return &o;
}

static void carry(object_type* o) {
    // Takes null, so the result of outfit_object can be passed straight in when the module lacks
    // the kind.
    if (o) inven_carry(o, false);
}

template <typename R> static void outfit_list(const R* rec) {
    if (!rec) return;
    // The count in the record is held to PLAYER_OUTFIT, so a larger one cannot run past the lists.
    for (int i = 0; i < std::min<int>(rec->obj_num, PLAYER_OUTFIT); i++) {
        object_type o{};
        if (!outfit_object(o, rec->obj_tval[i], rec->obj_sval[i], damroll(rec->obj_dd[i], rec->obj_ds[i])))
            continue;
        // A pval of 0 in the list means none is given, and the object keeps the one it was
        // prepared with.
        if (rec->obj_pval[i]) o.pval = rec->obj_pval[i];
        o.ident |= IDENT_MENTAL;
        carry(&o);
    }
}

void player_outfit() {
    object_type o{};
    carry(outfit_object(o, TV_PARCHMENT, 20, 1));
    process_hooks(HOOK_BIRTH_OBJECTS, "()");
    o = {};
    carry(outfit_object(o, TV_FOOD, 35, rand_range(3, 7)));
    o = {};
    if (outfit_object(o, TV_LITE, 0, rand_range(3, 7))) {
        // The fuel is a multiple of 500: a draw of 4 gives 2000. It is drawn once, so all lights
        // in the stack have the same.
        o.timeout = s16(rand_range(3, 7) * 500);
        carry(&o);
    }
    if (has_ability(AB_TRAPPING)) {
        // A trap kind beyond the module's table is skipped.
        for (int t : {118, 23, 64})
            if (tr_info && t < max_t_idx)
                tr_info[t].ident = TRUE, tr_info[t].known = s16(rand_range(51, 100));
        o = {};
        if (outfit_object(o, TV_SHOT, 1, rand_range(5, 15))) {
            o.ident |= IDENT_MENTAL;
            carry(&o);
        }
    }
    outfit_list(race_ptr);
    outfit_list(race_mod_ptr);
    outfit_list(cp_ptr);
    outfit_list(spec_ptr);
}

// Every skill opens its ancestors when it has a value or a modifier, so the tree shows it.
static void start_skills() {
    player->skill_points = 0;
    player->last_skill_level = 1;
    // All marks are cleared before any is set, or branches opened for the last character would
    // stay open.
    for (int i = 1; s_info && i < max_s_idx; i++)
        s_info[i].dev = 0;
    init_start_skills();
    for (int i = 1; s_info && i < max_s_idx; i++) {
        if (!s_info[i].value && !s_info[i].mod) continue;
        // Climbs from father to father until it reaches 0 or an index outside the table. The step
        // count ends the climb if the records form a ring, such as two skills that name each other
        // as father.
        for (int f = s_info[i].father, steps = 0; f > 0 && f < max_s_idx && steps < max_s_idx;
             f = s_info[f].father, steps++)
            s_info[f].dev = 1;
    }
    recalc_skills(false);
}

void player_birth() {
    check_history_charts();
    // The wipe comes before every attempt, so a character given up halfway leaves nothing for the
    // next.
    do
        player_wipe();
    while (!birth_choices());
    start_skills();
    // Must come before the grants for level 1, which would otherwise be cleared again.
    for (int i = 0; ab_info && i < max_ab_idx; i++)
        ab_info[i].acquired = 0;
    grant_level_abilities(1);
    // The chosen god is set aside and the field emptied, so that follow_god starts from a
    // character without a god. A choice of 0 leaves it empty.
    int god = player->pgod;
    player->pgod = 0;
    if (god) follow_god(god, true);
    default_melee_style();
    for (const char* line : {" ", "  ", "====================", "  ", " "})
        message_add(0, line, TERM_L_BLUE);
    // Comes after the skills and abilities are settled, because the trapping ability decides part
    // of the outfit.
    player_outfit();
    birth_world();
}
