// The pets and companions menu: dismissing, calling, the door and pickup switches, and targets. No order
// takes game time.
#include "player/pet_commands.h"

#include <cctype>

#include "cave/cave_grid.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_place.h"
#include "player/commands.h"
#include "player/player_type.h"

namespace {

// Lets the player give orders to friendly monsters from a lettered menu. do_cmd_pet turns away a
// confused or friendless player, choose_order turns a key into a number, and pet_order carries it
// out. These values are also the menu rows and letters, 0 for a up to 9 for j, so they must stay
// in step with PET_ORDERS and pet_order_name. Orders act either on the player's pet settings or
// directly on the entries of m_list, where r_idx 0 marks an empty slot.
enum pet_order_code {
    ORDER_DISMISS_PETS,
    ORDER_DISMISS_COMPANIONS,
    ORDER_CALL,
    ORDER_FOLLOW,
    ORDER_SEEK,
    ORDER_DOORS,
    ORDER_PICKUP,
    ORDER_TARGET_FRIEND,
    ORDER_TARGET_ALL,
    ORDER_FORGET_TARGET,
};

// Mere friends count here too, so they can be dismissed although they take no orders.
bool is_pet(const monster_type& m) {
    return m.r_idx && (m.status == MSTATUS_PET || m.status == MSTATUS_FRIEND);
}
bool is_companion(const monster_type& m) {
    return m.r_idx && m.status == MSTATUS_COMPANION;
}
// Pets and companions take orders; mere friends follow their own mind.
bool takes_orders(const monster_type& m) {
    // The comparison relies on the order of the status values, with friends ranked below pets and
    // companions above them.
    return m.r_idx && m.status >= MSTATUS_PET;
}

bool has_friends() {
    // Starts at 1 because index 0 stands for no monster.
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && m_list[i].status >= MSTATUS_FRIEND) return true;
    return false;
}

// Removes the chosen ones through the list's own deletion, which clears every holder of their index.
void dismiss(bool (*which)(const monster_type&), const char* all_prompt, const char* done) {
    // Answering no does not cancel the order: each monster is then asked about in turn.
    bool all = get_check(all_prompt);
    int count = 0;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        // Monsters with RF7_NO_DEATH are passed over without a question and are not counted.
        if (!which(m) || (r_info[m.r_idx].flags7 & RF7_NO_DEATH)) continue;
        if (!all) {
            char name[80];
            describe_monster(name, &m, DM_ASSUME_VISIBLE);
            char prompt[100];
            format_into(prompt, sizeof prompt, "Dismiss %s? ", name);
            if (!get_check(prompt)) continue;
        }
        delete_monster_idx(i);
        count++;
    }
    // The done text must take a number and then the plural ending: 1 gives "1 pet", 0 gives "0
    // pets".
    msg_printf(done, count, count == 1 ? "" : "s");
}

void switch_pickup() {
    player->pet_pickup_items = !player->pet_pickup_items;
    // Switching on needs nothing more. Switching off makes those under orders drop what they
    // already carry.
    if (player->pet_pickup_items) return;
    for (int i = 1; i < m_max; i++)
        if (takes_orders(m_list[i])) drop_monster_objects(&m_list[i]);
}

// The monster at a point the player picks; 0 when none was picked or none stands there.
int picked_monster() {
    int x, y;
    // The bounds test must come before cave_grid is read with the picked point.
    if (!tgt_pt(&x, &y) || !in_bounds(y, x)) return 0;
    return cave_grid[y][x].m_idx;
}

void target_for_all() {
    msg_print("Select the target monster:");
    int target = picked_monster();
    if (target <= 0) {
        msg_print("This is not a correct target.");
        return;
    }
    msg_print("Target selected");
    // Mere friends are skipped, so they keep the target they had.
    for (int i = 1; i < m_max; i++)
        if (takes_orders(m_list[i])) m_list[i].target = s16(target);
}

void forget_target() {
    msg_print("Select the friendly monster:");
    int friend_idx = picked_monster();
    // Ends without a message when nothing was picked, unlike target_for_all.
    if (friend_idx <= 0) return;
    if (takes_orders(m_list[friend_idx]))
        m_list[friend_idx].target = -1;
    else
        msg_print("You cannot give orders to this monster.");
}

void show_orders() {
    // The list starts on row 1, leaving row 0 to the prompt.
    for (int i = 0; i < PET_ORDERS; i++) {
        char row[40];
        format_into(row, sizeof row, "%c) %s", 'a' + i, pet_order_name(i));
        prt(row, i + 1, 13);
    }
}

// The order chosen, -1 for Escape.
int choose_order() {
    char prompt[60];
    // The last letter is written out here, so it must change together with PET_ORDERS.
    format_into(prompt, sizeof prompt, "(Command %c-%c, *=List, ESC=exit) Select a command: ", 'a', 'j');
    bool listed = false;
    // Stays -1 unless an order is accepted, which is how Escape is told from a choice.
    int order = -1;
    for (;;) {
        char key;
        if (!prompt_for_key(prompt, &key)) break;
        // These keys switch the list on and off. listed records whether a saved screen is waiting,
        // so each save is matched by one load.
        if (key == ' ' || key == '*' || key == '?') {
            if (listed)
                screen_load();
            else {
                screen_save();
                show_orders();
            }
            listed = !listed;
            continue;
        }
        // Both cases give the same number: c and C are 2. The cast is needed because the character
        // functions are undefined for negative char values.
        int i = std::tolower(static_cast<unsigned char>(key)) - 'a';
        if (i < 0 || i >= PET_ORDERS) {
            ring_error_bell();
            continue;
        }
        char confirm[40];
        format_into(confirm, sizeof confirm, "Use %s? ", pet_order_name(i));
        // A capital letter asks for confirmation, and a refusal goes back to the menu without
        // leaving it.
        if (std::isupper(static_cast<unsigned char>(key)) && !get_check(confirm)) continue;
        order = i;
        break;
    }
    // Leaving with the list still open would otherwise keep it on screen and its save unmatched.
    if (listed) screen_load();
    prt("", 0, 0);
    return order;
}

} // namespace

const char* pet_order_name(int order) {
    switch (order) {
    case ORDER_DISMISS_PETS:
        return "dismiss pets";
    case ORDER_DISMISS_COMPANIONS:
        return "dismiss companions";
    case ORDER_CALL:
        return "call pets";
    case ORDER_FOLLOW:
        return "follow me";
    case ORDER_SEEK:
        return "seek and destroy";
    case ORDER_DOORS:
        // The text names what the order would do next, so it is the opposite of the present
        // setting.
        return player->pet_open_doors ? "disallow open doors" : "allow open doors";
    case ORDER_PICKUP:
        return player->pet_pickup_items ? "disallow pickup items" : "allow pickup items";
    case ORDER_TARGET_FRIEND:
        return "give target to a friend";
    case ORDER_TARGET_ALL:
        return "give target to all friends";
    case ORDER_FORGET_TARGET:
        return "friend forget target";
    }
    return "";
}

void pet_order(int order) {
    switch (order) {
    case ORDER_DISMISS_PETS:
        dismiss(is_pet, "Dismiss all pets? ", "You have dismissed %d pet%s.");
        break;
    case ORDER_DISMISS_COMPANIONS:
        dismiss(is_companion, "Dismiss all companions? ", "You have dismissed %d companion%s.");
        break;
    case ORDER_CALL:
        player->pet_follow_distance = 1;
        break;
    case ORDER_FOLLOW:
        player->pet_follow_distance = 6;
        break;
    case ORDER_SEEK:
        // The three distance orders write one field, so the latest replaces the others: 1 to call,
        // 6 to follow, 255 to roam.
        player->pet_follow_distance = 255;
        break;
    case ORDER_DOORS:
        player->pet_open_doors = !player->pet_open_doors;
        break;
    case ORDER_PICKUP:
        switch_pickup();
        break;
    case ORDER_TARGET_ALL:
        target_for_all();
        break;
    case ORDER_FORGET_TARGET:
        forget_target();
        break;
    default:
        // Giving one friend a target has no order of its own: the target orders for all and for one
        // friend cover it.
        break;
    }
}

void do_cmd_pet() {
    if (player->confused) {
        msg_print("You are too confused to command your pets");
        return;
    }
    if (!has_friends()) {
        msg_print("You have no pets/companions.");
        return;
    }
    int order = choose_order();
    // Order 0 is a real order, so only a negative value means that nothing was chosen.
    if (order >= 0) pet_order(order);
}
