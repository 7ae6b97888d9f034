// A small recursive-descent reader of the layout text.
#include "platform/vcl/layout_parser.h"

#include <cctype>

#include "platform/vcl/component.h"

namespace {

// Reads the text once, left to right, with pos_ and line_ as its only state; most readers skip
// blanks and // comments before they look at a character, so their callers need not.
class Parser {
 public:
  explicit Parser(const String& text) : text_(text) {}

  // Only one top-level object is allowed; anything but blanks or comments after its 'end' fails.
  LayoutObject Document() {
    LayoutObject root = Object();
    SkipSpace();
    if (pos_ < text_.size()) Fail("text after the final 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const String& what) const {
    throw LayoutError("Layout error at line " + std::to_string(line_) + ": " + what);
  }

  void SkipSpace() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // line_ counts each newline as it is passed, so a fault reports the line where reading
      // stopped.
      if (c == '\n') ++line_;
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  bool Peek(char c) {
    SkipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }

  void Expect(char c) {
    if (!Peek(c)) Fail(String("expected '") + c + "'");
    ++pos_;
  }

  static bool IdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  }

  // Dots count as name characters, so a property path such as Items.Strings comes back as one
  // identifier.
  String Identifier() {
    SkipSpace();
    size_t start = pos_;
    while (pos_ < text_.size() && IdentChar(text_[pos_])) ++pos_;
    if (start == pos_) Fail("expected a name");
    return text_.substr(start, pos_ - start);
  }

  LayoutObject Object() {
    LayoutObject object;
    if (Identifier() != "object") Fail("expected 'object'");
    object.line = line_;
    object.name = Identifier();
    Expect(':');
    object.className = Identifier();
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size()) Fail("missing 'end' of " + object.name);
      // The 'object' keyword of a child has to be read before it can be recognised, so the
      // position and line are rewound and the recursive Object call reads the keyword again.
      size_t mark = pos_;
      int markLine = line_;
      String word = Identifier();
      // Because these two words are checked first, 'end' and 'object' can never be property names.
      if (word == "end") return object;
      if (word == "object") {
        pos_ = mark, line_ = markLine;
        object.children.push_back(Object());
        continue;
      }
      LayoutProperty property;
      property.name = word;
      property.line = line_;
      Expect('=');
      property.value = Value();
      object.properties.push_back(std::move(property));
    }
  }

  // The first character picks the kind: a quote or # gives a string, '-', '$' or a digit an
  // integer, '[' a set, '(' a list, and anything else an identifier.
  LayoutValue Value() {
    SkipSpace();
    if (pos_ >= text_.size()) Fail("expected a value");
    char c = text_[pos_];
    LayoutValue v;
    if (c == '\'' || c == '#') {
      v.kind = LayoutValue::Kind::String;
      v.text = StringValue();
    } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      v.kind = LayoutValue::Kind::Integer;
      v.integer = Integer();
    } else if (c == '[') {
      ++pos_;
      v.kind = LayoutValue::Kind::Set;
      // Commas between set members are optional, so [fsBold fsItalic] and [fsBold, fsItalic] read
      // alike.
      while (!Peek(']')) {
        v.set.push_back(Identifier());
        if (Peek(',')) ++pos_;
      }
      ++pos_;
    } else if (c == '(') {
      ++pos_;
      v.kind = LayoutValue::Kind::List;
      while (!Peek(')')) v.items.push_back(Value());
      ++pos_;
    } else {
      v.kind = LayoutValue::Kind::Identifier;
      v.text = Identifier();
      // A bare end or object here means the value was missing, as in "Caption =" followed by end.
      if (v.text == "end" || v.text == "object") Fail("expected a value");
    }
    return v;
  }

  // Expects pos_ on the first character, an optional '-' and then an optional '$' for hex: -$10
  // gives -16. At most 15 digits are taken, so stoll stays in range.
  long long Integer() {
    bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    int base = 10;
    if (pos_ < text_.size() && text_[pos_] == '$') base = 16, ++pos_;
    size_t start = pos_;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    if (start == pos_ || pos_ - start > 15) Fail("bad number");
    String digits = text_.substr(start, pos_ - start);
    // isxdigit also accepts a to f, so a decimal number is checked again: 12ab fails.
    if (base == 10 && digits.find_first_not_of("0123456789") != String::npos)
      Fail("bad number " + digits);
    long long value = std::stoll(digits, nullptr, base);
    return negative ? -value : value;
  }

  // Pieces written next to each other ('a'#13#10'b') or joined by + form one string;
  // pieces apart by blanks are separate values, as in a list.
  String StringValue() {
    String out;
    for (;;) {
      if (text_[pos_] == '\'') {
        ++pos_;
        for (;;) {
          // A string cannot run past its line, and '' inside the quotes stands for one quote.
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              out += '\'', pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += text_[pos_++];
        }
      } else {
        ++pos_;
        long long code = Integer();
        if (code < 0 || code > 255) Fail("character code out of range");
        out += static_cast<char>(code);
      }
      // A piece right after the last, with no blank between, joins it. After blanks only '+'
      // continues the string, and otherwise the blanks are left for the next value.
      if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
      if (!Peek('+')) return out;
      ++pos_;
      SkipSpace();
      if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '#'))
        Fail("expected a string after '+'");
    }
  }

  // Only a reference is kept, so the text must outlive the parser, as the argument of ParseLayout
  // does for the whole call.
  const String& text_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

LayoutObject ParseLayout(const String& text) { return Parser(text).Document(); }
