// The truss picture: design members read from the truss's design file and
// drawn fitted into a rectangle; ceiling-level members beside the truss are
// shown in rows below it, one row per lateral offset.
#include "truss/TrussPicture.h"

#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/AppFlags.h"
#include "runtime/ProfileKeys.h"
#include "runtime/Profile.h"
#include "trussedit/RDesignLinks.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace kvtrusspicture {

constexpr int CEILING_BESIDE_KIND = 15;
// In design units along z, so the gap between rows shrinks and grows with the scale of the
// picture.
constexpr double ROW_SPACING = 400.0;
// The comparisons are strict: offsets 4.9 apart share a row, offsets exactly 5 apart get two.
constexpr double OFFSET_TOLERANCE = 5.0;
constexpr double PLATE_RADIUS = 250.0;
constexpr int SITE_ADDITIONS_SHOWN = 25;
constexpr int FLAG_SHOW_WEB_RUNNER = 11;

// The cast is unchecked, so the array may hold nothing but CRChord objects.
CRChord* pChordAt(const CObArray& a, INT_PTR i) { return static_cast<CRChord*>(a.GetAt(i)); }

void vDeleteChords(CObArray& a)
{
    // CObArray only stores the pointers. The chords are deleted one by one first, and the array is
    // then emptied so that no dangling pointer stays behind.
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a.GetAt(i);
    a.RemoveAll();
}

// The row of a ceiling-level member: 1 for the first offset, and so on; 0
// when its offset is not among them.
int nRowOf(const std::vector<double>& aOffsets, double dY)
{
    for (size_t i = 0; i < aOffsets.size(); ++i)
        if (std::fabs(aOffsets[i] - dY) < OFFSET_TOLERANCE)
            return int(i) + 1;
    return 0;
}

// Empty items are kept, so the callers can address items by fixed positions: "7, 2,,4" gives "7",
// "2", "" and "4". A closing comma adds one more empty item, and an empty string still gives one.
void vSplitItems(const CString& strValue, CStringArray& aItems)
{
    aItems.RemoveAll();
    int nStart = 0;
    for (;;) {
        const int nComma = strValue.Find(',', nStart);
        CString strItem = nComma < 0 ? strValue.Mid(nStart) : strValue.Mid(nStart, nComma - nStart);
        strItem.Trim(" ");
        aItems.Add(strItem);
        if (nComma < 0)
            break;
        nStart = nComma + 1;
    }
}

} // namespace kvtrusspicture


// Works through the key numbers found in the file and fetches each line by its own number. A chord
// reaches the array only after its line has been read successfully; one that fails is deleted
// here, so the caller never receives a half-read member.
void vReadChordPolygons(const CString& strFile, CObArray& aChords)
{
    const int nPolygons = iGetProfileInt("Geo_ZOL", "Poly_no", 0, strFile);
    for (long long nPolygon : aGetProfileKeyNumbers("Geo_ZOL", "Poly", strFile, nPolygons)) {
        const int i = int(nPolygon);
        CString strKey;
        strKey.Format("Poly_%d", i);
        char szValue[1536] = {};
        nGetProfileString("Geo_ZOL", strKey, "", szValue, sizeof szValue, strFile);
        if (szValue[0] == '\0')
            continue;
        auto* pChord = new CRChord;
        if (pChord->bReadDesignLine(i, szValue, CString(), false, CString()))
            aChords.Add(pChord);
        else
            delete pChord;
    }
}

CRTrussPicture::~CRTrussPicture()
{
    kvtrusspicture::vDeleteChords(aMembers);
    aPlates.RemoveAll();
}

// The old members are deleted before the new ones are appended, as the reader itself only adds to
// the array. Without a document of its own the picture takes the file name from the active one.
void CRTrussPicture::vReadMembers(CRTruss* pTruss)
{
    kvtrusspicture::vDeleteChords(aMembers);
    vReadChordPolygons(pTruss->GetDesignFileName(pDoc != nullptr ? pDoc : pGetActiveDoc()), aMembers);
}

// Loads the members only and leaves aPlates alone, unlike vSetMark. A null truss changes nothing.
void CRTrussPicture::vSetTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    // The picture keeps the mark and not the truss: vDrawWebBracing finds the truss again by it.
    strMark = pTruss->m_strMark;
    if (!pTruss->bHasDesignFile())
        return;
    vReadMembers(pTruss);
}

// Set pDoc and bDetailed before this call: without a document nothing is looked up, and the plates
// are collected only if bDetailed is already set here, not later when drawing.
void CRTrussPicture::vSetMark(const CString& strNewMark)
{
    strMark = strNewMark;
    if (pDoc == nullptr)
        return;
    CRTruss* pTruss = pFindTrussByName(strNewMark, *pDoc->pGetAllTrussAr(), 0, false);
    if (pTruss == nullptr || !pTruss->bHasDesignFile())
        return;
    vReadMembers(pTruss);
    aPlates.RemoveAll();
    if (bDetailed == 0)
        return;
    CArray<int, int> aKinds;
    for (int nKind : {2, 3, 4})
        aKinds.Add(nKind);
    pTruss->bCollectPlates(pDoc, &aKinds, aPlates, true);
}

// Works in two passes because the depth of the rows depends on how many there are. The first
// measures the ordinary members and gathers the offsets, the second adds the lowered members. On
// return aOffsets is sorted with one entry per row, as nRowOf expects. When no member has an
// outline the extent is left untouched and the result is false.
bool CRTrussPicture::bGetExtent(Extent& extent, std::vector<double>& aOffsets) const
{
    aOffsets.clear();
    if (aMembers.GetSize() == 0)
        return false;
    bool bAny = false;
    // The first point sets all four sides; starting from zeros would pull the origin into the
    // extent.
    auto vTake = [&](double x, double z) {
        if (!bAny) {
            extent.dLeft = extent.dRight = x;
            extent.dTop = extent.dBottom = z;
            bAny = true;
            return;
        }
        extent.dLeft = std::min(extent.dLeft, x);
        extent.dRight = std::max(extent.dRight, x);
        extent.dBottom = std::min(extent.dBottom, z);
        extent.dTop = std::max(extent.dTop, z);
    };
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i) {
        CGPointArray aPnts;
        kvtrusspicture::pChordAt(aMembers, i)->vGetOutline(aPnts);
        if (aPnts.GetSize() == 0)
            continue;
        if (kvtrusspicture::pChordAt(aMembers, i)->m_nMemberKind == kvtrusspicture::CEILING_BESIDE_KIND) {
            // The first outline point stands for the whole member, here and again when vDraw looks
            // up its row.
            aOffsets.push_back(aPnts[0].y);
            continue;
        }
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
            vTake(aPnts[k].x, aPnts[k].z);
    }
    // Near-equal offsets share a row: the first of them stays.
    for (size_t i = aOffsets.size(); i-- > 1;)
        for (size_t k = 0; k < i; ++k)
            if (std::fabs(aOffsets[k] - aOffsets[i]) < kvtrusspicture::OFFSET_TOLERANCE) {
                // Going from the back, an erased entry shifts only those already checked. Offsets
                // 600, 100 and 103 lose the 103 and are then sorted to 100 and 600.
                aOffsets.erase(aOffsets.begin() + long(i));
                break;
            }
    std::sort(aOffsets.begin(), aOffsets.end());
    // The depth of the lowest row: two rows give 800. The members of each row are measured at this
    // depth, so that the extent reaches down to the last row.
    const double dLowered = kvtrusspicture::ROW_SPACING * double(aOffsets.size());
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i) {
        if (kvtrusspicture::pChordAt(aMembers, i)->m_nMemberKind != kvtrusspicture::CEILING_BESIDE_KIND)
            continue;
        CGPointArray aPnts;
        kvtrusspicture::pChordAt(aMembers, i)->vGetOutline(aPnts);
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
            vTake(aPnts[k].x, aPnts[k].z - dLowered);
    }
    return bAny;
}

// Sets the scale, offsets and direction that ptMap uses, so it has to run before anything is
// mapped.
void CRTrussPicture::vFitToRect(const Extent& extent, const CRect& rc)
{
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const double wx = extent.dRight - extent.dLeft;
    const double hz = extent.dTop - extent.dBottom;
    // Cross-multiplied to compare proportions without dividing by zero. An extent of 10000 by 2000
    // in a rectangle of 500 by 400 gives 4000000 > 1000000, so the width decides: the scale is
    // 0.05 and the picture is 100 high. An extent with neither width nor height gets scale 0 and
    // falls on the centre.
    if (std::abs(h) * wx > std::abs(w) * hz)
        dScale = wx != 0.0 ? std::abs(w) / wx : 0.0;
    else
        dScale = hz != 0.0 ? std::abs(h) / hz : 0.0;
    // A bottom smaller than the top means that device y grows upwards like z; otherwise z has to
    // be turned over.
    nDirectionY = h < 0 ? 1 : -1;
    const double cx = extent.dLeft + wx / 2.0;
    const double cz = extent.dBottom + hz / 2.0;
    // The centre is converted exactly as ptMap converts a point, so the middle of the extent lands
    // on the middle of the rectangle without a rounding difference.
    nOffsetX = (rc.left + rc.right) / 2 - nDeviceCoordinate(dScale * cx);
    nOffsetY = (rc.top + rc.bottom) / 2 - nDeviceCoordinate(dScale * cz) * nDirectionY;
}

CPoint CRTrussPicture::ptMap(double x, double z) const
{
    return CPoint(nDeviceCoordinate(dScale * x) + nOffsetX,
                  nDeviceCoordinate(dScale * z) * nDirectionY + nOffsetY);
}

void CRTrussPicture::vDrawPolygon(CDC* pDC, const std::vector<CPoint>& aPnts)
{
    if (!aPnts.empty())
        pDC->Polygon(aPnts.data(), int(aPnts.size()));
}

void CRTrussPicture::vDraw(CDC* pDC, const CRect& rc)
{
    Extent extent;
    std::vector<double> aOffsets;
    if (pDC == nullptr || !bGetExtent(extent, aOffsets))
        return;
    // The offsets from bGetExtent are kept for the loop below, so that the rows drawn are those
    // the extent was measured with.
    vFitToRect(extent, rc);
    CBrush brush(RGB(255, 255, 128));
    CPen pen(PS_SOLID, 1, RGB(128, 128, 0));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CKapDoc* pActive = pGetActiveDoc();
    const bool bSiteAdditions = pActive != nullptr && pActive->nGetCommonInt(kvtrusspicture::SITE_ADDITIONS_SHOWN) != 0;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i) {
        const CRChord* pChord = kvtrusspicture::pChordAt(aMembers, i);
        // Only the detailed picture leaves out members that are not designed. They still count in
        // the extent, so the scale does not change with the setting.
        if (bDetailed != 0 && !bSiteAdditions && pChord->m_bDesigned == 0)
            continue;
        CGPointArray aPnts;
        pChord->vGetOutline(aPnts);
        double dLowered = 0.0;
        // Row 1 goes down by 400 and row 2 by 800: a point at z 3000 in the second row is drawn at
        // 2200.
        if (pChord->m_nMemberKind == kvtrusspicture::CEILING_BESIDE_KIND && aPnts.GetSize() > 0)
            dLowered = kvtrusspicture::ROW_SPACING * kvtrusspicture::nRowOf(aOffsets, aPnts[0].y);
        std::vector<CPoint> aDevice;
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
            aDevice.push_back(ptMap(aPnts[k].x, aPnts[k].z - dLowered));
        vDrawPolygon(pDC, aDevice);
    }
    if (bDetailed != 0) {
        // Drawn while the members' brush and pen are still selected, since the bracing selects
        // none itself.
        vDrawWebBracing(pDC);
        // With a hollow brush the circles leave the members under them visible.
        pDC->SelectStockObject(HOLLOW_BRUSH);
        CPen penPlate(PS_SOLID, 3, RGB(0, 0, 0));
        pDC->SelectObject(&penPlate);
        for (INT_PTR i = 0; i < aPlates.GetSize(); ++i) {
            const CGPoint& p = aPlates.pGetPlate(i)->m_Pos;
            const CPoint a = ptMap(p.x - kvtrusspicture::PLATE_RADIUS, p.z - kvtrusspicture::PLATE_RADIUS);
            const CPoint b = ptMap(p.x + kvtrusspicture::PLATE_RADIUS, p.z + kvtrusspicture::PLATE_RADIUS);
            pDC->Ellipse(a.x, a.y, b.x, b.y);
        }
        // penPlate is destroyed at the end of this block and must not be selected in the device
        // context by then.
        pDC->SelectObject(&pen);
    }
    // The same holds for the local brush and pen, which end with this method.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Reads the design files anew at each call and picks one line per web before drawing, so a web
// found in several files is drawn once.
void CRTrussPicture::vDrawWebBracing(CDC* pDC)
{
    if (!CRAppFlags::pInstance()->bGet(kvtrusspicture::FLAG_SHOW_WEB_RUNNER))
        return;
    CKapDoc* pActive = pGetActiveDoc();
    if (pActive == nullptr)
        return;
    CRTruss* pTruss = nullptr;
    CRTrussAr* pAll = pActive->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize() && pTruss == nullptr; ++i) {
        auto* pCandidate = static_cast<CRTruss*>(pAll->GetAt(i));
        if (pCandidate != nullptr && pCandidate->m_strMark == strMark)
            pTruss = pCandidate;
    }
    if (pTruss == nullptr)
        return;
    // Every design file of the mark: each design group's, and the mark's own
    // name when its trusses give none.
    CStringArray aNames;
    pActive->pGetDesignLinks()->vGetDesignNames(pActive, pTruss, aNames);
    // Per web key the line with the most braces, the first read on a tie.
    // The key is made in 64 bits: a damaged file's web number times 1000
    // does not fit an int.
    std::map<long long, std::pair<int, CStringArray*>> mapLines;
    std::vector<std::unique_ptr<CStringArray>> aKept;
    for (INT_PTR n = 0; n < aNames.GetSize(); ++n) {
        const CString strFile = pActive->strGetZqiPath(aNames[n]);
        const int nWebs = iGetProfileInt("Bracing", "NoWebs", 0, strFile);
        for (long long i : aGetProfileKeyNumbers("Bracing", "Web", strFile, nWebs)) {
            CString strKey;
            strKey.Format("Web_%lld", i);
            char szValue[256] = {};
            nGetProfileString("Bracing", strKey, "", szValue, sizeof szValue, strFile);
            if (szValue[0] == '\0')
                continue;
            auto pItems = std::make_unique<CStringArray>();
            kvtrusspicture::vSplitItems(szValue, *pItems);
            // vDrawWebLine reads items up to index 8 without checking, so shorter lines must be
            // dropped here.
            if (pItems->GetSize() < 9 || std::atoi((*pItems)[3]) == 0)
                continue;
            // Items 12 and 3 give the key 12003. Keys stay distinct as long as the second number
            // is between 0 and 999.
            const long long nKey = static_cast<long long>(std::atoi((*pItems)[0])) * 1000 + std::atoi((*pItems)[1]);
            const int nCount = std::atoi((*pItems)[3]);
            auto it = mapLines.find(nKey);
            if (it != mapLines.end() && nCount <= it->second.first)
                continue;
            // The map only points at the items and aKept owns them. Growing aKept moves the owners
            // but not the arrays, and a line that loses its place lives on until the method
            // returns.
            mapLines[nKey] = {nCount, pItems.get()};
            aKept.push_back(std::move(pItems));
        }
    }
    for (const auto& [nKey, line] : mapLines)
        vDrawWebLine(pDC, *line.second);
}

void CRTrussPicture::vDrawWebLine(CDC* pDC, const CStringArray& aItems)
{
    // A line of a damaged file may claim billions of braces: more than a
    // picture could show apart are drawn as that many, and n + 1 stays an int.
    constexpr int nMostBraces = 100000;
    const int n = std::min(std::atoi(aItems[3]), nMostBraces);
    if (n < 1)
        return;
    const double sx = std::atof(aItems[4]), sz = std::atof(aItems[5]);
    const double ex = std::atof(aItems[6]), ez = std::atof(aItems[7]);
    const double o = std::atof(aItems[8]);
    // Without brace settings both sizes stay 0 and each brace shrinks to a point.
    double t = 0.0, w = 0.0;
    if (CKapDoc* pActive = pGetActiveDoc())
        if (CRBraceSettings* pSettings = pActive->pGetBraceSettings())
            pSettings->vGetTimberSize(t, w);
    double a = 0.0, d = 0.0;
    // A web without length has no direction: angle and step stay 0 and the braces all fall on its
    // start.
    if (!(std::fabs(ex - sx) < 0.0001 && std::fabs(ez - sz) < 0.0001)) {
        a = std::atan2(ez - sz, ex - sx) * 180.0 / M_PI;
        while (a < 0.0)
            a += 360.0;
        while (a >= 360.0)
            a -= 360.0;
        // n braces leave n + 1 equal gaps, with none at the ends: two on a length of 3000 stand at
        // 1000 and 2000.
        d = std::hypot(ex - sx, ez - sz) / (n + 1);
    }
    const double r = a * M_PI / 180.0;
    const double ux = std::cos(r), uz = std::sin(r);
    // v is u turned a quarter to the left. On a level web running right it points up, so a
    // positive o puts the braces below the web.
    const double vx = -uz, vz = ux;
    for (int i = 1; i <= n; ++i) {
        const double px = sx + i * d * ux, pz = sz + i * d * uz;
        // a - 90 is the direction of -v.
        const double qx = px - o * vx, qz = pz - o * vz;
        // Starts at one corner and walks round the rectangle, w along the web and t across it. The
        // corners must follow each other in this order or the polygon would cross itself.
        double cx = qx + w / 2.0 * ux + t / 2.0 * vx;
        double cz = qz + w / 2.0 * uz + t / 2.0 * vz;
        std::vector<CPoint> aCorners;
        aCorners.push_back(ptMap(cx, cz));
        cx -= w * ux, cz -= w * uz;
        aCorners.push_back(ptMap(cx, cz));
        cx -= t * vx, cz -= t * vz;
        aCorners.push_back(ptMap(cx, cz));
        cx += w * ux, cz += w * uz;
        aCorners.push_back(ptMap(cx, cz));
        vDrawPolygon(pDC, aCorners);
    }
}
