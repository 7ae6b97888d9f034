// Images, shapes, speed buttons, progress bar, string grid, image list and timer.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/picture.h"

class QTableWidgetItem;
class QTimer;

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture& Picture() { return *picture_; }
  // Stretch scales the picture to the control; otherwise it sits at the top left (or
  // in the middle with Center) at its own size.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Center() const { return center_; }
  void SetCenter(bool center);

 private:
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* AOwner);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape);
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& pen);
  const TBrush& Brush() const { return brush_; }
  void SetBrush(const TBrush& brush);

 private:
  TShapeType shape_ = TShapeType::stRectangle;
  TPen pen_;
  TBrush brush_;
};

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  TPicture& Glyph() { return *glyph_; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;

 private:
  std::unique_ptr<TPicture> glyph_;
  bool flat_ = false;
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);

  int Min() const;
  void SetMin(int min);
  int Max() const;
  void SetMax(int max);
  int Position() const;
  // Clamped to Min..Max.
  void SetPosition(int position);
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  // Advances by Step, wrapping to Min past Max.
  void StepIt();

 private:
  int step_ = 10;
};

class TStringGrid : public TWinControl {
 public:
  explicit TStringGrid(TComponent* AOwner);

  String Cells(int col, int row) const;
  void SetCells(int col, int row, const String& text);
  int ColCount() const;
  void SetColCount(int count);
  int RowCount() const;
  void SetRowCount(int count);
  // Fixed rows and columns are headers: grey and never selected.
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  // The selected cell, never a fixed one; setting them from code fires nothing.
  int Row() const;
  void SetRow(int row);
  int Col() const;
  void SetCol(int col);

 private:
  // A header cell is grey and cannot be selected; any other cell can.
  void StyleCell(QTableWidgetItem& item, int row, int col) const;
  void StyleFixedCells();

  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int defaultRowHeight_ = 24;
};

// Pictures of one size, drawn by index.
class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}
  ~TImageList() override;

  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  int Height() const { return height_; }
  void SetHeight(int height) { height_ = height; }
  int Count() const { return static_cast<int>(pictures_.size()); }
  // Returns the new picture's index.
  int Add(const TPicture& picture);
  void Clear() { pictures_.clear(); }
  // Copies picture `index` into `target`.
  void GetPicture(int index, TPicture& target) const;

 private:
  int width_ = 16;
  int height_ = 16;
  std::vector<std::unique_ptr<TPicture>> pictures_;
};

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  // Runs while Enabled with an Interval above 0.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

  // May run again inside itself when the handler lets the message loop run.
  TNotifyEvent OnTimer;

 private:
  void Update();
  void Fire();

  bool enabled_ = true;
  int interval_ = 1000;
  std::unique_ptr<QTimer> timer_;
};
