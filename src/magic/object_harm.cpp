// Which object classes each element destroys.
#include "magic/object_harm.h"

#include "objects/object_flags.h"
#include "objects/object_type.h"

// Answers, from an object's tval alone, whether acid, electricity, fire or cold can destroy it.
// The four tests are independent, so a class may fall to several elements, as TV_EGG does to all
// four, and a class that a test does not name withstands that element.
bool acid_hurts_object(const object_type* o) {
    switch (o->tval) {
    case TV_SKELETON:
    case TV_BOTTLE:
    case TV_CHEST:
    case TV_EGG:
    case TV_STAFF:
    case TV_SCROLL:
        return true;
    default:
        // These ranges include both ends and depend on the numeric order of the TV_ constants: a
        // class numbered between two ends becomes open to acid without being named here.
        return (o->tval >= TV_ARROW && o->tval <= TV_BOW) || (o->tval >= TV_HAFTED && o->tval <= TV_AXE) ||
               (o->tval >= TV_BOOTS && o->tval <= TV_DRAG_ARMOR);
    }
}

bool elec_hurts_object(const object_type* o) {
    return o->tval == TV_EGG || o->tval == TV_RING || o->tval == TV_WAND;
}

bool fire_hurts_object(const object_type* o) {
    switch (o->tval) {
    case TV_CHEST:
    case TV_EGG:
    case TV_ARROW:
    case TV_BOW:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_BOOTS:
    case TV_GLOVES:
    case TV_CLOAK:
    case TV_SOFT_ARMOR:
    case TV_LITE:
    case TV_STAFF:
    case TV_SCROLL:
    case TV_BOOK:
    case TV_SYMBIOTIC_BOOK:
    case TV_MUSIC_BOOK:
        return true;
    default:
        return false;
    }
}

bool cold_hurts_object(const object_type* o) {
    switch (o->tval) {
    case TV_BOTTLE:
    case TV_EGG:
    case TV_POTION:
    case TV_POTION2:
    case TV_FLASK:
        return true;
    default:
        return false;
    }
}
