#pragma once

#include <vector>

namespace engine {

class DisplayObject;

// Every display object with an enterFrame listener, on the stage or not, in order of joining.
class EnterFrameBroadcast {
public:
    static void join(DisplayObject* o);
    static void leave(DisplayObject* o);
    // Sends enterFrame to each member; members that leave during the broadcast are skipped.
    static void broadcast();

private:
    static std::vector<DisplayObject*>& members();
};

}  // namespace engine
