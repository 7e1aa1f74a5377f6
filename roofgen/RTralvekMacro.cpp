/*
 * Lays out the parallel joists of one floor bay, creates them as trusses in the document and
 * passes them to the cassette if there is one. The run record, end types, edge codes and cassette
 * have to be set before nGenerate. It takes the places from nLayoutJoists, builds the joists, has
 * vAssignMarks name them, adds them to the document and ends with the end details. The dimensions
 * travel as a flat list of values, which other methods check, convert and store.
 */
#include "roofgen/RTralvekMacro.h"

#include "roof/RWallMacroBas.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "views/DegMath.h"
#include "designlink/TrussTypeValue.h"
#include "dialogs/GSpread.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "views/DegMath.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvjoist
{
constexpr int nMacroIndex = 57;
// Slot 0 is the distance of the first regular joist, 1 the spacing after it, 2 and 3 the insets of
// the two edge joists, 4 and 5 the extensions at the joist ends and 6 the level. nLayoutJoists
// does not read slot 7.
constexpr int nMaxValues = 8;
constexpr int nSpacingReal = 9;
constexpr int nBearingReal = 2;
constexpr int nJoistWidthReal = 76;
constexpr int nEndSetting0 = 243;
constexpr int nEndSetting1 = 244;
constexpr int nSupportTypeCombo = 1861;
constexpr double dMargin = 5.0;

double dValue(const CRPrimitiveTypeAr<double>& a, int i) { return i < a.GetSize() ? a[i] : 0.0; }

// The allowance taken off at an end whose project end setting is 2 or 4.
double dAllowance(CKapDoc* pDoc, int nSetting, double dAllowance)
{
    if (pDoc == nullptr)
        return 0.0;
    const int n = pDoc->nGetCommonInt(nSetting);
    return n == 2 || n == 4 ? dAllowance : 0.0;
}
} // namespace kvjoist

using namespace kvjoist;

double dGetRimBoardWidth()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? dGetTrussTypeValue(pDoc, 5, 18) : 47.0;
}

double dGetJoistWidth()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->dGetCommonReal(nJoistWidthReal) : 72.0;
}

// The offset from the foot of the perpendicular to p is added to both ends, so direction, length
// and z stay those of the given line.
CGLine GetParallelThrough(const CGLine& line, const CGPoint& p)
{
    const CGPoint ptFoot = line.GetFootPnt(p);
    const double dx = p.x - ptFoot.x, dy = p.y - ptFoot.y;
    CGLine result = line;
    result.m_ptStart.x += dx;
    result.m_ptStart.y += dy;
    result.m_ptEnd.x += dx;
    result.m_ptEnd.y += dy;
    return result;
}

// Of several cuts the nearest to and the farthest from the start win, so a line across a notch
// stays one piece. Without a cut, a line inside stays as it is and one outside collapses to two
// default points.
bool bClipLineToOutline(const CGPointArray& aOutline, CGLine& line, bool)
{
    const CGPoint a = line.m_ptStart, b = line.m_ptEnd;
    const double dLength = a.dDist(b);
    CGPointArray aCuts;
    for (INT_PTR k = 0; k < aOutline.GetSize(); ++k)
    {
        CGPoint x;
        if (!bIntersectSegments(a, b, aOutline[k], aOutline[(k + 1) % aOutline.GetSize()], x))
            continue;
        x.z = dLength > 0.0 ? a.z + (b.z - a.z) * a.dDist(x) / dLength : a.z;
        aCuts.Add(x);
    }
    const bool bStartIn = iPntInPolygon(a, aOutline, 0.05) >= 0;
    const bool bEndIn = iPntInPolygon(b, aOutline, 0.05) >= 0;
    if (aCuts.GetSize() >= 2)
    {
        CGPoint ptFirst = aCuts[0], ptLast = aCuts[0];
        for (INT_PTR k = 1; k < aCuts.GetSize(); ++k)
        {
            if (a.dDist(aCuts[k]) < a.dDist(ptFirst))
                ptFirst = aCuts[k];
            if (a.dDist(aCuts[k]) > a.dDist(ptLast))
                ptLast = aCuts[k];
        }
        line.vSet(ptFirst, ptLast);
    }
    else if (bStartIn)
    {
        if (aCuts.GetSize() == 1)
            line.vSet(a, aCuts[0]);
        else if (!bEndIn)
            line.vSet(CGPoint(), CGPoint());
    }
    else if (bEndIn && aCuts.GetSize() == 1)
        line.vSet(aCuts[0], b);
    else if (aCuts.GetSize() == 0)
        line.vSet(CGPoint(), CGPoint());
    return line.m_ptStart.dDist(a) > 1e-6 || line.m_ptEnd.dDist(b) > 1e-6;
}

CRTralvekMacro::CRTralvekMacro(CKapDoc* pDoc) : CRGableGableMacro(pDoc, nMacroIndex)
{
    m_nCompactRows = 4;
    m_nFullRows = 8;
    m_strCompactLabels = "A|C|Z|BO";
    m_strFullLabels = "A|B|C|Z";
    m_strGableLabels = "A1|A2|B1|B2|C1|C2|Z|BO";
    m_anBitmaps[0] = 965;
    m_anBitmaps[1] = 965;
    m_anBitmaps[2] = 963;
    m_anBitmaps[3] = 964;
    m_nFamilyKey = 6;
}

// Without a document a local list stands in, so loading still consumes the stored numbers. Surplus
// values are read but dropped, which leaves the archive at the right place for what follows; a
// shorter record is filled up with zeros to eight.
void CRTralvekMacro::Serialize(CArchive& ar)
{
    CRPrimitiveTypeAr<double>* pList = m_pDoc != nullptr ? m_pDoc->pGetRealArray(m_nMacroIndex) : nullptr;
    CRPrimitiveTypeAr<double> aNone;
    CRPrimitiveTypeAr<double>& aList = pList != nullptr ? *pList : aNone;
    if (ar.IsStoring())
    {
        ar << (WORD)aList.GetSize();
        for (INT_PTR i = 0; i < aList.GetSize(); ++i)
            ar << aList[i];
        return;
    }
    WORD nCount = 0;
    ar >> nCount;
    aList.RemoveAll();
    for (WORD i = 0; i < nCount; ++i)
    {
        double d = 0.0;
        ar >> d;
        if (i < nMaxValues)
            aList.Add(d);
    }
    while (aList.GetSize() < nMaxValues)
        aList.Add(0.0);
}

bool CRTralvekMacro::bValidDimensions(const CRPrimitiveTypeAr<double>& a, int nKind)
{
    const INT_PTR n = a.GetSize();
    switch (nKind)
    {
    case 3:
        return n >= 1 && a[0] > 0.0;
    case 4:
        if (n < 2 || !(a[0] > 0.0 && a[1] >= 0.0))
            return false;
        // With the option off the list must also have the long form, with slot 7 not negative.
        return m_bOption246 != 0 || (n >= 8 && a[7] >= 0.0);
    case 7:
    case 8:
        return n >= 4 && a[0] > 0.0 && a[1] > 0.0 && a[2] >= 0.0 && a[3] >= 0.0;
    default:
        return false;
    }
}

void CRTralvekMacro::vSetDefaultDimensions(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        if (CRPrimitiveTypeAr<double>* pList = pDoc->pGetRealArray(m_nMacroIndex))
        {
            pList->RemoveAll();
            for (double d : {600.0, 600.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
                pList->Add(d);
        }
    m_bOption246 = 1;
    m_pCassette = nullptr;
    m_bClipSupports = m_bClipRimBoards = 0;
    m_anEndType[0] = m_anEndType[1] = 0;
    m_anEdgeCode[0] = m_anEdgeCode[1] = 0;
}

bool CRTralvekMacro::bHasFlagControl(int nControl) const
{
    switch (nControl)
    {
    case 1036: case 1048: case 1051: case 1192: case 1847: case 1860: case 1861: case 1862: case 1863: case 1864:
    case 2334: case 2335: case 33352: case 33353: case 33354: case 33355: case 33356:
        return true;
    case 1103:
        return m_bOption246 != 0;
    default:
        return false;
    }
}

void CRTralvekMacro::vConvertDimensions(CRPrimitiveTypeAr<double>& a, int, bool bSecondFlag)
{
    CRPrimitiveTypeAr<double> aOut;
    // Going from four to eight copies one value to both sides: 600, 100, 0, 50 without the second
    // flag becomes 600, 600, 0, 0, 100, 100, 0, 50.
    if (a.GetSize() == 4)
    {
        const double v[4] = {a[0], a[1], a[2], a[3]};
        const double aEight[2][8] = {{v[0], v[0], 0.0, 0.0, v[1], v[1], v[2], v[3]},
                                     {v[0], v[0], v[1], v[1], v[2], v[2], v[3], 0.0}};
        for (double d : aEight[bSecondFlag ? 1 : 0])
            aOut.Add(d);
    }
    else if (a.GetSize() == 8)
    {
        // Going back keeps one slot of each pair, so differences between the sides are lost, and
        // so is the first distance in slot 0. The picks follow the label orders A, C, Z, BO and A,
        // B, C, Z from the constructor.
        const int aPick[2][4] = {{1, 4, 6, 7}, {1, 2, 4, 6}};
        for (int i : aPick[bSecondFlag ? 1 : 0])
            aOut.Add(a[i]);
    }
    else
        return;
    a.Copy(aOut);
}

void CRTralvekMacro::vGetDimCounts(bool bFirstFlag, int& nMin, int& nMax) const
{
    nMin = 4;
    nMax = bFirstFlag ? 8 : 4;
}

int CRTralvekMacro::nGetPictureID(bool bFirstFlag, bool bSecondFlag, bool, CDialog* pDlg) const
{
    bool bAlternative = false;
    if (pDlg != nullptr)
        if (auto* pCombo = dynamic_cast<CComboBox*>(pDlg->GetDlgItem(nSupportTypeCombo)))
        {
            const int nSel = pCombo->GetCurSel();
            const DWORD_PTR nType = nSel >= 0 ? pCombo->GetItemData(nSel) : 0;
            bAlternative = nType == 2 || nType == 4;
        }
    const int nBase = bSecondFlag ? (bFirstFlag ? 964 : 963) : 965;
    return bAlternative ? nBase + 10 : nBase;
}

void CRTralvekMacro::vPrepareGrid(CGSpread* pGrid, bool bFirstFlag, bool bSecondFlag)
{
    if (pGrid != nullptr && bFirstFlag && bSecondFlag)
        SpreadShowCol(pGrid->m_hWnd, 8, FALSE);
}

void CRTralvekMacro::vStoreEndSupports()
{
    if (m_pDoc == nullptr || m_pCassette == nullptr)
        return;
    // Types 1 to 6 are stored as 6 to 11; other values leave the project setting untouched.
    for (int i = 0; i < 2; ++i)
        if (m_anEndType[i] >= 1 && m_anEndType[i] <= 6)
            m_pDoc->vSetCommonInt(i == 0 ? nEndSetting0 : nEndSetting1, m_anEndType[i] + 5);
}

int CRTralvekMacro::nGetJoistType() const
{
    CRFormats* pFormats = m_pDoc != nullptr ? m_pDoc->pGetFormats() : nullptr;
    return pFormats != nullptr ? pFormats->nGetFlatIndex(8, 0) : -1;
}

// A positive extension pushes its end outwards and the allowance works against it. With 100 and 50
// in slots 4 and 5 and an allowance of 20 at the start only, a line of 4000 becomes 4130.
CGLine CRTralvekMacro::GetAdjustedLine(const CGLine& line) const
{
    CGLine result = line;
    if (m_adValues.GetSize() <= 5)
        return result;
    const double dAngle = ::dGetAngle(line.m_ptStart, line.m_ptEnd);
    const double d0 = m_adValues[4] - dAllowance(m_pDoc, nEndSetting0, m_Run.m_dEndAllowance);
    const double d1 = m_adValues[5] - dAllowance(m_pDoc, nEndSetting1, m_Run.m_dEndAllowance);
    result.m_ptStart = ptPolarPnt(line.m_ptStart, d0, dAngle + 180.0);
    result.m_ptEnd = ptPolarPnt(line.m_ptEnd, d1, dAngle);
    return result;
}

int CRTralvekMacro::nLayoutJoists(CGPointArray& aStarts, CGPointArray& aEnds, int& nSupportIndex) const
{
    aStarts.RemoveAll();
    aEnds.RemoveAll();
    nSupportIndex = -1;
    const CRPrimitiveTypeAr<double>& v = m_adValues;
    if (v.GetSize() <= 5)
        return 0;
    const CGLine run(m_Run.m_Line[0], m_Run.m_Line[1]);
    const double dRunAngle = ::dGetAngle(run.m_ptStart, run.m_ptEnd);
    // dAlpha points from the run line across the bay to the far edge, whichever side that is on.
    const double dAlpha = run.bIsLeft(m_Run.m_FarPnt) ? dRunAngle + 90.0 : dRunAngle - 90.0;
    const double t = dGetJoistWidth();
    const CGLine l1 = GetAdjustedLine(run);
    const CGLine l2 = GetAdjustedLine(GetParallelThrough(run, m_Run.m_FarPnt));
    const CGPoint P = ptPolarPnt(l1.m_ptStart, dValue(v, 2), dAlpha);
    const CGPoint G = ptPolarPnt(l2.m_ptStart, dValue(v, 3), dAlpha + 180.0);
    const bool bOption = m_bOption246 != 0;
    // With a cassette, the near edge joist is left out for an edge detail or when its inset brings
    // it too close to the first regular joist: at a first distance of 600 and a width of 72 the
    // inset may be at most 564.
    if (bOption && (m_pCassette == nullptr || (!bIsEdgeDetail(m_anEdgeCode[0]) && v[2] <= v[0] - t / 2.0)))
        aStarts.Add(P);
    CGPoint O = ptPolarPnt(P, t / 2.0, dAlpha);
    const double dPG = ::dGetAngle(P, G);
    // Q counts from O, half a width past P. Without a support object the inset cancels out:
    // distance 600, inset 50 and width 72 give Q 514, and 50 + 36 + 514 puts the joist 600 from
    // the run line. With one, the joist goes to the station of m_RefPnt.
    const double Q = m_bSupportObject ? dGetStationAlongDir(P, dPG, m_RefPnt) - t / 2.0 : v[0] - v[2] - t / 2.0;
    if (O.dDist(G) > Q + t + dMargin)
    {
        O = ptPolarPnt(O, Q, dAlpha);
        if (dGetStationAlongDir(P, dPG, O) > 1.0)
        {
            nSupportIndex = (int)aStarts.GetSize();
            aStarts.Add(O);
        }
    }
    // A joist is added only while more than a joist width plus dMargin remains between it and G.
    // In a bay of 2450 with 600 spacing, no insets and width 72 the regular joists stop at 1800,
    // as one at 2400 would stand 50 from G; the last gap is then 650.
    while (O.dDist(G) > v[1] + t + dMargin)
    {
        O = ptPolarPnt(O, v[1], dAlpha);
        if (nSupportIndex < 0)
            nSupportIndex = (int)aStarts.GetSize();
        aStarts.Add(O);
    }
    if (bOption && (m_pCassette == nullptr || !bIsEdgeDetail(m_anEdgeCode[1])))
    {
        // Without a regular joist the far edge joist takes the index, so the support object still
        // finds a place.
        if (nSupportIndex < 0)
            nSupportIndex = (int)aStarts.GetSize();
        aStarts.Add(G);
    }
    const CGLine far(l1.m_ptEnd, l2.m_ptEnd);
    for (INT_PTR i = 0; i < aStarts.GetSize(); ++i)
    {
        aStarts[i].z = v[6];
        CGPoint ptEnd = far.GetFootPnt(aStarts[i]);
        ptEnd.z = v[6];
        aEnds.Add(ptEnd);
    }
    if (m_pCassette != nullptr)
    {
        CGPointArray aOutline;
        m_pCassette->vGetOutline(aOutline);
        CGRect rc;
        double dGrow = 0.0;
        if (aOutline.GetSize() > 0)
        {
            double x0 = aOutline[0].x, x1 = x0, y0 = aOutline[0].y, y1 = y0;
            for (INT_PTR k = 1; k < aOutline.GetSize(); ++k)
            {
                x0 = std::min(x0, aOutline[k].x), x1 = std::max(x1, aOutline[k].x);
                y0 = std::min(y0, aOutline[k].y), y1 = std::max(y1, aOutline[k].y);
            }
            dGrow = std::max(x1 - x0, y1 - y0);
        }
        // Each joist is lengthened at both ends by the larger side of the outline's bounding box
        // and then clipped, so the outline decides where it stops. The clipped ends are new, which
        // is why the extensions are applied again.
        for (INT_PTR i = 0; i < aStarts.GetSize(); ++i)
        {
            const double a = ::dGetAngle(aStarts[i], aEnds[i]);
            CGLine joist(ptPolarPnt(aStarts[i], dGrow, a + 180.0), ptPolarPnt(aEnds[i], dGrow, a));
            if (bClipLineToOutline(aOutline, joist, false))
                joist = GetAdjustedLine(joist);
            aStarts[i] = joist.m_ptStart;
            aEnds[i] = joist.m_ptEnd;
        }
    }
    return (int)aStarts.GetSize();
}

// An unmarked joist opens a group and takes in the later ones whose plan length is within 1 of its
// own. Lengths 4000, 4000.8 and 4001.5 give two marks, since the comparison is with the first of
// the group.
void CRTralvekMacro::vAssignMarks(CRTrussAr& aJoists)
{
    CRFormats* pFormats = m_pDoc != nullptr ? m_pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return;
    CRTrussAr aMarked;
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
    {
        CRTruss* pFirst = aJoists.pGetTruss(i);
        if (iFindInArray(aMarked, pFirst) >= 0)
            continue;
        // The new joists are not in the document yet, so they are appended to the list in which
        // the next mark is sought; it then holds the marks given to earlier groups too.
        CRTrussAr aWith = *m_pDoc->pGetAllTrussAr();
        aWith.Append(aJoists);
        const CString strMark = pFormats->GetNextMarkIn(pFirst->nGetTypeIndex(m_pDoc), aWith);
        for (INT_PTR k = i; k < aJoists.GetSize(); ++k)
        {
            CRTruss* pOther = aJoists.pGetTruss(k);
            if (iFindInArray(aMarked, pOther) < 0 &&
                std::fabs(pOther->dGetPlanLength() - pFirst->dGetPlanLength()) <= 1.0)
            {
                pOther->m_strMark = strMark;
                pOther->m_strDesignName = strMark;
                aMarked.Add(pOther);
            }
        }
    }
}

// The whole run record is replaced, which also sets m_nValue and m_dEndAllowance back to zero.
void CRTralvekMacro::vSetFloorArea(const CRFloorArea& area)
{
    CRJoistRun run;
    run.m_Line[0] = area.m_line.m_ptStart;
    run.m_Line[1] = area.m_line.m_ptEnd;
    run.m_FarPnt = area.m_ptRef;
    vSetRunRecord(run);
}

int CRTralvekMacro::nGenerate(CRTrussMacroBas*)
{
    if (m_pDoc == nullptr)
        return 0;
    const CRPrimitiveTypeAr<double>& v = m_adValues;
    m_pDoc->pGetCommon()->vSetReal(nSpacingReal, dValue(v, 0));
    CGPointArray aStarts, aEnds;
    int nSupportIndex = -1;
    nLayoutJoists(aStarts, aEnds, nSupportIndex);
    const INT_PTR nCount = std::min(aStarts.GetSize(), aEnds.GetSize());
    const double dBearing = m_pDoc->dGetCommonReal(nBearingReal);
    CRTrussAr aJoists;
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        auto* pJoist = new CRTruss(m_pDoc, nGetJoistType());
        pJoist->vSetPnt(0, aStarts[i]);
        pJoist->vSetPnt(1, aEnds[i]);
        pJoist->m_nRefLine = 1;
        pJoist->m_dEndValue[0] = pJoist->m_dEndValue[1] = 0.0;
        pJoist->m_dEndHeight[0] = dBearing + aStarts[i].z;
        pJoist->m_dEndHeight[1] = dBearing + aEnds[i].z;
        aJoists.Add(pJoist);
    }
    vAssignMarks(aJoists);
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
    {
        CRTruss* pJoist = aJoists.pGetTruss(i);
        // The layout gives an index whether or not a support object is wanted, so the flag is
        // tested too. The object takes its direction from the joist.
        if (i == nSupportIndex && m_bSupportObject)
        {
            auto* pSupport = new CRJoistSOP;
            pSupport->vSet(m_RefPnt, pJoist->dGetAngle());
            m_pDoc->vAddJoistSOP(pSupport);
        }
        m_aGenerated.Add(pJoist);
        pJoist->vAdd(m_pDoc);
    }
    const double s = aJoists.GetSize() > 0
                         ? (aJoists.pGetTruss(0)->m_dEndHeight[0] + aJoists.pGetTruss(0)->m_dEndHeight[1]) / 2.0
                         : 0.0;
    const double h = aJoists.GetSize() > 0 ? double(aJoists.pGetTruss(0)->m_Dimensions.nGetMaxValue(3)) : 0.0;
    // The first and last joist get opposite reference lines, 2 and 0 or 0 and 2 depending on
    // bSide, while the others keep 1. With a single joist the second assignment would overwrite
    // the first.
    if (aJoists.GetSize() > 1 && m_bOption246 != 0)
    {
        const CGLine run(m_Run.m_Line[0], m_Run.m_Line[1]);
        bool bSide = run.bIsLeft(m_Run.m_FarPnt);
        if (m_pCassette == nullptr)
        {
            CGPointArray aTriangle;
            aTriangle.Add(m_Run.m_Line[0]);
            aTriangle.Add(m_Run.m_Line[1]);
            aTriangle.Add(m_Run.m_FarPnt);
            if (!aTriangle.bIsClockwise())
                bSide = !bSide;
        }
        if (!bIsEdgeDetail(m_anEdgeCode[0]))
            aJoists.pGetTruss(0)->m_nRefLine = short(bSide ? 2 : 0);
        if (!bIsEdgeDetail(m_anEdgeCode[1]))
            aJoists.pGetTruss(aJoists.GetSize() - 1)->m_nRefLine = short(bSide ? 0 : 2);
    }
    // Blocking is divided at the joists crossing it, so the joists have to be in the document
    // before this call.
    if (!bSkipEndDetails())
        vAddEndDetails(s, h);
    if (m_pCassette != nullptr && m_aGenerated.GetSize() > 0)
        m_pCassette->vAddObjects(m_aGenerated);
    return aJoists.GetSize() > 0 ? 1 : 0;
}
