// The wall commands of the design script: wall types, wall defaults,
// walls and chimneys.
#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "runtime/TypeSelect.h"
#include "script/RScriptRun.h"
#include "script/RScriptState.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include "platform/afx/AfxColl.h"

#include <cmath>

namespace kvscriptwalls {
// Slot numbers of the project's settings. Whole numbers (vSetInt) and reals (vSetReal) are
// addressed apart, which is why nCommonDir and nCommonUpper can both be 2.
constexpr int nCommonRef = 1;
constexpr int nCommonDir = 2;
constexpr int nCommonUpper = 2;
constexpr int nCommonLower = 3;
constexpr int nCommonCavityZdif = 31;
constexpr double dMinWallLength = 1.0;
constexpr short nImportRef = 3;
constexpr short nImportDir = 1;
constexpr short nChimneyRef = 4;
const char* const pszChimneyType = "Skorsten";

// True once the run holds a wall. From then on the settings for direction, cavity and height are
// ignored, so a script has to give them before its walls.
bool bWallsRead(const CRScriptRun& run) { return run.aWalls.GetSize() > 0; }

CRWallTypeAr* pGetActiveWallTypes()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetWallTypeAr() : nullptr;
}

// Opens a wall with its first point; a later EndWall supplies the second. What ties the two
// together is the place in run.aWalls: EndWall works on the last entry, so no other wall may be
// added in between.
void vAddScriptWall(CRScriptRun& run, const CStringArray& aItems)
{
    if (aItems.GetSize() < 2)
        return;
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->vSetLayer(run.nLayer);
    pWall->vSetPnt(0, CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]), 0.0));
    // The levels are taken as a pair: with three items the third is ignored and both keep their
    // defaults.
    if (aItems.GetSize() >= 4)
    {
        pWall->vSetZ(0, CRWall::LEVEL_LOWER, dScriptReal(aItems[2]));
        pWall->vSetZ(0, CRWall::LEVEL_UPPER, dScriptReal(aItems[3]));
    }
    run.aWalls.Add(pWall);
}

// Completes the newest wall of the run. Each item beyond the point is read if the line reaches
// that far: five items set the end point, both levels and the supporting flag, and leave the roof,
// tolerance, open and truss settings as they were.
void vEndScriptWall(CRScriptRun& run, const CStringArray& aItems)
{
    if (aItems.GetSize() < 2 || run.aWalls.GetSize() == 0)
        return;
    auto* pWall = static_cast<CRWall*>(run.aWalls.GetAt(run.aWalls.GetSize() - 1));
    pWall->vSetPnt(1, CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]), 0.0));
    const INT_PTR n = aItems.GetSize();
    if (n >= 4)
    {
        pWall->vSetZ(1, CRWall::LEVEL_LOWER, dScriptReal(aItems[2]));
        run.dWallTop = dScriptReal(aItems[3]);
        pWall->vSetZ(1, CRWall::LEVEL_UPPER, run.dWallTop);
    }
    if (n >= 5)
        pWall->vSetSupporting(nScriptInt(aItems[4]) != 0);
    if (n >= 6)
        pWall->vSetHeightFromRoof(nScriptInt(aItems[5]) != 0 ? 1 : 0);
    if (n >= 7)
        pWall->dTolerance = dScriptReal(aItems[6]);
    if (n >= 8)
        pWall->bOpen = nScriptInt(aItems[7]) != 0 ? 1 : 0;
    if (n >= 9)
        pWall->bCutTruss = nScriptInt(aItems[8]) != 0 ? 1 : 0;
    if (run.bWallImport)
    {
        pWall->nRef = nImportRef;
        pWall->nDir = nImportDir;
    }
}

// An empty or unknown name leaves the current type as it is. Trim takes off every quote at both
// ends, where bWallTypeName takes one from each.
void vSetCurrentWallType(const CString& strRest)
{
    CString strName = strRest;
    strName.Trim('"');
    CKapDoc* pDoc = pGetActiveDoc();
    if (strName.IsEmpty() || pDoc == nullptr || pDoc->pGetWallTypeAr() == nullptr)
        return;
    if (CRWallType* pType = pDoc->pGetWallTypeAr()->pFind(strName))
        pDoc->vSetCurrentWallType(pType);
}

// The name item of a wall-type line without one surrounding quote each
// side; false for an item too short to hold a name.
bool bWallTypeName(const CString& strItem, CString& strName)
{
    // Three characters is the shortest quoted name, one letter in its quotes. The limit holds for
    // unquoted items too, so a bare AB is refused.
    if (strItem.GetLength() < 3)
        return false;
    strName = strItem;
    if (strName[0] == '"')
        strName = strName.Mid(1);
    if (!strName.IsEmpty() && strName[strName.GetLength() - 1] == '"')
        strName.Truncate(strName.GetLength() - 1);
    return true;
}

// The name stands fourth, after three numbers. If the list already has it, nothing happens, so
// repeating the command cannot alter a type that walls point at.
void vNewWallType(const CStringArray& aItems)
{
    CRWallTypeAr* pTypes = pGetActiveWallTypes();
    CString strName;
    if (pTypes == nullptr || aItems.GetSize() < 4 || !bWallTypeName(aItems[3], strName) ||
        pTypes->pFind(strName) != nullptr)
        return;
    pTypes->Add(new CRWallType(strName, dScriptReal(aItems[0]), dScriptReal(aItems[1]), dScriptReal(aItems[2]),
                               CRWallType::KIND_OUTER));
}

void vNewWallTypeEx(const CStringArray& aItems)
{
    CRWallTypeAr* pTypes = pGetActiveWallTypes();
    CString strName;
    if (pTypes == nullptr || aItems.GetSize() < 5 || !bWallTypeName(aItems[4], strName) ||
        pTypes->pFind(strName) != nullptr)
        return;
    auto* pType = new CRWallType;
    pType->m_strName = strName;
    CArray<double, double> aLayers;
    aLayers.Add(dScriptReal(aItems[3]));
    aLayers.Add(dScriptReal(aItems[2]));
    // The two extra layers and the support setting come together or not at all: the flag must be
    // non-zero and the line nine items long.
    if (aItems.GetSize() > 8 && nScriptInt(aItems[5]) != 0)
    {
        aLayers.Add(dScriptReal(aItems[6]));
        aLayers.Add(dScriptReal(aItems[7]));
        pType->vSetSupport(nScriptInt(aItems[8]) != 0);
    }
    pType->vSetGeometry(dScriptReal(aItems[1]), aLayers, nScriptInt(aItems[0]));
    pTypes->Add(pType);
}

// Types that only this script's walls or the current wall type still
// point at leave the list but stay alive.
void vDeleteUnusedWallTypes(CRScriptRun& run)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRWallTypeAr* pTypes = pDoc != nullptr ? pDoc->pGetWallTypeAr() : nullptr;
    if (pTypes == nullptr)
        return;
    // From the back, so that RemoveAt does not shift entries still to be visited.
    for (INT_PTR i = pTypes->GetSize() - 1; i >= 0; --i)
    {
        CRWallType* pType = pTypes->GetAt(i);
        if (pType == nullptr || bIsWallTypeUsed(pType))
            continue;
        pTypes->RemoveAt(i);
        bool bReferred = pType == pDoc->pGetCurrentWallType();
        for (INT_PTR w = 0; w < run.aWalls.GetSize() && !bReferred; ++w)
            bReferred = static_cast<CRWall*>(run.aWalls.GetAt(w))->pGetType() == pType;
        // Deleting a type still referred to would leave the project's current type or a wall of
        // this run pointing at freed memory.
        if (!bReferred)
            delete pType;
    }
}

// Builds four walls round a rectangle from x, y, z, length, width, height and an angle in degrees.
// With 0,0,0,600,400,2500,90 the length runs along y and the width towards negative x: the corners
// are (0,0), (0,600), (-400,600) and (-400,0), the upper level 2500.
void vAddChimney(CRScriptRun& run, const CStringArray& aItems)
{
    CRWallTypeAr* pTypes = pGetActiveWallTypes();
    if (aItems.GetSize() < 7 || pTypes == nullptr)
        return;
    // Fetched once, so the four walls share one type; the call adds it to the project if it is not
    // there yet.
    CRWallType* pType = pGetChimneyWallType(*pTypes);
    const double z = nScriptInt(aItems[2]);
    const double dLength = nScriptInt(aItems[3]);
    const double dWidth = nScriptInt(aItems[4]);
    const double dHeight = dScriptReal(aItems[5]);
    const double dAngle = dScriptReal(aItems[6]) * M_PI / 180.0;
    const CGPoint vAlong(std::cos(dAngle), std::sin(dAngle), 0.0);
    const CGPoint vAcross(-std::sin(dAngle), std::cos(dAngle), 0.0);
    CGPoint p[4];
    p[0] = CGPoint(nScriptInt(aItems[0]), nScriptInt(aItems[1]), z);
    p[1] = p[0] + vAlong * dLength;
    p[2] = p[1] + vAcross * dWidth;
    p[3] = p[0] + vAcross * dWidth;
    for (int i = 0; i < 4; ++i)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->nRef = nChimneyRef;
        pWall->vSetType(pType);
        pWall->vSetPnt(0, p[i]);
        // The remainder closes the ring: the fourth wall runs from p[3] back to p[0].
        pWall->vSetPnt(1, p[(i + 1) % 4]);
        for (short n = 0; n < 2; ++n)
        {
            pWall->vSetZ(n, CRWall::LEVEL_LOWER, z);
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, z + dHeight);
        }
        run.aWalls.Add(pWall);
    }
}
} // namespace kvscriptwalls

// Looks the type up by name, ignoring case, and creates it on first need. The new type goes into
// the list, so the next call finds it instead of adding a second.
CRWallType* pGetChimneyWallType(CRWallTypeAr& aTypes)
{
    using namespace kvscriptwalls;
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        if (CRWallType* pType = aTypes.GetAt(i); pType != nullptr && pType->m_strName.CompareNoCase(pszChimneyType) == 0)
            return pType;
    auto* pType = new CRWallType(pszChimneyType, 100.0, 100.0, 0.0, CRWallType::KIND_OUTER);
    aTypes.Add(pType);
    return pType;
}

// Returns true for a wall command even if its arguments were too few or out of range and nothing
// changed. In import mode SetWallRef and SetWallDir match no branch and give false.
bool bReadWallCommand(CRScriptRun& run, const CString& strWord, const CString& strRest)
{
    using namespace kvscriptwalls;
    // Every line of the script that is no drawing command asks here first:
    // its arguments are split only for a wall command that reads them.
    CStringArray aItems;
    const auto items = [&]() -> const CStringArray& {
        vSplitScriptArgs(strRest, aItems);
        return aItems;
    };
    // The project's settings only for the commands that set them: looked up
    // for every line, the active project cost more than most commands.
    const auto common = []() -> CRCommon* {
        CKapDoc* pDoc = pGetActiveDoc();
        return pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    };
    if (strWord.CompareNoCase("StartWall") == 0)
        vAddScriptWall(run, items());
    else if (strWord.CompareNoCase("EndWall") == 0 || strWord.CompareNoCase("EndWallEx") == 0)
        vEndScriptWall(run, items());
    else if (strWord.CompareNoCase("SetWallRef") == 0 && !run.bWallImport)
    {
        const int n = nScriptInt(strRest);
        if (CRCommon* pCommon = common(); pCommon != nullptr && n >= 0 && n <= 4)
            pCommon->vSetInt(nCommonRef, n);
    }
    else if (strWord.CompareNoCase("SetWallDir") == 0 && !run.bWallImport)
    {
        const int n = nScriptInt(strRest);
        if (CRCommon* pCommon = common(); pCommon != nullptr && !bWallsRead(run) && (n == 1 || n == 2))
            pCommon->vSetInt(nCommonDir, n);
    }
    else if (strWord.CompareNoCase("SetWallCavityZdif") == 0)
    {
        if (CRCommon* pCommon = common(); pCommon != nullptr && !bWallsRead(run))
            pCommon->vSetReal(nCommonCavityZdif, dScriptReal(strRest));
    }
    else if (strWord.CompareNoCase("SetWallType") == 0)
        vSetCurrentWallType(strRest);
    else if (strWord.CompareNoCase("SetWallHeight") == 0)
    {
        // items() has to stand in this condition: it fills aItems, which the two calls below read.
        // The lower level comes first, so 0,2500 stores 0 in slot 3 and 2500 in slot 2.
        if (CRCommon* pCommon = common(); pCommon != nullptr && !bWallsRead(run) && items().GetSize() >= 2)
        {
            pCommon->vSetReal(nCommonLower, nScriptInt(aItems[0]));
            pCommon->vSetReal(nCommonUpper, nScriptInt(aItems[1]));
        }
    }
    else if (strWord.CompareNoCase("NewWallType") == 0)
        vNewWallType(items());
    else if (strWord.CompareNoCase("NewWallTypeEx") == 0)
        vNewWallTypeEx(items());
    else if (strWord.CompareNoCase("DeleteAllWallTypes") == 0)
        vDeleteUnusedWallTypes(run);
    else if (strWord.CompareNoCase("Chimney") == 0)
        vAddChimney(run, items());
    else
        return false;
    return true;
}

// To be called after the script's last wall command. Walls shorter than 1.0 are deleted before the
// ends are linked, so that no link is made to a wall that then disappears.
void vFinishScriptWalls(CRScriptRun& run)
{
    for (INT_PTR i = run.aWalls.GetSize() - 1; i >= 0; --i)
    {
        auto* pWall = static_cast<CRWall*>(run.aWalls.GetAt(i));
        if (pWall->PntStart.dDist(pWall->PntEnd) < kvscriptwalls::dMinWallLength)
        {
            run.aWalls.RemoveAt(i);
            delete pWall;
        }
    }
    vLinkWallEnds(run.aWalls);
}
