// The sample module's help: every link under lib/help leads to a file there and to an anchor it has,
// and the help command opens the index.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "gamedata/file_paths.h"
#include "interface/file_viewer.h"
#include "interface/help_markup.h"
#include "support/headless_session.h"
#include "support/key_script.h"

namespace {

const std::string help_dir = std::string(VYRE_SOURCE_LIB_DIR) + "/help/";

struct help_file {
    std::set<int> anchors;
    std::vector<markup_link> links;
};

std::map<std::string, help_file> read_help_files() {
    std::map<std::string, help_file> files;
    DIR* d = opendir(help_dir.c_str());
    if (!d) return files;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        help_file& f = files[name];
        std::ifstream in(help_dir + name);
        for (std::string line; std::getline(in, line);) {
            if (markup_line_prefix(line.c_str()) == markup_prefix::anchor)
                f.anchors.insert(markup_number(line.c_str() + 5));
            for (const markup_link& link : markup_line_links(line.c_str()))
                f.links.push_back(link);
        }
    }
    closedir(d);
    return files;
}

TEST(help_files, every_link_reaches_a_file_and_an_anchor) {
    std::map<std::string, help_file> files = read_help_files();
    ASSERT_TRUE(files.count("help.hlp"));
    EXPECT_GE(files["help.hlp"].links.size(), 4u);
    for (const auto& [name, file] : files) {
        for (const markup_link& link : file.links) {
            SCOPED_TRACE(name + " -> " + link.file + "*" + std::to_string(link.anchor));
            auto target = files.find(link.file);
            ASSERT_NE(target, files.end());
            // Anchor 0 is the top of a file, which needs no anchor line.
            if (link.anchor) {
                EXPECT_TRUE(target->second.anchors.count(link.anchor));
            }
        }
    }
}

// '?' opens the index; its hot key 'b' opens the commands, whose ESC goes back to the index (a hot
// key's viewer does not unwind the others), and ESC there leaves the help.
TEST(help_files, the_help_command_opens_the_index) {
    headless_session session;
    char* saved = OSTVALE_DIR_HELP;
    std::string dir = help_dir;
    OSTVALE_DIR_HELP = dir.data();
    test_keys::type_each(session.backend, "b");
    test_keys::type_each(session.backend, "{Escape}{Escape}");
    session.take_calls();
    do_cmd_help();
    OSTVALE_DIR_HELP = saved;
    bool index = false, commands = false;
    for (const std::string& call : session.take_drawing()) {
        index = index || call.find("Help file 'help.hlp'") != std::string::npos;
        commands = commands || call.find("Help file 'commands.txt'") != std::string::npos;
    }
    EXPECT_TRUE(index);
    EXPECT_TRUE(commands);
}

} // namespace
