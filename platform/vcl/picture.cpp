// JPEG decoding with libjpeg, and pictures built on it.
#include "platform/vcl/picture.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

// Far beyond any window picture; a header that claims more is refused before any
// memory is taken for it.
constexpr unsigned long kMaxPicturePixels = 64ul * 1024 * 1024;

// base comes first, so the jpeg_error_mgr pointer libjpeg keeps can be cast back to the whole
// ErrorManager in OnJpegError.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Warnings (a truncated file) stay quiet here and fail the decode below.
void OnJpegMessage(j_common_ptr) {}

void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  // Jumps back to the setjmp in DecodeInto and never returns to libjpeg, which would otherwise
  // exit.
  std::longjmp(errors->jump, 1);
}

// Only plain C data lives in this frame, so the long jump skips no destructor.
bool DecodeInto(const std::uint8_t* data, unsigned long size, QImage* out, char* message) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.output_message = OnJpegMessage;
  // The message starts empty, so a jump whose formatted message is empty still copies a terminated
  // string.
  errors.message[0] = 0;
  // setjmp returns nonzero when OnJpegError jumps here; the decompressor is destroyed to free
  // libjpeg's memory.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // The product is taken in unsigned long: 8192x8192 gives 67,108,864, exactly the limit and
  // accepted; 8193x8192 is refused.
  if (static_cast<unsigned long>(info.image_width) * info.image_height > kMaxPicturePixels) {
    std::snprintf(message, JMSG_LENGTH_MAX, "the picture is too large (%ux%u)", info.image_width,
                  info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // RGB output gives three bytes per pixel, the layout of Format_RGB888, so libjpeg writes
  // straight into the image's rows.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
    // One row per call, into the image's own scanline; the loop ends when libjpeg has produced
    // every output row.
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  // Warnings were silenced by OnJpegMessage but still counted; any warning fails the decode.
  bool clean = errors.base.num_warnings == 0;
  if (!clean) std::snprintf(message, JMSG_LENGTH_MAX, "the data is damaged or cut short");
  jpeg_destroy_decompress(&info);
  return clean;
}

}  // namespace

QImage DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
  // Empty input is refused before libjpeg sees it.
  if (bytes.empty()) throw Exception("JPEG data is empty");
  QImage image;
  char message[JMSG_LENGTH_MAX];
  if (!DecodeInto(bytes.data(), static_cast<unsigned long>(bytes.size()), &image, message))
    throw Exception(String("Bad JPEG data: ") + message);
  return image;
}

std::vector<std::uint8_t> ReadFileBytes(const String& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Exception("Cannot open file " + path);
  // Reads the whole file in binary mode, so bytes are kept as they are.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TPicture::TPicture() : image_(std::make_unique<QImage>()) {}
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const String& path) {
  try {
    LoadFromJpeg(ReadFileBytes(path));
  } catch (const Exception& e) {
    // The message is prefixed with the path, so the file's name travels with the failure.
    throw Exception(path + ": " + e.Message());
  }
}

void TPicture::LoadFromJpeg(const std::vector<std::uint8_t>& bytes) {
  *image_ = DecodeJpeg(bytes);
  // If DecodeJpeg throws, the old image stays and no change is reported.
  if (onChange_) onChange_();
}

void TPicture::Assign(const TPicture& other) {
  *image_ = *other.image_;
  if (onChange_) onChange_();
}

void TPicture::Clear() {
  *image_ = QImage();
  if (onChange_) onChange_();
}

// A default or cleared QImage is null, which reads as empty.
bool TPicture::Empty() const { return image_->isNull(); }
int TPicture::Width() const { return image_->width(); }
int TPicture::Height() const { return image_->height(); }
