/*
 * Picks the insets by the layout at the moment of asking.
 */
#include "gameplay/PuzzleBoardArea.h"

#include "shell/DisplayUtil.h"

namespace zelvoria {

PuzzleBoardInsets PuzzleBoardArea::GetInsets() const { return DisplayUtil::IsWideLayout() ? wide : tall; }

} // namespace zelvoria
