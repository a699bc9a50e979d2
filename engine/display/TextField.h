#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/DisplayObject.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

namespace engine {

// How a field's box follows its text. None keeps the box; Left, Center and Right fit the box to the
// text, keeping the left edge, the centre or the right edge of the box that was set.
enum class AutoSize { None, Left, Center, Right };

// A display-list text field laid out with Pango. The text is drawn inside the field box with a 2 px
// gutter and clipped to the box. Indexes count characters (Unicode code points), never bytes.
// Layouts are built on first need and reused until the text, a format or the box changes.
class TextField : public DisplayObject {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    // The field box, set directly (not through the scale). With autoSize the box follows the text.
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Plain text; setting it gives every character the default format.
    const std::string& text() const { return content_.text(); }
    void setText(const std::string& text);
    // The text with its formats as HTML; setting it parses the HTML subset (see HtmlText.h).
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    // Number of characters.
    int length() const { return content_.length(); }

    // Applies to text set or added afterwards; unset fields take TextFormat::defaults().
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);
    // Lays the set fields of `format` over the characters [begin, end). begin -1: the whole text;
    // end -1 with a begin: the one character at begin. An align or leading applies to the whole
    // paragraphs touched.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by every character of [begin, end) (ranges as for setTextFormat).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the default format; setting it colours the whole text and the default format.
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t color);

    // Replaces the characters [begin, end) with `text` in the default format.
    void replaceText(int begin, int end, const std::string& text);
    void appendText(const std::string& text);

    // Styles for the a element (and other tags and classes), applied when htmlText is set. Setting a
    // sheet re-applies it to the HTML last set.
    const std::shared_ptr<const StyleSheet>& styleSheet() const { return styleSheet_; }
    void setStyleSheet(std::shared_ptr<const StyleSheet> sheet);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a) { autoSize_ = a; }

    bool border() const { return border_; }
    void setBorder(bool v) { border_ = v; }
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t c) { borderColor_ = c; }
    bool background() const { return background_; }
    void setBackground(bool v) { background_ = v; }
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t c) { backgroundColor_ = c; }

    // Size of the laid-out text in pixels, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // The box of one character in field coordinates; none for a line break or an index out of range.
    std::optional<Rectangle> getCharBoundaries(int charIndex) const;
    // The character under a point in field coordinates, or -1.
    int getCharIndexAtPoint(double x, double y) const;
    // Lines count from 0. The text of a line does not include its line break.
    std::string getLineText(int lineIndex) const;
    int getLineOffset(int lineIndex) const;
    int getLineLength(int lineIndex) const;
    int getLineIndexOfChar(int charIndex) const;
    // The href of the link at a character, or "" when it is not in a link.
    std::string linkAt(int charIndex) const;
    // The href of the link under a point in field coordinates, or "".
    std::string linkAtPoint(double x, double y) const;

    // Vertical scrolling by lines: scrollV is the first line shown (1-based).
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;

    // How many Pango layouts this field has built (each change rebuilds; drawing and measuring reuse).
    std::size_t layoutsBuilt() const { return layout_.layoutsBuilt(); }

    Rectangle contentBounds(bool withStroke) const override;
    bool hitContent(Point local) const override;
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    DrawnState drawnState(const RenderContext& ctx, const Matrix& device) const override;
    bool isInteractive() const override { return true; }

private:
    const TextLayout& layout() const;
    void contentChanged() { ++version_; }
    TextFormat resolvedDefault() const { return TextFormat::defaults().overlaid(defaultFormat_); }
    // The character range [begin, end) that the -1 conventions of setTextFormat give.
    std::pair<int, int> range(int begin, int end) const;
    double areaWidth() const;
    Rectangle box() const;
    double scrollOffset() const;
    double visibleTextHeight() const;
    void parseHtml();

    StyledText content_;
    TextFormat defaultFormat_;
    std::shared_ptr<const StyleSheet> styleSheet_;
    std::optional<std::string> htmlSource_;  // the HTML last set, re-parsed when the sheet changes
    double width_ = 100, height_ = 100;
    bool wordWrap_ = false, multiline_ = false, selectable_ = true;
    AutoSize autoSize_ = AutoSize::None;
    bool border_ = false, background_ = false;
    std::uint32_t borderColor_ = 0x000000, backgroundColor_ = 0xFFFFFF;
    int scrollV_ = 1;
    unsigned long version_ = 1;  // changes with the text and its formats
    mutable TextLayout layout_;
};

}  // namespace engine
