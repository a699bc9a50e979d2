/*
 * Cuts popup script text into ordered pairs of a name and its content in one scan from left to
 * right. The objects reader tracks brace depth and the params reader jumps from quote to quote;
 * both call nameBefore to look back for the label. After each finished item floor moves past it,
 * so a name cannot reach into the previous item.
 */
#include "game/privacy/ScriptReader.h"

namespace game::privacy {

namespace {
bool blankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }
}  // namespace

std::string ScriptReader::nameBefore(std::string_view text, size_t at, size_t floor) {
    size_t i = at;
    while (i > floor && blankOrBreak(text[i - 1])) --i;
    if (i == floor || text[i - 1] != ':') return "";
    // In x:'1',y:'2' the second value opens at 8, so colon is 7 and start stops at 6, just after
    // the comma, which gives "y".
    size_t colon = i - 1, start = colon;
    while (start > floor && !separator(text[start - 1])) --start;
    return std::string(text.substr(start, colon - start));
}

ScriptReader::Pairs ScriptReader::objects(std::string_view text, std::string* problem) {
    Pairs out;
    size_t depth = 0, open = 0, floor = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            if (depth++ == 0) open = i;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            // Inner braces only change the depth, so a:{b:{c}} yields the single pair "a" and
            // "b:{c}".
            out.emplace_back(nameBefore(text, open, floor), std::string(text.substr(open + 1, i - open - 1)));
            floor = i + 1;
        }
    }
    if (depth > 0 && problem)
        *problem = "the brace at character " + std::to_string(open) + " is never closed";
    return out;
}

ScriptReader::Pairs ScriptReader::params(std::string_view text, std::string* problem) {
    Pairs out;
    size_t floor = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\'') continue;
        size_t close = text.find('\'', i + 1);
        if (close == std::string_view::npos) {
            if (problem) *problem = "the quote at character " + std::to_string(i) + " is never closed";
            break;
        }
        out.emplace_back(nameBefore(text, i, floor), std::string(text.substr(i + 1, close - i - 1)));
        floor = close + 1;
        // The loop's own increment then resumes after the closing quote, which would otherwise be
        // taken for an opening one.
        i = close;
    }
    return out;
}

}  // namespace game::privacy
