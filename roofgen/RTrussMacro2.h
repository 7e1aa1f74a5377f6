// The two-sided truss macros: the bases between the gable macro and the
// joist macro. They fill a four-sided roof surface (or one built from three
// points the user gives) and mark their trusses from the first one
// outwards. Only the
// joist macro is ever created; these classes lend it their behaviour.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "roofgen/RPlaneMacroBas.h"
#include "trussedit/RTrussMacroBas.h"

class CObArray;
class CRRoofSurfaceLine;

class CRTrussMacro2 : public CRGableMacro, public CRSurfaceBuilder
{
public:
    using CRGableMacro::CRGableMacro;
    ~CRTrussMacro2() override;

    // Exactly four edge lines.
    bool bAcceptsSurface(CRRoofSurface* pSurface) override;
    // The trusses still in the document get their marks from the first one.
    void vAssignTrussMarks() override;
    // The roof around each return-span truss the macro did not make is
    // rebuilt from the macro's trusses.
    bool vAdjustNeighbourTrusses() override;
    int nGetInputPntCount() const override { return 3; }
    int nGetInputBitmapID() const override { return 509; }
    CRRoofPlane* pBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface* pSurface) override;

private:
    // Trusses the return-span pass took out of the project: the run that
    // made them may still name them until it is over.
    CObArray m_aSetAside;
};

class CRGableGableMacro : public CRTrussMacro2
{
public:
    CRGableGableMacro(CKapDoc* pDoc, int nMacroIndex);
    ~CRGableGableMacro() override = default;

    bool bUsesCompactLayout(bool bFullLayout, bool bTrussAtGable) const override;
    void GetMacroName(CString& strNames, bool bFullLayout, bool bTrussAtGable) const override;

    // Labels with the truss at the gable and the full layout.
    CString m_strGableLabels;
};

// A roof surface is looked at as a quadrilateral p, q, r, s from its base,
// with the lines that bound it on either side and across its top.
class CRFourCornerProbe
{
public:
    explicit CRFourCornerProbe(CObArray* pSurfaces) : m_pSurfaces(pSurfaces) {}

    bool bProbe(CRRoofSurface* pSurface);
    void vGetCorners(CGPoint& p1, CGPoint& p2, CGPoint& p3, CGPoint& p4) const;

    CGPoint m_aCorner[4];
    double m_dBaseAngle = 0.0;
    // Beyond the second base point, beyond the first, and across the top.
    CRRoofSurfaceLine* m_pLine1 = nullptr;
    CRRoofSurfaceLine* m_pLine2 = nullptr;
    CRRoofSurfaceLine* m_pLine3 = nullptr;
    CObArray* m_pSurfaces;
};

bool bHasMoreThanThreeLines(CRRoofSurface* pSurface);
