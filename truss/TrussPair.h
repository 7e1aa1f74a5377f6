// A truss with a smaller truss standing on its ridge (a top hat). The pair
// builds the top hat, keeps it over the first truss's ridge whenever that
// truss changes, gives it its two bearings and tells the design program how
// the two are joined.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;
class CRTruss;
class CRTrussAr;
class CRSupportDataAr;

class CRTrussPair : public CObject
{
    DECLARE_DYNAMIC(CRTrussPair)
public:
    // For reading: the trusses come from the stored record.
    CRTrussPair() = default;
    // Builds the top hat from the document's defaults for the first truss's
    // type, appends it to the document's trusses and places it.
    CRTrussPair(CRTruss* pFirst, CKapDoc* pDoc);
    ~CRTrussPair() override = default;

    CRTruss* pGetFirst() const { return m_pFirst; }
    CRTruss* pGetSecond() const { return m_pSecond; }
    bool bIsFirst(const CRTruss* pTruss) const { return pTruss != nullptr && pTruss == m_pFirst; }
    bool bIsSecond(const CRTruss* pTruss) const { return pTruss != nullptr && pTruss == m_pSecond; }
    // The top hat leaves the pair without being deleted with it.
    void vForgetSecond() { m_pSecond = nullptr; }

    // Trusses stored by their places in the document's truss list.
    void Serialize(CArchive& ar) override;
    // The same against a given list (the list being read or written).
    void vSerializeIn(CArchive& ar, CRTrussAr& aTrusses);

    // Puts the top hat over the first truss's ridge; when that cannot be
    // done it keeps its place.
    void vPlaceSecond();
    // The ridge in plan with the first truss's level, and how far the top
    // hat reaches to either side of it; false when it cannot stand there.
    bool bGetRidge(CGPoint& ptRidge, double& dLeft, double& dRight);
    double dGetSideOffset() const;
    double dGetCentreOffset() const;
    // The top hat's two bearings on the first truss, in its own frame.
    void vAddBearings(CRSupportDataAr& aData);
    // The "TopHat" value of the truss's design file; "0" without a pair.
    static CString GetDesignKey(const CRTrussPair* pPair, const CRTruss* pTruss);
    // Whether every pair of the list holds the first one's value of the
    // numbered setting: 1 fixing, 2 bearing rise, 3 height reduction, 4 lap,
    // 5 scab length, 6 top-hat height.
    static bool bAllEqual(int nCheck, const CObArray& aPairs);
    // 1 scabbed, anything else lapped.
    void vSetFixing(int nValue) { m_nFixing = short(nValue == 1 ? 1 : 0); }
    bool bIsScabbed() const { return m_nFixing == 1; }

    CRTruss* m_pFirst = nullptr;
    CRTruss* m_pSecond = nullptr;
    short m_nFixing = 0;
    double m_dBearingRise = 0.0;
    double m_dHeightReduction = 0.0;
    double m_dLapLength = 0.0;
    double m_dScabLength = 0.0;
    // Worked out by the placement, never stored.
    double m_dTopHatHeight = 0.0;

private:
    CKapDoc* m_pDoc = nullptr;
};

// The ridge of a profile given as support segments (pairs of points, x along
// the truss, z up): one segment rising by at least 1, or a rising segment
// followed by one falling from the same point. The slopes are in degrees;
// with a single segment the right one is 0.
bool bFindRidge(const CGPointArray& aSegments, CGPoint& ptRidge, double& dLeftSlope, double& dRightSlope);
