#include "core/assets/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to Decode with the library's own message kept.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* jump = reinterpret_cast<ErrorJump*>(info->err);
    info->err->format_message(info, jump->message);
    std::longjmp(jump->back, 1);
}

void IgnoreWarning(j_common_ptr /*info*/, int /*level*/) {}  // recoverable damage: the picture still decodes

// Everything libjpeg touches, and everything the decoding changes, lives here, outside the
// frame that setjmp saves: a jump back may not find a local of that frame as it was left.
struct Session {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    JpegDecoder::Result result;
    bool created = false;
};

// A progressive picture keeps all its coefficients while it decodes: beyond this libjpeg
// stops with "insufficient memory" rather than asking for gigabytes.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// The decoding itself; libjpeg's errors jump out of it to Guarded.
void Read(Session& session, const std::vector<uint8_t>& bytes, int maxSide, bool withPixels) {
    jpeg_decompress_struct& info = session.info;
    JpegDecoder::Result& result = session.result;
    jpeg_create_decompress(&info);
    session.created = true;
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const auto width = static_cast<long long>(info.image_width), height = static_cast<long long>(info.image_height);
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        result.error = width <= 0 || height <= 0 ? "the picture has no pixels"
                                                 : std::to_string(width) + "x" + std::to_string(height) +
                                                       " is larger than " + std::to_string(maxSide) + " pixels a side";
        return;
    }
    if (!withPixels) {
        result.width = static_cast<int>(width);
        result.height = static_cast<int>(height);
        return;
    }
    info.out_color_space = JCS_EXT_RGBA;  // libjpeg-turbo's own: four bytes a pixel, alpha 255
    jpeg_start_decompress(&info);
    result.width = static_cast<int>(info.output_width);
    result.height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(result.width) * 4;
    result.pixels.resize(stride * static_cast<size_t>(result.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
}

// Calls Read with libjpeg's error exit set to come back here; false when it did. Nothing of
// this frame changes after setjmp.
bool Guarded(Session& session, const std::vector<uint8_t>& bytes, int maxSide, bool withPixels) {
    if (setjmp(session.error.back)) return false;
    Read(session, bytes, maxSide, withPixels);
    return true;
}

}  // namespace

bool JpegDecoder::IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

JpegDecoder::Result JpegDecoder::Decode(const std::vector<uint8_t>& bytes, int maxSide) {
    return Run(bytes, maxSide, true);
}

JpegDecoder::Result JpegDecoder::Inspect(const std::vector<uint8_t>& bytes, int maxSide) {
    return Run(bytes, maxSide, false);
}

JpegDecoder::Result JpegDecoder::Run(const std::vector<uint8_t>& bytes, int maxSide, bool withPixels) {
    auto session = std::make_unique<Session>();
    session->info.err = jpeg_std_error(&session->error.manager);
    session->error.manager.error_exit = JumpBack;
    session->error.manager.emit_message = IgnoreWarning;
    const bool read = Guarded(*session, bytes, maxSide, withPixels);
    if (session->created) jpeg_destroy_decompress(&session->info);
    if (read) return std::move(session->result);
    Result failed;
    failed.error = std::string("JPEG: ") + session->error.message;
    return failed;
}

}  // namespace engine
