// The mage-staff test over the weapon slots of the body layout.
#include <gtest/gtest.h>

#include <vector>

#include "magic/mage_staff.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"

namespace {

// Asks is_magestaff about one object at a time under different body layouts. Each row writes the
// slot kinds, puts a single object in one inventory slot and compares the answer. The player
// record is global, so it is wiped around every test and again between rows.
struct mage_staff : testing::Test {
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear() {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        for (auto& b : player->body_slots)
            b = 0;
    }
    void put(int slot, int tval) {
        player->inventory_real[slot].k_idx = 1;
        player->inventory_real[slot].tval = static_cast<byte>(tval);
    }
};

TEST_F(mage_staff, is_found_in_any_weapon_slot_of_the_layout) {
    struct row {
        const char* what;
        std::vector<byte> layout; // slot kinds from INVEN_WIELD on
        int slot, tval;
        bool staff;
    } rows[] = {
        {"the first weapon slot", {INVEN_WIELD, INVEN_WIELD}, INVEN_WIELD, TV_MSTAFF, true},
        {"the second weapon slot", {INVEN_WIELD, INVEN_WIELD}, INVEN_WIELD + 1, TV_MSTAFF, true},
        {"a weapon that is no staff", {INVEN_WIELD, INVEN_WIELD}, INVEN_WIELD, TV_SWORD, false},
        {"a slot past the weapon slots", {INVEN_WIELD, INVEN_BOW}, INVEN_WIELD + 1, TV_MSTAFF, false},
        {"the first slot no weapon slot", {INVEN_BOW, INVEN_WIELD}, INVEN_WIELD + 1, TV_MSTAFF, false},
        {"in the pack", {INVEN_WIELD}, 0, TV_MSTAFF, false},
        {"every slot a weapon slot", std::vector<byte>(INVEN_EQUIP_COUNT, INVEN_WIELD), INVEN_TOTAL - 1,
         TV_MSTAFF, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Without this the staff of an earlier row would still be worn and could answer for the
        // next one.
        clear();
        // Entry i describes inventory slot INVEN_WIELD + i. Entries past a short layout stay 0
        // from the wipe, so they are no weapon slots.
        for (size_t i = 0; i < r.layout.size(); i++)
            player->body_slots[i] = r.layout[i];
        put(r.slot, r.tval);
        EXPECT_EQ(is_magestaff(), r.staff);
    }
}

} // namespace
