#pragma once

#include <cairo.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/geom/Rectangle.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextFormat.h"

typedef struct _PangoLayout PangoLayout;

namespace engine {

// The Pango layout of a StyledText: one PangoLayout per paragraph (so each paragraph keeps its own
// alignment and leading), stacked from the top. Positions are in pixels from the top left of the
// text area (the field box without its gutter). Built once per text and width and then reused.
class TextLayout {
public:
    struct Line {
        int begin = 0;        // first character
        int end = 0;          // one past the last character, line break excluded
        double x = 0, top = 0, width = 0, height = 0;
    };

    TextLayout() = default;
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays out `text` for an area `areaWidth` wide (negative: as wide as the widest line), wrapping
    // lines when `wrap`. `emptyFormat` gives
    // the font of an empty text. Does nothing when nothing changed since the last call (`version`
    // names the content: callers change it whenever the text or a format changes).
    void update(const StyledText& text, const TextFormat& emptyFormat, unsigned long version,
                double areaWidth, bool wrap);
    void invalidate() { built_ = false; }

    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<Line>& lines() const { return lines_; }
    int lineOfChar(int charIndex) const;

    // The box of a character, as tall as its line; none for a line break or outside the text.
    std::optional<Rectangle> charBox(int charIndex) const;
    // The character whose box holds the point, or -1.
    int charAt(double x, double y) const;
    void draw(cairo_t* cr) const;

    std::size_t layoutsBuilt() const { return layoutsBuilt_; }

private:
    struct Paragraph {
        PangoLayout* layout = nullptr;
        std::string text;
        int begin = 0;       // first character of the paragraph in the whole text
        int length = 0;      // characters, the line break excluded
        double x = 0, top = 0, width = 0;
        TextAlign align = TextAlign::Left;
        std::size_t firstLine = 0;
    };

    void clear();
    void build(const StyledText& text, const TextFormat& emptyFormat, double areaWidth, bool wrap);
    Paragraph makeParagraph(const StyledText& text, int begin, int end, const TextFormat& format,
                            double areaWidth, bool wrap);
    void addLines(Paragraph& p);
    // Places each unwrapped paragraph across the area by its alignment.
    void placeParagraphs(double areaWidth);
    const Paragraph* paragraphOf(int charIndex) const;

    std::vector<Paragraph> paragraphs_;
    std::vector<Line> lines_;
    double width_ = 0, height_ = 0;
    int textLength_ = 0;
    bool built_ = false;
    unsigned long version_ = 0;
    double areaWidth_ = 0;
    bool wrap_ = false;
    std::size_t layoutsBuilt_ = 0;
};

}  // namespace engine
