#pragma once

namespace tervane::data {

// What asking the key of the stored secrets came to in this run of the program.
enum class KeyAccess {
    unasked,  // not asked yet
    answered, // the storage answered: the key was read, or none exists (a new one may be made)
    locked,   // the keyring is locked, or its unlock prompt was dismissed
    missing,  // no secret service answers, or the key file cannot be read
    damaged,  // the key is there but is no key; it is kept as it is
};

} // namespace tervane::data
