/*
 * Copies from left to right; a backslash before any other character, or at the very end, stays as
 * typed.
 */
#include "effects/SlideText.h"

namespace zelvoria {

std::string SlideText(std::string_view typed) {
    std::string shown;
    shown.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size() && typed[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += typed[i];
        }
    }
    return shown;
}

} // namespace zelvoria
