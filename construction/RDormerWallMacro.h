// The wall macros of the dormer wizards: they stand for walls no one
// builds, and only give a roof surface macro its outline, its reference
// point and its wall level, read from the wizard that owns them.
#pragma once

#include "roof/RWallMacroBas.h"

class CRCmdStdDormerWizard;
class CRCmdUKDormerWizard;
class CROpening;

// The front of a standard dormer: the line between the wizard's two points.
class CRDormerWallMacro : public CRWallMacroBas
{
    DECLARE_DYNAMIC(CRDormerWallMacro)
public:
    explicit CRDormerWallMacro(CRCmdStdDormerWizard* pWizard = nullptr);

    CGPoint GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle) override;
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    bool bCheckParams(const CArray<double, double>&) override { return false; }
    bool bUseWallHeights() override { return false; }
    bool bIsBuildingMacro() override { return false; }

    // The wizard's ordered front points become the macro's: the direction
    // from the first to the second and the front in the macro's own frame.
    void vSetFrontPoints(const CGPoint& pt1, const CGPoint& pt2);

    CRCmdStdDormerWizard* m_pWizard = nullptr;
};

// The opening of a UK dormer: its front edge and the side up the slope.
class CROpeningWallMacro : public CRWallMacroBas
{
    DECLARE_DYNAMIC(CROpeningWallMacro)
public:
    CROpeningWallMacro(double dWallLevel = 0.0, CROpening* pOpening = nullptr, CRCmdUKDormerWizard* pWizard = nullptr);

    CGPoint GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle) override;
    // Read from the wizard each time, so later changes of its rectangle
    // reach the roof.
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    bool bCheckParams(const CArray<double, double>&) override { return false; }
    bool bUseWallHeights() override { return false; }
    bool bIsBuildingMacro() override { return false; }

    CROpening* m_pOpening = nullptr;
    CRCmdUKDormerWizard* m_pWizard = nullptr;
};
