// Shared behaviour of every string list.
#include "platform/vcl/strings.h"

#include "platform/vcl/component.h"

// Each CR, LF or CR LF pair ends a line, and a trailing piece without one is kept only when it is
// not empty. So "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a"}, "a\n\nb" gives {"a","","b"}, and an
// empty text gives no lines.
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  String line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // The LF of a CR LF pair is skipped here, or it would end a second, empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Valid indexes run from 0 up to limit minus one; anything else throws.
void TStrings::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit)
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

// Adding is inserting at Count(), so the returned index is where the new string now sits.
int TStrings::Add(const String& s) {
  int at = Count();
  Insert(at, s);
  return at;
}

// ToVector copies the other list first, so adding a list to itself doubles it once instead of
// chasing its own growth.
void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  for (const String& s : other.ToVector()) Add(s);
  EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

// The copy is taken before Clear, since Clear on a list that shares storage with `other` would
// empty the source; assigning a list to itself changes nothing.
void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  std::vector<String> copy = other.ToVector();
  BeginUpdate();
  Clear();
  for (const String& s : copy) Add(s);
  EndUpdate();
}

int TStrings::IndexOf(const String& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

// The last line also gets CR LF, so {"a","b"} gives "a\r\nb\r\n". SplitLines drops no line of
// that, so SetText(Text()) gives back the same lines, with an empty last line included.
String TStrings::Text() const {
  String text;
  for (int i = 0; i < Count(); ++i) text += Get(i) + "\r\n";
  return text;
}

void TStrings::SetText(const String& text) {
  BeginUpdate();
  Clear();
  for (const String& line : SplitLines(text)) Add(line);
  EndUpdate();
}

std::vector<String> TStrings::ToVector() const {
  std::vector<String> v;
  v.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) v.push_back(Get(i));
  return v;
}

// Changed fires only when the outermost bracket closes; an EndUpdate with no open bracket does
// nothing.
void TStrings::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

bool TStringList::Equals(const TStrings& other) const {
  // Two plain lists compare their vectors directly; any other list falls back to comparing item by
  // item through Get.
  if (const auto* list = dynamic_cast<const TStringList*>(&other)) return items_ == list->items_;
  return TStrings::Equals(other);
}

String TStringList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const String& s) {
  CheckIndex(index, Count());
  items_[static_cast<size_t>(index)] = s;
}

void TStringList::Insert(int index, const String& s) {
  // The limit is Count()+1 because inserting at Count() appends.
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, s);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
}
