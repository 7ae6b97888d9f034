// Qt widgets made ahead, while the message loop has nothing else to do, for controls
// the program will create next. Making its widget is most of making a control, and a
// window that builds hundreds of controls in one step is ready sooner when their
// widgets were made while it waited.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QTimer;
class QWidget;

class PreparedWidgets {
 public:
  // Makes one new widget of a control class, as its constructor would.
  using Maker = QWidget* (*)();

  PreparedWidgets();
  ~PreparedWidgets();

  // Makes widgets with `make`, a few in each idle turn of the loop, until `count` wait;
  // the kinds in the order they were asked for.
  void Prepare(Maker make, int count);
  // No more widgets are made; those already made still go to their controls.
  void Stop();
  // A widget `make` made beforehand, else a new one.
  QWidget* Take(Maker make);
  // How many made widgets wait for their controls.
  int Waiting() const;

 private:
  void MakeSome();

  std::vector<std::pair<Maker, int>> wanted_;
  std::map<Maker, std::vector<std::unique_ptr<QWidget>>> ready_;
  std::unique_ptr<QTimer> turns_;
};

// A maker for widget classes that need nothing more than their construction.
template <class Widget>
QWidget* MakeWidget() {
  return new Widget;
}

// The application's prepared widget of `make`, else a new one.
QWidget* TakePreparedWidget(PreparedWidgets::Maker make);
