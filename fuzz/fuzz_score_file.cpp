// The score file: the input is scores.raw, read by every user of the file (the damage check, the Hall of
// Fame pages, the preview's place among the records, the plaques and race lists) and then rewritten
// with a finished character entered.
#include "fuzz_support.h"
#include "interface/score_file.h"
#include "interface/score_screens.h"
#include "platform/backend.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    // The pages wait for keys: with none to come each read returns at once, so every page is shown.
    static_cast<headless_backend*>(backend_current())->set_script_end(headless_script_end::fail);
    fuzz_write("apex/scores.raw", data, size);
    fuzz_run([] {
        score_file_damage();
        if (!score_file_open(2)) return;
        display_score_list(0, SCORE_FILE_MAX, 3, nullptr);
        predict_score();
        display_plaques(1);
        display_plaques(10);
        display_race_scores();
        high_score record;
        high_score_from_player(&record, "01/02/27", "a fuzzed death");
        score_file_insert(&record);
        display_score_list(0, SCORE_FILE_MAX, -1, nullptr);
    });
    score_file_close();
    return 0;
}
