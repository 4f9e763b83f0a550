// The artifact-creation scroll: the player turns one weapon, armour piece, ring or amulet into an artifact.
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "gamedata/options.h"
#include "magic/item_magic.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"

namespace {

// Already special: told, and left as it is.
bool refuse_special(const object_type* o, const char* name) {
    bool one = o->number <= 1;
    const char* what = nullptr;
    if (object_is_artifact(o))
        what = one ? "an artifact" : "artifacts";
    else if (o->name2)
        what = one ? "an ego item" : "ego items";
    // Neither an artifact nor an ego item: nothing is printed, and false lets the caller go on.
    if (!what) return false;
    msg_printf("The %s %s already %s!", name, one ? "is" : "are", what);
    return true;
}

} // namespace

bool artifact_scroll() {
    int item;
    object_type* o = choose_item_object(item_tester_artifactable, &item, "Enchant which item? ",
                                        "You have nothing to enchant.", USE_EQUIP | USE_INVEN | USE_FLOOR);
    if (!o) return false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 0, 0);
    msg_printf("%s %s radiate%s a blinding light!", item < 0 ? "The" : "Your", name,
               o->number <= 1 ? "s" : "");
    // Stays false when the item is refused, so a refused item gets its own message and then the
    // failure message below as well.
    bool okay = false;
    if (!refuse_special(o, name)) {
        // Only one object can become the artifact, so the rest of the pile is lost before
        // create_artifact runs, whether or not that succeeds. A pile of 3 reports 2 that "were"
        // destroyed, a pile of 2 reports 1 that "was".
        if (o->number > 1) {
            msg_print("Not enough enough energy to enchant more than one object!");
            msg_printf("%d of your %s %s destroyed!", o->number - 1, name, o->number > 2 ? "were" : "was");
            o->number = 1;
        }
        okay = create_artifact(o, true, true);
    }
    if (okay) {
        o->found = OBJ_FOUND_SELFMADE;
    } else {
        if (flush_failure) flush();
        msg_print("The enchantment failed.");
    }
    // True after a failed enchantment too; false is returned only when no item was chosen.
    return true;
}
