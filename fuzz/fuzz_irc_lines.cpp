// The chat client's line handling: the input is what a server sends, taken through the line reader in
// receives of varying size and handled line by line, with every answer checked for its one target and
// then going nowhere.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "platform/irc.h"
#include "platform/irc_line_reader.h"

namespace {

const std::uint8_t* input = nullptr;
std::size_t input_left = 0;
std::size_t next_chunk = 1;

bool fuzz_can_read(ip_connection*) {
    return input_left > 0;
}

bool fuzz_read(ip_connection*, char* buffer, s32* length, byte) {
    std::size_t n = std::min({input_left, std::size_t(*length), next_chunk});
    std::memcpy(buffer, input, n);
    input += n, input_left -= n;
    next_chunk = next_chunk * 7 % 3001 + 1;
    *length = s32(n);
    return n > 0;
}

// An answer goes to one nickname: a target followed by more words, a list or a channel is a fault.
void check_answer_target(std::string_view wire) {
    if (wire.substr(0, 7) != "NOTICE ") return;
    std::string_view rest = wire.substr(7);
    size_t space = rest.find(' ');
    std::string_view target = rest.substr(0, space);
    bool one_nick = space != std::string_view::npos && rest.substr(space + 1, 1) == ":" && !target.empty() &&
                    target.find(',') == std::string_view::npos && !std::strchr("#&+", target[0]);
    if (!one_nick) __builtin_trap();
}

bool fuzz_write(ip_connection*, const char* data, s32* length) {
    check_answer_target(data);
    *length = s32(std::strlen(data));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    zsock_hooks saved = zsock;
    zsock.can_read = fuzz_can_read;
    zsock.read = fuzz_read;
    zsock.write = fuzz_write;
    input = data, input_left = size, next_chunk = 1;
    irc_connection.connected = TRUE;
    irc_line_reader reader{};
    char line[IRC_LINE_MAX + 1];
    // Every receive takes at least one byte, so the walk ends with the input.
    for (;;) {
        if (irc_reader_next(&reader, &irc_connection, line))
            irc_handle_line(line);
        else if (input_left == 0)
            break;
    }
    irc_connection = {};
    zsock = saved;
    return 0;
}
