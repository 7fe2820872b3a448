/*
 * Turns marked-up text into runs of equal style in three passes. tokenize() cuts the text into
 * plain pieces and the tags that readTag() accepts, parseMarkup() pairs closing tags with open
 * ones, and a last walk over the tokens keeps a stack of styles and appends each piece under the
 * top one. Tags left unpaired go out as their own source text, so malformed markup stays visible.
 */
#include "platform/ui/TextMarkup.h"

#include <cctype>

namespace um::ui {
namespace {

enum class TagType { Color, Bold, Italic, Size };

// source is a view into the parsed text, so a token is valid only as long as that text; the spans
// copy what they keep.
struct Token {
  enum Kind { Text, Open, Close } kind = Text;
  TagType type = TagType::Color;
  std::string_view source;
  bool hasColor = false;  // Open color tags: a known colour
  Color color{};
  bool matched = false;
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a tag body (between '<' and '>'). Returns false when it is not a tag we know.
bool readTag(std::string_view body, Token& t) {
  bool close = !body.empty() && body.front() == '/';
  if (close) body.remove_prefix(1);
  std::string_view name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  std::string n = lower(name);
  if (n == "color" || n == "colour") t.type = TagType::Color;
  else if (n == "b") t.type = TagType::Bold;
  else if (n == "i") t.type = TagType::Italic;
  else if (n == "size") t.type = TagType::Size;
  else return false;
  if (close) {
    // A closing tag takes no value; one with '=' in it stays text.
    if (eq != std::string_view::npos) return false;
    t.kind = Token::Close;
    return true;
  }
  t.kind = Token::Open;
  if (t.type == TagType::Bold || t.type == TagType::Italic) return eq == std::string_view::npos;
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.empty()) return false;
  // The value is only checked for digits and dots and is not stored, so the size has no effect on
  // the spans.
  if (t.type == TagType::Size) {
    for (char c : value)
      if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
  }
  if (value.front() == '#') {
    if (!parseHexColor(value, t.color)) return false;  // garbled: shown as text
    t.hasColor = true;
    return true;
  }
  for (char c : value)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  t.hasColor = namedColor(value, t.color);  // unknown names keep the surrounding colour
  return true;
}

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  size_t textStart = 0, i = 0;
  auto flush = [&](size_t end) {
    if (end > textStart) out.push_back({Token::Text, TagType::Color, s.substr(textStart, end - textStart)});
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // Stopping at another '<' keeps a loose one from swallowing a real tag: in "1 < 2" followed by
    // a bold tag, the first '<' stays text and the tag is still read.
    size_t end = s.find_first_of("<>", i + 1);
    Token t;
    if (end != std::string_view::npos && s[end] == '>' && readTag(s.substr(i + 1, end - i - 1), t)) {
      flush(i);
      t.source = s.substr(i, end - i + 1);
      out.push_back(t);
      i = textStart = end + 1;
    } else {
      ++i;
    }
  }
  flush(s.size());
  return out;
}

}  // namespace

bool parseHexColor(std::string_view v, Color& out) {
  if (v.empty() || v.front() != '#') return false;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return false;
  // Alpha starts at 255 for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < v.size() / 2; ++k) {
    int hi = hexDigit(v[2 * k]), lo = hexDigit(v[2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[k] = hi * 16 + lo;
  }
  // Written only once every digit has passed, so a failed parse leaves out unchanged.
  out = Color::rgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool namedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},   {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
      {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},
      {"orange", 0xffa500},  {"purple", 0x800080},    {"red", 0xff0000},    {"silver", 0xc0c0c0},
      {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00}, {"pink", 0xffc0cb},
      {"gold", 0xffd700},
  };
  std::string n = lower(name);
  for (const Named& e : kNames) {
    if (n == e.name) {
      // Splits the packed value into bytes: orange, 0xffa500, gives 255, 165, 0.
      out = Color::rgb8((e.rgb >> 16) & 255, (e.rgb >> 8) & 255, e.rgb & 255);
      return true;
    }
  }
  return false;
}

std::vector<TextSpan> parseMarkup(std::string_view text) {
  std::vector<Token> tokens = tokenize(text);
  // Pair closing tags with the nearest open tag of their kind; whatever stays unpaired is text.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == Token::Open) {
      open.push_back(i);
    } else if (t.kind == Token::Close) {
      // Searches from the innermost open tag outwards. If bold and then italic are opened and bold
      // is closed first, the search passes over italic, pairs bold and empties the list; the
      // italic tag is then shown as text, and a later closing italic finds no partner.
      for (size_t k = open.size(); k-- > 0;) {
        if (tokens[open[k]].type != t.type) continue;
        tokens[open[k]].matched = true;
        t.matched = true;
        open.resize(k);  // opens above it were crossed: they stay text
        break;
      }
    }
  }

  struct Style {
    bool hasColor = false;
    Color color{};
    bool bold = false, italic = false;
  };
  std::vector<Style> stack{Style{}};
  std::vector<TextSpan> spans;
  auto append = [&](std::string_view s) {
    if (s.empty()) return;
    const Style& st = stack.back();
    if (!spans.empty()) {
      TextSpan& last = spans.back();
      // Colours are compared only when set; two runs without a colour of their own match on bold
      // and italic alone.
      if (last.hasColor == st.hasColor && (!st.hasColor || last.color == st.color) && last.bold == st.bold &&
          last.italic == st.italic) {
        last.text.append(s);
        return;
      }
    }
    spans.push_back({std::string(s), st.hasColor, st.hasColor ? st.color : Color{}, st.bold, st.italic});
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Text || !t.matched) {
      append(t.source);
    } else if (t.kind == Token::Open) {
      // Starts from a copy of the surrounding style, so nested tags add up. Size tags and unknown
      // colours push an unchanged copy too, because their closing tag will pop one entry.
      Style s = stack.back();
      if (t.type == TagType::Color && t.hasColor) {
        s.hasColor = true;
        s.color = t.color;
      }
      if (t.type == TagType::Bold) s.bold = true;
      if (t.type == TagType::Italic) s.italic = true;
      stack.push_back(s);
    } else if (stack.size() > 1) {
      stack.pop_back();
    }
  }
  return spans;
}

// Unpaired tags remain in the result, since parseMarkup() returns them as text.
std::string stripMarkup(std::string_view text) {
  std::string out;
  for (auto& s : parseMarkup(text)) out += s.text;
  return out;
}

}  // namespace um::ui
