// What every fuzz target shares: one start-up of the sample module in a private copy, made once per
// process, with quit turned into an exception so a refused input ends only its own run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Starts the game once (a headless terminal, messages never waiting for a key).
void fuzz_start_once();
// The private copy's data folder, ending in "/".
const std::string& fuzz_lib();
// Writes the bytes as a file of the copy ("edit/k_info.txt").
void fuzz_write(const std::string& name, const std::uint8_t* data, std::size_t size);
// Runs the reader; a quit it calls ends the run, not the process.
template <typename F> void fuzz_run(F&& reader);

struct fuzz_quit {};
void fuzz_guard_begin();
void fuzz_guard_end();

template <typename F> void fuzz_run(F&& reader) {
    fuzz_guard_begin();
    try {
        reader();
    } catch (const fuzz_quit&) {
    }
    fuzz_guard_end();
}
