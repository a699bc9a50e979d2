#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// One entry of the symbol library: something that can make new display objects. Symbols are
// read from the symbol files once and shared by every instance made from them.
class Symbol {
public:
    Symbol(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}
    virtual ~Symbol() = default;
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    // The library name; symbols defined inside a clip get "Parent.child".
    const std::string& name() const { return name_; }
    // The symbol file it was read from.
    const std::string& file() const { return file_; }

    // A new instance with its symbol name set.
    virtual DisplayObjectPtr make() const = 0;
    // Adds a line for each art reference that does not open (missing or malformed file, unknown id).
    virtual void checkArt(std::vector<std::string>& /*problems*/) const {}

    // make(), with any failure logged and an empty clip in place of the instance.
    static DisplayObjectPtr instantiate(const Symbol& symbol);
    // The empty clip that stands in for what cannot be made.
    static ClipPtr placeholder(const std::string& symbolName);

private:
    std::string name_;
    std::string file_;
};

using SymbolPtr = std::shared_ptr<Symbol>;

}  // namespace engine
