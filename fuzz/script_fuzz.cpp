// Input scripts come from files on the command line: parsing any text must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Script::parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
