// Truss marks after walls, openings or generated trusses changed: trusses
// are cut where they pass through walls that separate them, short gaps get
// filler pieces, and the marks are handed out again so that identical
// trusses share one and a changed truss never keeps a mark that still names
// trusses elsewhere. Each object lives for one operation.
#pragma once

#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CArchive;
class CGPoint;
class CKapDoc;
class CRTruss;
class CRWall;
template <class T> class CGCArray;

class CRChangedLittra
{
public:
    // A truss's mark and design state when it was recorded.
    struct Data
    {
        int nState = 0;
        CString strMark;
    };

    explicit CRChangedLittra(CKapDoc* pDoc) : m_pDoc(pDoc) {}

    // The trusses split at the walls that cut them, then re-marked; the
    // number of new pieces.
    int nRegroupPerWall(const CObArray& aWalls, const CObArray& aTrusses);
    // Each truss crossing the trimmer is split there, both parts linked to it.
    void nRegroupAroundOpenings(const CObArray& aTrusses, CRTruss* pTrimmer);
    // After a split made elsewhere: one piece array per source truss.
    void vRemarkAfterSplit(const CObArray& aSources, const CObArray& aPieces, const CGCArray<CRTrussAr>& aGroups);

    // The steps, in the order the regrouping runs them.
    void vCollectWallCrossings(const CObArray& aWalls, const CObArray& aTrusses, CRTrussAr& aListed,
                               CGCArray<CObArray>& aGroups);
    void vSplitTrussesAtWalls(CRTrussAr& aListed, CGCArray<CObArray>& aGroups, CRTrussAr& aPieces);
    void vSplitTruss(CRTruss* pTruss, CObArray& aWalls, CRTrussAr& aPieces, CRTrussAr& aConvert);
    void vSortWalls(CRTruss* pTruss, CObArray& aWalls);
    bool bWallCutsTruss(CRTruss* pTruss, CRWall* pWall);
    // P where the truss enters the wall, Q where it leaves, on its placement line.
    bool bGetCutPnts(CRWall* pWall, CRTruss* pTruss, CGPoint& ptP, CGPoint& ptQ);
    CRTruss* pMakeFillerPiece(CRTruss* pTruss, CRTruss* pOther, const CGPoint& ptA, const CGPoint& ptB);
    CRTruss* pMakeFillerToReturn(CRTruss* pTruss, const CGPoint& ptA, const CGPoint& ptB);
    double dGetPieceHeight(CRTruss* pTruss, CRTruss* pOther);
    bool bCutAtReturn(CRTruss* pTruss);
    bool bCutsAtTrussPnts(CRTruss* pTruss, const CGPoint& ptP, const CGPoint& ptQ);
    void vSetTypeAndMark(CRTruss* pTruss, short nFamily, short nVariant);
    void vGiveNewMarks(const CObArray& aTrusses);
    void vRemarkShared(const CObArray& aListed);
    bool bMarkUsedOutside(const CString& strMark, const CObArray& aListed);
    void vRemarkGroup(const CObArray& aSources, const CString& strMark);
    static bool bSameSpans(const CObArray& aSources, const CGCArray<CRTrussAr>& aGroups);
    static void vCopyMarksToGroups(const CObArray& aSources, const CGCArray<CRTrussAr>& aGroups);

    CKapDoc* m_pDoc = nullptr;
};

CArchive& operator<<(CArchive& ar, const CRChangedLittra::Data& data);
CArchive& operator>>(CArchive& ar, CRChangedLittra::Data& data);

// The marks and design states of a set of trusses; on finishing, a truss
// that lost its design file through a new mark falls back to the
// document's default design records.
class CRMarkSnapshot
{
public:
    CRMarkSnapshot(CKapDoc* pDoc, const CObArray& aTrusses);
    ~CRMarkSnapshot() { vFinish(); }
    void vAddTrusses(const CObArray& aTrusses);
    void vAddTruss(CRTruss* pTruss);
    void vFinish();

    CKapDoc* m_pDoc = nullptr;
    CRTrussAr m_aTrusses;
    CArray<CRChangedLittra::Data, CRChangedLittra::Data> m_aData;

private:
    void vRecord(INT_PTR i);
};

// Trusses put into the document only for a while: they leave its truss
// array again (without being deleted) when the list ends.
class CRTempTrussList
{
public:
    explicit CRTempTrussList(CKapDoc* pDoc) : m_pDoc(pDoc) {}
    ~CRTempTrussList();
    void vAdd(CRTruss* pTruss);

    CKapDoc* m_pDoc = nullptr;
    CRTrussAr m_aTrusses;
};

// A truss end moved onto the point and linked to the truss there (code 2).
bool bSnapEndTo(CRTruss* pTruss, short nEnd, const CGPoint& p, CRTruss* pTarget);
// The type of the part split off a truss at a trimmer.
int nGetSplitTypeIndex(CKapDoc* pDoc, CRTruss* pTruss, CRTruss* pTrimmer);
// End state, object and code of one truss end taken over by another's,
// with the registration in the linked object.
void vCopyEnd(CRTruss* pFrom, short nFrom, CRTruss* pTo, short nTo);
