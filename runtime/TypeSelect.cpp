/*
 * Translates between object type numbers, menu commands and menu texts through one table, and adds
 * free functions for geometry, number lists, serialization and object arrays. The wall-type and
 * dimension-line functions reach their modules through two function pointers that stay null until
 * a setter registers them. Until then they report no type or no use, or leave the list as it is,
 * so registration must come before the first call that needs a real answer.
 */
#include "runtime/TypeSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "platform/afx/AfxArchive.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/Guard.h"
#include "runtime/MenuHelpers.h"
#include "platform/afx/ui/AfxMenu.h"
#include "views/DegMath.h"

namespace typeselect
{
struct TypeCommand
{
    WORD nType;
    UINT nCommand;
};

// Searched in both directions, so a type or a command may appear only once. Types 1 to 20 lie at
// 33196 plus the type, but later ones do not: 84 has 33265 and 97 has 33390.
const TypeCommand g_aTypeCommands[] = {
    {1, 33197},
    {2, 33198},
    {3, 33199},
    {4, 33200},
    {5, 33201},
    {6, 33202},
    {7, 33203},
    {8, 33204},
    {9, 33205},
    {10, 33206},
    {11, 33207},
    {12, 33208},
    {13, 33209},
    {14, 33210},
    {15, 33211},
    {16, 33212},
    {17, 33213},
    {18, 33214},
    {19, 33215},
    {20, 33216},
    {84, 33265},
    {85, 33267},
    {86, 33268},
    {88, 33271},
    {89, 33281},
    {90, 33285},
    {91, 33299},
    {92, 33335},
    {93, 33336},
    {94, 33337},
    {95, 33365},
    {97, 33390},
};

// The select-by-type menu: its entries' texts are the kinds' names.
constexpr UINT nTypeMenu = 289;
} // namespace typeselect

UINT nTypeSelectCommand(WORD nType)
{
    for (const auto& entry : typeselect::g_aTypeCommands)
        if (entry.nType == nType)
            return entry.nCommand;
    return 33196 + nType;
}

CString strGetTypeSelectText(UINT nCommand)
{
    CMenu menu;
    CString strText;
    // GetMenuState gives UINT(-1) for a command the menu lacks; the text then stays empty, as it
    // does when the menu cannot be loaded.
    if (menu.LoadMenu(typeselect::nTypeMenu) && menu.GetMenuState(nCommand, MF_BYCOMMAND) != UINT(-1))
        menu.GetMenuString(nCommand, strText, MF_BYCOMMAND);
    return strText;
}

WORD nGetSelectCommandType(UINT nCommand)
{
    for (const auto& entry : typeselect::g_aTypeCommands)
        if (entry.nCommand == nCommand)
            return entry.nType;
    return 0;
}

CString strGetObjectTypeName(int nType)
{
    for (const auto& entry : typeselect::g_aTypeCommands)
        if (entry.nType == nType)
            return strGetCommandText(entry.nCommand, 0, typeselect::nTypeMenu);
    return CString();
}

bool bIsLeftOfLine(const CGPoint& ptOnLine, double dAngle, const CGPoint& ptTest)
{
    // b points to the right of the line, and dx, dy run from the tested point back to the line, so
    // a positive product means left. With angle 0, a line through (0,0) and a test point (0,5), b
    // is -90, dy is -5 and the product is 5: left.
    const double b = dAngle - 90.0;
    const double dx = ptOnLine.x - ptTest.x;
    const double dy = ptOnLine.y - ptTest.y;
    // The cosine and sine of a quarter turn are not exactly 0: a point on
    // the line would fall to either side by the rounding of the factors.
    // Only a side beyond that rounding counts.
    const double dNoise = 1e-12 * std::hypot(dx, dy);
    return dCosDeg(b) * dx + dSinDeg(b) * dy > dNoise;
}

// Walks round the rectangle from the middle of its front edge and appends to aPoints without
// clearing it. Centre (0,0), angle 0, length 10 and width 4 give (5,2), (-5,2), (-5,-2), (5,-2).
void vAddRectCorners(const CGPoint& ptCentre, double dAngle, double dLength, double dWidth,
                     CArray<CGPoint, const CGPoint&>& aPoints)
{
    CGPoint ptFront, p1, p2, p3, p4;
    vPolarPnt(ptCentre, dLength / 2.0, dAngle, ptFront);
    vPolarPnt(ptFront, dWidth / 2.0, dAngle + 90.0, p1);
    vPolarPnt(p1, dLength, dAngle + 180.0, p2);
    vPolarPnt(p2, dWidth, dAngle - 90.0, p3);
    vPolarPnt(p3, dLength, dAngle, p4);
    for (CGPoint* p : {&p1, &p2, &p3, &p4})
    {
        p->z = ptCentre.z;
        aPoints.Add(*p);
    }
}

int nFindInArray(const CObArray& a, const CObject* p) { return iFindInArray(a, p); }

// Wraps round a closed outline: index 3 of 4 is followed by 0. n must not be 0.
int nNextIndex(int i, int n) { return (i + 1) % n; }

void vSortUIntArray(CUIntArray& a)
{
    std::sort(a.GetData(), a.GetData() + a.GetSize());
}

// Splits at commas, then at dashes, and keeps the order and any duplicates. The limit cuts ranges
// only; a single number is added as typed. A range that runs downwards, such as "8-5", or has no
// end, such as "5-", adds nothing. Empty text still has one empty piece, which adds 0.
int nParseRangeList(const CString& strText, CUIntArray& a, UINT nLimit)
{
    a.RemoveAll();
    const std::string str((LPCSTR)strText);
    size_t nStart = 0;
    for (;;)
    {
        const size_t nComma = str.find(',', nStart);
        const std::string strPiece = str.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart);
        const size_t nDash = strPiece.find('-');
        if (nDash == std::string::npos)
            a.Add((UINT)std::atoi(strPiece.c_str()));
        else
        {
            // Empty parts count: "-3" runs from atoi("") = 0 to 3.
            std::vector<std::string> aParts;
            size_t k = 0;
            for (;;)
            {
                const size_t nNext = strPiece.find('-', k);
                const std::string strPart = strPiece.substr(k, nNext == std::string::npos ? std::string::npos : nNext - k);
                aParts.push_back(strPart);
                if (nNext == std::string::npos)
                    break;
                k = nNext + 1;
            }
            // Counted wide, so that a range up to the largest number ends.
            const long long nLast = std::min<long long>(std::atoi(aParts.back().c_str()), (long long)nLimit);
            if (aParts.size() > 1)
                for (long long n = std::atoi(aParts.front().c_str()); n <= nLast; ++n)
                    a.Add((UINT)n);
        }
        if (nComma == std::string::npos)
            break;
        nStart = nComma + 1;
    }
    return (int)a.GetSize();
}

void vParsePair(const CString& strText, char chSeparator, double dDefault1, double dDefault2,
                double& dValue1, double& dValue2)
{
    const std::string str((LPCSTR)strText);
    if (str.empty())
    {
        dValue1 = dDefault1;
        dValue2 = dDefault2;
        return;
    }
    const size_t p = str.find(chSeparator);
    // A separator at the very end counts as a missing second value: with 'x', both "3" and "3x"
    // give 3 and dDefault2, while "x5" gives dDefault1 and 5.
    if (p == std::string::npos || p == str.size() - 1)
    {
        dValue1 = std::atof(str.c_str());
        dValue2 = dDefault2;
    }
    else if (p == 0)
    {
        dValue1 = dDefault1;
        dValue2 = std::atof(str.c_str() + 1);
    }
    else
    {
        dValue1 = std::atof(str.substr(0, p).c_str());
        dValue2 = std::atof(str.c_str() + p + 1);
    }
}

void SerializeBool(CArchive& ar, bool& b)
{
    if (ar.IsStoring())
        ar << (int)(b ? 1 : 0);
    else
    {
        int n = 0;
        ar >> n;
        b = n != 0;
    }
}

void vDeleteObList(CObList& list)
{
    // The list owns its objects. GetNext moves pos on before the delete; the pointers left behind
    // are stale until RemoveAll.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

void vJoinSplitObjects(CObArray& a)
{
    CRObAr aScratch;
    while (a.GetSize() > 0)
    {
        CRObject* pObject = static_cast<CRObject*>(a.GetAt(0));
        a.RemoveAt(0);
        aScratch.RemoveAll();
        if (pObject == nullptr)
            continue;
        // aScratch must be filled first: vRemoveConnected and the loop after it both work from
        // this list of connected objects.
        pObject->vGetConnected(aScratch);
        pObject->vDeletePnt();
        pObject->vRemoveConnected(aScratch);
        // Objects handled along with this one leave the work list, repeated entries included, so
        // that no later pass takes them up again.
        for (INT_PTR i = 0; i < aScratch.GetSize(); ++i)
            for (int k = iFindInArray(a, aScratch[i]); k >= 0; k = iFindInArray(a, aScratch[i]))
                a.RemoveAt(k);
    }
}

namespace typeselect
{
const CRWallType* (*g_pfnWallTypeOf)(CRObject*) = nullptr;
void (*g_pfnRemoveInvalidDimLines)(CObArray&) = nullptr;
constexpr WORD TYPE_DIMENSION_LINE = 5;
} // namespace typeselect

void vSetWallTypeOfHook(const CRWallType* (*pfn)(CRObject*)) { typeselect::g_pfnWallTypeOf = pfn; }
const CRWallType* pGetWallTypeOf(CRObject* pWall)
{
    return typeselect::g_pfnWallTypeOf != nullptr && pWall != nullptr ? typeselect::g_pfnWallTypeOf(pWall) : nullptr;
}
void vSetRemoveInvalidDimLinesHook(void (*pfn)(CObArray&)) { typeselect::g_pfnRemoveInvalidDimLines = pfn; }

void vFilterByLayer(const CRLayerFilter& filter, const CObArray& aSource, CObArray& aTarget)
{
    if (bCheckFailed(filter.pLayers != nullptr))
        return;
    // The source size is read anew at each step, so aSource and aTarget must be different arrays.
    for (INT_PTR i = 0; i < aSource.GetSize(); ++i)
    {
        CRObject* pObject = static_cast<CRObject*>(aSource.GetAt(i));
        if (pObject == nullptr)
            continue;
        if (bPassesLayerFilter(filter, pObject->nGetLayer()))
            aTarget.Add(pObject);
    }
}

bool bPassesLayerFilter(const CRLayerFilter& filter, int nLayer)
{
    if (bCheckFailed(filter.pLayers != nullptr))
        return false;
    // With bNormalAlways a layer that is not a background layer passes whatever the current layer
    // is; in every other case bIsLayerShown decides.
    return (filter.bNormalAlways && !filter.pLayers->bIsBackgroundLayer(nLayer))
           || filter.pLayers->bIsLayerShown(nLayer, filter.nCurrentLayer);
}

bool bIsWallTypeUsed(const CRWallType* pType)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pType == nullptr || pDoc == nullptr || typeselect::g_pfnWallTypeOf == nullptr)
        return false;
    const CRObAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (CRObject* pWall = static_cast<CRObject*>(aWalls.GetAt(i)))
            if (typeselect::g_pfnWallTypeOf(pWall) == pType)
                return true;
    return false;
}

void vPurgeDimLinesFromList(CObArray& a)
{
    // The hook shortens aKept while aAll keeps the full set, and the difference is what went. If
    // the lines are A, B, C and the hook leaves A and C, B is taken out of the caller's list.
    CRObAr aKept, aAll;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (CObject* p = a.GetAt(i); p != nullptr && nGetObjectTypeID(p) == typeselect::TYPE_DIMENSION_LINE)
        {
            aKept.Add(p);
            aAll.Add(p);
        }
    if (aAll.GetSize() == 0 || typeselect::g_pfnRemoveInvalidDimLines == nullptr)
        return;
    typeselect::g_pfnRemoveInvalidDimLines(aKept);
    // The lines that went are deleted: they are compared, never touched.
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CObject* pGone = aAll.GetAt(i);
        if (iFindInArray(aKept, pGone) >= 0)
            continue;
        // Runs backwards so that RemoveAt shifts only entries already checked.
        for (INT_PTR k = a.GetSize() - 1; k >= 0; --k)
            if (a.GetAt(k) == pGone)
                a.RemoveAt(k);
    }
}
