// The data folder and its eighteen sub-folders.
#include <gtest/gtest.h>

#include "gamedata/file_paths.h"

// Sets up the folder paths twice and reads the globals back, so the checks see what the second
// call left behind and not the values of the first.
TEST(file_paths, sub_folders_are_appended_to_the_path_and_replaced_on_each_call) {
    init_file_paths("old/");
    init_file_paths("lib/");
    EXPECT_STREQ(OSTVALE_DIR, "lib");
    const struct {
        // Points at the global itself, not at its string, so the loop reads the value the variable
        // holds at the moment of the check.
        char* const* variable;
        const char* path;
    } folders[] = {
        {&OSTVALE_DIR_APEX, "lib/apex"},   {&OSTVALE_DIR_BONE, "lib/bone"},
        {&OSTVALE_DIR_CORE, "lib/core"},   {&OSTVALE_DIR_DNGN, "lib/dngn"},
        {&OSTVALE_DIR_DATA, "lib/data"},   {&OSTVALE_DIR_EDIT, "lib/edit"},
        {&OSTVALE_DIR_FILE, "lib/file"},   {&OSTVALE_DIR_HELP, "lib/help"},
        {&OSTVALE_DIR_INFO, "lib/info"},   {&OSTVALE_DIR_MODULES, "lib/mods"},
        {&OSTVALE_DIR_PATCH, "lib/patch"}, {&OSTVALE_DIR_SCPT, "lib/scpt"},
        {&OSTVALE_DIR_PREF, "lib/pref"},   {&OSTVALE_DIR_SAVE, "lib/save"},
        {&OSTVALE_DIR_USER, "lib/user"},   {&OSTVALE_DIR_NOTE, "lib/note"},
        {&OSTVALE_DIR_CMOV, "lib/cmov"},   {&OSTVALE_DIR_XTRA, "lib/xtra"},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.path);
        EXPECT_STREQ(*f.variable, f.path);
    }
    init_file_paths("/abs/lib"); // no trailing separator: the data folder is kept whole
    EXPECT_STREQ(OSTVALE_DIR, "/abs/lib");
    // Sub-folder names are simply appended, so "/abs/lib" and "edit" run together; a path needs
    // its trailing separator to give real sub-folders.
    EXPECT_STREQ(OSTVALE_DIR_EDIT, "/abs/libedit");
}
