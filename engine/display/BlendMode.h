#pragma once

namespace engine {

// Normal paints over; Layer isolates an object as a group of its own; Erase removes the pixels of
// the nearest Layer ancestor where it paints; Difference takes the absolute colour difference.
enum class BlendMode { Normal, Layer, Erase, Difference, Multiply, Screen, Add };

}  // namespace engine
