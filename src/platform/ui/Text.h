#pragma once
// Text: a label drawn with SDL2_ttf, with the inline colour markup (TextMarkup.h), nine-way
// alignment, word wrapping (long words and Thai break between characters), line spacing and an
// optional best fit that shrinks the size until the text fits its rectangle. Without best fit, a text
// that does not fit its box still shrinks, down to a readable size, then wraps if the box is tall
// enough; one that still does not fit logs a warning naming the control and the language. The layout is kept
// until the text, its style or its rectangle changes; rendered runs are cached by the TextEngine.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextEngine.h"

namespace um::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class WrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;
  WrapMode horizontalOverflow = WrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  bool fitToBox = true;  // shrink, then wrap, a text that does not fit (see above); false lets it spill
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void setText(std::string t) { text = std::move(t); }

  static constexpr int kReadableSize = 12;  // canvas units: the smallest a fitted text shrinks to
  // The language named in the warnings about texts that do not fit (the game sets it).
  static void setReportLanguage(std::string tag);
  // Forgets which texts were reported, so that a test sees each again.
  static void clearOverflowReports();

  // Natural size of the text at its font size, in canvas units: the widest line unwrapped, and
  // the height of the lines when wrapped to the current width.
  float preferredWidth();
  float preferredHeight();
  // The size actually used at the last layout (best fit may shrink it), canvas units.
  int renderedFontSize() const { return renderedSize_; }
  int lineCount() const { return static_cast<int>(layout_.lineWidths.size()); }

  void draw(DrawContext& ctx, const Rect& screenRect) override;

  // One drawn run: same font, style and colour on one line.
  struct Run {
    std::string text;
    FontFace face = FontFace::Regular;
    bool italic = false;
    bool hasColor = false;
    Color color{};
    float x = 0;
    int width = 0;
    int line = 0;
    TextEngine::Run cached{};
    TextEngine::RunStyle cachedStyle{};
    uint64_t generation = 0;
  };
  struct Layout {
    std::vector<Run> runs;
    std::vector<float> lineWidths;
    int px = 0;
    float lineHeight = 0;
    int ascent = 0;
    float width() const;
    float height() const { return lineHeight * static_cast<float>(lineWidths.size()); }
  };
  // Lays out text at a pixel size; wrapWidth < 0 means no wrapping.
  static void buildLayout(Layout& out, TextEngine& engine, std::string_view text, bool rich, FontStyle style,
                          int px, float wrapWidth, float lineSpacing);

 private:
  struct Key {
    std::string text;
    int fontSize = 0, minSize = 0, maxSize = 0;
    float scale = 0, width = 0, height = 0, lineSpacing = 0;
    FontStyle style{};
    bool rich = false, wrap = false, bestFit = false, fit = false;
    bool operator==(const Key&) const = default;
  };
  TextEngine* engineFor(const DrawContext* ctx);
  const Layout& ensureLayout(TextEngine& engine, float scale, float widthPx, float heightPx);
  void reportOverflow();
  static std::string reportLanguage_;

  Key key_{};
  Layout layout_;
  TextEngine* layoutEngine_ = nullptr;
  int renderedSize_ = 0;
};

}  // namespace um::ui
