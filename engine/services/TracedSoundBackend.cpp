/*
 * Records each sound call as a trace event and then forwards it to the inner backend when there is
 * one. The id and volume remembered per channel supply what a stop or volume call does not carry
 * itself.
 */
#include "engine/services/TracedSoundBackend.h"

#include "engine/util/Trace.h"

namespace engine {

TracedSoundBackend::TracedSoundBackend(std::unique_ptr<SoundBackend> inner) : inner_(std::move(inner)) {}

void TracedSoundBackend::trace(const char* action, const std::string& channel, const Channel& state) const {
    Trace::emit("sound", {{"action", action}, {"channel", channel}, {"id", state.id}, {"volume", state.volume}});
}

void TracedSoundBackend::play(const SoundPlay& sound) {
    auto& state = channels_[sound.channel];
    state = {sound.id, sound.volume};
    Trace::emit("sound", {{"action", "play"}, {"channel", sound.channel}, {"id", sound.id}, {"volume", sound.volume},
                          {"startMs", sound.startMs}, {"count", sound.count}});
    if (inner_) inner_->play(sound);
}

void TracedSoundBackend::stop(const std::string& channel) {
    auto& state = channels_[channel];
    // Traced before the id is cleared, so the event names the sound being stopped. The volume is
    // kept.
    trace("stop", channel, state);
    state.id.clear();
    if (inner_) inner_->stop(channel);
}

void TracedSoundBackend::setVolume(const std::string& channel, double volume) {
    auto& state = channels_[channel];
    state.volume = volume;
    trace("volume", channel, state);
    if (inner_) inner_->setVolume(channel, volume);
}

void TracedSoundBackend::stopAll() {
    // Channels already stopped are traced too, with an empty id, because entries are never
    // removed.
    for (auto& [channel, state] : channels_) {
        trace("stop", channel, state);
        state.id.clear();
    }
    if (inner_) inner_->stopAll();
}

}  // namespace engine
