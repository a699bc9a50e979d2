#pragma once

#include <memory>
#include <string_view>

#include "engine/display/Container.h"

namespace engine {

// The topmost (last drawn) visible object under `root` whose path of instance names ends with
// `path` ("a.b.c"); unnamed objects are not part of the path, and masks are never found. What the
// input scripts' @paths and the tests name objects by.
DisplayObjectPtr topmostByPath(const Container& root, std::string_view path);

}  // namespace engine
