// Stand-in until the artifact power screen is built: a growing artifact keeps its experience and powers.
#include "magic/alchemist_artifacts.h"

#include "foundation/messages.h"

void alchemist_artifact_powers(object_type*) {
    msg_print("You cannot add powers to an artifact yet.");
}
