// The program's entry point: reads the command line and hands over to the front end.
#include <cstdio>
#include <string>

#include "foundation/exits.h"
#include "platform/front_end.h"

int main(int argc, char** argv) {
    program_name = "vyre";
    front_end_options options;
    std::string error;
    if (!front_end_parse_args(argc, argv, &options, &error)) {
        std::fprintf(stderr, "vyre: %s\n%s", error.c_str(), front_end_usage);
        return 2;
    }
    if (!options.kind_given) options.kind = front_end_default_kind();
    front_end_run(options);
}
