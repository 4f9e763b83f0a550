// Replays corpus files through the fuzz entry point in builds without libFuzzer (the normal tests).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Feeds each file named on the command line, and each regular file found at any depth under a
// named directory, to the fuzz entry point once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int run_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the file is read whole.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int a = 1; a < argc; a++) {
        std::filesystem::path path(argv[a]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) count += run_file(entry.path());
        } else {
            count += run_file(path);
        }
    }
    std::printf("replayed %d inputs\n", count);
    // A run that replayed nothing exits with 1, so an empty corpus directory fails the test.
    return count > 0 ? 0 : 1;
}
