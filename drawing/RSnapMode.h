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

#include "platform/afx/AfxObject.h"

class CArchive;

class CRSnapMode : public CObject
{
    DECLARE_SERIAL(CRSnapMode)
public:
    CRSnapMode() { vSetDefaults(); }
    // Ends and intersections.
    void vSetDefaults() { nSnapBits = SNAP_END | SNAP_INTERSECTION; }
    // The flags as one 16-bit value; projecting onto the guide line is never
    // kept across a save.
    void Serialize(CArchive& ar) override;
    int nGetFlags() const { return nSnapBits; }
    void vSetFlags(int nFlags) { nSnapBits = short(nFlags); }
    // Clears the bits of the mask when all of them are set, else sets them.
    void vToggle(int nMask);
    // The snap commands of the frames: 32809 intersections, 32810 ends,
    // 32811 centres, 32897 straight lines; other ids change nothing.
    void vOnCommand(unsigned int nCommandId);
    bool bIsOn(unsigned int nCommandId) const;

private:
    short nSnapBits = SNAP_END | SNAP_INTERSECTION;
};
