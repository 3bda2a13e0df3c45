#pragma once

#include "client/models/MeshBuilder.h"

namespace client {

// The board, the pieces and the field: everything that is not a unit. Each takes its main colour
// from material slot 0; other parts have colours of their own.
class PropModels {
public:
    // A flat rounded tile over the unit square, top face at y 0.1 (the game scales it to the cell).
    static void Cell(MeshBuilder& b);
    // A chunky rounded unit cube (the game scales it to a block's footprint and height).
    static void Block(MeshBuilder& b);
    // The unit square of field, top at y 0, with an earth edge below.
    static void Ground(MeshBuilder& b);
    // A keep with four towers, its gate towards -z, about 3.4 wide.
    static void Castle(MeshBuilder& b);
    // A pole about 2 tall with its cloth in slot 0.
    static void Flag(MeshBuilder& b);
    // A low-poly fir about 2 tall, and a pair of boulders about 1 wide: scenery on the meadow.
    static void Tree(MeshBuilder& b);
    static void Rock(MeshBuilder& b);
    // Along +z, about 0.55 long, point forward.
    static void Arrow(MeshBuilder& b);
    // A gold coin of unit diameter lying flat (faces along y), a raised rim and a struck lozenge on
    // each face, so that it reads as a coin whichever face turns to the camera as it spins.
    static void Coin(MeshBuilder& b);
    // What an unknown mesh id draws: small and loud.
    static void Missing(MeshBuilder& b);
    // The meadow the field stands on, out to the edges of the screen: a unit square at y 0 of grass in
    // soft patches (the renderer places and scales it; no scene object asks for it).
    static void Backdrop(MeshBuilder& b);
};

}  // namespace client
