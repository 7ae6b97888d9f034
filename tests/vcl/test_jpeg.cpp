// Encodes a solid-colour picture with libjpeg's compressor.
#include "tests/vcl/test_jpeg.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>

// Sets up an in-memory libjpeg compressor and writes the same RGB row once per image row. It then
// copies the buffer that libjpeg allocated into a vector and frees it.
std::vector<std::uint8_t> MakeTestJpeg(int width, int height, TColor color) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults uses in_color_space, so the colour fields must be set before it is called.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    // TColor holds red in its low byte (0xBBGGRR), so the bytes are unpacked as R, G, B; for
    // example, 0x0000FF gives the pixel 255, 0, 0.
    row[static_cast<size_t>(x) * 3] = color & 0xFF;
    row[static_cast<size_t>(x) * 3 + 1] = (color >> 8) & 0xFF;
    row[static_cast<size_t>(x) * 3 + 2] = (color >> 16) & 0xFF;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}
