#pragma once

namespace engine {

// The folders of a run, each a subfolder of the data root.
enum class Folder {
    App,        // app/: application storage (the key-value database, private caches)
    Documents,  // documents/: the user's documents, shared by the publisher's games
    Home,       // home/: the user's home folder
    Pictures,   // pictures/: saved pictures
    Prints,     // prints/: printed pages as PDF
};

}  // namespace engine
