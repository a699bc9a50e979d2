/*
 * Carries one notification through a dispatch: its type selects the listeners, and the flags that
 * handlers set say whether to go on and whether the default action is still wanted. Target, phase
 * and current target are filled in by the dispatching side through friendship, and handlers get
 * read access to them.
 */
#pragma once

#include <string>

namespace engine {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// A notification with a type string. Subclasses add fields; handlers receive the object by reference
// and may cast it to the subclass they expect.
class Event {
public:
    // Listeners are looked up by the text of the type, not by pointer, so other strings work as
    // types without being listed here.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }
    // The object the event was dispatched on, and the one whose listener runs now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    // Sets both flags, so the remaining listeners of the current object are skipped and
    // propagation counts as stopped too.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    // Without effect on an event that is not cancelable, which is the default; dispatchEvent()
    // then still returns true.
    void preventDefault() { if (cancelable_) prevented_ = true; }
    bool isDefaultPrevented() const { return prevented_; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    // Neither pointer owns its object. EventDispatcher::dispatchEvent() clears currentTarget_ at
    // the end but leaves target_ set for the caller.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
};

}  // namespace engine
