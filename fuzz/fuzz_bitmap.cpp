// The bitmap reader: the input is a tile bitmap, read and then drawn onto a small canvas as the tiles
// are, through a mask made of itself.
#include "fuzz_support.h"
#include "platform/bitmap_reader.h"
#include "platform/pixel_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    fuzz_write("xtra/fuzz.bmp", data, size);
    fuzz_run([] {
        dib_image image;
        if (!read_dib(0, (fuzz_lib() + "xtra/fuzz.bmp").c_str(), &image)) return;
        pixel_canvas canvas;
        canvas.resize(32, 32);
        canvas.blit(image, {0, 0, image.width, image.height}, {0, 0, 32, 32}, pixel_op::and_in);
        canvas.blit(image, {image.width / 2, image.height / 2, 16, 16}, {3, 3, 8, 8}, pixel_op::or_in);
    });
    return 0;
}
