// The document's snap modes: which points the cursor snaps to.
#pragma once

enum
{
    SNAP_END = 0x01,
    SNAP_MIDDLE = 0x02,
    SNAP_INTERSECTION = 0x04,
    SNAP_STRAIGHT = 0x08,
    SNAP_PERPENDICULAR = 0x10,
};

class CArchive;

class CRSnapMode
{
public:
    // The flags as one 16-bit value; projecting onto the guide line is never
    // kept across a save.
    void Serialize(CArchive& ar);
    int nGetFlags() const { return m_nFlags; }
    void vSetFlags(int nFlags) { m_nFlags = nFlags; }

private:
    int m_nFlags = 0;
};
