// "Calculate pitch to match specified height.": the selected roof surfaces
// turn about their base lines so that each reaches a typed level above a
// clicked point.
#pragma once

#include "commands/RCommand.h"
#include "roof/RRoofPlane.h"

class CRCmdMatchHeight : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMatchHeight)
public:
    CRCmdMatchHeight(UINT nId, const CRSurfAr& aSurfaces);

    void vDo() override;
    void vOnEscape() override;
    // Enter completes the level being typed.
    void vOnExecute() override { vDo(); }
    bool bInUse(UINT nID) override;

    // The highest outline corner that every surface shares in plan; false
    // when they share none.
    static bool bGetCommonHighestPnt(const CRSurfAr& aSurfaces, CGPoint& ptResult);
    // Each surface whose base line lies at least 10 mm from the point in
    // plan gets the pitch that takes it to the level above the point.
    static void vMatchHeight(const CRSurfAr& aSurfaces, const CGPoint& pt, double dLevel);

    CGPoint m_pt;
    CRSurfAr m_aSurfaces;
};

// The tool's start: the selected roof surfaces.
CRCommand* pStartMatchHeight(UINT nId);
