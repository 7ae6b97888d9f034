// The build of the channel panels beside its floor: BuildChannelPanels on a
// fresh window, and the same number of plain Qt widgets of the same kinds made
// in one loop, bare (the floor) and with the captions and items the copies show
// (what any program showing them would have to do as well). All offscreen; the
// counters give the widgets made and the growth of resident memory.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/window/channel_families.h"

namespace {

TApplication& BenchApplication() {
  static int argc = 1;
  static char name[] = "channel_panels_bench";
  static char* argv[] = {name, nullptr};
  static TApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new TApplication(argc, argv);
  }();
  return *app;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void BM_BuildChannelPanels(benchmark::State& state) {
  BenchApplication();
  long grownKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>(nullptr);
    const long before = ResidentKb();
    state.ResumeTiming();
    form->BuildChannelPanels();
    state.PauseTiming();
    grownKb += ResidentKb() - before;
    form.reset();
    state.ResumeTiming();
  }
  state.counters["widgets"] = CopyCount();
  state.counters["rss_growth_mb"] = grownKb / 1024.0 / static_cast<double>(state.iterations());
}

QWidget* PlainWidget(ControlKind kind, QWidget* parent) {
  switch (kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(parent);
    case ControlKind::Label:
      return new QLabel(parent);
    case ControlKind::ComboBox:
      return new QComboBox(parent);
    case ControlKind::Edit:
      return new QLineEdit(parent);
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::Memo:
      return new QPlainTextEdit(parent);
    case ControlKind::Shape:
      return new QFrame(parent);
  }
  return nullptr;
}

// What a copy shows: its caption or its items.
void GiveContent(QWidget& widget, const MemberSpec& member, int index) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(QString::fromStdString(CopyCaption(member, index)));
    label->adjustSize();
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(QString::fromStdString(CopyCaption(member, index)));
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    QStringList items;
    for (const std::string& item : CopyItems(member, index)) items << QString::fromStdString(item);
    combo->addItems(items);
  }
}

// The floor's loop: the copies' widgets made as plain Qt widgets under `root`.
// Not inlined, so that a profiler can measure it alone.
[[gnu::noinline]] int MakePlainWidgets(QWidget* root, bool withContent) {
  int made = 0;
  for (const ChannelFamily& family : ChannelFamilies()) {
    for (int index = 0; index < family.count; ++index) {
      for (const MemberSpec& member : family.members) {
        QWidget* widget = PlainWidget(member.kind, root);
        widget->setGeometry(member.rect.left, member.rect.top, member.rect.width,
                            member.rect.height);
        if (withContent) GiveContent(*widget, member, index);
        ++made;
      }
      if (!family.rows) continue;
      for (std::size_t row = 0; row < family.rows->rows.size(); ++row, made += 2) {
        new QLineEdit(root);
        new QCheckBox(root);
      }
    }
  }
  return made;
}

void PlainQtWidgets(benchmark::State& state, bool withContent) {
  BenchApplication();
  long grownKb = 0;
  int made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto root = std::make_unique<QWidget>();
    const long before = ResidentKb();
    state.ResumeTiming();
    made = MakePlainWidgets(root.get(), withContent);
    state.PauseTiming();
    grownKb += ResidentKb() - before;
    root.reset();
    state.ResumeTiming();
  }
  state.counters["widgets"] = made;
  state.counters["rss_growth_mb"] = grownKb / 1024.0 / static_cast<double>(state.iterations());
}

void BM_PlainQtWidgetsFloor(benchmark::State& state) { PlainQtWidgets(state, false); }
void BM_PlainQtWidgetsWithContent(benchmark::State& state) { PlainQtWidgets(state, true); }

BENCHMARK(BM_BuildChannelPanels)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQtWidgetsFloor)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQtWidgetsWithContent)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
