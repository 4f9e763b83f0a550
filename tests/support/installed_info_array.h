// What an info array's globals point at, taken off and put back whole, so a fixture can install its own
// records over a start-up's (or another fixture's) and leave them as it found them.
#pragma once

#include "gamedata/raw_cache.h"

class installed_info_array {
  public:
    // Takes what the array's globals point at now, with the sizes held for it.
    explicit installed_info_array(info_array_desc& desc);
    // Points the globals at what was taken again.
    void install() const;
    // Points the globals at nothing, giving nothing back: what they held stays with whoever took it.
    static void detach(info_array_desc& desc);

  private:
    info_array_desc* desc;
    header heads[INFO_GROUPS_MAX];
    void* records[INFO_GROUPS_MAX];
    char* names[INFO_GROUPS_MAX];
    char* texts[INFO_GROUPS_MAX];
    u16 counts[INFO_GROUPS_MAX];
    void* extras[INFO_EXTRAS_MAX];
    info_held_sizes held;
};
