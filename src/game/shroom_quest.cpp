// Mushroom supplies: Farmer Maggot's field west of Bree, overgrown with mushrooms and guarded by his
// dogs, the mushrooms handed in one by one, and the murderer sent away if a dog died.
#include "game/shroom_quest.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "game/quest_folk.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/consumable_svals.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/player_type.h"

namespace {

// Runs a gathering quest whose progress sits in one quest_aux entry: data[1] is the number of
// mushrooms wanted, data[0] the number handed in, and status decides which hooks quest_shroom_init
// registers. Level generation fills the field with mushrooms and dogs and puts the farmer in town
// by day. Chatting with him moves the quest from untaken to taken, and each gift then raises
// data[0] until the reward is due. A dog's death changes nothing at once; the farmer checks for it
// when he is next spoken to or given something, and that ends the quest in failure.
constexpr const char* MAGGOT = "Farmer Maggot";
constexpr const char* const DOGS[3] = {"Grip, Farmer Maggot's dog", "Wolf, Farmer Maggot's dog",
                                       "Fang, Farmer Maggot's dog"};
constexpr int BREE = 1;

quest_type& shroom() {
    return quest_aux[QUEST_SHROOM];
}

// With 9 wanted and 4 handed in this gives 5. Both the field and the farmer's reminders use it, so
// they agree on what is still owed.
s32 mushrooms_left() {
    return shroom().data[1] - shroom().data[0];
}

// A range test, so it relies on the numeric order of the status constants; both ends count.
bool shroom_before_completed() {
    return shroom().status >= QUEST_STATUS_UNTAKEN && shroom().status <= QUEST_STATUS_COMPLETED;
}

// The field's fixed coordinates are checked against the size of the wilderness map, so a smaller
// map simply has no field.
bool on_maggots_field() {
    return !player->wild_mode && MAGGOT_FIELD_Y < max_wild_y && MAGGOT_FIELD_X < max_wild_x &&
           player->wilderness_y == MAGGOT_FIELD_Y && player->wilderness_x == MAGGOT_FIELD_X;
}

// The field's rectangle, clipped to the inside of the level.
struct field_area {
    // Both corners belong to the area, hence the + 1 in the two draws. Test empty() before
    // drawing, or the draw gets a range of zero or less.
    int y1, x1, y2, x2;
    bool empty() const { return y1 > y2 || x1 > x2; }
    int draw_y() const { return y1 + rand_div_int(y2 - y1 + 1); }
    int draw_x() const { return x1 + rand_div_int(x2 - x1 + 1); }
};

// A level 66 high and 198 wide gives rows 28 to 38 and columns 92 to 106. The clipping keeps the
// outermost rows and columns out, and on a tiny level it can leave y1 above y2, which empty()
// reports.
field_area maggots_field() {
    return {.y1 = std::max(cur_hgt / 2 - 5, 1),
            .x1 = std::max(cur_wid / 2 - 7, 1),
            .y2 = std::min(cur_hgt / 2 + 5, cur_hgt - 2),
            .x2 = std::min(cur_wid / 2 + 7, cur_wid - 2)};
}

void drop_mushroom(int y, int x) {
    const s16 k = lookup_kind(TV_FOOD, 1 + rand_div_int(18));
    // A kind that is not found drops nothing, so the field can hold fewer mushrooms than are owed.
    if (k <= 0) return;
    object_type shroom_item;
    object_prep(&shroom_item, k);
    shroom_item.number = 1;
    // This is the mark is_field_mushroom looks for; without it the farmer would not accept the
    // mushroom.
    shroom_item.pval2 = 1;
    drop_near(&shroom_item, -1, y, x);
}

void grow_the_field() {
    const field_area field = maggots_field();
    if (field.empty()) return;
    // The terrain is laid only if the feature table reaches this index; mushrooms and dogs are
    // placed either way.
    if (FEAT_MUSHROOM_FIELD < max_f_idx)
        for (int y = field.y1; y <= field.y2; y++)
            for (int x = field.x1; x <= field.x2; x++)
                cave_set_feat(y, x, FEAT_MUSHROOM_FIELD);
    // Only what is still owed is dropped: with 10 wanted and 4 handed in, a newly generated field
    // gets 6.
    for (s32 n = mushrooms_left(); n > 0; n--)
        drop_mushroom(field.draw_y(), field.draw_x());
    for (const char* dog : DOGS)
        quest_folk_place(field.draw_y(), field.draw_x(), dog, MSTATUS_ENEMY);
    msg_print("You hear frenzied barking.");
}

bool maggot_works_now() {
    const s32 hour = bst(BST_HOUR, turn);
    // Both ends count, so he is still out during the whole of hour 17 and gone when hour 18
    // begins.
    return hour >= 6 && hour <= 17;
}

// Does its work only when the hook's first argument is 0. It returns false in every case, so the
// walk goes on to the other handlers of the event.
bool shroom_town_gen(const char* fmt) {
    if (hook_arg_int(fmt) != 0) return false;
    if (on_maggots_field()) grow_the_field();
    if (quest_folk_in_town(BREE) && maggot_works_now() && shroom_before_completed())
        quest_folk_place_in_town(MAGGOT);
    return false;
}

bool is_dog(int r_idx) {
    // Race 0 is ruled out first, so a dog name that resolves to 0 cannot match it.
    return r_idx > 0 && std::any_of(std::begin(DOGS), std::end(DOGS),
                                    [&](const char* dog) { return test_monster_name(dog) == r_idx; });
}

bool shroom_death(const char* fmt) {
    const s32 m_idx = hook_arg_int(fmt);
    // The monster index is checked against m_max before m_list is read with it. The quest status
    // stays as it is here; a_dog_is_dead finds the loss later from the race record.
    if (!shroom_before_completed() || m_idx <= 0 || m_idx >= m_max || !is_dog(m_list[m_idx].r_idx))
        return false;
    msg_print("The dog yells a last time and drops dead on the grass.");
    return false;
}

bool a_dog_is_dead() {
    return std::any_of(std::begin(DOGS), std::end(DOGS), [](const char* dog) {
        const int r_idx = test_monster_name(dog);
        // Reads the race's max_num, not the monster list, so the death is found even after the
        // player has left the level where it happened.
        return r_idx > 0 && r_idx < max_r_idx && r_info[r_idx].max_num == 0;
    });
}

// Declared ahead because maggot_mourns_a_dog must name these handlers to remove them, while they
// in turn call it.
bool shroom_give(const char* fmt);
bool shroom_speak(const char* fmt);

// The walk stops on the TRUE its caller returns, so no restart is asked for: it would linger.
bool maggot_mourns_a_dog(int m_idx, const char* first_line) {
    if (!a_dog_is_dead()) return false;
    shroom().status = QUEST_STATUS_FAILED_DONE;
    quest_folk_say({first_line, "YOU MURDERER ! Out of my sight !"});
    // From here on m_idx no longer stands for the farmer, so the callers return without using it
    // again.
    delete_monster_idx(m_idx);
    del_hook(HOOK_GIVE, shroom_give);
    del_hook(HOOK_MON_SPEAK, shroom_speak);
    del_hook(HOOK_WILD_GEN, shroom_town_gen);
    return true;
}

constexpr const char* MOURNING = "My puppy!  My poor, defenseless puppy...";

void say_mushrooms_left() {
    msg_printf("You still have %d mushrooms to bring back!", mushrooms_left());
}

bool shroom_speak(const char* fmt) {
    // Each hook_arg call takes the next argument, so the index must be read before the name.
    const s32 m_idx = hook_arg_int(fmt);
    const char* name = hook_arg_str(fmt);
    if (!quest_folk_is(m_idx, MAGGOT)) return false;
    if (shroom().status == QUEST_STATUS_UNTAKEN) {
        msg_printf("%^s asks your help.", name ? name : "");
        if (script_has_function("ingame_help")) call_lua("ingame_help", "s", "", "monster_chat");
    } else if (!maggot_mourns_a_dog(m_idx, MOURNING)) {
        say_mushrooms_left();
    }
    return true;
}

bool shroom_chat(const char* fmt) {
    const s32 m_idx = hook_arg_int(fmt);
    if (!quest_folk_is(m_idx, MAGGOT)) return false;
    if (shroom().status == QUEST_STATUS_UNTAKEN) {
        quest_folk_say({"My mushrooms, my mushrooms!",
                        "The rain, a dark horrible rain, began so I had to return to my home.",
                        "But when I came back my dogs were all mad and didn't let me near the field.",
                        "Could you please bring me back all the mushrooms that have grown in my field",
                        "to the west of Bree ? Please try to not harm my dogs, they are so lovely..."});
        shroom().status = QUEST_STATUS_TAKEN;
        // The status must be TAKEN before this call: init reads it to decide whether to add the
        // death and give hooks. The mushroom count survives, since choose_mushroom_count keeps one
        // already set.
        shroom().init(QUEST_SHROOM);
    } else if (!maggot_mourns_a_dog(m_idx, "My puppy ! my poor, defenseless puppy...")) {
        say_mushrooms_left();
    }
    return true;
}

void give_maggots_reward() {
    const s16 food = lookup_kind(TV_FOOD, SV_FOOD_CURE_SERIOUS);
    if (food > 0) {
        object_type mushrooms;
        quest_reward_prep(&mushrooms, food);
        // A draw of 0 to 5 makes 15 to 20 mushrooms.
        mushrooms.number = byte(15 + rand_div_int(6));
        mushrooms.discount = 100;
        quest_reward_hand_over(&mushrooms);
    }
    const s16 bow = lookup_kind(TV_BOW, SV_SLING);
    if (bow <= 0) return;
    object_type sling;
    quest_reward_prep(&sling, bow);
    // The artifact number is set before apply_magic so that the call sees it. If the artifact
    // table lacks the entry, the player gets a sling without that number.
    if (ART_MAGGOT_SLING < max_a_idx && a_info[ART_MAGGOT_SLING].name) sling.name1 = ART_MAGGOT_SLING;
    apply_magic(&sling, -1, true, true, true);
    sling.discount = 100;
    quest_reward_hand_over(&sling);
}

void maggot_thanks(int m_idx) {
    quest_folk_say({"Oh thank you !", "Take my sling and those mushrooms, may they help you !",
                    "Farmer Maggot heads back to his house"});
    give_maggots_reward();
    delete_monster_idx(m_idx);
    shroom().status = QUEST_STATUS_FINISHED;
    // The walk stops on the TRUE that follows: a restart asked for here would linger into the next walk.
    del_hook(HOOK_GIVE, shroom_give);
}

// Takes null, which counts as no mushroom. Food without the pval2 mark is refused, so mushrooms
// from elsewhere do not count unless they carry it.
bool is_field_mushroom(const object_type* o) {
    return o && o->tval == TV_FOOD && o->pval2 == 1;
}

bool shroom_give(const char* fmt) {
    // The two declarators are evaluated left to right, which matches the order of the hook's
    // arguments: monster first, then item.
    const s32 m_idx = hook_arg_int(fmt), item = hook_arg_int(fmt);
    if (!quest_folk_is(m_idx, MAGGOT)) return false;
    // Checked before the gift is looked at, so after a dog's death any offer ends the quest and
    // the item stays in the pack.
    if (maggot_mourns_a_dog(m_idx, MOURNING)) return true;
    if (!is_field_mushroom(quest_folk_offered(item))) return false;
    // One mushroom goes per gift, even from a larger stack. The slot may be gone after the
    // optimize call, so item is not used again.
    inven_item_increase(item, -1);
    inven_item_optimize(item);
    // The count rises before the test and the message: with 7 wanted and 2 handed in, this gift
    // makes 3 and the farmer speaks of 4 more.
    if (++shroom().data[0] >= shroom().data[1])
        maggot_thanks(m_idx);
    else
        msg_printf("Oh thank you, but you still have %d mushrooms to bring back!", mushrooms_left());
    return true;
}

void choose_mushroom_count() {
    // A count already chosen is kept, so running init again when the quest is taken does not draw
    // a new one. A draw of 0 to 7 gives 7 to 14.
    if (shroom().data[1]) return;
    shroom().data[0] = 0;
    shroom().data[1] = 7 + rand_div_int(8);
    if (wizard) message_add(MESSAGE_GAME, format_shared("Shrooms number %d", shroom().data[1]), TERM_WHITE);
}

} // namespace

int quest_shroom_init(int q) {
    choose_mushroom_count();
    const s16 s = quest_aux[q].status;
    // Deaths and gifts matter only once the quest is taken; the farmer's appearance and talk,
    // below, are needed from the untaken state on.
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_MONSTER_DEATH, shroom_death, "shroom_death");
        add_hook(HOOK_GIVE, shroom_give, "shroom_give");
    }
    if (s >= QUEST_STATUS_UNTAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_WILD_GEN, shroom_town_gen, "shroom_town_gen");
        add_hook(HOOK_CHAT, shroom_chat, "shroom_chat");
        add_hook(HOOK_MON_SPEAK, shroom_speak, "shroom_speak");
    }
    return 0;
}
