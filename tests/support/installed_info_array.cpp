// An info array's installed blocks, taken off and put back.
#include "support/installed_info_array.h"

// Copies each group's header, pointers and count, but not the records behind the pointers, so
// those blocks must stay allocated until install() has run.
installed_info_array::installed_info_array(info_array_desc& d) : desc(&d), held(d.held) {
    for (int g = 0; g < d.group_count; g++) {
        const info_group_desc& group = d.groups[g];
        heads[g] = *group.head;
        records[g] = *group.records;
        // A group without names or texts has a null slot in its descriptor; install() makes the
        // same test before it writes.
        names[g] = group.names ? *group.names : nullptr;
        texts[g] = group.texts ? *group.texts : nullptr;
        counts[g] = *group.count;
    }
    for (int e = 0; e < d.extra_count; e++)
        extras[e] = d.extras[e].data ? *d.extras[e].data : nullptr;
}

// Only reads the copy, so it can run more than once. Blocks installed in the meantime are
// overwritten, not freed.
void installed_info_array::install() const {
    for (int g = 0; g < desc->group_count; g++) {
        const info_group_desc& group = desc->groups[g];
        *group.head = heads[g];
        *group.records = records[g];
        if (group.names) *group.names = names[g];
        if (group.texts) *group.texts = texts[g];
        // The limits are the array's sizes: the records taken go with the count they were made for.
        *const_cast<u16*>(group.count) = counts[g];
    }
    for (int e = 0; e < desc->extra_count; e++)
        if (desc->extras[e].data) *desc->extras[e].data = extras[e];
    desc->held = held;
}

// Leaves headers and counts as they are; only the pointers and the held sizes are cleared.
void installed_info_array::detach(info_array_desc& d) {
    for (int g = 0; g < d.group_count; g++) {
        const info_group_desc& group = d.groups[g];
        *group.records = nullptr;
        if (group.names) *group.names = nullptr;
        if (group.texts) *group.texts = nullptr;
    }
    for (int e = 0; e < d.extra_count; e++)
        if (d.extras[e].data) *d.extras[e].data = nullptr;
    d.held = info_held_sizes{};
}
