// The item prompt driven by key scripts over a fixture pack, equipment and floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/command_reader.h"
#include "foundation/quarks.h"
#include "foundation/repeat_buffer.h"
#include "gamedata/options.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "platform/display.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/object_fixture.h"

namespace {

struct item_prompt_test : testing::Test {
    object_fixture world{20, 6};
    headless_session session;
    byte saved_choices = show_choices;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        show_choices = FALSE;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        for (auto& b : player->body_slots)
            b = 0;
        player->body_slots[0] = INVEN_WIELD;
        for (int i = 0; i < 3; i++)
            carry(i, 1 + i);
        wear(INVEN_WIELD, 4);
        for (int y = 1; y < 10; y++)
            for (int x = 1; x < 10; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
        command_key = 'd';
        command_list_shown = 0;
        item_tester_hook = nullptr, item_tester_tval = 0;
    }
    void TearDown() override {
        show_choices = saved_choices;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        command_key = 0;
        input_state_reset();
    }
    void carry(int slot, int k) { object_prep(&player->inventory_real[slot], k); }
    void wear(int slot, int k) { object_prep(&player->inventory_real[slot], k); }
    bool ask(const std::string& keys, int* item, int mode = USE_INVEN | USE_EQUIP | USE_FLOOR) {
        session.backend.type_text(keys.c_str());
        return get_item_aux(item, "Get which item? ", "You have nothing.", mode);
    }
    // Every text the prompt wrote, joined.
    std::string written() {
        std::string all;
        for (const std::string& call : session.take_calls())
            if (call.rfind("text", 0) == 0) all += call.substr(call.find('"') + 1) + "\n";
        return all;
    }
};

TEST_F(item_prompt_test, labels_choose_pack_and_equipment_items) {
    int item = -99;
    ASSERT_TRUE(ask("b", &item));
    EXPECT_EQ(item, 1);
    ASSERT_TRUE(ask("/a", &item));
    EXPECT_EQ(item, INVEN_WIELD);
    EXPECT_NE(written().find("(Inven: a-c, * to see, / for Equip, ESC) Get which item?"), std::string::npos);
}

TEST_F(item_prompt_test, the_tester_narrows_the_choice_and_return_takes_the_only_one) {
    item_tester_hook = [](const object_type* o) { return o->k_idx == 2; };
    int item = -99;
    ASSERT_TRUE(ask("\r", &item, USE_INVEN));
    EXPECT_EQ(item, 1);
    EXPECT_EQ(item_tester_hook, nullptr); // cleared by the prompt
    // Two candidates: RETURN rings the bell and the prompt waits; Escape ends it.
    EXPECT_FALSE(ask("\r\x1b", &item, USE_INVEN));
    EXPECT_FALSE(ask("z\x1b", &item, USE_INVEN)); // no such label
}

// With nothing that qualifies, no key is read (the script would fail the test) and the none text shows.
TEST_F(item_prompt_test, nothing_to_choose_reads_no_key) {
    item_tester_tval = TV_RING;
    int item = -99;
    EXPECT_FALSE(get_item_aux(&item, "Wear which? ", "You have nothing to wear.", USE_INVEN));
    // The overflow slot is never offered.
    for (int i = 0; i < 3; i++)
        object_wipe(&player->inventory_real[i]);
    carry(INVEN_PACK, 1);
    EXPECT_FALSE(get_item_aux(&item, "Drop which? ", nullptr, USE_INVEN));
}

TEST_F(item_prompt_test, upper_case_labels_and_inscriptions_ask_first) {
    int item = -99;
    EXPECT_TRUE(ask("By", &item));
    EXPECT_EQ(item, 1);
    EXPECT_FALSE(ask("Bn", &item));
    player->inventory_real[2].note = static_cast<u16>(quark_add("!d"));
    EXPECT_FALSE(ask("cn", &item));
    EXPECT_TRUE(ask("cy", &item));
    EXPECT_EQ(item, 2);
    player->inventory_real[2].note = static_cast<u16>(quark_add("!*"));
    command_key = 'w';
    EXPECT_FALSE(ask("cn", &item));
}

TEST_F(item_prompt_test, tags_name_items_by_their_inscription) {
    player->inventory_real[2].note = static_cast<u16>(quark_add("@1"));
    int item = -99;
    ASSERT_TRUE(ask("/1", &item)); // even from the equipment list
    EXPECT_EQ(item, 2);
    player->inventory_real[0].note = static_cast<u16>(quark_add("@d2"));
    ASSERT_TRUE(ask("2", &item));
    EXPECT_EQ(item, 0);
    EXPECT_FALSE(ask("7\x1b", &item)); // no such tag
}

TEST_F(item_prompt_test, the_floor_list) {
    s16 o = world.drop(5, 5, 5);
    int item = 0;
    ASSERT_TRUE(ask("--", &item)); // to the floor, then its only object
    EXPECT_EQ(item, -o);
    world.drop(3, 5, 5);
    EXPECT_FALSE(ask("-\r\x1b", &item)); // two objects: RETURN does nothing
    ASSERT_TRUE(ask("-b", &item));
    EXPECT_EQ(item, -o);
    EXPECT_FALSE(ask("-\x1b", &item, USE_INVEN)); // the floor is not offered: "-" only rings
}

TEST_F(item_prompt_test, a_repeated_command_takes_its_item_again) {
    int item = -99;
    repeat_reset();
    repeat_check(); // the drop command starts and is recorded
    ASSERT_TRUE(ask("c", &item));
    command_key = 'n';
    repeat_check(); // "n" replays it: the prompt takes its answer without a key
    EXPECT_EQ(command_key, 'd');
    int again = -1;
    EXPECT_TRUE(get_item_aux(&again, "Get which item? ", nullptr, USE_INVEN));
    EXPECT_EQ(again, 2);
}

// The pack list over the map: one row per listed item from row 1, labels kept, at the right side.
TEST_F(item_prompt_test, the_pack_list_is_drawn_over_the_map) {
    char names[] = "\0& Dagger~\0& Long Sword~\0& Torch~";
    char* saved = k_name;
    k_name = names;
    world.kinds[1].name = 1, world.kinds[2].name = 11, world.kinds[3].name = 25;
    item_tester_hook = [](const object_type* o) { return o->k_idx != 2; };
    byte weights = show_weights, graph = show_inven_graph;
    show_weights = FALSE, show_inven_graph = FALSE;
    show_inven(false);
    std::string rows = first_rows(term_text(session.term()), 4);
    // The list is 29 wide at least, so it starts at column 80 - 29 - 1.
    EXPECT_EQ(rows, std::string("\n") + std::string(50, ' ') + "a) a Dagger (0d0)\n" + std::string(50, ' ') +
                        "c) a Torch (0d0)\n");
    show_weights = weights, show_inven_graph = graph;
    item_tester_hook = nullptr;
    k_name = saved;
}

// Zoomed with pictures, each entry takes two rows; the picture comes first and the name after it.
TEST_F(item_prompt_test, a_zoomed_list_gives_each_entry_two_rows) {
    world.kinds[1].x_char = '|', world.kinds[1].x_attr = TERM_WHITE;
    world.kinds[3].x_char = '~', world.kinds[3].x_attr = TERM_WHITE;
    item_tester_hook = [](const object_type* o) { return o->k_idx != 2; };
    byte weights = show_weights, graph = show_inven_graph;
    bool8 zoom_on = use_zoom;
    s16 factor = zoom_factor;
    show_weights = FALSE, show_inven_graph = TRUE, use_zoom = TRUE, zoom_factor = 2;
    show_inven(false);
    std::string rows = first_rows(term_text(session.term()), 5);
    std::vector<std::string> lines;
    for (size_t at = 0, next; at <= rows.size(); at = next + 1) {
        next = rows.find('\n', at);
        if (next == std::string::npos) next = rows.size();
        lines.push_back(rows.substr(at, next - at));
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[1].find("a) |"), std::string::npos) << rows;
    EXPECT_NE(lines[3].find("c) ~"), std::string::npos) << rows;
    EXPECT_EQ(lines[2].find(")"), std::string::npos) << rows;
    show_weights = weights, show_inven_graph = graph, use_zoom = zoom_on, zoom_factor = factor;
    item_tester_hook = nullptr;
}

TEST_F(item_prompt_test, labels_and_slots) {
    struct {
        int index;
        char label;
    } cases[] = {{0, 'a'}, {23, 'x'}, {24, 'a'}, {50, '{'}, {51, '|'}};
    for (const auto& c : cases)
        EXPECT_EQ(index_to_label(c.index), c.label) << c.index;
    EXPECT_EQ(label_to_inven('b'), 1);
    EXPECT_EQ(label_to_inven('e'), -1); // empty
    EXPECT_EQ(label_to_equip('a'), INVEN_WIELD);
    wear(INVEN_AMMO, 1);
    EXPECT_EQ(label_to_equip('{'), INVEN_AMMO);
    EXPECT_EQ(label_to_equip('}'), -1);
}

} // namespace
