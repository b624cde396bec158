#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Render.h"
#include "engine/Vector3.h"

namespace engine {

// A polyline through its points, drawn as straight strokes whose colour and width run from the
// start values to the end values along the line. Points are in the object's own space (canvas
// units from its pivot) unless useWorldSpace; with loop the last point joins the first.
class LineRenderer final : public Component {
public:
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    float startWidth = 1;
    float endWidth = 1;
    bool loop = false;
    bool useWorldSpace = false;

    [[nodiscard]] int positionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    [[nodiscard]] const std::vector<Vector3>& positions() const { return _positions; }

private:
    std::vector<Vector3> _positions;
};

} // namespace engine
