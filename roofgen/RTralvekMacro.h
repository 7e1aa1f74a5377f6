// The joist macro lays out the metal-web joists of one floor bay between two
// parallel edges, usually a floor cassette. While it links the members it
// places, end links of loose timber to metal-web joists become butt joints.
#pragma once

#include "core/GPoint.h"
#include "roofgen/RTrussMacro2.h"

class CArchive;
class CGPointArray;
class CRCassette;

// The bay: the first joist line (side-0 end, side-1 end), a point on the far
// edge, a carried value and the allowance taken off at a shortened end.
struct CRJoistRun
{
    CGPoint m_Line[2];
    CGPoint m_FarPnt;
    int m_nValue = 0;
    double m_dEndAllowance = 0.0;
};

class CRTralvekMacro : public CRGableGableMacro
{
public:
    explicit CRTralvekMacro(CKapDoc* pDoc);
    ~CRTralvekMacro() override = default;

    void Serialize(CArchive& ar) override;
    int nGenerate(CRTrussMacroBas* pPrevious) override;
    bool bValidDimensions(const CRPrimitiveTypeAr<double>& aValues, int nKind) override;
    void vSetDefaultDimensions(CKapDoc* pDoc) override;
    bool bHasFlagControl(int nControl) const override;
    int nGetNameID() const override { return 65239; }
    void vConvertDimensions(CRPrimitiveTypeAr<double>& aValues, int nCount, bool bSecondFlag) override;
    void vGetDimCounts(bool bFirstFlag, int& nMin, int& nMax) const override;
    int nGetPictureID(bool bFirstFlag, bool bSecondFlag, bool bMirrored, CDialog* pDlg) const override;

    void vSetRunRecord(const CRJoistRun& run) { m_Run = run; }
    // The area's line is the bay's first joist line and its reference point
    // lies on the far edge.
    void vSetFloorArea(const CRFloorArea& area) override;
    // The flag asks for a support object at the point, where the first
    // regular joist also goes.
    void vSetStartPoint(int nSupportObject, const CGPoint& p) override
    {
        m_bSupportObject = nSupportObject != 0 ? 1 : 0;
        m_RefPnt = p;
    }
    // Members at the support walls and rim boards keep to the cassette.
    void vSetFloorOptions(int nClipSupports, int nClipRimBoards) override
    {
        m_bClipSupports = nClipSupports != 0 ? 1 : 0;
        m_bClipRimBoards = nClipRimBoards != 0 ? 1 : 0;
    }
    void vSetCassette(CRCassette* pCassette) override { m_pCassette = pCassette; }
    void vStoreEndSupports() override;
    void vSetEndSupport(int nSide, int nValue) override { m_anEndType[nSide != 0 ? 1 : 0] = nValue; }
    void vSetEndEdge(int nSide, int nValue) override { m_anEdgeCode[nSide != 0 ? 1 : 0] = nValue; }
    // With both dialog flags set the grid's ninth column goes.
    void vPrepareGrid(CGSpread* pGrid, bool bFirstFlag, bool bSecondFlag) override;

    virtual int nGetJoistType() const;
    virtual bool bSkipEndDetails() const { return false; }

    // The run line with its ends moved by the side extensions.
    CGLine GetAdjustedLine(const CGLine& line) const;
    // The joist places and their feet on the far side; the support index
    // tells before which joist the support object goes (-1 without one).
    int nLayoutJoists(CGPointArray& aStarts, CGPointArray& aEnds, int& nSupportIndex) const;
    // Members of the same plan length share a new mark.
    void vAssignMarks(CRTrussAr& aJoists);

    // End and edge timber (roofgen/RTralvekEnds.cpp). s is the joists' mid
    // level, h their depth.
    void vAddEndDetails(double s, double h);
    // The line through the middle of the bay along the joists.
    CGLine GetBayCentreLine() const;
    // The wall carrying the joists at the side, with its face nearer the bay
    // and its far face; -1 when no wall carries them there.
    int nFindSupportWall(int nSide, CGLine& nearLine, CGLine& farLine) const;
    // The wall along the bay's edge at the side, faces as above; -1 when none.
    int nFindEdgeWall(int nSide, CGLine& nearLine, CGLine& farLine) const;
    void vAddSupportMember(int nSide, int nCode, double dLevel);
    void vAddWallRimBoard(int nSide, int nCode, double dLevel, short nPlies);
    void vAddRimBoard(const CGLine& line, double dLevel, short nAlign, double dOffset, short nPlies);
    void vAddEdgeMembers(int nSide, int nCode, double dLevel);
    // Blocking or infill noggins along the line, in the pieces the joists and
    // rim boards crossing it leave.
    void vAddBlocking(short nVariant, const CGLine& line, double dLevel, short nAlign, double dOffset, double dWidth);

    CRJoistRun m_Run;

protected:
    CRTruss* pNewMember(short nVariant, const CGLine& line, double dLevel, short nAlign, double dOffset, short nPlies);
    void vClipToCassette(CGLine& line) const;

public:
    BYTE m_bClipSupports = 0;
    BYTE m_bClipRimBoards = 0;
    BYTE m_bSupportObject = 0;
    CGPoint m_RefPnt;
    int m_anEndType[2] = {};
    int m_anEdgeCode[2] = {};
    CRCassette* m_pCassette = nullptr;
};

// The width of the rim-board timber type of the active project; 47 without
// a project.
double dGetRimBoardWidth();
// Real project setting 76; 72 without a project.
double dGetJoistWidth();
// The line moved parallel through the point.
CGLine GetParallelThrough(const CGLine& line, const CGPoint& p);
// The line cut back to where it lies over the outline; true when it changed.
bool bClipLineToOutline(const CGPointArray& aOutline, CGLine& line, bool bFlag);
// The pieces of the line, as point pairs, that members of the type crossing
// it leave free.
void vGetFreePieces(CKapDoc* pDoc, const CGLine& line, short nFamily, short nVariant, CGPointArray& aPieces);
// The two-point line becomes the pairs between the joists and rim boards
// crossing it; members of the given type itself do not split it.
void vSplitAtMembers(CKapDoc* pDoc, short nFamily, short nVariant, CGPointArray& aLine);
