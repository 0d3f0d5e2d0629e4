/*
 * Keeps a list of distinct holders and reports whether a live one remains. Removing a holder that
 * is not in it does nothing.
 */
#include "game/core/ReferenceSetToggle.h"
#include <algorithm>

void ReferenceSetToggle::Add(Object* holder) {
    Ref<Object> ref(holder);
    if (std::find(references.begin(), references.end(), ref) == references.end()) references.push_back(ref);
}

void ReferenceSetToggle::Remove(Object* holder) {
    Ref<Object> ref(holder);
    references.erase(std::remove(references.begin(), references.end(), ref), references.end());
}

bool ReferenceSetToggle::True() {
    // Dead references are dropped here, so this query changes the list.
    references.erase(std::remove_if(references.begin(), references.end(), [](const Ref<Object>& r) { return !r; }),
                     references.end());
    return !references.empty();
}
