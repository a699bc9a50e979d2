#pragma once

#include <cstdint>

namespace engine {

class DisplayObject;

// A hash of everything a tree's drawing depends on below its top (the top's own placement and
// look are the caller's, as the renderer takes them): two equal signatures draw the same pixels
// with the same matrix. For a picture taken ahead, to tell whether it still shows the tree.
uint64_t treeSignature(const DisplayObject& top);

}  // namespace engine
