// Joining the window's parts: their layout pieces into one stored layout, their
// handler rows into one binding.
#include "ostrel/window/window_part.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "ostrel/main_window.h"
#include "ostrel/window/window_style.h"

namespace {

// Each level of nesting in the layout text adds two blanks.
constexpr std::size_t kIndentStep = 2;

// Where the object named `name` ends in `layout`: the start of its "end" line,
// which is the first line after the object's own line at the same indentation.
std::size_t ObjectEnd(const std::string& layout, std::string_view name, std::size_t& indent) {
  const std::string head = "object " + std::string(name) + ":";
  std::size_t at = 0;
  // A match counts only when it is the first non-blank text on its line; other matches are
  // skipped.
  while ((at = layout.find(head, at)) != std::string::npos) {
    const std::size_t lineStart = layout.rfind('\n', at) + 1;  // npos + 1 is 0
    if (layout.find_first_not_of(' ', lineStart) == at) break;
    at += head.size();
  }
  if (at == std::string::npos) throw LayoutError("Layout piece for missing parent " + head);
  // The indentation is the number of columns before "object"; nested objects' end lines are
  // indented further, so the first end line at this indentation is the object's own.
  indent = at - layout.rfind('\n', at) - 1;
  const std::string end = "\n" + std::string(indent, ' ') + "end\n";
  const std::size_t close = layout.find(end, at);
  if (close == std::string::npos) throw LayoutError("Layout object without end: " + head);
  // The offset just past the newline is the start of the end line, so an inserted piece lands
  // inside the object, before its end.
  return close + 1;
}

// The piece's lines, each indented by `indent` more blanks.
std::string Indented(const std::string& piece, std::size_t indent) {
  std::istringstream lines(piece);
  std::string text;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) text += std::string(indent, ' ') + line + "\n";
  return text;
}

}  // namespace

// A part with no parent replaces everything joined so far, so the root part has to come before the
// parts that name parents. Example: under a root object at indent 0, a piece's lines gain two
// blanks and go before the root's end line.
std::string JoinLayout(WindowParts parts) {
  std::string layout;
  for (const WindowPart* part : parts) {
    if (!part->layout) continue;
    if (!part->parent) {
      layout = part->layout();
      continue;
    }
    std::size_t indent = 0;
    const std::size_t end = ObjectEnd(layout, part->parent, indent);
    layout.insert(end, Indented(part->layout(), indent + kIndentStep));
  }
  return layout;
}

void LoadWindowParts(TForm1& form, WindowParts parts) {
  BoundHandlers handlers;
  // Handlers are gathered before loading so that LoadLayout can resolve the names; the bind steps
  // run afterwards, once the components exist.
  for (const WindowPart* part : parts) BindLayoutHandlers(form, part->handlers, handlers);
  LoadLayout(form, StyledLayout(JoinLayout(parts)), handlers);
  for (const WindowPart* part : parts)
    if (part->bind) part->bind(form);
}

// Every part with steps must appear exactly once in the step order, and the step order may hold
// only parts with steps that appear exactly once in the window.
void CheckStepOrder(WindowParts parts, WindowParts stepOrder) {
  const auto count = [](WindowParts list, const WindowPart* part) {
    return std::count(list.begin(), list.end(), part);
  };
  for (const WindowPart* part : parts)
    if (part->takesPartInSteps() && count(stepOrder, part) != 1)
      throw LayoutError("A part with steps is not once in the step order");
  for (const WindowPart* part : stepOrder)
    if (!part->takesPartInSteps() || count(parts, part) != 1)
      throw LayoutError("The step order holds a part without steps or outside the window");
}

// `step` selects one of the part's function-pointer fields; parts that leave it empty are skipped.
void RunPartStep(TForm1& form, WindowParts stepOrder, void (*WindowPart::*step)(TForm1&)) {
  for (const WindowPart* part : stepOrder)
    if (part->*step) (part->*step)(form);
}

bool RunPartStores(TForm1& form, WindowParts stepOrder) {
  for (const WindowPart* part : stepOrder)
    if (part->storeControls && !part->storeControls(form)) return false;
  return true;
}
