// The option table: one byte variable per option, with its page, bit, default, name and description.
#pragma once

#include "foundation/types.h"

// Describes each option once, as a row in a list macro, and expands those lists into everything
// that must agree: the extern declarations here, and the variables and table rows in options.cpp.
// An option's setting lives both in its byte variable, which code can read by name, and as one bit
// of option_words, indexed by page. Defaults enter the words at start-up, option_set changes both
// copies together, and the game start overwrites the variables of the main table from the words.
// Adding a row is therefore enough to add an option, provided its name and its page and bit pair
// are unused.
struct option_type {
    // Writing through this pointer alone leaves the bit in option_words stale, and for a
    // main-table row the next option_vars_from_words would then undo the change. option_set avoids
    // that by writing both.
    byte* value;         // the option's variable; NULL ends a table
    // Used twice: as the initial value of the variable itself, and by option_words_init, which
    // sets the row's bit when this is nonzero and clears it when it is 0.
    byte default_value;  // its value in a new game
    // Indexes option_words and option_masks without a range check, so it must stay below
    // OPTION_PAGES. A row on page 8 would need that constant raised to 9 first.
    byte page;           // 1..7, 0 for the cheat and autosave rows
    // Used as 1u << bit on a 32-bit word, so it must be 0..31 and differ from that of every other
    // row on the same page. It is independent of the row's place in the list: disturb_detect has
    // bit 21 but stands between bits 6 and 7 of page 2.
    byte bit;            // its bit in the page's option word
    // The rows are filled by position, so removing or moving this field means changing both
    // OPTION_ROW and OPTION_END in options.cpp.
    byte spare;          // always 0
    // Made from the variable's own identifier by the preprocessor, so renaming the variable also
    // changes the text option_find matches. That match is exact, including case; the end row has
    // NULL here.
    const char* name;
    // The loops in options.cpp stop at the first row where this is NULL, so a real row needs a
    // text, even an empty one, or the rows after it would not be reached.
    const char* description;
};

// Rows as X(page, bit, name, default, description), in the order the options screens list them.
#define OPTION_MAIN_LIST(X) \
    X(1, 0, rogue_like_commands, FALSE, "Rogue-like commands") \
    X(1, 1, quick_messages, TRUE, "Activate quick messages") \
    X(1, 2, other_query_flag, FALSE, "Prompt for various information") \
    X(1, 3, carry_query_flag, FALSE, "Prompt before picking things up") \
    X(1, 4, use_old_target, FALSE, "Use old target by default") \
    X(1, 5, always_pickup, FALSE, "Pick things up by default") \
    X(1, 6, prompt_pickup_heavy, TRUE, "Prompt before picking up heavy objects") \
    X(1, 7, always_repeat, TRUE, "Repeat obvious commands") \
    X(1, 8, depth_in_feet, FALSE, "Show dungeon level in feet") \
    X(1, 9, stack_force_notes, TRUE, "Merge inscriptions when stacking") \
    X(1, 10, stack_force_costs, FALSE, "Merge discounts when stacking") \
    X(1, 11, show_labels, TRUE, "Show labels in object listings") \
    X(1, 12, show_weights, TRUE, "Show weights in object listings") \
    X(1, 13, show_inven_graph, TRUE, "Show graphics in inventory list") \
    X(1, 14, show_equip_graph, TRUE, "Show graphics in equipment list") \
    X(1, 15, show_store_graph, TRUE, "Show graphics in stores") \
    X(1, 16, show_choices, TRUE, "Show choices in certain sub-windows") \
    X(1, 17, show_details, TRUE, "Show details in certain sub-windows") \
    X(1, 18, ring_bell, FALSE, "Audible bell (on errors, etc)") \
    X(1, 19, use_color, TRUE, "Use color if possible (slow)") \
    X(2, 0, find_ignore_stairs, FALSE, "Run past stairs") \
    X(2, 1, find_ignore_doors, TRUE, "Run through open doors") \
    X(2, 2, find_cut, FALSE, "Run past known corners") \
    X(2, 3, find_examine, TRUE, "Run into potential corners") \
    X(2, 4, disturb_move, FALSE, "Disturb whenever any monster moves") \
    X(2, 5, disturb_near, TRUE, "Disturb whenever viewable monster moves") \
    X(2, 6, disturb_panel, TRUE, "Disturb whenever map panel changes") \
    X(2, 21, disturb_detect, TRUE, "Disturb whenever leaving trap-detected area") \
    X(2, 7, disturb_state, TRUE, "Disturb whenever player state changes") \
    X(2, 8, disturb_minor, TRUE, "Disturb whenever boring things happen") \
    X(2, 9, disturb_other, FALSE, "Disturb whenever random things happen") \
    X(2, 10, alert_hitpoint, FALSE, "Alert user to critical hitpoints") \
    X(2, 11, alert_failure, FALSE, "Alert user to various failures") \
    X(2, 12, last_words, TRUE, "Get last words when the character dies") \
    X(2, 13, speak_unique, TRUE, "Allow shopkeepers and uniques to speak") \
    X(2, 14, auto_destroy, TRUE, "No query to destroy known worthless items") \
    X(2, 15, confirm_wear, TRUE, "Confirm to wear/wield known cursed items") \
    X(2, 16, confirm_stairs, FALSE, "Prompt before exiting a dungeon level") \
    X(2, 17, disturb_pets, FALSE, "Disturb when visible pets move") \
    X(2, 18, easy_open, TRUE, "Automatically open doors") \
    X(2, 19, easy_disarm, TRUE, "Automatically disarm traps") \
    X(2, 20, easy_tunnel, FALSE, "Automatically tunnel walls") \
    X(3, 0, auto_haggle, TRUE, "Auto-haggle in stores") \
    X(3, 1, auto_scum, TRUE, "Auto-scum for good levels") \
    X(3, 2, stack_allow_items, TRUE, "Allow weapons and armour to stack") \
    X(3, 3, stack_allow_wands, TRUE, "Allow wands/staffs/rods to stack") \
    X(3, 4, expand_look, FALSE, "Expand the power of the look command") \
    X(3, 5, expand_list, FALSE, "Expand the power of the list commands") \
    X(3, 6, view_perma_grids, TRUE, "Map remembers all perma-lit grids") \
    X(3, 7, view_torch_grids, FALSE, "Map remembers all torch-lit grids") \
    X(3, 19, monster_lite, TRUE, "Allow some monsters to carry light") \
    X(3, 8, dungeon_align, TRUE, "Generate dungeons with aligned rooms") \
    X(3, 9, dungeon_stair, TRUE, "Generate dungeons with connected stairs") \
    X(3, 10, flow_by_sound, FALSE, "Monsters chase current location (v.slow)") \
    X(3, 11, flow_by_smell, FALSE, "Monsters chase recent locations (v.slow)") \
    X(3, 12, player_symbols, FALSE, "Use special symbols for the player char") \
    X(3, 13, plain_descriptions, TRUE, "Plain object descriptions") \
    X(3, 14, smart_learn, FALSE, "Monsters learn from their mistakes") \
    X(3, 15, smart_cheat, FALSE, "Monsters exploit players weaknesses") \
    X(3, 16, stupid_monsters, FALSE, "Monsters behave stupidly") \
    X(3, 17, small_levels, TRUE, "Allow unusually small dungeon levels") \
    X(3, 18, empty_levels, TRUE, "Allow empty 'arena' levels") \
    X(4, 0, view_reduce_lite, FALSE, "Reduce lite-radius when running") \
    X(4, 1, view_reduce_view, FALSE, "Reduce view-radius in town") \
    X(4, 2, avoid_abort, FALSE, "Avoid checking for user abort") \
    X(4, 17, avoid_shimmer, FALSE, "Avoid extra shimmering (fast)") \
    X(4, 3, avoid_other, FALSE, "Avoid processing special colors (fast)") \
    X(4, 4, flush_failure, TRUE, "Flush input on various failures") \
    X(4, 5, flush_disturb, FALSE, "Flush input whenever disturbed") \
    X(4, 6, flush_command, FALSE, "Flush input before every command") \
    X(4, 7, fresh_before, TRUE, "Flush output before every command") \
    X(4, 8, fresh_after, FALSE, "Flush output after every command") \
    X(4, 9, fresh_message, FALSE, "Flush output after every message") \
    X(4, 10, compress_savefile, TRUE, "Compress messages in savefiles") \
    X(4, 11, hilite_player, FALSE, "Hilite the player with the cursor") \
    X(4, 12, view_yellow_lite, FALSE, "Use special colors for torch-lit grids") \
    X(4, 13, view_bright_lite, FALSE, "Use special colors for 'viewable' grids") \
    X(4, 14, view_granite_lite, FALSE, "Use special colors for wall grids (slow)") \
    X(4, 15, view_special_lite, FALSE, "Use special colors for floor grids (slow)") \
    X(4, 16, center_player, FALSE, "Center the view on the player (very slow)") \
    X(5, 1, ingame_help, TRUE, "Ingame contextual help") \
    X(5, 2, exp_need, FALSE, "Show the experience needed for next level") \
    X(5, 3, old_colors, FALSE, "Use the old(P) coloring scheme(reload the game)") \
    X(5, 4, auto_more, FALSE, "Automatically clear '-more-' prompts") \
    X(5, 6, player_char_health, TRUE, "Player char represent his/her health") \
    X(5, 7, linear_stats, TRUE, "Stats are represented in a linear way") \
    X(5, 8, inventory_no_move, FALSE, "In option windows, just omit the select char") \
    X(6, 1, maximize, TRUE, "Maximise stats") \
    X(6, 2, preserve, TRUE, "Preserve artifacts") \
    X(6, 3, autoroll, TRUE, "Specify 'minimal' stats") \
    X(6, 17, point_based, FALSE, "Generate character using a point system") \
    X(6, 5, permanent_levels, FALSE, "Generate persistent dungeons [EXPERIMENTAL]") \
    X(6, 6, ironman_rooms, FALSE, "Always generate very unusual rooms") \
    X(6, 7, take_notes, TRUE, "Allow notes to be written to a file") \
    X(6, 8, auto_notes, TRUE, "Automatically note important events") \
    X(6, 10, fast_autoroller, FALSE, "Fast autoroller(NOT on multiuser systems)") \
    X(6, 11, grv_monsters, FALSE, "Allow use of morvanic monsters") \
    X(6, 13, plmr_monsters, FALSE, "Allow use of 'Pellmoorish' monsters") \
    X(6, 14, lark_monsters, FALSE, "Allow use of some 'lark' monsters") \
    X(6, 16, always_small_level, FALSE, "Always make small levels") \
    X(6, 18, fate_option, TRUE, "You can receive fates, good or bad") \
    X(7, 0, testing_stack, TRUE, "Allow objects to stack on floor") \
    X(7, 1, testing_carry, TRUE, "Allow monsters to carry objects")

// These rows form a table of their own, which option_words_init and option_vars_from_words do not
// walk. Their variables start from the default given here, and their bits are not added to
// option_masks[0] at start-up. option_set still works on such a row: turning on cheat_live, bit 5,
// also sets 0x20 in option_words[0].
#define OPTION_CHEAT_LIST(X) \
    X(0, 0, cheat_peek, FALSE, "Peek into object creation") \
    X(0, 1, cheat_hear, FALSE, "Peek into monster creation") \
    X(0, 2, cheat_room, FALSE, "Peek into dungeon creation") \
    X(0, 3, cheat_xtra, FALSE, "Peek into something else") \
    X(0, 4, cheat_know, FALSE, "Know complete monster info") \
    X(0, 5, cheat_live, FALSE, "Allow player to avoid death")

// The bits go on from the cheat rows because both lists use page 0 and so share one word.
// autosave_l is 0x40 and autosave_t is 0x80; reusing one of bits 0..5 would let option_set on one
// row change the bit of another.
#define OPTION_AUTOSAVE_LIST(X) \
    X(0, 6, autosave_l, FALSE, "Autosave when entering new levels") \
    X(0, 7, autosave_t, FALSE, "Timed autosave")

// Takes all five arguments because the lists pass five, though only the name is used. The
// semicolon belongs in the macro, since the rows have no separator between them.
#define OPTION_DECLARE(page, bit, name, norm, desc) extern byte name;
// The definitions in options.cpp come from the same three lists, so declaration and definition
// cannot drift apart. A name may appear just once across all three lists, or its variable would be
// defined twice.
OPTION_MAIN_LIST(OPTION_DECLARE)
OPTION_CHEAT_LIST(OPTION_DECLARE)
OPTION_AUTOSAVE_LIST(OPTION_DECLARE)
#undef OPTION_DECLARE

#define OPTION_PAGES 8

extern option_type option_info[];
// option_find does not search this table, so looking up "cheat_peek" there gives NULL. Code that
// needs a cheat row has to walk this array up to its end row.
extern option_type cheat_info[];
// The size is not visible to code that includes this header, so sizeof cannot count the rows; a
// walk has to rely on the end row, as with the other two tables.
extern option_type autosave_info[];

// The current value words and the masks of which bits are options, one of each per page.
extern u32 option_words[OPTION_PAGES];
// option_words_init only adds bits here and clears none. Page 7, with bits 0 and 1, ends up as 3;
// page 5 ends up as 0x1DE, since no row uses its bits 0 and 5. Entry 0 gets nothing from that pass
// because the main rows begin at page 1.
extern u32 option_masks[OPTION_PAGES];

// The first row of the main table with a variable and exactly this name; NULL when none.
option_type* option_find(const char* name);
// Start-up: every row's bit joins its page's mask, and its default goes into its page's word.
void option_words_init();
// Game start: every row's variable is set from its bit in its page's word.
void option_vars_from_words();
// The row's variable and its bit in its page's word both take the value, so the game start's copy from
// the words keeps what a preference file read before it set.
void option_set(option_type* op, byte value);
