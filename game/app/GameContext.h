#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

// Owns the game's process-wide objects for one run: the single instances that the game's
// names reach through static accessors (`INS`, `instance`, `getInstance`, `DISPACHER`) are made
// here on first use, and the accessors forward to the current context. The context created
// last (and still alive) is the current one; a test makes a fresh context and gets fresh
// objects, with nothing to reset by hand. Objects go in the reverse order of their making.
class GameContext {
public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The current context; one is made for the process if none exists.
    static GameContext& current();

    // This context's one T, made with T() on first use (a class with a private constructor
    // befriends GameContext).
    template <class T>
    T& single() {
        if (T* existing = find<T>()) return *existing;
        std::shared_ptr<T> made(new T());
        T& object = *made;
        keep(std::type_index(typeid(T)), std::move(made));
        return object;
    }

    // This context's T if it was made.
    template <class T>
    T* find() const {
        auto it = index_.find(std::type_index(typeid(T)));
        return it == index_.end() ? nullptr : static_cast<T*>(objects_[it->second].get());
    }

private:
    void keep(std::type_index type, std::shared_ptr<void> object);

    std::vector<std::shared_ptr<void>> objects_;
    std::unordered_map<std::type_index, size_t> index_;
    GameContext* previous_;
};

}  // namespace game
