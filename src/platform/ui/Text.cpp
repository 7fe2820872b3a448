/*
 * Breaks a string into styled runs placed on lines, picks a font size that suits the box, and
 * draws the runs through cached textures. buildLayout splits the markup spans into pieces,
 * measures them with the TextEngine and places them in pixels. ensureLayout probes sizes by
 * calling it on layout_ and keeps the outcome until a key of the inputs changes. draw must go
 * through ensureLayout first, then aligns the lines and stores each run's texture in that same
 * layout_. The preferred sizes use a layout of their own, so asking for them leaves the drawn one
 * alone.
 */
#include "platform/ui/Text.h"

#include <SDL.h>

#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/TextMarkup.h"

namespace um::ui {
namespace {

// Decodes one UTF-8 code point at s[i], advancing i (bad bytes decode as themselves).
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xE0 >> 4 is 14, so three bytes. A stray continuation byte
  // matches no pattern and counts as one.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the string is read as a single byte, so the loop below stays
  // inside the string.
  if (i + static_cast<size_t>(n) > s.size()) n = 1;
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
  // Each following byte adds six bits: E0 B8 81 gives 0, then 0x38, then 0x0E01, a Thai letter.
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  i += static_cast<size_t>(n);
  return cp;
}

// Latin combining diacritics, and the Thai vowel signs and tone marks written above or below a
// consonant.
bool isCombining(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
         (cp >= 0x0E47 && cp <= 0x0E4E);
}

enum class Kind { Word, Space, Newline };

// A stretch of one kind, face and colour. A word that changes face or colour midway becomes
// several adjacent Word pieces, which buildLayout measures together.
struct Piece {
  std::string text;
  Kind kind = Kind::Word;
  FontFace face = FontFace::Regular;
  bool italic = false;
  bool hasColor = false;
  Color color{};
};

// Cuts the spans into pieces character by character, since the face depends on the script of each
// one. Bold and italic from the markup add to the base style and cannot switch it off.
std::vector<Piece> split(const std::vector<TextSpan>& spans, FontStyle style) {
  std::vector<Piece> out;
  bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  bool baseItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  for (const TextSpan& sp : spans) {
    bool bold = baseBold || sp.bold;
    bool italic = baseItalic || sp.italic;
    size_t i = 0;
    while (i < sp.text.size()) {
      size_t start = i;
      uint32_t cp = nextCodepoint(sp.text, i);
      Kind kind = cp == '\n' ? Kind::Newline : (cp == ' ' || cp == '\t') ? Kind::Space : Kind::Word;
      FontFace face = TextEngine::isThai(cp) ? (bold ? FontFace::ThaiBold : FontFace::Thai)
                                             : (bold ? FontFace::Bold : FontFace::Regular);
      // Dropped, so that "\r\n" makes one line break.
      if (cp == '\r') continue;
      std::string_view chunk(sp.text.data() + start, i - start);
      if (cp == '\t') chunk = " ";
      // Combining marks stay with their base character whatever font they ask for.
      if (!out.empty() && isCombining(cp) && out.back().kind == Kind::Word) face = out.back().face;
      Piece* last = out.empty() ? nullptr : &out.back();
      // Newlines are not merged: two in a row must stay two pieces to give an empty line. Colours
      // are compared only when the markup sets one.
      if (last && kind != Kind::Newline && last->kind == kind && last->face == face && last->italic == italic &&
          last->hasColor == sp.hasColor && (!sp.hasColor || last->color == sp.color)) {
        last->text.append(chunk);
      } else {
        out.push_back({std::string(chunk), kind, face, italic, sp.hasColor, sp.color});
      }
    }
  }
  return out;
}

// Byte length of the longest prefix of `s` (at character boundaries) no wider than `room`;
// at least one character.
size_t fitPrefix(TextEngine& engine, const Piece& p, int px, float room) {
  size_t best = 0, i = 0;
  while (i < p.text.size()) {
    size_t j = i;
    nextCodepoint(p.text, j);
    while (j < p.text.size()) {  // keep combining marks with their base
      size_t k = j;
      if (!isCombining(nextCodepoint(p.text, k))) break;
      j = k;
    }
    // The first character is accepted unmeasured, even when room is zero or negative; otherwise
    // the caller could get 0 and loop forever.
    if (best > 0 && engine.measure(p.face, px, p.italic, std::string_view(p.text).substr(0, j)) > room) break;
    best = j;
    i = j;
  }
  return best;
}

}  // namespace

float Text::Layout::width() const {
  float w = 0;
  for (float l : lineWidths) w = std::max(w, l);
  return w;
}

// Fills lines greedily: a word goes on the current line if it fits, else on the next, and is
// broken only when wider than a whole line. The old contents of out are discarded, including the
// textures cached in its runs.
void Text::buildLayout(Layout& out, TextEngine& engine, std::string_view text, bool rich, FontStyle style, int px,
                       float wrapWidth, float lineSpacing) {
  out.runs.clear();
  out.lineWidths.clear();
  out.px = px;
  out.lineHeight = static_cast<float>(engine.lineSkip(px)) * lineSpacing;
  out.ascent = engine.ascent(FontFace::Regular, px);
  std::vector<TextSpan> spans = rich ? parseMarkup(text) : std::vector<TextSpan>{TextSpan{std::string(text)}};
  std::vector<Piece> pieces = split(spans, style);

  bool wrap = wrapWidth >= 0;
  int line = 0;
  // The pen position. Spaces move it but leave lineWidth alone, so trailing spaces do not shift
  // centred or right-aligned lines.
  float x = 0;
  float lineWidth = 0;  // up to the last visible character
  auto newLine = [&] {
    out.lineWidths.push_back(lineWidth);
    ++line;
    x = 0;
    lineWidth = 0;
  };
  auto place = [&](const Piece& p, std::string_view s, int w) {
    Run r;
    r.text.assign(s);
    r.face = p.face;
    r.italic = p.italic;
    r.hasColor = p.hasColor;
    r.color = p.color;
    r.x = x;
    r.width = w;
    r.line = line;
    // Same style on the same line, right after the previous run: one run.
    if (!out.runs.empty()) {
      Run& last = out.runs.back();
      if (last.line == line && last.face == r.face && last.italic == r.italic && last.hasColor == r.hasColor &&
          (!r.hasColor || last.color == r.color)) {
        last.text += r.text;
        // The width is taken from the start of the merged run: one at x 0, extended at pen 10 by
        // 20 pixels, becomes 30 wide. Clearing r.text then keeps the piece from being added a
        // second time.
        last.width = static_cast<int>(x + w - last.x);
        r.text.clear();
      }
    }
    if (!r.text.empty()) out.runs.push_back(std::move(r));
    x += static_cast<float>(w);
  };

  for (size_t i = 0; i < pieces.size();) {
    const Piece& p = pieces[i];
    if (p.kind == Kind::Newline) {
      newLine();
      ++i;
      continue;
    }
    if (p.kind == Kind::Space) {
      bool wrappedStart = wrap && x == 0 && line > 0 && i > 0 && pieces[i - 1].kind != Kind::Newline;
      if (!wrappedStart) place(p, p.text, engine.measure(p.face, px, p.italic, p.text));
      ++i;
      continue;
    }
    // A word: the run of word pieces up to the next space or line break.
    size_t end = i;
    int width = 0;
    while (end < pieces.size() && pieces[end].kind == Kind::Word) {
      width += engine.measure(pieces[end].face, px, pieces[end].italic, pieces[end].text);
      ++end;
    }
    // With a wrap width of 100, a word of 30 at x 80 would reach 110 and moves down. At x 0 it
    // stays, as a new line would only leave an empty one above it.
    if (wrap && x > 0 && x + static_cast<float>(width) > wrapWidth) newLine();
    for (size_t k = i; k < end; ++k) {
      const Piece& w = pieces[k];
      std::string_view rest = w.text;
      while (!rest.empty()) {
        int ww = engine.measure(w.face, px, w.italic, rest);
        if (!wrap || x + static_cast<float>(ww) <= wrapWidth) {
          place(w, rest, ww);
          lineWidth = x;
          break;
        }
        // Wider than the line: break between characters.
        Piece tmp = w;
        tmp.text.assign(rest);
        size_t n = fitPrefix(engine, tmp, px, wrapWidth - x);
        // fitPrefix may return a character wider than the room left. On a started line it is
        // retried on a fresh one; at x 0 it is placed anyway, so each pass makes progress.
        if (x > 0 && engine.measure(w.face, px, w.italic, rest.substr(0, n)) > wrapWidth - x) {
          newLine();
          continue;
        }
        std::string_view head = rest.substr(0, n);
        place(w, head, engine.measure(w.face, px, w.italic, head));
        lineWidth = x;
        rest.remove_prefix(n);
        // Only when something remains, so a word that ends exactly here leaves no empty line
        // behind it.
        if (!rest.empty()) newLine();
      }
    }
    i = end;
  }
  // The last line is closed unconditionally, so even empty text has one line; draw relies on this
  // when it clamps the line count.
  out.lineWidths.push_back(lineWidth);
}

// The engine of the current draw comes first, then the canvas's. Null when there is neither, which
// callers must check.
TextEngine* Text::engineFor(const DrawContext* ctx) {
  if (ctx && ctx->text) return ctx->text;
  if (Canvas* c = canvas()) return &c->textEngine();
  return nullptr;
}

const Text::Layout& Text::ensureLayout(TextEngine& engine, float scale, float widthPx, float heightPx) {
  bool wrap = horizontalOverflow == WrapMode::Wrap;
  // Values go in by position and neighbours share types, so the order must follow Key's fields.
  // Colour and tint are absent because draw applies them without a new layout.
  Key k{text, fontSize, resizeTextMinSize, resizeTextMaxSize, scale, widthPx, heightPx, lineSpacing,
        fontStyle, richText, wrap, resizeTextForBestFit, fitToBox};
  if (layoutEngine_ == &engine && k == key_) return layout_;
  key_ = k;
  layoutEngine_ = &engine;
  auto pxOf = [&](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); };
  // A box of no size is a label that sizes itself: nothing to fit.
  const bool boxed = fitToBox && widthPx > 1 && heightPx > 1;
  // Builds into layout_ itself, so after a probe it holds the last size tried, not necessarily the
  // chosen one. Half a pixel of slack absorbs rounding; wrapped text is judged by height alone.
  auto fits = [&](int size, bool wrapped) {
    buildLayout(layout_, engine, text, richText, fontStyle, pxOf(size), wrapped ? widthPx : -1, lineSpacing);
    bool w = wrapped || layout_.width() <= widthPx + 0.5f;
    bool h = verticalOverflow == VerticalWrapMode::Overflow || layout_.height() <= heightPx + 0.5f;
    return !boxed || (w && h);
  };
  // The largest size in [lo, hi] that fits, or 0.
  auto largestFitting = [&](int lo, int hi, bool wrapped) {
    // A binary search, which takes for granted that sizes below a fitting one fit too. For 10 to
    // 40 it tries 25 first, then 33 if that fits or 17 if not.
    int best = 0;
    lo = std::max(1, lo);
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(mid, wrapped)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return best;
  };
  int size = 0;
  bool wrapped = wrap;
  if (resizeTextForBestFit) {
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    size = largestFitting(lo, hi, wrap);
    if (!size) {
      if (fitToBox) reportOverflow();
      size = lo;
    }
  } else if (fits(fontSize, wrap)) {
    size = fontSize;
  } else {
    // Another language's words may be longer than the box was drawn for: shrink down to a size that
    // still reads, then let a one-line text wrap if the box has the height for it.
    const int readable = std::min(fontSize, std::max(kReadableSize, fontSize * 3 / 5));
    // For a font size of 40 the floor is 24, for 14 it is 12, and for 10 it is 10, which leaves
    // this range empty and yields 0.
    size = largestFitting(readable, fontSize - 1, wrap);
    // The search starts again from the full size, since a text too wide on one line may fit
    // unshrunk once wrapped.
    if (!size && !wrap) {
      size = largestFitting(readable, fontSize, true);
      if (size) wrapped = true;
    }
    if (!size) {
      reportOverflow();
      size = readable;
    }
  }
  renderedSize_ = size;
  // Laid out again at the chosen size, because the last probe may have been another size that
  // failed.
  buildLayout(layout_, engine, text, richText, fontStyle, pxOf(size), wrapped ? widthPx : -1, lineSpacing);
  return layout_;
}

namespace {
std::set<std::string>& overflowReports() {
  static std::set<std::string> reported;
  return reported;
}
}  // namespace

void Text::clearOverflowReports() { overflowReports().clear(); }

void Text::reportOverflow() {
  // Once per control and language: a script can collect every text that needs a bigger box.
  std::set<std::string>& reported = overflowReports();
  // Builds a path such as Panel/Label by walking up the parents. The walk stops at about 200
  // characters, so a very deep control is named without its topmost ancestors.
  std::string name = gameObject().name;
  for (SceneObject* p = gameObject().parent(); p && name.size() < 200; p = p->parent()) name = p->name + "/" + name;
  if (!reported.insert(name + "|" + reportLanguage_).second) return;
  Log::warning("ui: text does not fit its box: ", name, " in ", reportLanguage_.empty() ? "?" : reportLanguage_, ": \"",
               text.substr(0, 60), "\"");
}

std::string Text::reportLanguage_;

void Text::setReportLanguage(std::string tag) { reportLanguage_ = std::move(tag); }

// Measures in pixels at the canvas scale and divides back, so the result reflects the rounded
// pixel size really used. Returns 0 without a canvas.
float Text::preferredWidth() {
  TextEngine* engine = engineFor(nullptr);
  Canvas* c = canvas();
  if (!engine || !c) return 0;
  float s = c->scaleFactor();
  Layout l;
  buildLayout(l, *engine, text, richText, fontStyle, std::max(1, static_cast<int>(std::lround(fontSize * s))), -1,
              lineSpacing);
  return l.width() / s;
}

float Text::preferredHeight() {
  TextEngine* engine = engineFor(nullptr);
  Canvas* c = canvas();
  auto* rt = rectTransform();
  if (!engine || !c || !rt) return 0;
  float s = c->scaleFactor();
  Layout l;
  // The wrap width must be in pixels like the font size, hence the screen rectangle.
  float wrapW = horizontalOverflow == WrapMode::Wrap ? rt->screenRect().width : -1;
  buildLayout(l, *engine, text, richText, fontStyle, std::max(1, static_cast<int>(std::lround(fontSize * s))), wrapW,
              lineSpacing);
  return l.height() / s;
}

void Text::draw(DrawContext& ctx, const Rect& r) {
  if (text.empty()) return;
  TextEngine* engine = engineFor(&ctx);
  if (!engine) return;
  const Layout& l = ensureLayout(*engine, ctx.scale, r.width, r.height);
  if (l.runs.empty()) return;

  int lines = static_cast<int>(l.lineWidths.size());
  // Only whole lines are kept, but at least one: a height of 50 with lines of 20 shows two.
  if (verticalOverflow == VerticalWrapMode::Truncate && l.lineHeight > 0)
    lines = std::clamp(static_cast<int>((r.height + 0.5f) / l.lineHeight), 1, lines);
  float blockH = l.lineHeight * static_cast<float>(lines);
  // The alignment counts through a three by three grid row by row: 5 is row 1, column 2, so middle
  // right.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float y0 = row == 0 ? r.y : row == 1 ? r.y + (r.height - blockH) * 0.5f : r.yMax() - blockH;

  // Colours are baked into the runs; a CanvasGroup's fade is applied when copying.
  Color base = color * tint;
  TextEngine::RunStyle style;
  style.px = l.px;
  // The first enabled outline and the first visible shadow are merged into the run style, so the
  // engine composites them into the texture once.
  for (auto* s : gameObject().getComponents<Shadow>()) {
    if (!s->enabled()) continue;
    Color ec = s->effectColor;
    if (s->useGraphicAlpha) ec.a *= base.a;
    Vec2 d = s->effectDistance * ctx.scale;
    if (dynamic_cast<Outline*>(s)) {
      if (style.outline > 0) continue;
      style.outline = std::max(1, static_cast<int>(std::lround(std::max(std::fabs(d.x), std::fabs(d.y)))));
      style.outlineColor = TextEngine::pack(ec.r, ec.g, ec.b, ec.a);
    } else if (!(style.shadowColor >> 24)) {
      style.shadowX = static_cast<int>(std::lround(d.x));
      // The sign flips because the effect distance points up while screen y grows downwards.
      style.shadowY = static_cast<int>(std::lround(-d.y));
      style.shadowColor = TextEngine::pack(ec.r, ec.g, ec.b, ec.a);
    }
  }
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  Uint8 fade = ch(ctx.alpha);

  uint64_t gen = engine->generation();
  for (Run& run : layout_.runs) {
    if (run.line >= lines) continue;
    // A markup colour replaces the text's own colour, yet still takes the tint and the text's
    // alpha.
    Color c = run.hasColor ? Color{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                                   run.color.a * base.a}
                           : base;
    style.face = run.face;
    style.italic = run.italic;
    style.color = TextEngine::pack(c.r, c.g, c.b, c.a);
    // The generation is tested first: once it has changed, the cache entry that run.cached points
    // into may be gone, so touch must not be reached.
    if (run.generation != gen || !(run.cachedStyle == style) || !engine->touch(run.cached)) {
      run.cached = engine->texture(style, run.text);
      run.cachedStyle = style;
      // Fetching a texture can itself raise the generation, so it is read again for the runs that
      // follow.
      run.generation = gen = engine->generation();
    }
    if (!run.cached.texture) continue;
    float lw = l.lineWidths[static_cast<size_t>(run.line)];
    float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - lw) * 0.5f : r.xMax() - lw;
    int faceAscent = (run.face == FontFace::Regular || run.face == FontFace::Bold) ? l.ascent
                                                                                      : engine->ascent(run.face, l.px);
    // The offset by ascent puts Thai and Latin runs on one baseline. The origin is where the text
    // starts inside its texture: an outline of 2 with a shadow 3 to the left makes it 5.
    SDL_Rect dst{static_cast<int>(std::lround(x0 + run.x)) - run.cached.originX,
                 static_cast<int>(std::lround(y0 + static_cast<float>(run.line) * l.lineHeight +
                                              static_cast<float>(l.ascent - faceAscent))) -
                     run.cached.originY,
                 run.cached.width, run.cached.height};
    // This copy takes no fade, so it serves only fully opaque drawing; when it declines, the run
    // is drawn by one of the ways below.
    if (fade == 255 && run.cached.pixels &&
        SoftwareRaster::copy(ctx.renderer, run.cached.pixels, dst.w, dst.w, dst.h, dst.x, dst.y, true))
      continue;
    if (run.cached.atlas.page && run.cached.texture == run.cached.atlas.page) {
      engine->atlas()->copy(run.cached.atlas, 0, 0, dst.w, dst.h, dst.x, dst.y, fade);
      continue;
    }
    SoftwareRaster::settle(ctx.renderer);  // what was kept lands first
    // The texture is shared by every text with the same style and words, so the alpha is put back
    // right after the copy.
    if (fade < 255) SDL_SetTextureAlphaMod(run.cached.texture, fade);
    SDL_RenderCopy(ctx.renderer, run.cached.texture, nullptr, &dst);
    if (fade < 255) SDL_SetTextureAlphaMod(run.cached.texture, 255);
  }
}

}  // namespace um::ui
