// Stand-in until artifact making is built: the object is left as it was.
#include "magic/alchemist_artifacts.h"

#include "foundation/messages.h"

void alchemist_make_artifact(object_type*) {
    msg_print("You cannot make an artifact yet.");
}
