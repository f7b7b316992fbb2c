/*
 * Compresses RGBA rows one at a time into a JPEG in memory, then hands the bytes back as a vector.
 */
#include "tests/support/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace engine::test {

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgba, bool progressive, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);  // a test's own pictures: libjpeg's default exit is fine
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // Derives its settings from in_color_space, so it must come after that is set and before the
    // quality and progression calls that adjust them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are packed without padding: at width 320, row 2 starts at byte 2560. `rgba` must
        // hold width * height * 4 bytes.
        auto* row = const_cast<JSAMPROW>(rgba.data() + static_cast<size_t>(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocated the buffer with malloc, so it is copied before being freed.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace engine::test
