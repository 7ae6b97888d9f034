// The exchange log on the Debug page (Memo1): where the load, the Save and the
// pipe's failures write what happened.
#include "ostrel/window/exchange_log.h"

#include <string>

#include "ostrel/main_window.h"

namespace {

std::string Layout() {
  return R"(object LabelLog: TLabel
  Left = 8
  Top = 6
  Caption = 'Exchange log'
end
object Memo1: TMemo
  Left = 8
  Top = 22
  Width = 372
  Height = 180
  ReadOnly = True
  ScrollBars = ssVertical
  Color = clWhite
end
)";
}

void Bind(TForm1& form) { form.exchangeLog.Memo1 = form.RequireComponent<TMemo>("Memo1"); }

}  // namespace

const WindowPart ExchangeLog::kPart{.parent = "Debug", .layout = &Layout, .bind = &Bind};

void TForm1::AppendLog(std::string_view line) { exchangeLog.AppendLog(line); }

void TForm1::ClearLog() { exchangeLog.ClearLog(); }

void TForm1::RepaintLog() { exchangeLog.RepaintLog(); }

void ExchangeLog::AppendLog(std::string_view line) { Memo1->Lines().Add(String(line)); }

void ExchangeLog::ClearLog() { Memo1->Lines().Clear(); }

void ExchangeLog::RepaintLog() { Memo1->Repaint(); }
