#pragma once
// What a shared board and the about screen's share hand to the share sheet.

#include <string>

namespace zelvoria {

struct ShareConfiguration {
    std::string shareLevelUrl;
    std::string shareLevelSubject = "Zelvoria";
    std::string shareLevelText = "I love this game so much. Can you find the odd one?";
};

} // namespace zelvoria
