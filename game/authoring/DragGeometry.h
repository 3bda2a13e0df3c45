#pragma once

// Where a carried piece floats and where the finger's ray meets the drag plane, derived from the main
// camera so that a floating block is drawn over the cell its drop lands on.
class DragGeometry {
public:
    // The height at which a block is seen over the ground the drop projection's shift further along
    // +z (2 x tan(pitch) for a camera pitched down and not turned).
    static float FloatHeight();
    // At the piece's own height, the piece stays just ahead of the finger whatever the camera's size.
    static float PlaneHeight() { return FloatHeight(); }
};
