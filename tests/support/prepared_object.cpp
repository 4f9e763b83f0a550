/*
 * Prepares a local object, sets its count and knowledge, and returns it by value.
 */
#include "support/prepared_object.h"

#include "objects/object_record.h"

object_type prepared_object(int k_idx, int number, bool known) {
    object_type o;
    object_prep(&o, k_idx);
    o.number = static_cast<byte>(number);
    if (known) o.ident |= IDENT_KNOWN;
    return o;
}
