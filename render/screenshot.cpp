/*
 * Reads the current GL context's back buffer into memory and writes it out as a PNG. Save chains
 * the two steps at the engine's screen size, and a capture without pixels is turned away in Write,
 * not before.
 */
#include "render/screenshot.h"

#include "core/system/logger.h"
#include "core/system/screen.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cstring>

namespace render {

PixelImage Screenshot::Capture(int width, int height) {
    PixelImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as the buffer's size assumes; an alignment of 8 would
    // stretch a 3 pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // OpenGL returns the bottom row first: with a height of 3, row 0 here comes from row 2 there.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    return image;
}

bool Screenshot::Write(const std::filesystem::path& path, const PixelImage& image) {
    if (image.width <= 0 || image.rgba.empty()) {
        engine::Logger::Error("Screenshot " + path.string() + " has no pixels");
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        engine::Logger::Error("Screenshot " + path.string() + " cannot be written");
        return false;
    }
    engine::Logger::Info("Screenshot saved: " + path.string());
    return true;
}

bool Screenshot::Save(const std::filesystem::path& path) {
    return Write(path, Capture(engine::Screen::width(), engine::Screen::height()));
}

}  // namespace render
