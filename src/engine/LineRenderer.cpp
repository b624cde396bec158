/*
 * Stores the line's points and tolerates bad arguments: a negative count empties the line, a write
 * out of range is ignored and a read out of range gives a default Vector3.
 */
#include "engine/LineRenderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) {
        _positions[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

} // namespace engine
