// A brace: a straight model object that holds a roof structure in place
// (timber brace, batten, runner, strongback, steel chord brace, plywood
// sheet or restraint strap). Each end can be tied to a truss joint and
// follow it.
#pragma once

#include "bracing/BraceTypes.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/RMeasObj.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CRSectionView;
class CGMoveObject;
class CRBraceSettings;
class CRViewTransform;
class CRCassette;
class CKapDoc;
class CRTruss;
class CRWall;
class CObArray;
class CRObAr;
class CRRenderer;
class CRSelAr;

class CRBrace : public CRMeasObj
{
    DECLARE_SERIAL(CRBrace)
public:
    // Leaves the type to the reader; needs an active document for the
    // defaults like the other two.
    CRBrace();
    // Types 19 and 20 take their row's defaults and become type 0.
    CRBrace(int nType, const CGPoint& ptStart, const CGPoint& ptEnd);
    // The cassette of the active project whose braces hold this one.
    CRCassette* pGetCassette() const;
    // With the two further corners of a plywood sheet.
    CRBrace(int nType, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCorner3,
            const CGPoint& ptCorner4);
    ~CRBrace() override = default;

    // ---- Type -----------------------------------------------------------
    int nGetType() const { return m_nType; }
    static int nGetDefaultLevel(int nType);
    bool bIsStrap() const { return bIsStrapType(m_nType); }
    bool bIsSpecial() const { return bIsSpecialBraceType(m_nType); }
    bool bIsStrongback() const { return m_nType == BRACE_STRONGBACK; }
    bool bIsSteel() const { return m_nType == BRACE_STEEL_TOP || m_nType == BRACE_STEEL_BOTTOM; }
    bool bIsPlywood() const { return bIsPlywoodBrace(m_nType); }
    bool bRunsAcrossTrusses() const;
    bool bIsAtCeiling() const;
    bool bIsAtRafter() const;

    // ---- Fields ---------------------------------------------------------
    void GetTextOffset(CGPoint& p) const { p = m_ptTextOffset; }
    void vSetTextOffset(const CGPoint& p) { m_ptTextOffset = p; }
    int nGetLevel() const { return m_nLevel; }
    void vSetLevel(int nLevel) { m_nLevel = nLevel; }
    bool bGetAutoRotation() const { return m_bAutoRotation; }
    void vSetAutoRotation(bool b) { m_bAutoRotation = b; }
    void vSetRotation(double d) { m_dRotation = d; }
    bool bIsManual() const { return m_bManual; }
    void vClearManual() { m_bManual = false; }
    void vSetFixing(double dFixWidth, bool bOtherFace)
    {
        m_dFixWidth = dFixWidth;
        m_bFixOtherFace = bOtherFace;
    }
    void vSetSize(double dWidth, double dDepth)
    {
        m_dWidth = dWidth;
        m_dDepth = dDepth;
    }
    void vGetEndPnts(CGPoint& ptStart, CGPoint& ptEnd) const
    {
        ptStart = m_ptStart;
        ptEnd = m_ptEnd;
    }
    CRTruss* pGetTruss(int nEnd) const { return nEnd == 0 || nEnd == 1 ? m_apTruss[nEnd] : nullptr; }
    bool bIsLinked(int nEnd) const { return (nEnd == 0 || nEnd == 1) && m_abLinked[nEnd]; }
    int nGetJoint(int nEnd) const { return nEnd == 0 || nEnd == 1 ? m_anJoint[nEnd] : -1; }

    // ---- Queries --------------------------------------------------------
    void GetLine(CGLine& line) const;
    // Append the trusses whose extent line the brace line crosses.
    bool bGetCrossedTrusses(const CObArray& aTrusses, CObArray& aResult) const;
    // Strongbacks only: the crossed trusses, with the flag only those whose
    // crossing the layout fixed (strongback record of kind 3).
    bool bGetFixedStrongbackTrusses(const CObArray& aTrusses, bool bFixedOnly, CObArray& aResult) const;
    // 1 or 2: the side of the brace line on which the designed bridging
    // members of the crossed trusses mostly stand; 2 on a tie or when none.
    int nGetStrongbackSide() const;
    // The trusses on one storey with any of the braced members (every truss
    // while storeys work together, or when none is braced). A brace's own
    // layer is the frame's that was active when it was made, not its
    // trusses', so a brace's storey is that of the members it braces.
    static void vGetTrussesOfBracedStorey(CKapDoc* pDoc, const CObArray& aBraced, CObArray& aTrusses);
    double dGetLength() const;
    // The stored rotation, or the automatic one.
    double dGetRotation();
    // For plywood the sheet's centre line.
    void GetLabelLine(CGLine& line) const;
    // The four corners of the label as it stands with the text offset,
    // measured on the DC; false for a brace without a label.
    bool bGetLabelBox(CDC* pDC, const CRViewTransform& transform, const CGPoint& ptTextOffset, CGPoint aBox[4]) const;
    // Dragging the label: its text offset follows.
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    bool bIsEnabledInProject() const;
    bool bIsTypeVisible(const CRBraceSettings& settings) const;
    bool bMatchesLevelFilter(int nFilter) const;
    double dGetWeight() const;
    // The label of its type in the project's brace settings.
    CString strGetName() const;

    // ---- Orientation in 3D -----------------------------------------------
    // The slope and the rotation about the brace axis the roof surface under
    // the brace gives.
    void vGetAutoOrientation(CKapDoc* pDoc, double& dSlope, double& dRotation) const;
    // Where the section lies beside the brace line for its depth and angle.
    void vGetProfileOffset(CKapDoc* pDoc, double dDepth, double dAngle, double& dy, double& dz) const;
    // The largest dimension of the kind of an end's designed truss.
    bool bGetTrussDim(int nKind, double& dValue) const;
    // Profiles in the brace's own frame: x along, y across, z up.
    void vGetBoxProfile(double dLength, double b, double c, CGPointArray& aResult) const;
    void vGetPlywoodProfile(double dLength, double b, double c, CGPointArray& aResult) const;
    void vGetStrapTailProfile(double b, double c, CGPointArray& aResult) const;
    // The solid in the 3D view, or its record in the 3D text export; the
    // first flag names it for picking and fills it, the second outlines it.
    void vDraw3D(CRRenderer* pRenderer, bool bPicking, bool bPass, int nMode);
    // A top-chord stiffener: one box piece along each leg of its polyline.
    void vDraw3DStiffener(CRRenderer* pRenderer, CKapDoc* pDoc, bool bFill, bool bOutline);

    // ---- Set-up ---------------------------------------------------------
    void vSetSizeFromSettings();
    void vSetDefaults();
    void vInitPlywood();
    // The duplicate is manual, with free ends and no wall.
    CRBrace* pDuplicateBrace() const;

    // ---- Links and updates ----------------------------------------------
    void vUnlinkEnd(int nEnd);
    // Ties the end to the truss joint at the end point and makes it follow
    // it; without a joint there the end stays free.
    void vLinkEnd(CKapDoc* pDoc, int nEnd, CRTruss* pTruss);
    void vTakeLevelFromJoint(CKapDoc* pDoc);
    // Linked ends follow their joints; the stiffener and the plywood sheet
    // follow the brace line.
    void vUpdateFromTrusses(CKapDoc* pDoc);
    void vBuildStiffenerPnts(CKapDoc* pDoc);
    CRTruss* pFindParallelTruss(const CObArray& aTrusses) const;
    void vSetSlope(double dAngle, int nLevel);
    CRBrace* pSplitAt(CKapDoc* pDoc, const CGPoint& p, bool bKeepStart);
    // S on entry is the side to keep; the answer is 3 when the start moved,
    // 2 when the end moved, the entry value when nothing moved.
    int nTrimToLine(const CGPoint& ptCut, double dCutAngle, int nSide);
    void vUpdatePlywoodCorners();
    double dGetPlanDirection(CKapDoc* pDoc) const;
    bool bGetAngle(CKapDoc* pDoc, double& dAngle) const;

    // ---- Object operations ----------------------------------------------
    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vBeginChange() override;
    void vEndChange() override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    void vMoveZ(double dz, CRObAr* pObjects, int nFlag) override;
    bool bEndsInPntArray(const CGPointArray& aPoints) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    void vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // Its cross section in the roof-section view where it passes the truss.
    void vDrawInSection(CRSectionView& section, CRTruss* pTruss);
    int bIsEditablePnt(int nFirst, int nSecond) override;
    void vSplitAt(CKapDoc* pDoc, const CGPoint& p) override;
    bool bIntersect(const CGLine& line, CGPoint& ptResult) override;
    bool bIsOnObject(const CGPoint& p) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    double dGetAngle() override;
    bool bHasSize() override;
    // The property dialog for the braces of the selection, or for this one
    // without a selection; true after OK.
    int bEditProperties(CRSelAr* pSelection) override;

    CGPoint m_ptTextOffset;
    int m_nType = BRACE_LONGITUDINAL;
    int m_nLineType = 0;
    int m_nThickness = 1;
    CString m_strMark;
    CGPoint m_ptStart;
    CGPoint m_ptEnd;
    CGPoint m_ptCorner3;
    CGPoint m_ptCorner4;
    bool m_abLinked[2] = {false, false};
    int m_anJoint[2] = {-1, -1};
    CRTruss* m_apTruss[2] = {nullptr, nullptr};
    bool m_bManual = true;
    double m_dWidth = 0.0;
    double m_dDepth = 0.0;
    CGPointArray m_aStiffenerPnts;
    double m_dFixWidth = 0.0;
    bool m_bFixOtherFace = false;
    double m_dSlope = 0.0;
    int m_nLevel = 0;
    bool m_bAutoRotation = true;
    double m_dRotation = 0.0;
    bool m_bFlipSide = false;
    CRWall* m_pWall = nullptr;

private:
    void vDraw3DSolid(CRRenderer* pRenderer, CKapDoc* pDoc, bool bFill, bool bOutline);

    void vInit(int nType);
};

// The brace array of a project file: a 32-bit count and the brace records
// without class tags.
void vSerializeBraces(CObArray& aBraces, CArchive& ar);
// The angle of a brace across the trusses, from the trusses at its ends or
// else from the one roof surface both ends lie on; false when neither gives
// a direction.
bool bGetBraceAngle(CKapDoc* pDoc, int nType, CRTruss* pTruss0, CRTruss* pTruss1, const CGPoint& ptStart,
                    const CGPoint& ptEnd, double& dAngle);
bool bGetBraceAngleAndLength(CKapDoc* pDoc, int nType, CRTruss* pTruss0, CRTruss* pTruss1, const CGPoint& ptStart,
                             const CGPoint& ptEnd, double& dAngle, double& dLength);
// The truss's largest dimension of kind 4 when it is designed, else the
// project's dimension 2.
double dGetTrussDimOrProject(CRTruss* pTruss, CKapDoc* pDoc);
// The first cassette of the active document that holds the object among its
// braces.
CRCassette* pFindCassetteOf(const CObject* pObject);
// Appends the braces of the type in array order.
void vCollectBracesOfType(const CObArray& aBraces, int nType, CObArray& aResult);

// Angle helpers of the bracing, in degrees.
double dNormalizeAngle(double dAngle);
double dAsinDeg(double x);
double dReadableAngle(double dAngle);

// Points along the line from its end towards its start, one spacing apart,
// each at the line's height there; the start closes the list.
void vDividePnts(const CGLine& line, double dSpacing, CGPointArray& aResult);
void vSortPntsByStation(CGPointArray& aPnts, const CGLine& line);
void vSortLinesByMidX(CArray<CGLine, const CGLine&>& aLines);
