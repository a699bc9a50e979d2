/*
 * Turns JSON symbol files into symbol objects. Each member of a file's top object goes through one
 * dispatch on its "kind", and the results gather in two lists that keep growing from file to file.
 * The path of the current file is shared state: it heads the reported lines and is handed to the
 * symbols made, so readFile sets it before anything else. A clip is given the reader itself,
 * through which definitions nested in it can come back to the same dispatch.
 */
#include "engine/library/SymbolReader.h"

#include <fstream>
#include <stdexcept>

#include "engine/library/ArtSymbol.h"
#include "engine/library/ClipSymbol.h"
#include "engine/library/ShapeSymbol.h"
#include "engine/library/TextSymbol.h"

namespace engine {

namespace {
// nlohmann's messages start with an id ("[json.exception.parse_error.101] "); the rest says it all.
std::string withoutId(const std::string& message) {
    auto end = message.find("] ");
    // rfind from position 0 can match only at the very start, so other messages, such as the one
    // about "kind", pass through whole even if they contain "] ".
    return message.rfind("[json.exception", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}
}  // namespace

SymbolReader::SymbolReader(std::string artDir, Report report)
    : artDir_(std::move(artDir)), report_(std::move(report)) {}

void SymbolReader::report(const std::string& what) const { report_("[Library] " + file_ + ": " + what); }

void SymbolReader::readFile(const std::filesystem::path& file) {
    file_ = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return report("cannot be read");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return report("malformed JSON: " + withoutId(e.what()));
    }
    // An array or a bare number is valid JSON and parses without an exception, so it has to be
    // turned away here.
    if (!document.is_object()) return report("must hold one JSON object with the symbols by name");
    // nlohmann's default object is sorted by key, so the symbols arrive in name order, not in the
    // order they are written in the file.
    for (const auto& [name, definition] : document.items()) readNamed(name, definition);
}

void SymbolReader::readNamed(const std::string& name, const nlohmann::json& definition) {
    std::vector<std::string> warnings;
    SymbolPtr symbol;
    try {
        JsonFields fields(definition, "", warnings);
        symbol = readKind(name, fields);
    } catch (const std::exception& e) {
        // An error costs only this symbol: the empty clip keeps the name in both lists, and
        // readFile goes on with the next member.
        warnings.push_back(std::string(withoutId(e.what())) + "; it shows as an empty clip");
        symbol = ClipSymbol::empty(name, file_);
    }
    for (const auto& w : warnings) report("symbol \"" + name + "\": " + w);
    named_.push_back(symbol);
    all_.push_back(symbol);
}

SymbolPtr SymbolReader::readInline(const std::string& name, const nlohmann::json& definition, JsonFields& parent) {
    // Nothing is caught here, so an error in the nested definition leaves through the caller's own
    // read.
    JsonFields fields(definition, "\"symbol\"", parent);
    return adopt(readKind(name, fields));
}

SymbolPtr SymbolReader::adopt(SymbolPtr symbol) {
    // Goes to all_ but not to named_. When this happens while a named symbol is being read, the
    // inner symbol comes before the outer one, and it stays even if the outer one then fails.
    all_.push_back(symbol);
    return symbol;
}

SymbolPtr SymbolReader::readKind(const std::string& name, JsonFields& fields) {
    std::string kind = fields.text("kind", "clip");
    if (kind == "clip") return ClipSymbol::read(name, fields, *this);
    if (kind == "art") return ArtSymbol::read(name, file_, artDir_, fields);
    if (kind == "text") return TextSymbol::read(name, file_, fields);
    if (kind == "shape") return ShapeSymbol::read(name, file_, fields);
    throw std::runtime_error("\"kind\" must be \"clip\", \"art\", \"text\" or \"shape\", not \"" + kind + "\"");
}

}  // namespace engine
