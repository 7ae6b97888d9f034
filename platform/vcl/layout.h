// Loading a form's stored layout: the text (see layout_parser.h) creates the form's
// components, sets their properties and binds handler names to the form's methods.
// Any fault (unknown class or property, duplicate name, a control nested in a
// non-container, an unknown handler, a picture that cannot be read) throws
// LayoutError naming the component and line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <variant>
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/layout_parser.h"

// One row of a form's handler table: {"Button1Click", &TForm1::Button1Click}.
template <class F>
struct LayoutHandler {
  const char* name;
  std::variant<void (F::*)(TObject*), void (F::*)(TObject*, TCloseAction&),
               void (F::*)(TObject*, bool&)>
      method;
};

struct CaseLess {
  bool operator()(const String& a, const String& b) const;
};

struct BoundHandlers {
  std::map<String, TNotifyEvent, CaseLess> notify;
  std::map<String, TCloseEvent, CaseLess> close;
  std::map<String, TCloseQueryEvent, CaseLess> closeQuery;
};

struct LayoutOptions {
  // Folder of the pictures that the layout names; pictures registered with
  // RegisterLayoutPicture are found first.
  String pictureFolder = ".";
};

void LoadLayout(TForm& form, const String& text, const BoundHandlers& handlers,
                const LayoutOptions& options = {});

// Binds the rows' handler names to `form`'s methods (a form whose handlers come
// from several tables adds each of them).
template <class F>
void BindLayoutHandlers(F& form, std::span<const LayoutHandler<F>> rows, BoundHandlers& bound) {
  for (const LayoutHandler<F>& row : rows) {
    F* self = &form;
    if (auto m = std::get_if<0>(&row.method))
      bound.notify[row.name] = [self, m = *m](TObject* s) { (self->*m)(s); };
    else if (auto c = std::get_if<1>(&row.method))
      bound.close[row.name] = [self, c = *c](TObject* s, TCloseAction& a) { (self->*c)(s, a); };
    else if (auto q = std::get_if<2>(&row.method))
      bound.closeQuery[row.name] = [self, q = *q](TObject* s, bool& b) { (self->*q)(s, b); };
  }
}

template <class F, size_t N>
void LoadLayout(F& form, const String& text, const LayoutHandler<F> (&table)[N],
                const LayoutOptions& options = {}) {
  BoundHandlers bound;
  BindLayoutHandlers(form, std::span<const LayoutHandler<F>>(table), bound);
  LoadLayout(static_cast<TForm&>(form), text, bound, options);
}

// Makes picture data part of the program (for layouts whose pictures are built in).
void RegisterLayoutPicture(const String& name, std::vector<std::uint8_t> bytes);
