// Naming objects in a started sample game: the trial objects the matcher makes leave the random-artifact
// records as they were; only the object a text names keeps the record it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <vector>

#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "objects/random_artifacts.h"
#include "player/wish_text.h"
#include "support/game_session.h"

namespace {

struct record_state {
    bool8 generated;
    byte level;
    bool operator==(const record_state&) const = default;
};

std::vector<record_state> records() {
    std::vector<record_state> out;
    for (const random_artifact_type& r : random_artifacts)
        out.push_back({r.generated, r.level});
    return out;
}

bool names(const char* wish, object_type* o) {
    char text[80];
    std::snprintf(text, sizeof text, "%s", wish);
    return wish_match_object(text, o);
}

// Held shut: every trial object of the sample's random-artifact kind took a record and never gave it
// back, so wishes and requests used the pool up; with every record in play a trial still drew one and
// changed its level.
TEST(wish_text_game, trial_objects_give_their_random_artifact_records_back) {
    std::vector<random_artifact_type> saved(std::begin(random_artifacts), std::end(random_artifacts));
    game_session game;
    ASSERT_EQ(game.play("{Ctrl+x}"), "");
    // Every record shares one name, so a text can name the trinket whichever record it draws.
    for (random_artifact_type& r : random_artifacts)
        std::snprintf(r.name_full, RANDART_NAME_LEN, "%s", "Starlight");
    struct row {
        const char* label;
        bool all_in_play;
    } rows[] = {{"the pool free", false}, {"every record in play", true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.label);
        for (random_artifact_type& a : random_artifacts)
            a.generated = r.all_in_play, a.level = 7;
        const std::vector<record_state> before = records();
        for (int wish = 0; wish < 1000; wish++) {
            object_type o{};
            ASSERT_FALSE(names("a text that names nothing", &o));
        }
        EXPECT_EQ(records(), before);
        if (r.all_in_play) continue;
        // The object a text names keeps its record: that record alone is taken.
        object_type trinket{};
        ASSERT_TRUE(names("starlight", &trinket));
        ASSERT_EQ(trinket.tval, TV_RANDART);
        std::vector<record_state> expected = before;
        expected[trinket.sval] = {TRUE, random_artifacts[trinket.sval].level};
        EXPECT_EQ(records(), expected);
    }
    std::copy(saved.begin(), saved.end(), random_artifacts);
}

} // namespace
