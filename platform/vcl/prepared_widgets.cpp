#include "platform/vcl/prepared_widgets.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/application.h"

namespace {

// A turn never holds the loop longer: a timer due meanwhile fires almost on time.
constexpr qint64 kTurnNs = 1'000'000;

}  // namespace

PreparedWidgets::PreparedWidgets() = default;
PreparedWidgets::~PreparedWidgets() = default;

void PreparedWidgets::Prepare(Maker make, int count) {
  if (count <= 0) return;
  const auto same = [make](const auto& wanted) { return wanted.first == make; };
  if (auto found = std::find_if(wanted_.begin(), wanted_.end(), same); found != wanted_.end())
    found->second = count;
  else
    wanted_.emplace_back(make, count);
  if (!turns_) {
    turns_ = std::make_unique<QTimer>();
    QObject::connect(turns_.get(), &QTimer::timeout, turns_.get(), [this] { MakeSome(); });
  }
  // A zero interval: one turn whenever the loop has handled what was waiting.
  turns_->start(0);
}

void PreparedWidgets::Stop() {
  wanted_.clear();
  if (turns_) turns_->stop();
}

QWidget* PreparedWidgets::Take(Maker make) {
  auto found = ready_.find(make);
  if (found == ready_.end() || found->second.empty()) return make();
  QWidget* widget = found->second.back().release();
  found->second.pop_back();
  return widget;
}

int PreparedWidgets::Waiting() const {
  int waiting = 0;
  for (const auto& [make, made] : ready_) waiting += static_cast<int>(made.size());
  return waiting;
}

void PreparedWidgets::MakeSome() {
  QElapsedTimer turn;
  turn.start();
  while (!wanted_.empty()) {
    const auto [make, count] = *wanted_.begin();
    auto& made = ready_[make];
    if (static_cast<int>(made.size()) >= count) {
      wanted_.erase(wanted_.begin());
      continue;
    }
    QWidget* widget = made.emplace_back(make()).get();
    // Qt makes a widget's accessibility interface at the first change of its state,
    // even with no screen reader: the controls' first change comes in their build.
    QAccessible::queryAccessibleInterface(widget);
    if (turn.nsecsElapsed() >= kTurnNs) return;
  }
  turns_->stop();
}

QWidget* TakePreparedWidget(PreparedWidgets::Maker make) {
  return Application ? Application->Prepared().Take(make) : make();
}
