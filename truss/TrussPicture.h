// The elevation of one designed truss as the truss design program returned
// it, every member a filled polygon, fitted into a rectangle of a device
// context with its proportions kept. The pick list's print shows it in
// detail: connector plates and, when asked, the web bracing too.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"
#include "trussedit/RPlate.h"

#include <vector>

class CDC;
class CGPoint;
class CKapDoc;
class CRChord;
class CRTruss;

// The members of a design file, plain: no camber, no profile, none of the
// construction steps. The caller owns what is appended.
void vReadChordPolygons(const CString& strFile, CObArray& aChords);

class CRTrussPicture
{
public:
    CRTrussPicture() = default;
    ~CRTrussPicture();
    CRTrussPicture(const CRTrussPicture&) = delete;
    CRTrussPicture& operator=(const CRTrussPicture&) = delete;

    void vSetTruss(CRTruss* pTruss);
    // The first truss of the document's trusses with the mark, case ignored.
    void vSetMark(const CString& strMark);
    void vDraw(CDC* pDC, const CRect& rc);

    // The extent in design units, x across and z up (top above bottom).
    struct Extent
    {
        double dLeft = 0.0, dRight = 0.0, dTop = 0.0, dBottom = 0.0;
    };
    bool bGetExtent(Extent& extent, std::vector<double>& aOffsets) const;
    void vFitToRect(const Extent& extent, const CRect& rc);
    CPoint ptMap(double x, double z) const;

    BYTE bDetailed = 0;
    double dScale = 0.0;
    int nOffsetX = 0;
    int nOffsetY = 0;
    int nDirectionY = -1;
    CObArray aMembers;
    CString strMark;
    CKapDoc* pDoc = nullptr;
    CRPlateAr aPlates;

private:
    void vReadMembers(CRTruss* pTruss);
    void vDrawWebBracing(CDC* pDC);
    void vDrawWebLine(CDC* pDC, const CStringArray& aItems);
    void vDrawPolygon(CDC* pDC, const std::vector<CPoint>& aPnts);
};
