// Examining a book in a store shows its spells through the browse screen; other objects their text, or
// that there is nothing special to see.
#include <gtest/gtest.h>

#include <string>

#include "foundation/script_host.h"
#include "game/store_commands.h"
#include "game/stores.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "gamedata/object_info.h"
#include "objects/object_type.h"
#include "store_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_BOOK = 1, K_SWORD = 2, K_PLAIN = 3, K_FOOD = 4;
// A module's own tval: no help line names it.
constexpr int TV_MODULE_THING = 13;

struct store_examine_book : ::testing::Test {
    store_world w;
    headless_session session;

    void SetUp() override {
        shown_start();
        w.set_kind(K_BOOK, TV_BOOK, 100);
        w.set_kind(K_SWORD, TV_SWORD, 100);
        w.set_kind(K_PLAIN, TV_MODULE_THING, 100);
        w.set_kind(K_FOOD, TV_FOOD, 100);
        exec_lua("function book_spells_num(book) return 1 end "
                 "function print_book(book, pval, obj) browsed = book return 3 end");
    }
    void TearDown() override {
        exec_lua("book_spells_num = nil print_book = nil browsed = nil");
        shown_stop();
    }
    void stock(int k) {
        store_type* st = w.use(1);
        st->stock_count = 0;
        object_type o = w.make(k);
        o.ident |= IDENT_MENTAL;
        store_add_item(&o);
    }
};

TEST_F(store_examine_book, a_book_shows_its_spells_and_a_sword_its_text) {
    stock(K_BOOK);
    test_keys::type_each(session.backend, "a{Escape}");
    store_cmd_examine();
    EXPECT_EQ(session.backend.script_groups_left(), 0u); // the browse screen took the Escape
    EXPECT_EQ(std::string(string_exec_lua("return tostring(browsed)")), std::to_string(K_BOOK));
    exec_lua("browsed = nil");
    stock(K_SWORD);
    test_keys::type_each(session.backend, "a{Escape}"); // the description waits for a key
    store_cmd_examine();
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
    EXPECT_EQ(std::string(string_exec_lua("return tostring(browsed)")), "nil");
}

// Examining in a store ignored what the description reported, so an object it had nothing to say about
// left a blank screen and no word.
TEST_F(store_examine_book, an_object_without_a_word_to_say_is_nothing_special) {
    struct row {
        const char* what;
        int kind;
        bool nothing;
    } rows[] = {
        {"a module's thing without help, description or powers", K_PLAIN, true},
        {"food, whose kind has its help line", K_FOOD, false},
        {"a sword, with its blows", K_SWORD, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        stock(r.kind);
        test_keys::type_each(session.backend, "a{Escape}");
        store_cmd_examine();
        bool said = false;
        for (const std::string& line : shown())
            said |= line == "You see nothing special.";
        EXPECT_EQ(said, r.nothing);
    }
}

// A kind the player had never seen was examined as "Examining 99 Potions..." although its stock line
// showed the full name.
TEST_F(store_examine_book, the_examined_object_is_named_as_its_stock_line_names_it) {
    stock(K_FOOD);
    k_info[K_FOOD].aware = FALSE;
    char full[OBJECT_NAME_SIZE];
    object_desc_store(full, &w.use(1)->stock[0], 1, 3);
    test_keys::type_each(session.backend, "a{Escape}");
    store_cmd_examine();
    bool named = false;
    for (const std::string& line : shown())
        named |= line == std::string("Examining ") + full + "...";
    EXPECT_TRUE(named) << full;
    k_info[K_FOOD].aware = TRUE;
}

} // namespace
