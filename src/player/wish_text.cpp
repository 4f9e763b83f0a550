// Naming an object in words: kinds whose name the text holds, then the ego pairs that name it exactly.
#include "player/wish_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "cave/level_state.h"
#include "foundation/text_helpers.h"
#include "gamedata/object_info.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"

namespace {

constexpr int EGO_RANGES_TESTED = 6;

void lower(char* s) {
    for (; *s; s++)
        *s = char(std::tolower(static_cast<unsigned char>(*s)));
}

// A trial object of the random-artifact kind is handed a record (and its level drawn), even one in play
// once the pool is used up. A trial that is thrown away puts the records back as it found them; only the
// object a text names keeps its record.
class trial_records {
  public:
    explicit trial_records(int k) : saves_(k_info[k].tval == TV_RANDART) {
        if (saves_) std::copy(std::begin(random_artifacts), std::end(random_artifacts), saved_);
    }
    ~trial_records() {
        if (saves_) std::copy(std::begin(saved_), std::end(saved_), random_artifacts);
    }
    trial_records(const trial_records&) = delete;
    trial_records& operator=(const trial_records&) = delete;
    void keep() { saves_ = false; }

  private:
    bool saves_;
    random_artifact_type saved_[MAX_RANDARTS];
};

// Prepares the trial object and writes its lowercased name.
void trial_name(object_type* o, int k, int e1, int e2, char* name) {
    object_prep(o, k);
    o->name1 = 0;
    o->name2 = s16(e1);
    o->name2b = s16(e2);
    apply_magic(o, dun_level, false, false, false);
    object_aware(o);
    object_known(o);
    object_desc_buf(name, o, 0, 0);
    lower(name);
}

bool ego_fits(int e, const object_kind* k) {
    const ego_item_type& eg = e_info[e];
    if (!e_name || !e_name[eg.name]) return false;
    for (int r = 0; r < EGO_RANGES_TESTED; r++)
        if (eg.tval[r] == k->tval && eg.min_sval[r] <= k->sval && k->sval <= eg.max_sval[r]) return true;
    return false;
}

bool kind_is_candidate(int k, const char* text, object_type* o) {
    const object_kind* kind = &k_info[k];
    if (!kind->name || (kind->flags3 & (TR3_INSTA_ART | TR3_NORM_ART)) || kind->tval == TV_GOLD) return false;
    char name[OBJECT_NAME_SIZE];
    {
        trial_records thrown_away(k);
        trial_name(o, k, 0, 0, name);
    }
    return std::strstr(text, name) || (kind->tval == TV_ROD_MAIN && std::strstr(text, "rod of"));
}

bool ego_pair_matches(int k, const char* text, object_type* o) {
    const object_kind* kind = &k_info[k];
    for (int e1 = max_e_idx - 1; e1 >= 0; e1--) {
        if (e1 && !ego_fits(e1, kind)) continue;
        for (int e2 = max_e_idx - 1; e2 >= 0; e2--) {
            if (e2 && (!ego_fits(e2, kind) || (e1 && e_info[e2].before == e_info[e1].before))) continue;
            char name[OBJECT_NAME_SIZE];
            trial_records records(k);
            trial_name(o, k, e1, e2, name);
            if (string_icmp(name, text)) continue;
            records.keep();
            return true;
        }
    }
    return false;
}

} // namespace

void clean_wish_text(char* text, char* out) {
    lower(text);
    const char* p = text;
    while (*p == ' ')
        p++;
    char* q = out;
    for (; *p; p++) {
        if (*p == ' ' && p[1] == ' ') continue;
        *q++ = *p;
    }
    while (q > out && q[-1] == ' ')
        q--;
    *q = '\0';
}

bool wish_match_object(const char* text, object_type* o) {
    for (int k = 0; k < max_k_idx; k++) {
        if (!kind_is_candidate(k, text, o)) continue;
        if (ego_pair_matches(k, text, o)) return true;
    }
    return false;
}
