// Writes a solid-colour JPEG, for tests that build pictures into a program:
//   make_test_jpeg <file> <width> <height> <0xBBGGRR>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/vcl/test_jpeg.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_test_jpeg <file> <width> <height> <0xBBGGRR>\n");
    return 2;
  }
  auto bytes = MakeTestJpeg(std::atoi(argv[2]), std::atoi(argv[3]),
                            static_cast<TColor>(std::strtoul(argv[4], nullptr, 16)));
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
