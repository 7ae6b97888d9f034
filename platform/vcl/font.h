// TFont: name, size, style and colour; a change reaches the control that holds it.
#pragma once

#include <functional>

#include "platform/vcl/types.h"

// Each value is one bit, so styles combine with operator| into a TFontStyles mask.
enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // bits of TFontStyle

class TFont {
 public:
  TFont() = default;
  // Copies values but not the callback: a copied font starts with no onChange_ and notifies no
  // one.
  TFont(const TFont& other) { CopyFrom(other); }
  // Keeps this font's own callback and fires it, so assigning to a control's font updates that
  // control.
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  String Name() const { return name_; }
  void SetName(const String& name) { name_ = name, Changed(); }
  // Points; Height is the pixel height, negative as the Windows class library stores it.
  int Size() const { return size_; }
  void SetSize(int points) { size_ = points, pixelHeight_ = 0, Changed(); }
  // Without a pixel height, points convert at 96 dpi rounded to nearest by adding half of 72: size
  // 8 gives -(768 + 36) / 72 = -11.
  int Height() const { return pixelHeight_ ? -pixelHeight_ : -(size_ * 96 + 36) / 72; }
  // Either sign is stored as a positive pixel height; 0 means sized by points, and SetSize clears
  // it back to that.
  void SetHeight(int height) { pixelHeight_ = height < 0 ? -height : height, Changed(); }
  bool PixelSized() const { return pixelHeight_ != 0; }
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style) { style_ = style, Changed(); }
  bool HasStyle(TFontStyle s) const { return style_ & static_cast<unsigned>(s); }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color, Changed(); }

  void Assign(const TFont& other) {
    CopyFrom(other);
    Changed();
  }
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void CopyFrom(const TFont& o) {
    name_ = o.name_, size_ = o.size_, pixelHeight_ = o.pixelHeight_, style_ = o.style_,
    color_ = o.color_;
  }
  void Changed() {
    if (onChange_) onChange_();
  }

  String name_ = "Tahoma";
  int size_ = 8;
  int pixelHeight_ = 0;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  std::function<void()> onChange_;
};

inline TFontStyles operator|(TFontStyle a, TFontStyle b) {
  return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
