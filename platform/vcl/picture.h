// TPicture: a decoded picture (JPEG through libjpeg).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/types.h"

class QImage;

class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Throws with the file's name when it is missing or not a readable JPEG.
  void LoadFromFile(const String& path);
  void LoadFromJpeg(const std::vector<std::uint8_t>& bytes);
  void Assign(const TPicture& other);
  void Clear();
  bool Empty() const;
  int Width() const;
  int Height() const;

  const QImage& Image() const { return *image_; }
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  std::unique_ptr<QImage> image_;
  std::function<void()> onChange_;
};

// Decodes a baseline or progressive JPEG; throws Exception on corrupt data.
QImage DecodeJpeg(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const String& path);
