#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/library/JsonFields.h"
#include "engine/library/Symbol.h"

namespace engine {

// Reads symbol files. Each file holds one JSON object whose members are symbols by name. Every
// problem is reported once as a line naming the file; a symbol that cannot be read becomes an
// empty clip, a file that cannot be parsed gives no symbols.
class SymbolReader {
public:
    using Report = std::function<void(const std::string& line)>;

    SymbolReader(std::string artDir, Report report);

    void readFile(const std::filesystem::path& file);
    // A symbol defined in place inside another ("symbol": {...}), named `name`.
    SymbolPtr readInline(const std::string& name, const nlohmann::json& definition, JsonFields& parent);
    // Keeps a symbol made in place by its parent (an art "ref").
    SymbolPtr adopt(SymbolPtr symbol);

    // The symbols by name, in the order read, and all symbols (those made in place included).
    const std::vector<SymbolPtr>& named() const { return named_; }
    const std::vector<SymbolPtr>& all() const { return all_; }

    const std::string& artDir() const { return artDir_; }
    // The file being read.
    const std::string& file() const { return file_; }

private:
    void readNamed(const std::string& name, const nlohmann::json& definition);
    SymbolPtr readKind(const std::string& name, JsonFields& fields);
    void report(const std::string& what) const;

    std::string artDir_;
    Report report_;
    std::string file_;
    std::vector<SymbolPtr> named_;
    std::vector<SymbolPtr> all_;
};

}  // namespace engine
