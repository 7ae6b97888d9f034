// Reading and applying registrar scripts.
#include "platform/com/registrar.h"

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

namespace {
// NoRemove keeps the key itself on unregister, ForceRemove replaces it whole on register and
// removes it whole on unregister, and None removes it once no subkey is left.
enum class KeyFlag { None, NoRemove, ForceRemove };

// One parsed key: its name and flag, the default value from "= s 'text'", the named values from
// val lines in its body, and the keys nested in its body.
struct ScriptKey {
  std::string name;
  KeyFlag flag = KeyFlag::None;
  std::optional<std::string> defaultValue;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<ScriptKey> subkeys;
};

// quoted marks a token that came from single quotes, so a quoted '{' or 'val' stays text and never
// acts as a keyword.
struct Token {
  std::string text;
  bool quoted = false;
  // An unquoted word, compared without regard to case.
  bool Is(std::string_view word) const {
    // Equal means neither is less under the case-insensitive order, so "hkcr" and "HKCR" both
    // match.
    return !quoted && !CaseInsensitiveLess{}(text, word) && !CaseInsensitiveLess{}(word, text);
  }
};

class ScriptReader {
 public:
  ScriptReader(std::string_view script, const RegistrarReplacements& replacements)
      : script_(script), replacements_(replacements) {}

  // Several HKCR blocks may follow one another; the keys in each block's body are appended to
  // roots, and a top-level word other than HKCR or HKEY_CLASSES_ROOT stops reading with an error.
  bool Read(std::vector<ScriptKey>* roots) {
    if (!Tokenize()) return false;
    while (position_ < tokens_.size()) {
      const Token& root = tokens_[position_++];
      if (!root.Is("HKCR") && !root.Is("HKEY_CLASSES_ROOT")) {
        return Fail("only HKCR is supported, found '" + root.text + "'");
      }
      ScriptKey top;
      if (!ReadBlock(&top)) return false;
      for (ScriptKey& key : top.subkeys) roots->push_back(std::move(key));
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string what) {
    error_ = std::move(what);
    return false;
  }

  // An unquoted word ends only at whitespace or a quote, so braces and = must stand apart from
  // names: "CLSID{" is a single token. Replacements are made in quoted and unquoted tokens alike.
  bool Tokenize() {
    for (std::size_t i = 0; i < script_.size();) {
      const char c = script_[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (c == '\'') {
        std::string text;
        for (++i;; ++i) {
          if (i >= script_.size()) return Fail("unterminated quoted text");
          if (script_[i] == '\'') {
            // Two quotes in a row inside quoted text give one quote: 'it''s' reads as it's.
            if (i + 1 < script_.size() && script_[i + 1] == '\'') {
              text += '\'';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          text += script_[i];
        }
        std::optional<std::string> replaced = Replace(text);
        if (!replaced) return false;
        tokens_.push_back({std::move(*replaced), true});
      } else {
        const std::size_t start = i;
        while (i < script_.size() && !std::isspace(static_cast<unsigned char>(script_[i])) &&
               script_[i] != '\'') {
          ++i;
        }
        std::optional<std::string> replaced = Replace(script_.substr(start, i - start));
        if (!replaced) return false;
        tokens_.push_back({std::move(*replaced), false});
      }
    }
    return true;
  }

  // With MODULE mapped to /x/lib.so, "%MODULE%" gives "/x/lib.so", "100%%" gives "100%", and "50%"
  // fails as unpaired. The std::less<> map looks names up with case counting.
  std::optional<std::string> Replace(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '%') {
        out += text[i];
        continue;
      }
      const std::size_t end = text.find('%', i + 1);
      if (end == std::string_view::npos)
        return Fail("unpaired % in '" + std::string(text) + "'"), std::nullopt;
      const std::string_view name = text.substr(i + 1, end - i - 1);
      if (name.empty()) {
        out += '%';
      } else if (const auto found = replacements_.find(name); found != replacements_.end()) {
        out += found->second;
      } else {
        return Fail("unknown replacement %" + std::string(name) + "%"), std::nullopt;
      }
      i = end;
    }
    return out;
  }

  // Next returns null past the last token, and each caller checks for that or has just matched the
  // token with Peek.
  const Token* Next() { return position_ < tokens_.size() ? &tokens_[position_++] : nullptr; }
  bool Peek(std::string_view word) const {
    return position_ < tokens_.size() && tokens_[position_].Is(word);
  }

  // "= s 'text'"
  bool ReadStringValue(std::string* value) {
    const Token* equals = Next();
    const Token* type = Next();
    const Token* text = Next();
    if (!equals || !equals->Is("=") || !type || !type->Is("s") || !text || !text->quoted) {
      return Fail("expected = s 'text'");
    }
    *value = text->text;
    return true;
  }

  // A backslash would split the name into a path in RegistryKey::Create, and brackets or line
  // breaks would clash with the key lines of the registry file.
  static bool IsValidName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\[]\n\r") == std::string::npos;
  }

  // Reads one "{ ... }" body into parent: a val line adds a named value to parent, and anything
  // else is a key with an optional flag, an optional default value and an optional nested body. It
  // returns with the closing brace consumed.
  bool ReadBlock(ScriptKey* parent) {
    const Token* open = Next();
    if (!open || !open->Is("{")) return Fail("expected {");
    while (!Peek("}")) {
      // Peek also fails at the end of the tokens, so this check is what ends a body that is never
      // closed.
      if (position_ >= tokens_.size()) return Fail("missing }");
      if (Peek("val")) {
        ++position_;
        const Token* name = Next();
        std::string value;
        if (!name || name->Is("{") || name->Is("}") || name->Is("=") || !IsValidName(name->text)) {
          return Fail("expected a value name after val");
        }
        if (!ReadStringValue(&value)) return false;
        parent->values.emplace_back(name->text, std::move(value));
        continue;
      }
      ScriptKey key;
      if (Peek("NoRemove") || Peek("ForceRemove")) {
        key.flag = Next()->Is("NoRemove") ? KeyFlag::NoRemove : KeyFlag::ForceRemove;
      }
      const Token* name = Next();
      if (!name || name->Is("{") || name->Is("}") || name->Is("=") || !IsValidName(name->text)) {
        return Fail("expected a key name");
      }
      key.name = name->text;
      if (Peek("=")) {
        std::string value;
        if (!ReadStringValue(&value)) return false;
        key.defaultValue = std::move(value);
      }
      // A key with no body after it has no subkeys or named values.
      if (Peek("{") && !ReadBlock(&key)) return false;
      parent->subkeys.push_back(std::move(key));
    }
    ++position_;
    return true;
  }

  std::string_view script_;
  const RegistrarReplacements& replacements_;
  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  std::string error_;
};

// ForceRemove erases any existing key of that name, with everything under it, before recreating
// it. Otherwise an existing key is kept and merged into, and its default value is replaced only
// when the script gives one.
void RegisterKey(const ScriptKey& key, RegistryKey& parent) {
  if (key.flag == KeyFlag::ForceRemove) parent.subkeys.erase(key.name);
  RegistryKey& target = parent.Create(key.name);
  if (key.defaultValue) target.defaultValue = key.defaultValue;
  for (const auto& [name, value] : key.values) target.values[name] = value;
  for (const ScriptKey& subkey : key.subkeys) RegisterKey(subkey, target);
}

// A key that does not exist is skipped together with its whole subtree. Subkeys are handled first,
// so a key they leave empty can then be removed.
void UnregisterKey(const ScriptKey& key, RegistryKey& parent) {
  const auto found = parent.subkeys.find(key.name);
  if (found == parent.subkeys.end()) return;
  if (key.flag == KeyFlag::ForceRemove) {
    parent.subkeys.erase(found);
    return;
  }
  RegistryKey& target = found->second;
  for (const ScriptKey& subkey : key.subkeys) UnregisterKey(subkey, target);
  for (const auto& value : key.values) target.values.erase(value.first);
  // The default value is never erased here, and named values left in the key do not keep a None
  // key alive; only remaining subkeys do.
  if (key.flag == KeyFlag::None && target.subkeys.empty()) parent.subkeys.erase(found);
}
}  // namespace

// Register and Unregister walk the same parsed keys, so one script serves both actions; top-level
// keys are applied in script order.
HRESULT ApplyRegistrarScript(std::string_view script, const RegistrarReplacements& replacements,
                             RegistrarAction action, RegistryKey& classesRoot, std::string* error) {
  ScriptReader reader(script, replacements);
  std::vector<ScriptKey> keys;
  if (!reader.Read(&keys)) {
    if (error) *error = "registrar script: " + reader.error();
    return E_FAIL;
  }
  for (const ScriptKey& key : keys) {
    if (action == RegistrarAction::Register) {
      RegisterKey(key, classesRoot);
    } else {
      UnregisterKey(key, classesRoot);
    }
  }
  return S_OK;
}
