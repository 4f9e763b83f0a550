// School books and spell carriers from key scripts over a test module's book functions: the spell
// prompt, browsing, casting and copying, and the book and carrier testers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "gamedata/options.h"
#include "magic/book_browse.h"
#include "magic/commands.h"
#include "magic/school_books.h"
#include "magic/skill_powers.h"
#include "magic/spell_prompt.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/kept_lua_globals.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"

namespace {

// Book 3 holds Spark, Frost and Gloom; book 4 Quake. The tester refuses Gloom, and Frost cannot be
// copied. Each list is drawn from row 2 and the description goes on the row below it.
const char* const module_text = R"(
book_test = { books = { [3] = {10, 11, 12}, [4] = {20} },
              names = { [10] = "Spark", [11] = "Frost", [12] = "Gloom", [20] = "Quake", [30] = "Mist" } }
function book_spells_num(book)
    if book == 255 then return 1 end
    local b = book_test.books[book]
    return b and #b or 0
end
function spell_x(book, pval, i)
    if book == 255 then return pval end
    return book_test.books[book][i + 1]
end
function print_book(book, pval, obj)
    local n = book_spells_num(book)
    for i = 0, n - 1 do
        prt(string.format("%c) %s", 97 + i, book_test.names[spell_x(book, pval, i)]), 2 + i, 10)
    end
    return 2 + n
end
function print_spell_desc(s, where)
    book_test.described = s .. "@" .. where
    prt("About " .. book_test.names[s], where, 10)
end
function is_ok_spell(s, obj)
    book_test.tested_on = obj.tval
    if s == 12 then return 0 end
    return 1
end
function spell_in_book(book, s)
    for _, x in ipairs(book_test.books[book] or {}) do if x == s then return 1 end end
    return 0
end
function find_spell(name)
    for s, n in pairs(book_test.names) do if n == name then return s end end
    return -1
end
function can_spell_random(s) if s == 11 then return 0 end return 1 end
function cast_school_spell(s, record) book_test.cast = s .. ":" .. record end
function spell(i) return i end
)";

const char* const module_names[] = {"book_test",        "book_spells_num",   "spell_x",       "print_book",
                                    "print_spell_desc", "is_ok_spell",       "spell_in_book", "find_spell",
                                    "can_spell_random", "cast_school_spell", "spell"};

enum kind_index { KIND_BOOK = 1, KIND_CARRIER, KIND_SONGS, KIND_BLADE };

// The pack: a book (a), a carrier holding Mist (b), an empty carrier (c), a songbook (d), a blade
// that holds Quake and casts only worn (e); the same blade is wielded.
struct school_spells : testing::Test {
    object_fixture world{10, 5};
    headless_session session;
    // A read past the key script ends the run: every case types exactly the keys it needs.
    quit_catcher catcher;
    // The module's functions below replace the engine's own (spell among them) until the test ends.
    kept_lua_globals kept_names{module_names};
    byte saved_choices = show_choices;

    void SetUp() override {
        input_state_reset();
        show_choices = FALSE;
        make_kind(KIND_BOOK, TV_BOOK, 3, 0);
        make_kind(KIND_CARRIER, TV_WAND, 1, TR5_SPELL_CONTAIN);
        make_kind(KIND_SONGS, TV_MUSIC_BOOK, 1, 0);
        make_kind(KIND_BLADE, TV_SWORD, 1, TR5_SPELL_CONTAIN | TR5_WIELD_CAST);
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        for (auto& b : player->body_slots)
            b = 0;
        player->body_slots[0] = INVEN_WIELD;
        carry(0, KIND_BOOK, 0);
        carry(1, KIND_CARRIER, 30);
        carry(2, KIND_CARRIER, -1);
        carry(3, KIND_SONGS, 0);
        carry(4, KIND_BLADE, 20);
        carry(INVEN_WIELD, KIND_BLADE, 20);
        player->antimagic = 0, player->anti_magic = 0;
        command_list_shown = 0;
        repeat_reset();
        exec_lua(module_text);
        shown_start();
        ring_bell = TRUE;
    }
    void TearDown() override {
        shown_stop();
        show_choices = saved_choices;
        ring_bell = FALSE;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        repeat_reset();
        input_state_reset();
    }
    void make_kind(int k, int tval, int sval, u32 flags5) {
        world.kinds[k].tval = static_cast<byte>(tval);
        world.kinds[k].sval = static_cast<byte>(sval);
        world.kinds[k].flags5 = flags5;
    }
    void carry(int slot, int k, s16 pval2) {
        object_prep(&player->inventory_real[slot], k);
        player->inventory_real[slot].pval2 = pval2;
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    std::string lua_text(const char* expression) {
        return string_exec_lua((std::string("return tostring(") + expression + ")").c_str());
    }
    bool was_shown(const std::string& message) {
        for (const std::string& s : shown())
            if (s == message) return true;
        return false;
    }
};

TEST_F(school_spells, the_spell_prompt_from_key_scripts) {
    struct row {
        const char* script;
        s32 spell;
        int bells;
        const char* message;
    } rows[] = {
        {"aa", 10, 0, nullptr},
        {"ab", 11, 0, nullptr},
        {"aBb", 11, 0, nullptr},                        // upper case only describes
        {"a*a", 10, 0, nullptr},                        // the list shown
        {"a**a", 10, 0, nullptr},                       // and hidden again
        {"ad{Escape}", -1, 1, nullptr},                 // past the book's three spells
        {"a1{Escape}", -1, 1, nullptr},                 // not a letter
        {"acb", 11, 1, "You may not cast that spell."}, // Gloom refused, asked again
        {"a{Escape}", -1, 0, nullptr},
        {"ba", 30, 0, nullptr},  // a carrier's one spell
        {"caa", 10, 1, nullptr}, // an empty carrier is not offered
        {"daa", 10, 1, nullptr}, // nor a songbook
        {"e", -1, 0, "You cannot cast from that object, it must be wielded first."},
        {"/aa", 20, 0, nullptr},            // worn, the same blade is accepted
        {"@Quake{Return}", 20, 0, nullptr}, // found on the wielded blade, not the one in the pack
        {"@Frost{Return}", 11, 0, nullptr}, // found in the book
        {"@Mist{Return}", 30, 0, nullptr},  // found on the carrier
        {"@Gloom{Return}", -1, 1, "You may not cast that spell."},
        {"@Nothing{Return}{Escape}", -1, 0, nullptr}, // an unknown name leaves the item prompt open
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        shown_clear();
        repeat_reset();
        int bells = session.backend.beeps();
        keys(r.script);
        EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 0), r.spell);
        EXPECT_EQ(session.backend.beeps() - bells, r.bells);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
        EXPECT_EQ(screen_overlaid, 0);
        if (r.message) {
            EXPECT_TRUE(was_shown(r.message));
        }
    }
}

TEST_F(school_spells, a_named_spell_is_remembered_with_its_object) {
    keys("@Quake{Return}");
    EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 0), 20);
    EXPECT_EQ(named_spell, 20);
    EXPECT_EQ(named_spell_obj, &player->inventory_real[INVEN_WIELD]);
    keys("aa");
    get_school_spell("cast", "is_ok_spell", 0);
    EXPECT_EQ(named_spell, -1);
    EXPECT_EQ(named_spell_obj, nullptr);
}

TEST_F(school_spells, a_description_goes_below_the_list_and_escape_leaves_the_screen_as_it_was) {
    prt("The map under the list", 3, 12);
    std::string before = term_text(session.term());
    keys("aB");
    keys("{Escape}");
    EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 0), -1);
    EXPECT_EQ(lua_text("book_test.described"), "11@5");
    EXPECT_EQ(term_text(session.term()), before);
    EXPECT_EQ(screen_overlaid, 0);
}

TEST_F(school_spells, the_prompt_names_the_action_and_the_book_s_letters) {
    keys("a");
    keys("{Escape}");
    get_school_spell("copy", "is_ok_spell", 0);
    // The window still shows the screen as it was while the key was awaited.
    EXPECT_EQ(first_rows(screen_text(session.backend), 1),
              "(Spells a-c, Descs A-C, *=List, ESC=exit) Copy which spell?");
}

TEST_F(school_spells, a_book_number_asks_for_no_book) {
    keys("a");
    EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 4), 20);
    EXPECT_EQ(lua_text("book_test.tested_on"), std::to_string(TV_BOOK));
    keys("{Escape}");
    EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 0x10000 | 4), -1); // only the low 16 bits count
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

// A repeated command used to take the spell it pulled without the book or the tester.
TEST_F(school_spells, a_repeated_spell_stands_only_while_the_book_holds_it_and_the_tester_accepts_it) {
    struct row {
        s32 repeated;
        const char* script;
        s32 spell;
    } rows[] = {
        {10, "", 10},
        {12, "b", 11}, // the tester refuses Gloom
        {30, "b", 11}, // the book does not hold Mist
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.repeated);
        repeat_reset();
        command_key = 'm';
        repeat_check();
        repeat_push(0); // the book's slot
        repeat_push(r.repeated);
        command_key = 'n';
        repeat_check();
        keys(r.script);
        EXPECT_EQ(get_school_spell("cast", "is_ok_spell", 0), r.spell);
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
    command_key = 0;
}

TEST_F(school_spells, a_long_action_word_is_cut_to_the_prompt) {
    const std::string action(300, 'x');
    keys("a");
    keys("{Escape}");
    EXPECT_EQ(get_school_spell(action.c_str(), "is_ok_spell", 0), -1);
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
    EXPECT_EQ(first_rows(screen_text(session.backend), 1),
              "(Spells a-c, Descs A-C, *=List, ESC=exit) Xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
}

TEST_F(school_spells, browsing_shows_descriptions_until_escape) {
    prt("The map under the list", 3, 12);
    std::string before = term_text(session.term());
    keys("a");
    keys("bz");
    keys("{Escape}");
    int bells = session.backend.beeps();
    do_cmd_browse();
    EXPECT_EQ(session.backend.beeps() - bells, 1);
    EXPECT_EQ(lua_text("book_test.described"), "11@5");
    EXPECT_EQ(term_text(session.term()), before);
    EXPECT_EQ(screen_overlaid, 0);
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

TEST_F(school_spells, browsing_a_carrier_and_a_songbook) {
    keys("b");
    keys("a");
    keys("{Escape}");
    do_cmd_browse();
    EXPECT_EQ(lua_text("book_test.described"), "30@3");
    keys("d"); // accepted by the prompt, and it shows nothing
    do_cmd_browse();
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
    exec_lua("book_test.described = nil");
    do_cmd_browse_aux(&player->inventory_real[2]); // an empty carrier has no list
    EXPECT_EQ(lua_text("book_test.described"), "nil");
}

TEST_F(school_spells, casting_runs_the_module_s_spell) {
    keys("ab");
    do_cmd_cast();
    EXPECT_EQ(lua_text("book_test.cast"), "11:11");
}

TEST_F(school_spells, anti_magic_stops_casting_before_any_prompt) {
    struct row {
        byte field;
        s8 shell;
        const char* message;
    } rows[] = {
        {5, 0, "Your anti-magic field disrupts any magic attempts."},
        {0, 3, "Your anti-magic shell disrupts any magic attempts."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.message);
        shown_clear();
        player->antimagic = r.field, player->anti_magic = r.shell;
        EXPECT_NO_THROW(do_cmd_cast()); // no keys are typed for a prompt
        EXPECT_EQ(shown(), (std::vector<std::string>{r.message}));
        EXPECT_EQ(lua_text("book_test.cast"), "nil");
    }
}

TEST_F(school_spells, copying_writes_only_to_an_empty_carrier) {
    int bells = session.backend.beeps();
    keys("aaac"); // the book's Spark; then the filled carrier a is refused and the empty one taken
    do_cmd_copy_spell();
    EXPECT_EQ(session.backend.beeps() - bells, 1);
    EXPECT_EQ(player->inventory_real[2].pval2, 10);
    EXPECT_EQ(player->inventory_real[1].pval2, 30);
    EXPECT_TRUE(was_shown("You copy the spell!"));
    shown_clear();
    keys("ab");
    do_cmd_copy_spell();
    EXPECT_EQ(shown(), (std::vector<std::string>{"This spell cannot be copied."}));
    shown_clear();
    keys("aa"); // no empty carrier is left
    do_cmd_copy_spell();
    EXPECT_TRUE(was_shown("You have no object to copy to."));
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

TEST_F(school_spells, the_testers_tell_books_from_carriers) {
    struct row {
        int slot;
        bool book, school_spell, browsable, empty_carrier;
    } rows[] = {
        {0, true, true, true, false},   {1, false, true, true, false}, {2, false, false, false, true},
        {3, false, false, true, false}, {4, false, true, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.slot);
        const object_type* o = &player->inventory_real[r.slot];
        EXPECT_EQ(is_school_book(o), r.book);
        EXPECT_EQ(item_tester_hook_school_spell(o), r.school_spell);
        EXPECT_EQ(item_tester_hook_browsable(o), r.browsable);
        EXPECT_EQ(item_tester_hook_empty_carrier(o), r.empty_carrier);
    }
}

} // namespace
