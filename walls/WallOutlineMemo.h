// Wall outlines, and where lines cut walls, measured once while nothing may
// change a wall.
#pragma once

#include <memory>

// While one lives on a thread, the outline of a wall that keeps none of its
// own (a wall read but not yet updated) is measured once and then given
// back as measured: a load-transfer stage asks every wall of a storey about
// every truss over it and changes no wall, and a house's walls are read
// before the model update that would let them keep their outlines.
// Whoever makes one promises that no wall changes while it lives.
class CRWallOutlineMemo
{
public:
    CRWallOutlineMemo();
    ~CRWallOutlineMemo();
    CRWallOutlineMemo(const CRWallOutlineMemo&) = delete;
    CRWallOutlineMemo& operator=(const CRWallOutlineMemo&) = delete;

    struct SKept;

private:
    std::unique_ptr<SKept> m_pKept;
    SKept* m_pOuter;
};

// While one lives on a thread, where a line cuts a wall (CRWall::nIntersect)
// is measured once for each wall, line and manner of asking, and then given
// back as measured: the load-transfer stages ask every wall about the same
// truss line in turn (the truss's wall supports, then the walls it passes
// through) and change no wall. Whoever makes one promises that no wall
// changes while it lives.
class CRWallCutMemo
{
public:
    CRWallCutMemo();
    ~CRWallCutMemo();
    CRWallCutMemo(const CRWallCutMemo&) = delete;
    CRWallCutMemo& operator=(const CRWallCutMemo&) = delete;

    struct SKept;

private:
    std::unique_ptr<SKept> m_pKept;
    SKept* m_pOuter;
};
