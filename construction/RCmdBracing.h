// "Draw bracing": a brace between two picked points (four for a plywood
// sheet), snapped to the joints the truss design gave the trusses; a
// restraint strap from one click beside a wall; a number of design braces
// between two points.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CRBrace;
class CRTruss;
class CRZolJoint;

// The design joints of one truss, placed in the plan.
class CRJointData : public CArray<CRZolJoint*, CRZolJoint*>
{
public:
    CRJointData(CKapDoc* pDoc, CRTruss* pTruss);

    // The joint nearest to the point on the wanted sides (bBottom, bTop)
    // that can carry a brace; near ties go the way the brace type wants.
    bool bNearestJoint(bool bBottom, bool bTop, const CGPoint& pt, int nType, CGPoint& ptJoint,
                       double& dDist) const;

    CRTruss* m_pTruss = nullptr;
    CGPoint m_ptOrigin;
    double m_dAngle = 0.0;
};

class CRCmdBracing : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdBracing)
public:
    explicit CRCmdBracing(UINT nID);
    ~CRCmdBracing() override;

    void vDo() override;
    void vOnEscape() override;
    void vOnTab() override;
    void vOnCalculator() override;
    void vOnExecute() override { vDo(); }
    void vDrawRubberBand() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    void vOnInputSelChange() override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bRefreshAfterUndo() override { return nStep != 3; }
    bool bInUse(UINT nID) override;

    // The brace type the toolbar shows; the kept one without a toolbar.
    int nReadType();
    // Display flags 33 and 34 for the type; true when one changed.
    static bool bSetChordFlags(int nType);
    void vFillTypeCombo();
    // Point snapping of the given point into the point entry; false when
    // nothing is there to brace to.
    bool bSnapInto(const CGPoint& pt, int nEntry);
    // The current point for a cursor point.
    CGPoint ptSnapToJoint(const CGPoint& pt);
    bool bPlaceStrap(int nType);
    void vCreateBrace();
    void vCreateDesignBraces(int nCount, int nVariant);

    // Kept for the program run.
    static int s_nType;
    static int s_nQuantity;
    static BOOL s_bShowProps;
    static bool s_bParallelStrap;
    static bool s_bPerpendicularStrap;

    CArray<CGPoint, const CGPoint&> m_aPnts;
    CRTruss* m_pTruss1 = nullptr;
    CRTruss* m_pTruss2 = nullptr;
    CPoint m_ptDrawn{-1, -1};
    BYTE m_bJointSnap = 1;
    CArray<CRJointData*, CRJointData*> m_aJoints;
    bool m_bNoggin = false;
    CGPoint m_ptNoggin1;
    CGPoint m_ptNoggin2;

private:
    void vAskPoint2();
    void vAfterPoint2();
    void vFinish();
    void vStartOver();
};
