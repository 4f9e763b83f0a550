// The object script package as a module's scripts meet it: its names and constants, its record
// arrays and their bounds, scratch records, item prompts and testers, themes, and the index arguments
// refused before they reach the engine's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "objects/inventory_lists.h"
#include "objects/object_alloc.h"
#include "objects/object_make.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "script/binding.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/lua_snippets.h"
#include "support/object_fixture.h"
#include "support/package_names.h"

namespace {

// Kinds: 1 a ring (treasure), 2 a sword (combat), 3 junk, 4 a potion; floor objects 1 and 2 of kind 2.
struct object_package : testing::Test {
    lua_State* L = script_host_state();
    headless_session session;
    // Room for 20 objects and 8 kinds, so the valid engine indexes end at 19 and 7. The bound
    // tests below rely on both sizes.
    object_fixture world{20, 8};
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(2);
    // Member initialisers run before SetUp re-points e_info, so these hold the engine's own table
    // and count. TearDown must put them back, because egos is destroyed together with the fixture.
    ego_item_type* saved_e_info = e_info;
    u16 saved_max_e = max_e_idx;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        world.kinds[1].tval = TV_RING;
        world.kinds[2].tval = TV_SWORD;
        world.kinds[3].tval = TV_JUNK;
        world.kinds[4].tval = TV_POTION;
        // The array test reads this 255 back through e_info[1].tval[10].
        for (auto& e : egos)
            for (byte& t : e.tval)
                t = 255;
        e_info = egos.data(), max_e_idx = static_cast<u16>(egos.size());
        // The two drops become floor objects 1 and 2, which scripts reach as o_list[2] and
        // o_list[3].
        world.drop(2, 3, 3);
        world.drop(2, 3, 4);
        // Both are globals that outlive a test, so they are cleared here and again in TearDown; a
        // leftover tester would change what the item prompts offer.
        item_tester_hook = nullptr, item_tester_tval = 0;
        run("scratch_o = new_object()");
    }
    void TearDown() override {
        // The record goes back through end_object while the global still refers to it; setting
        // scratch_o to nil first would leave nothing to pass.
        run("end_object(scratch_o) scratch_o = nil");
        e_info = saved_e_info, max_e_idx = saved_max_e;
        item_tester_hook = nullptr, item_tester_tval = 0;
        input_state_reset();
    }
    std::string run(const std::string& code) { return run_lua(L, code); }
};

// Holds the script expressions from which the two package-wide tests build their calls. Record
// samples count from one, so k_info[2] is kind 1. get_slot has a call of its own because the
// general number 1 is no equipment slot; even 23 is refused.
const package_names object_names{
    .file = "object_package_names.txt",
    .records = {{"obj_theme", "theme_forge"},
                {"object_kind", "k_info[2]"},
                {"artifact_type", "a_info[1]"},
                {"ego_item_type", "e_info[1]"},
                {"object_type", "o_list[2]"}},
    .valid = {{'n', "1"}, {'N', "0"}, {'s', "'x'"}, {'o', "scratch_o"}, {'t', "theme_forge"}, {'f', "nil"}},
    .valid_call = {{"get_slot", "24"}, {"drop_near", "scratch_o, 0, 1, 1"}},
    .tested_apart = {},
};

const std::string const_variable = "error: value of const variable cannot be changed";

} // namespace

TEST_F(object_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, object_names);
}

TEST_F(object_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, object_names);
}

TEST_F(object_package, constants_and_flag_words_read_as_signed_numbers) {
    // A word with only its top bit set reads as -2147483648 in a script. The constant and the
    // record field must take the same sign, or a script's comparison of the two would fail. Engine
    // kind 2 is the k_info[3] compared below.
    world.kinds[2].flags1 = TR1_BRAND_COLD;
    world.kinds[2].esp = ESP_ALL;
    // In a signed char, 200 becomes 200 - 256 = -56, the number the script is expected to read.
    world.kinds[2].d_char = static_cast<char>(200);
    run_table(
        L, {
               {"return TR1_BRAND_COLD, TR2_RES_DISEN, TR3_PERMA_CURSE, TR4_NO_RECHARGE, ESP_ALL",
                "-2147483648,-2147483648,-2147483648,-2147483648,-2147483648"},
               {"return TR1_NULL_MASK, TR2_NULL_MASK, TR3_NULL_MASK, TR4_NULL_MASK", "0,0,0,-4"},
               {"return k_info[3].flags1 == TR1_BRAND_COLD, k_info[3].esp == ESP_ALL", "true,true"},
               {"return k_info[3].d_char", "-56"},
               {"return TV_PARCHMENT, TV_PARCHEMENT, INVEN_EQ, INVEN_RING", "8,8,28,28"},
               {"return SV_POTION_LAST, SV_POTION2_LAST, SV_RING_SUSTAIN_DEX, SV_RING_CRIT", "63,18,14,59"},
               {"return SENSE_NONE, SENSE_GOOD_HEAVY, SENSE_UNCURSED, USE_EXTRA", "0,4,10,8"},
           });
}

TEST_F(object_package, arrays_count_from_one_and_keep_to_their_bounds) {
    // Index 1 in a script is engine index 0, so o_list[1] reaches object 0 and k_info[3] reaches
    // kind 2.
    run("o_list[1].pval = 17 k_info[3].level = 9");
    EXPECT_EQ(o_list[0].pval, 17) << "o_list[1] is the engine's object 0";
    EXPECT_EQ(world.kinds[2].level, 9) << "k_info[k + 1] is kind k";
    const std::string out = "error: array indexing out of range.";
    // Each array is tried at or just past an end. SENSE_UNCURSED is 10, so its word is
    // sense_desc[11] and 12 is already outside. The brackets around that word make an empty text
    // visible in the result. Arrays inside a record, such as tval with its 10 entries, keep their
    // own bounds.
    run_table(L, {
                     {"return o_list[0]", out},
                     {"return o_list[21]", out},
                     {"return o_list[20] ~= nil", "true"},
                     {"return k_info[9]", out},
                     {"return sense_desc[1], sense_desc[SENSE_GOOD_HEAVY + 1]", "whoops,good"},
                     {"return '[' .. sense_desc[SENSE_UNCURSED + 1] .. ']'", "[]"},
                     {"return sense_desc[12]", out},
                     {"return e_info[1].tval[10], e_info[1].min_sval[10]", "255,0"},
                     {"return e_info[1].tval[11]", out},
                     {"return k_info[2].locale[5]", out},
                     {"return e_info[1].flags1[6]", out},
                 });
}

// A pseudo-sense word may change, never vanish: the messages print it.
TEST_F(object_package, sense_words_take_texts_and_refuse_nil) {
    // sense_desc is an engine table that outlives the test, so the original pointer is kept and
    // put back at the end.
    const char* word = sense_desc[SENSE_AVERAGE];
    EXPECT_EQ(run("sense_desc[SENSE_AVERAGE + 1] = 'so-so' return sense_desc[SENSE_AVERAGE + 1]"), "so-so");
    EXPECT_EQ(run("sense_desc[SENSE_AVERAGE + 1] = nil"),
              "error: invalid type in variable assignment.\n     value is 'nil'; 'string' expected.\n");
    // The refused nil must leave the word from the assignment before it in place.
    EXPECT_STREQ(sense_desc[SENSE_AVERAGE], "so-so");
    sense_desc[SENSE_AVERAGE] = word;
}

// Regression: the name and text blocks and the ego header could be re-pointed at script strings, and
// every later name lookup read the wrong block.
TEST_F(object_package, the_blocks_and_the_ego_header_are_read_only) {
    const char* name_block = k_name;
    for (const char* g : {"k_name", "k_text", "a_name", "a_text", "e_name", "e_text"}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(run(std::string(g) + " = 'x'"), const_variable);
    }
    EXPECT_EQ(run("e_head = nil"), const_variable);
    // Compares the pointers, not the text: a block re-pointed at an equal string would still be
    // wrong.
    EXPECT_EQ(k_name, name_block);
}

TEST_F(object_package, object_flags_gives_the_six_words) {
    // Engine object 1 is the script's o_list[2]. Only the first, third and ESP words are set, so
    // the expected results show the order too: ESP comes last, after the five flag words.
    o_list[1].art_flags1 = TR1_STR;
    o_list[1].art_flags3 = TR3_PERMA_CURSE;
    o_list[1].art_esp = ESP_ORC;
    EXPECT_EQ(run("return object_flags(o_list[2])"), "1,0,-2147483648,0,0,1");
    // Six further arguments are accepted, yet the count of results stays at six.
    EXPECT_EQ(run("return select('#', object_flags(o_list[2], 5, 5, 5, 5, 5, 5))"), "6");
}

TEST_F(object_package, a_cancelled_item_prompt_gives_back_its_first_argument) {
    // The pack needs an item, or the prompt would end with nothing to offer before Escape was
    // read.
    player->inventory_real[0] = o_list[1];
    test_keys::type_each(session.backend, "{Escape}");
    // The 0 reports that nothing was chosen, and the 5 is the first argument handed back
    // unchanged.
    EXPECT_EQ(run("return get_item_aux(5, 'Which? ', 'Nothing.', USE_INVEN)"), "0,5");
    player->inventory_real[0] = object_type{};
}

TEST_F(object_package, the_forge_is_a_copy_and_a_local_is_the_record) {
    o_list[1].number = 3;
    // The rows run in order and build on each other. Assigning to the global obj_forge copies the
    // record, so its 9 leaves the floor object at 3. A local only refers to the record, so writing
    // 7 changes the engine's object. The third row then copies the forge, still holding 9, over
    // floor object 2.
    run_table(L, {
                     {"obj_forge = o_list[2] obj_forge.number = 9 return obj_forge.number, o_list[2].number",
                      "9,3"},
                     {"local o = o_list[2] o.number = 7 return o_list[2].number", "7"},
                     {"object_copy(o_list[3], obj_forge) return o_list[3].number, o_list[3].k_idx", "9,2"},
                     {"theme_forge = theme_forge return 1", "1"},
                 });
    EXPECT_EQ(o_list[1].number, 7);
}

TEST_F(object_package, knowing_and_artifacts_follow_the_kind) {
    struct row {
        const char* setup;
        const char* expected; // is_known, is_artifact, is_aware
    };
    const row rows[] = {
        {"", "0,0,0"},
        {"o.ident = IDENT_KNOWN", "1,0,0"},
        {"k_info[3].easy_know = 1", "0,0,0"},
        {"k_info[3].easy_know = 1 k_info[3].aware = 1", "1,0,1"},
        {"k_info[3].flags3 = TR3_NORM_ART", "0,1,0"},
        {"o.name1 = 1", "0,1,0"},
        {"o.art_name = 3", "0,1,0"},
        {"o.tval = TV_RANDART", "0,1,0"},
        {"set_aware(o)", "0,0,1"},
        {"set_known(o)", "1,0,0"},
    };
    // Every row works on the same object and kind, and set_aware, set_known and the field writes
    // persist, so both are reset before each setup. The expected values show that easy_know makes
    // an object known only when the kind is aware as well, and that set_aware alone leaves
    // is_known at 0.
    for (const row& r : rows) {
        SCOPED_TRACE(r.setup);
        world.kinds[2].easy_know = world.kinds[2].aware = 0;
        world.kinds[2].flags3 = 0;
        o_list[1].ident = 0, o_list[1].name1 = 0, o_list[1].art_name = 0, o_list[1].tval = TV_SWORD;
        EXPECT_EQ(run(std::string("local o = o_list[2] ") + r.setup +
                      " return is_known(o), is_artifact(o), is_aware(o)"),
                  r.expected);
    }
}

TEST_F(object_package, make_object_follows_the_theme) {
    // A fixed seed makes the 200 draws of each round repeat from run to run.
    rand_seed_state(77);
    std::vector<alloc_entry> table;
    // Kinds 1 to 4 get entries that differ only in the kind number, so differences between the
    // rounds come from the theme.
    for (s16 k = 1; k <= 4; k++)
        table.push_back(alloc_entry{k, 0, 100, 100, 100});
    alloc_entry* saved = kind_alloc_table;
    s16 saved_size = kind_alloc_size;
    // The engine now points into local vectors. The saved pointers must be back in place before
    // this test returns and the vectors are destroyed.
    kind_alloc_table = table.data(), kind_alloc_size = static_cast<s16>(table.size());
    std::vector<byte> allow(8);
    byte* saved_allow = k_allow_special;
    k_allow_special = allow.data();
    // Called only once the replacement tables are in place, and before the first object is made.
    get_obj_num_prep();
    // Applies the theme settings, makes 200 objects and answers one digit for each class in the
    // order ring, sword, junk, potion. A digit is 1 if that class turned up at least once, so
    // "1000" means rings only.
    auto classes = [&](const char* theme) {
        std::string code =
            std::string(theme) +
            " local seen = {} for i = 1, 200 do local o = new_object() "
            "if make_object(o, 0, 0, theme_forge) == 1 then seen[o.tval] = 1 end end_object(o) end "
            "local out = '' for _, t in ipairs({TV_RING, TV_SWORD, TV_JUNK, TV_POTION}) do "
            "out = out .. (seen[t] or 0) end return out";
        return run(code);
    };
    EXPECT_EQ(classes("theme_forge.treasure = 0 theme_forge.combat = 0 theme_forge.magic = 0 "
                      "theme_forge.tools = 0"),
              "1111");
    // The other three shares are still 0 from the round before, so treasure is the only class with
    // a share.
    EXPECT_EQ(classes("theme_forge.treasure = 100"), "1000");
    run("theme_forge.treasure = 0");
    // Puts an empty theme in the engine, since the fixture's TearDown does not reset it.
    set_object_theme(obj_theme{});
    kind_alloc_table = saved, kind_alloc_size = saved_size;
    k_allow_special = saved_allow;
}

// Regression: a record given back by end_object was still reachable through the script's value, and
// end_object freed any record a script passed it.
TEST_F(object_package, scratch_records_are_given_back_once) {
    // gone is a global, so the later rows meet the value whose record was already given back: a
    // field read fails, and functions see plain userdata instead of an object_type. The floor
    // object and the forge are real records but did not come from new_object, so end_object
    // refuses them. The last row reads a new record's fields, both 0, before returning it.
    run_table(L, {
                     {"gone = new_object() gone.number = 4 end_object(gone) return gone.number",
                      "error: invalid 'self'"},
                     {"return is_known(gone)",
                      fail_f("is_known", 1, "userdata", "object_type of known kind, artifact and ego")},
                     {"return end_object(gone)",
                      fail_f("end_object", 1, "userdata", "object_type from new_object")},
                     {"return end_object(o_list[2])",
                      fail_f("end_object", 1, "object_type", "object_type from new_object")},
                     {"return end_object(obj_forge)",
                      fail_f("end_object", 1, "object_type", "object_type from new_object")},
                     {"local o = new_object() local n = o.k_idx + o.number end_object(o) return n", "0"},
                 });
    // The refused end_object must leave the floor object as it was.
    EXPECT_EQ(o_list[1].k_idx, 2);
}

// Regression: slot, floor-object, kind and grid numbers and a record's kind reached the engine's tables
// unchecked.
TEST_F(object_package, index_arguments_outside_the_tables_are_refused) {
    const char* item = "item index";
    // Negative numbers name floor objects: -2 is floor object 2, of kind 2, while -5 names none.
    // The lowest int is tried because negating it overflows. Slots end at 51, so 52 is refused.
    // The make_object row sets name2 to 0 first, which leaves the nil theme as the only argument
    // to refuse.
    run_table(
        L, {
               {"return get_object(52)", fail_f("get_object", 1, "number", item)},
               {"return get_object(-5)", fail_f("get_object", 1, "number", item)},
               {"return get_object(-2147483648)", fail_f("get_object", 1, "number", item)},
               {"return get_object(-2).k_idx, get_object(51).k_idx", "2,0"},
               {"return inven_item_describe(-1)",
                fail_f("inven_item_describe", 1, "number", "pack or equipment slot")},
               {"return inven_item_increase(52, 1)",
                fail_f("inven_item_increase", 1, "number", "pack or equipment slot")},
               {"return floor_item_describe(0)", fail_f("floor_item_describe", 1, "number", "floor object")},
               {"return floor_item_optimize(19)", fail_f("floor_item_optimize", 1, "number", "floor object")},
               {"return delete_object_idx(3)", fail_f("delete_object_idx", 1, "number", "floor object")},
               {"return object_pickup(-1)", fail_f("object_pickup", 1, "number", "floor object")},
               {"return object_prep(obj_forge, 0)", fail_f("object_prep", 2, "number", "object kind")},
               {"return object_prep(obj_forge, 8)", fail_f("object_prep", 2, "number", "object kind")},
               {"return object_prep(nil, 1)", fail_f("object_prep", 1, "nil", "object_type")},
               {"return get_slot(23)", fail_f("get_slot", 1, "number", "equipment slot")},
               {"return drop_near(o_list[2], 0, -1, 1)",
                fail_f("drop_near", 3, "number", "row inside the level")},
               {"return drop_near(o_list[2], 0, 1, cur_wid)",
                fail_f("drop_near", 4, "number", "column inside the level")},
               {"obj_forge.name2 = 0 return make_object(obj_forge, 0, 0, nil)",
                fail_f("make_object", 4, "nil", "obj_theme")},
           });
    // A script can no longer store such indexes (the fields refuse them); the engine can, and the
    // arguments are still tested.
    const std::string known = "object_type of known kind, artifact and ego";
    lua_getglobal(L, "obj_forge");
    // Reads the record's address from the value on top of the script stack, so it has to come
    // before the pop. The pointer stays usable afterwards because the global obj_forge still holds
    // the record.
    auto* forge = static_cast<object_type*>(bind_record_address(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(forge, nullptr);
    // Kinds end at 7, so 8 is the first number past the table.
    forge->k_idx = 8;
    run_table(L, {{"return is_known(obj_forge)", fail_f("is_known", 1, "object_type", known.c_str())}});
    // The kind is made valid again so that only name2 can cause the refusal; with two egos, 2 is
    // one past the end.
    forge->k_idx = 1, forge->name2 = 2;
    run_table(
        L, {{"return object_desc(obj_forge, 0, 0)", fail_f("object_desc", 1, "object_type", known.c_str())}});
    // obj_forge outlives this test, so the bad ego number must not stay in it.
    run("object_wipe(obj_forge)");
}

// The count plus the increase was an int sum: 2^31 - 1 overflowed it (and, wrapped, emptied the stack).
TEST_F(object_package, stack_counts_are_held_to_0_to_255_whatever_the_increase) {
    struct row {
        int start;
        const char* increase;
        int expected;
    };
    // Each row gives the starting count, the increase and the count expected. 254 + 65536 must
    // stop at 255, where keeping only the low byte would give 254 again. 3 - 2147483648 must stop
    // at 0, and the last two rows show ordinary sums that need no limit.
    const row rows[] = {
        {3, "2147483647", 255}, {3, "-2147483648", 0}, {254, "65536", 255}, {3, "2", 5}, {3, "-1", 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.increase);
        // The slot is filled afresh for each row, because an earlier row may have brought its
        // count to 0.
        player->inventory_real[0] = o_list[1];
        player->inventory_real[0].number = static_cast<byte>(r.start);
        run(std::string("inven_item_increase(0, ") + r.increase + ")");
        EXPECT_EQ(player->inventory_real[0].number, r.expected);
        // The same row is run again on floor object 1, so pack and floor stacks are held to the
        // same limits.
        o_list[1].number = static_cast<byte>(r.start);
        run(std::string("floor_item_increase(1, ") + r.increase + ")");
        EXPECT_EQ(o_list[1].number, r.expected);
    }
    player->inventory_real[0] = object_type{};
    o_list[1].number = 1;
}

TEST_F(object_package, the_script_item_tester) {
    // A separate copy that differs only in its class; the floor object stays a sword.
    object_type potion = o_list[1];
    potion.tval = TV_POTION;
    run("function refuse_all(o) return 0 end function swords_only(o) return o.tval == TV_SWORD end");
    // The name is joined at run time and then left to the collector, so a tester that kept only
    // the script's pointer could be reading freed text.
    run("lua_set_item_tester(0, 'swords' .. '_only') collectgarbage()");
    EXPECT_TRUE(item_tester_okay(&o_list[1])) << "the name is the tester's own copy";
    EXPECT_FALSE(item_tester_okay(&potion));
    // The potion matches the class asked for, so its refusal below has to come from the script
    // function.
    run("lua_set_item_tester(TV_POTION, 'refuse_all')");
    EXPECT_EQ(item_tester_tval, TV_POTION);
    EXPECT_FALSE(item_tester_okay(&potion)) << "a class leaves the earlier script tester in place";
    run("lua_set_item_tester(0, 'refuse_all')");
    // With TV_POTION still set, the sword would be refused for its class and the check would say
    // nothing about refuse_all.
    item_tester_tval = 0;
    EXPECT_FALSE(item_tester_okay(&o_list[1]));
    player->inventory_real[0] = o_list[1];
    EXPECT_EQ(
        run("lua_set_item_tester(0, 'refuse_all') return get_item_aux(0, 'Which? ', 'Nothing.', USE_INVEN)"),
        "0,0")
        << "a tester refusing all leaves the prompt nothing to offer (and no key is read)";
    run("function failing(o) error('no') end");
    // A tester that cannot be called, or that raises an error, counts as a refusal.
    for (const char* name : {"no_such_function", "failing"}) {
        SCOPED_TRACE(name);
        run(std::string("lua_set_item_tester(0, '") + name + "')");
        EXPECT_FALSE(item_tester_okay(&o_list[1]));
    }
    player->inventory_real[0] = object_type{};
}

TEST_F(object_package, object_names_are_independent_copies) {
    // Both floor objects are alike, so their names must compare equal, with the first still intact
    // after the second was made.
    EXPECT_EQ(
        run("local a = object_desc(o_list[2], 0, 0) local b = object_desc(o_list[3], 0, 0) return a == b, "
            "type(a)"),
        "true,string");
}
