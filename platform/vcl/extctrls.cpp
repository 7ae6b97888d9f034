// Images, shapes, speed buttons, progress bar, string grid, image list and timer.
#include "platform/vcl/extctrls.h"

#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "platform/vcl/qt_bridge.h"

namespace {

// Paints an image it does not own: TImage points image at its picture's image and clears it on
// destruction, and a null or empty image paints nothing.
class ImageWidget : public QWidget {
 public:
  const QImage* image = nullptr;
  // Stretch takes precedence over center when both are set.
  bool stretch = false;
  bool center = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!image || image->isNull()) return;
    QPainter painter(this);
    if (stretch) {
      // The window repaints often while it loads: the picture is scaled once per
      // picture and size, and each paint copies only the part it paints.
      const QRect exposed = event->rect() & rect();
      // The cached copy already has the widget's size, so the same rectangle serves as source and
      // target and a repaint of a thin strip copies only that strip.
      painter.drawImage(exposed, Stretched(), exposed);
    } else if (center) {
      // Integer halves: a 200-wide picture in a 100-wide widget starts at x -50 and is cut evenly
      // on both sides.
      painter.drawImage((width() - image->width()) / 2, (height() - image->height()) / 2, *image);
    } else {
      painter.drawImage(0, 0, *image);
    }
  }

 private:
  // The picture scaled to the widget, made again whenever the picture or the size differ.
  const QImage& Stretched() {
    // cacheKey changes whenever the image's data changes, so a new or edited picture rebuilds the
    // copy, as does a resize.
    if (scaledFrom_ != image->cacheKey() || scaled_.size() != size()) {
      QImage scaled(size(), QImage::Format_ARGB32_Premultiplied);
      // Filled transparent first so a picture with alpha still shows the widget's background
      // through the scaled copy.
      scaled.fill(Qt::transparent);
      QPainter painter(&scaled);
      painter.drawImage(scaled.rect(), *image);
      painter.end();
      scaled_ = std::move(scaled);
      scaledFrom_ = image->cacheKey();
    }
    return scaled_;
  }

  QImage scaled_;
  // Cache key of the image that scaled_ was made from.
  qint64 scaledFrom_ = 0;
};

class ShapeWidget : public QWidget {
 public:
  TShapeType shape = TShapeType::stRectangle;
  TPen pen;
  TBrush brush;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (pen.Style == TPenStyle::psClear) {
      painter.setPen(Qt::NoPen);
    } else {
      // A width below 1 is drawn as 1, so a zero-width pen still gives a one-pixel line; dash and
      // dot replace the solid default.
      QPen qpen(ToQColor(pen.Color), std::max(pen.Width, 1));
      qpen.setJoinStyle(Qt::MiterJoin);
      if (pen.Style == TPenStyle::psDash) qpen.setStyle(Qt::DashLine);
      if (pen.Style == TPenStyle::psDot) qpen.setStyle(Qt::DotLine);
      painter.setPen(qpen);
    }
    painter.setBrush(brush.Style == TBrushStyle::bsClear ? QBrush(Qt::NoBrush)
                                                         : QBrush(ToQColor(brush.Color)));
    // The pen is drawn inside the bounds, as the Windows class library does.
    int inset = pen.Style == TPenStyle::psClear ? 0 : std::max(pen.Width, 1);
    // Qt centres a stroke on its path, so half the pen width comes off each side: a 4-pixel pen on
    // a 100×60 widget strokes from (2,2) to (98,58), and its outer edge meets the bounds.
    QRectF r = QRectF(rect()).adjusted(inset / 2.0, inset / 2.0, -inset / 2.0, -inset / 2.0);
    if (shape == TShapeType::stSquare || shape == TShapeType::stRoundSquare ||
        shape == TShapeType::stCircle) {
      // The shorter side is used, centred in the longer: with a clear pen, 100×60 becomes a 60×60
      // square starting at x 20.
      qreal side = std::min(r.width(), r.height());
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (shape) {
      case TShapeType::stEllipse:
      case TShapeType::stCircle:
        painter.drawEllipse(r);
        break;
      case TShapeType::stRoundRect:
      case TShapeType::stRoundSquare: {
        // The corner radius is a quarter of the shorter side, so it grows with the shape.
        qreal radius = std::min(r.width(), r.height()) / 4;
        painter.drawRoundedRect(r, radius, radius);
        break;
      }
      // Covers stRectangle and stSquare.
      default:
        painter.drawRect(r);
        break;
    }
  }
};

// A flat button lies on whatever is under it and keeps that under the mouse: it only
// lightens it a little and raises an edge, and pressed darkens it and sinks the edge, so
// its caption stays as readable as at rest.
class SpeedButtonWidget : public QToolButton {
 protected:
  void paintEvent(QPaintEvent* event) override {
    // autoRaise is set by SetFlat; a button that isn't flat keeps the style's normal painting.
    if (!autoRaise()) {
      QToolButton::paintEvent(event);
      return;
    }
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool down = option.state & QStyle::State_Sunken;
    const bool hot = option.state & QStyle::State_MouseOver && isEnabled();
    QStylePainter painter(this);
    if (down || hot) {
      // Translucent fills tint whatever lies beneath: black at alpha 40 when pressed, white at
      // alpha 36 under the mouse.
      painter.fillRect(rect(), down ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 36));
      const QColor light(255, 255, 255, 120);
      const QColor dark(0, 0, 0, 120);
      // Shrunk by one because a QRect's right and bottom lie one pixel inside width() and
      // height(); light top-left with dark bottom-right raises the edge, and the swap sinks it.
      const QRect r = rect().adjusted(0, 0, -1, -1);
      painter.setPen(down ? dark : light);
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(down ? light : dark);
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
    }
    // Only the label is drawn by the style, inset by its frame width, so no style panel covers the
    // edge drawn above.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.rect = rect().adjusted(frame, frame, -frame, -frame);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
  }
};

// The casts hold because the constructors below create widgets of exactly these types.
QTableWidget* Grid(const TControl* c) { return static_cast<QTableWidget*>(c->Widget()); }
QProgressBar* Bar(const TControl* c) { return static_cast<QProgressBar*>(c->Widget()); }

}  // namespace

// --- TImage ---------------------------------------------------------------------

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner, new ImageWidget), picture_(std::make_unique<TPicture>()) {
  // The widget reads the image through this pointer on every paint; the change callback only
  // schedules a repaint.
  static_cast<ImageWidget*>(Widget())->image = &picture_->Image();
  picture_->SetOnChange([this] { Widget()->update(); });
  ForwardMouseClicks(Widget());
}

// A paint after this point finds no image instead of the destroyed one.
TImage::~TImage() { static_cast<ImageWidget*>(Widget())->image = nullptr; }

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  // The flag is kept here for the getter and in the widget, which paints from it; update()
  // schedules the repaint.
  static_cast<ImageWidget*>(Widget())->stretch = stretch;
  Widget()->update();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  static_cast<ImageWidget*>(Widget())->center = center;
  Widget()->update();
}

// --- TShape ---------------------------------------------------------------------

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner, new ShapeWidget) {
  ForwardMouseClicks(Widget());
}

void TShape::SetShape(TShapeType shape) {
  shape_ = shape;
  static_cast<ShapeWidget*>(Widget())->shape = shape;
  Widget()->update();
}

void TShape::SetPen(const TPen& pen) {
  pen_ = pen;
  static_cast<ShapeWidget*>(Widget())->pen = pen;
  Widget()->update();
}

void TShape::SetBrush(const TBrush& brush) {
  brush_ = brush;
  static_cast<ShapeWidget*>(Widget())->brush = brush;
  Widget()->update();
}

// --- TSpeedButton ---------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner, new SpeedButtonWidget), glyph_(std::make_unique<TPicture>()) {
  auto* button = static_cast<QToolButton*>(Widget());
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFocusPolicy(Qt::NoFocus);
  // Each glyph change replaces the icon and sets the icon size to the image's own size, so glyphs
  // are not scaled.
  glyph_->SetOnChange([this, button] {
    button->setIcon(QIcon(QPixmap::fromImage(glyph_->Image())));
    button->setIconSize(glyph_->Image().size());
  });
  QObject::connect(button, &QToolButton::clicked, button,
                   [this] { UserAction([this] { Click(); }); });
}

TSpeedButton::~TSpeedButton() = default;

String TSpeedButton::GetWindowText() const {
  return FromQString(static_cast<QToolButton*>(Widget())->text());
}

void TSpeedButton::SetWindowText(const String& s) {
  auto* button = static_cast<QToolButton*>(Widget());
  button->setText(ToQString(s));
  // An empty caption switches to icon-only so no empty text space sits beside the glyph.
  button->setToolButtonStyle(s.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  static_cast<QToolButton*>(Widget())->setAutoRaise(flat);
}

// --- TProgressBar ---------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner, new QProgressBar) {
  // The bar steps many times a second while a sequence runs: it is drawn in the
  // plain Windows manner, blocks in a sunken frame, whose every paint is a few
  // rectangles.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
    // create returns null for an unknown style name, and the bar then keeps the application style;
    // parented to the bar, the style is deleted with it.
    style->setParent(Bar(this));
    Bar(this)->setStyle(style);
  }
  Bar(this)->setRange(0, 100);
  Bar(this)->setValue(0);
  Bar(this)->setTextVisible(false);
}

int TProgressBar::Min() const { return Bar(this)->minimum(); }
void TProgressBar::SetMin(int min) { Bar(this)->setMinimum(min); }
int TProgressBar::Max() const { return Bar(this)->maximum(); }
void TProgressBar::SetMax(int max) { Bar(this)->setMaximum(max); }
int TProgressBar::Position() const { return Bar(this)->value(); }
// The bar is painted with the window's next paint, not at once as Qt would: a step
// that repaints the bar itself then paints it once.
void TProgressBar::SetPosition(int position) {
  QProgressBar* bar = Bar(this);
  const bool updates = bar->updatesEnabled();
  bar->setUpdatesEnabled(false);
  // Clamped to the current range: with 0..100, 150 becomes 100 and -5 becomes 0. Updates are off
  // only around setValue and then restored to what they were.
  bar->setValue(std::clamp(position, Min(), Max()));
  bar->setUpdatesEnabled(updates);
}

void TProgressBar::StepIt() {
  int next = Position() + step_;
  // Overshoot wraps from Min: with 0..100 and Step 10, 95 gives 105, which becomes 5. A negative
  // step is not wrapped here; SetPosition clamps it to Min.
  SetPosition(next > Max() ? Min() + (next - Max()) : next);
}

// --- TStringGrid ----------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner, new QTableWidget(5, 5)) {
  QTableWidget* grid = Grid(this);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Minimum section sizes of 1 let rows and columns shrink to one pixel.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->setMinimumSectionSize(1);
  QObject::connect(grid, &QTableWidget::cellClicked, grid, [this] { FireUserEvent(OnClick); });
  // Sizes the five initial rows; StyleFixedCells then greys row 0 and column 0 under the default
  // of one fixed each.
  SetDefaultRowHeight(defaultRowHeight_);
  StyleFixedCells();
}

String TStringGrid::Cells(int col, int row) const {
  // A cell never written has no item, which reads as empty text.
  QTableWidgetItem* item = Grid(this)->item(row, col);
  return item ? FromQString(item->text()) : String();
}

void TStringGrid::SetCells(int col, int row, const String& text) {
  // Unlike reading, writing out of range throws, naming column then row.
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw Exception("Grid index out of range (" + std::to_string(col) + ", " + std::to_string(row) +
                    ")");
  QTableWidgetItem* item = Grid(this)->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    // Styled before insertion so a cell in a fixed row or column is grey and unselectable from the
    // start.
    StyleCell(*item, row, col);
    Grid(this)->setItem(row, col, item);
  }
  item->setText(ToQString(text));
}

int TStringGrid::ColCount() const { return Grid(this)->columnCount(); }
int TStringGrid::RowCount() const { return Grid(this)->rowCount(); }

void TStringGrid::SetColCount(int count) {
  // At least one column is kept; 0 or less gives 1.
  Grid(this)->setColumnCount(std::max(count, 1));
  StyleFixedCells();
}

void TStringGrid::SetRowCount(int count) {
  Grid(this)->setRowCount(std::max(count, 1));
  // Rows are resized after the count changes so added rows get the default height.
  SetDefaultRowHeight(defaultRowHeight_);
  StyleFixedCells();
}

void TStringGrid::SetFixedRows(int count) {
  fixedRows_ = count;
  StyleFixedCells();
}

void TStringGrid::SetFixedCols(int count) {
  fixedCols_ = count;
  StyleFixedCells();
}

int TStringGrid::ColWidths(int col) const { return Grid(this)->columnWidth(col); }
void TStringGrid::SetColWidths(int col, int width) { Grid(this)->setColumnWidth(col, width); }

void TStringGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  Grid(this)->verticalHeader()->setDefaultSectionSize(height);
  // setDefaultSectionSize covers rows added later; the loop resizes rows that already exist.
  for (int r = 0; r < RowCount(); ++r) Grid(this)->setRowHeight(r, height);
}

int TStringGrid::Row() const { return Grid(this)->currentRow(); }
int TStringGrid::Col() const { return Grid(this)->currentColumn(); }

void TStringGrid::SetRow(int row) {
  QSignalBlocker block(Grid(this));
  // The current column is kept, but -1 (no current cell) or a fixed column becomes the first
  // non-fixed one; the blocker keeps the grid's signals quiet.
  Grid(this)->setCurrentCell(row, std::max(Col(), fixedCols_));
}

void TStringGrid::SetCol(int col) {
  QSignalBlocker block(Grid(this));
  Grid(this)->setCurrentCell(std::max(Row(), fixedRows_), col);
}

void TStringGrid::StyleCell(QTableWidgetItem& item, int row, int col) const {
  const bool fixed = row < fixedRows_ || col < fixedCols_;
  item.setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item.setBackground(fixed ? QBrush(ToQColor(clBtnFace)) : QBrush());
}

void TStringGrid::StyleFixedCells() {
  QTableWidget* grid = Grid(this);
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      QTableWidgetItem* item = grid->item(r, c);
      if (!item) {
        // Empty non-fixed cells stay without an item; only fixed cells need one to carry the grey
        // background and flags.
        if (r >= fixedRows_ && c >= fixedCols_) continue;
        item = new QTableWidgetItem;
        grid->setItem(r, c, item);
      }
      // Existing items are restyled each time, so a cell that stops being fixed regains its normal
      // look and selectability.
      StyleCell(*item, r, c);
    }
  // As in the Windows grid, the current cell is never a fixed one: it starts at the
  // first cell past the fixed rows and columns.
  int row = std::max(grid->currentRow(), fixedRows_);
  int col = std::max(grid->currentColumn(), fixedCols_);
  if (row < RowCount() && col < ColCount() &&
      (row != grid->currentRow() || col != grid->currentColumn())) {
    QSignalBlocker block(grid);
    grid->setCurrentCell(row, col);
  }
}

// --- TImageList -----------------------------------------------------------------

TImageList::~TImageList() = default;

int TImageList::Add(const TPicture& picture) {
  auto copy = std::make_unique<TPicture>();
  // The list stores its own copy, so later changes to the caller's picture don't reach it.
  copy->Assign(picture);
  pictures_.push_back(std::move(copy));
  return Count() - 1;
}

void TImageList::GetPicture(int index, TPicture& target) const {
  if (index < 0 || index >= Count())
    throw Exception("Image index out of bounds (" + std::to_string(index) + ")");
  target.Assign(*pictures_[static_cast<size_t>(index)]);
}

// --- TTimer ---------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
  // Single shots restarted before each tick: a handler that pumps messages can then
  // see the timer fire again inside itself, as the Windows timer message allows.
  timer_->setSingleShot(true);
  // PreciseTimer asks Qt for millisecond accuracy instead of the default coarse timer.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Fire(); });
  // Starts at once with the defaults, enabled at 1000 ms.
  Update();
}

TTimer::~TTimer() { timer_->stop(); }

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  Update();
}

void TTimer::Update() {
  // An interval of 0 or less stops the timer even while enabled.
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

void TTimer::Fire() {
  // Restarting before the handler times the next tick from this one and lets it fire while the
  // handler pumps messages; a handler that disables the timer stops it after this restart.
  Update();
  // The handler is copied first so it keeps running if it replaces OnTimer; with OnTimer empty the
  // timer still runs and does nothing.
  if (TNotifyEvent handler = OnTimer) TControl::UserAction([&] { handler(this); });
}
