/*
 * Turns dimension blocks of a design script into dimension lines tied to the objects they measure.
 * It works in two phases: vReadBlock gathers settings and plan points while the script is read,
 * then vMakeDimensionLines, given the list of made objects, has each parser look its points up
 * there. A plan point is sought first as a point an object can reference directly, then as the
 * middle of a segment, then as a place shared by segments of two objects. A block whose number of
 * points does not fit its kind gives no line.
 */
#include "script/RDimensionParser.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/ClassNames.h"
#include "script/RScriptState.h"
#include "truss/Truss.h"
#include "walls/RWall.h"

#include "platform/afx/AfxFile.h"

#include <cmath>
#include <vector>

namespace kvdimensionparser {
constexpr WORD nTypeRoofPlane = 59;
// Compared per axis: x values 100.0 and 100.005 count as the same, 100.0 and 100.02 do not.
constexpr double dSamePointTolerance = 0.01;
constexpr int nCommonTextHeight = 5;
constexpr int nCommonStrutLength = 6;

// The general template has no body, so a variable list of a type other than int or double would
// not link.
template <class T> T tFromText(const CString& strValue);
template <> int tFromText<int>(const CString& strValue) { return nScriptInt(strValue); }
template <> double tFromText<double>(const CString& strValue) { return dScriptReal(strValue); }

// The line's type code for a linear block, 0 for the line's own default.
short nLinearType(int nProgressive, int nGroup)
{
    // Group matters for Progressive 0 alone: 0 with Group 3 gives 2, while 1 gives 3 whatever the
    // Group.
    switch (nProgressive)
    {
    case 0: return short(nGroup == 0 ? 1 : 2);
    case 1: return 3;
    case 2: return 4;
    default: return 0;
    }
}

CRMPoint* pClonePoint(CObject* pPoint)
{
    auto* p = dynamic_cast<CRMPoint*>(pPoint);
    return p != nullptr ? p->pClone() : nullptr;
}
} // namespace kvdimensionparser

// The first variable whose name matches wins. The body stands here and not in the header, so other
// source files cannot instantiate it.
template <class T>
bool CRVarList<T>::bSet(const CString& strName, const CString& strValue)
{
    for (const MemberVar<T>& var : *this)
        if (var.strName.CompareNoCase(strName) == 0)
        {
            *var.pValue = kvdimensionparser::tFromText<T>(strValue);
            return true;
        }
    return false;
}

CRDimensionParser::CRDimensionParser(CKapDoc* pDoc, int nKind) : m_pDoc(pDoc), m_nKind(nKind)
{
    using namespace kvdimensionparser;
    // A block that does not set these two keeps the document's values; without a document they are
    // 0.
    const double dTextHeight = pDoc != nullptr ? pDoc->dGetCommonReal(nCommonTextHeight) : 0.0;
    const double dStrut = pDoc != nullptr ? pDoc->dGetCommonReal(nCommonStrutLength) : 0.0;
    // The lists store pointers to this object's own members, so a copied parser would write into
    // the original; copying is deleted for that reason. vAddVar also assigns the default,
    // replacing the member's initialiser.
    m_aRealVars.vAddVar("Scale", m_dScale, 1.0);
    m_aRealVars.vAddVar("ParallelAngle", m_dParallelAngle, 0.0);
    m_aRealVars.vAddVar("TextHeight", m_dTextHeight, dTextHeight);
    m_aRealVars.vAddVar("StrutLength", m_dStrutLength, dStrut);
    vAddVar("Progressive", m_nProgressive, 0);
    vAddVar("Group", m_nGroup, 0);
    vAddVar("Direction", m_nDirection, 0);
}

bool CRDimensionParser::bIsEnd(const CString& strLine) const
{
    // End words must match exactly, case included, although keys may be in either case. An unknown
    // kind ends its block at the first line that is not a comment.
    switch (m_nKind)
    {
    case KIND_LINE: return strLine == "DimensionLineEnd";
    case KIND_ANGLE: return strLine == "DimensionAngleEnd";
    case KIND_ZLEVEL: return strLine == "DimensionZLevelEnd";
    default: return true;
    }
}

void CRDimensionParser::vReadBlock(CStdioFile& file)
{
    CString strLine;
    while (bReadScriptLine(file, strLine))
    {
        // Tested on the line as read, before blanks are removed, so a semicolon marks a comment
        // only in the first column.
        if (!strLine.IsEmpty() && strLine[0] == ';')
            continue;
        vRemoveBlanks(strLine);
        if (bIsEnd(strLine))
            return;
        CString strKey, strValue;
        vSplitKeyValue(strLine, strKey, strValue);
        strKey.MakeUpper();
        // Named settings come first; LOCATION and POS are tried only for keys that neither list
        // knows.
        if (m_aRealVars.bSet(strKey, strValue) || bSet(strKey, strValue))
            continue;
        CStringArray aItems;
        if (strKey == "LOCATION")
        {
            vSplitScriptArgs(strValue, aItems);
            if (aItems.GetSize() >= 2)
                m_ptLocation = CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]), 0.0);
        }
        else if (strKey.Left(3) == "POS")
        {
            // Any key starting with POS adds a point, so the rest of the key, such as a running
            // number, has no effect. Order in the block is the order of the points.
            vSplitScriptArgs(strValue, aItems);
            if (aItems.GetSize() < 3)
                continue;
            MPoint point;
            point.x = dScriptReal(aItems[0]);
            point.y = dScriptReal(aItems[1]);
            point.nKind = short(nScriptInt(aItems[2]));
            // Without a fourth item the second kind is 0, which bIsDimensionObjectKind accepts for
            // every measurable object.
            point.nSecondKind = short(aItems.GetSize() > 3 ? nScriptInt(aItems[3]) : 0);
            // A repeated point is dropped and the first one keeps its kinds. This lowers the count
            // that pMakeDimensionLine checks.
            bool bKnown = false;
            for (const MPoint& known : m_aPoints)
                bKnown = bKnown || (std::fabs(known.x - point.x) <= kvdimensionparser::dSamePointTolerance &&
                                    std::fabs(known.y - point.y) <= kvdimensionparser::dSamePointTolerance);
            if (!bKnown)
                m_aPoints.push_back(point);
        }
    }
}

bool bIsDimensionObjectKind(CObject* pObject, int nKind)
{
    // A null entry fails this cast as well, so after a true result callers may static_cast the
    // pointer to CRMeasObj.
    if (dynamic_cast<CRMeasObj*>(pObject) == nullptr)
        return false;
    switch (nKind)
    {
    case 0: return true;
    case 1: return dynamic_cast<CRWall*>(pObject) != nullptr;
    case 2: return dynamic_cast<CRRoofSurface*>(pObject) != nullptr;
    case 3: return dynamic_cast<CRTruss*>(pObject) != nullptr;
    case 5:
        return dynamic_cast<CRLine*>(pObject) != nullptr || dynamic_cast<CRRectangle*>(pObject) != nullptr ||
               dynamic_cast<CRPolygon*>(pObject) != nullptr;
    default: return false;
    }
}

CRMPoint* pMakeMiddlePoint(CRMeasObj* pObject, const CGLine& segment)
{
    // References from pGetID belong to the caller until a point takes them, so a lone one must be
    // deleted when its partner is missing.
    CRID* pStart = pObject->pGetID(segment.m_ptStart);
    CRID* pEnd = pObject->pGetID(segment.m_ptEnd);
    if (pStart != nullptr && pEnd != nullptr)
        return new CRMPointMiddle(pStart, pEnd);
    delete pStart;
    delete pEnd;
    return nullptr;
}

CRMPoint* pMakeIntersectionPoint(CRMeasObj* pFirst, const CGLine& first, CRMeasObj* pSecond, const CGLine& second)
{
    // The order is fixed: start and end of the first segment, then start and end of the second.
    // All four are needed, or those found are deleted.
    CRID* apRefs[4] = {pFirst->pGetID(first.m_ptStart), pFirst->pGetID(first.m_ptEnd),
                       pSecond->pGetID(second.m_ptStart), pSecond->pGetID(second.m_ptEnd)};
    if (apRefs[0] != nullptr && apRefs[1] != nullptr && apRefs[2] != nullptr && apRefs[3] != nullptr)
        return new CRMPointInter(apRefs[0], apRefs[1], apRefs[2], apRefs[3]);
    for (CRID* pRef : apRefs)
        delete pRef;
    return nullptr;
}

CRMPoint* CRDimensionParser::pResolveMeasurePoint(const CObArray& aObjects, const CGPoint& p, int nKind,
                                                  int nSecondKind)
{
    // An exact reference at p beats a middle or a crossing, even one on an earlier object, because
    // this pass runs over all objects first.
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (bIsDimensionObjectKind(aObjects[i], nKind))
            if (CRID* pRef = static_cast<CRMeasObj*>(aObjects[i])->pGetID(p))
                return new CRMPointEnd(pRef);

    std::vector<CRMeasObj*> aFirst;
    std::vector<CGLine> aFirstSegments;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        if (!bIsDimensionObjectKind(aObjects[i], nKind))
            continue;
        auto* pObject = static_cast<CRMeasObj*>(aObjects[i]);
        CGLine segment;
        if (!pObject->bGetSegmentAt(p, segment))
            continue;
        // A middle ends the search at once, also when its references cannot be made and the result
        // is null.
        if (segment.m_ptStart.GetMid(segment.m_ptEnd).bNear2D(p))
            return pMakeMiddlePoint(pObject, segment);
        aFirst.push_back(pObject);
        aFirstSegments.push_back(segment);
    }

    CRMeasObj* pSecond = nullptr;
    CGLine secondSegment;
    for (INT_PTR i = 0; i < aObjects.GetSize() && pSecond == nullptr; ++i)
        if (bIsDimensionObjectKind(aObjects[i], nSecondKind) &&
            static_cast<CRMeasObj*>(aObjects[i])->bGetSegmentAt(p, secondSegment))
            pSecond = static_cast<CRMeasObj*>(aObjects[i]);
    if (pSecond == nullptr)
        return nullptr;
    // With equal kinds the second object is also in the first list. For walls A and B meeting at
    // p, pSecond is A, so A is passed over and B is paired with it.
    for (size_t i = 0; i < aFirst.size(); ++i)
        if (aFirst[i] != pSecond)
            return pMakeIntersectionPoint(aFirst[i], aFirstSegments[i], pSecond, secondSegment);
    return nullptr;
}

void CRDimensionParser::vResolveMeasurePoints(const CObArray& aObjects, CObArray& aResult)
{
    // Points that find nothing are left out without a gap, so aResult can be shorter than
    // m_aPoints. The caller owns the points added.
    for (const MPoint& point : m_aPoints)
    {
        const CGPoint p(point.x, point.y, 0.0);
        CRMPoint* pFound = pResolveMeasurePoint(aObjects, p, point.nKind, point.nSecondKind);
        // Roof surfaces fall back to the walls below them.
        if (pFound == nullptr && point.nKind == 2 && point.nSecondKind == 2)
            pFound = pResolveMeasurePoint(aObjects, p, 1, 1);
        if (pFound != nullptr)
            aResult.Add(pFound);
    }
}

CRMLine* CRDimensionParser::pMakeDimensionLine(const CObArray& aObjects)
{
    using namespace kvdimensionparser;
    const INT_PTR nPoints = INT_PTR(m_aPoints.size());
    INT_PTR nMin = 0, nMax = 0;
    switch (m_nKind)
    {
    case KIND_LINE: nMin = 2, nMax = nPoints; break;
    case KIND_ANGLE: nMin = nMax = 3; break;
    case KIND_ZLEVEL: nMin = nMax = 1; break;
    default: return nullptr;
    }
    if (nPoints < nMin || nPoints > nMax)
        return nullptr;
    CObArray aResolved;
    vResolveMeasurePoints(aObjects, aResolved);
    // Checked again after resolving: a line block with five points of which three are found is
    // still made, but an angle needs all three.
    if (aResolved.GetSize() < nMin || aResolved.GetSize() > nMax)
    {
        // CObArray does not delete what it points to, so the points must be freed here.
        for (INT_PTR i = 0; i < aResolved.GetSize(); ++i)
            delete aResolved[i];
        return nullptr;
    }
    auto* pLine = new CRMLine;
    switch (m_nKind)
    {
    case KIND_LINE:
    {
        if (const short nType = nLinearType(m_nProgressive, m_nGroup); nType != 0)
            pLine->m_nType = nType;
        switch (m_nDirection)
        {
        case 0:
            pLine->m_nDirection = 0;
            // The ends get clones because the resolved points themselves go to vSetMeasurePoints
            // below.
            pLine->vSetStartRef(pClonePoint(aResolved[0]));
            pLine->vSetEndRef(pClonePoint(aResolved[aResolved.GetSize() - 1]));
            break;
        case 1: pLine->m_nDirection = 0; break;
        case 2: pLine->m_nDirection = 1; break;
        case 3: pLine->m_nDirection = 2; break;
        default: break;
        }
        pLine->m_dTextHeight = m_dTextHeight;
        pLine->m_dStrutLength = m_dStrutLength;
        break;
    }
    case KIND_ANGLE:
        pLine->m_nType = 5;
        pLine->m_dTextHeight = m_dTextHeight;
        pLine->m_dStrutLength = m_dStrutLength;
        break;
    default:
        pLine->m_nType = 6;
        pLine->m_dTextHeight = m_dTextHeight;
        break;
    }
    pLine->vSetMeasurePoints(aResolved);
    // The fraction is cut off, so a Scale of 50.7 is used as 50.
    pLine->m_Scaling = CRScaleRatio(int(m_dScale));
    pLine->vSetPnts(m_ptLocation);
    return pLine;
}

void vMakeDimensionLines(CGCArray<CRDimensionParser>& aParsers, CObArray& aTarget)
{
    // A roof plane is replaced by its surfaces, since kind 2 matches surfaces and not planes. The
    // array only borrows the pointers.
    CObArray aObjects;
    for (INT_PTR i = 0; i < aTarget.GetSize(); ++i)
    {
        CObject* pObject = aTarget[i];
        auto* pPlane = dynamic_cast<CRRoofPlane*>(pObject);
        if (pPlane != nullptr && nGetObjectTypeID(pObject) == kvdimensionparser::nTypeRoofPlane)
        {
            for (int s = 0; s < pPlane->nGetSurfaceCount(); ++s)
                aObjects.Add(pPlane->pGetSurface(s));
        }
        else
            aObjects.Add(pObject);
    }
    // Collected apart and appended last, so new lines follow all objects of the target and are not
    // themselves measured.
    CObArray aLines;
    for (INT_PTR i = 0; i < aParsers.GetSize(); ++i)
        vAddIfAny(aLines, aParsers[i]->pMakeDimensionLine(aObjects));
    aTarget.Append(aLines);
}
