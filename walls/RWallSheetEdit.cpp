/*
 * Collects wall runs, compares walls property by property and moves values between walls and their
 * editors. bIdentical rests on bValueOf, which turns a criterion number into a comparable value,
 * and decides what GetProperties may report as common. vSetProperties goes the other way, writing
 * run-wide values first and the receiver's own afterwards. bEditProperties instead hands the
 * selected walls to the property sheet and updates the model after OK.
 */
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "walls/RWall.h"
#include "walls/RPropertyJson.h"
#include "walls/RWallSheet.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>

namespace kvwallprops
{
// Compares addresses, not contents. vCollectRun relies on it to stop when a ring of linked walls
// leads back to a wall already listed.
bool bInArray(const CRWallAr& aWalls, const CRWall* pWall)
{
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (aWalls.GetAt(i) == pWall)
            return true;
    return false;
}

CRWall* pWallAt(const CRWallAr& aWalls, INT_PTR i) { return static_cast<CRWall*>(aWalls.GetAt(i)); }

// One compared quantity of a wall: heights and lengths agree within 0.01,
// everything else only when equal.
struct CRWallValue
{
    // Tells which of the two values counts: d when set, n otherwise.
    bool bLength = false;
    double d = 0.0;
    INT_PTR n = 0;
};

// The case numbers are a contract with the callers of bIdentical: GetProperties passes 18 and 22,
// for instance, for the lower edge at ends 0 and 1. An unknown number returns false, which
// bIdentical treats as nothing to tell apart.
bool bValueOf(int nCriterion, CRWall& w, CKapDoc* pDoc, CRWallValue& v)
{
    auto vLength = [&v](double d) {
        v.bLength = true;
        v.d = d;
    };
    auto vExact = [&v](INT_PTR n) { v.n = n; };
    switch (nCriterion)
    {
    // Types are compared by pointer, so two types with the same name still count as different.
    case 1: vExact((INT_PTR)w.pGetType()); break;
    case 2: vExact(w.nRef); break;
    case 3: vExact(w.nDir); break;
    case 4: vExact(w.bOpen); break;
    case 5: vExact(w.bIsLinked(0)); break;
    case 6: vExact(w.bIsLinked(1)); break;
    case 7: vExact(w.bClosed[0]); break;
    case 8: vExact(w.bClosed[1]); break;
    case 9: vLength(w.dEndAngle[0]); break;
    case 10: vLength(w.dEndAngle[1]); break;
    case 11: vLength(w.dPlateExt[0]); break;
    case 12: vLength(w.dPlateExt[1]); break;
    case 13: vExact(w.bGlobalAngle[0]); break;
    case 14: vExact(w.bGlobalAngle[1]); break;
    case 15: vLength(w.PntStart.x); break;
    case 16: vLength(w.PntStart.y); break;
    case 17: vLength(w.dGetZ(0, CRWall::LEVEL_UPPER, true)); break;
    case 18: vLength(w.dGetZ(0, CRWall::LEVEL_LOWER, true)); break;
    case 19: vLength(w.PntEnd.x); break;
    case 20: vLength(w.PntEnd.y); break;
    case 21: vLength(w.dGetZ(1, CRWall::LEVEL_UPPER, true)); break;
    case 22: vLength(w.dGetZ(1, CRWall::LEVEL_LOWER, true)); break;
    case 23: vLength(w.dRefOffset); break;
    case 24: vLength(w.dPlateDiff); break;
    case 25: vExact(w.bCutTruss); break;
    case 26: vExact(w.bHeightFromRoof()); break;
    case 27: vLength(w.dTolerance); break;
    case 28: vExact(w.bSupporting); break;
    case 29: vExact(w.bGableStrap[0]); break;
    case 30: vExact(w.nGetCeilingStraps(pDoc)); break;
    case 31: vExact(w.bGableStrap[1]); break;
    case 32: vExact(w.nGetRafterStraps(pDoc)); break;
    case 33: vExact(w.bPlateStrap); break;
    case 34: vExact(w.nGetPlateStraps(pDoc, false)); break;
    case 35: vExact(w.bGableBracket); break;
    default: return false;
    }
    return true;
}

constexpr double dSameLength = 0.01;
constexpr double dLevelEnds = 0.1;
constexpr double dEdgeChange = 0.001;
} // namespace kvwallprops

// Walks outwards from both ends and appends the walls it meets, until a link is missing or is not
// LINK_END. This wall is not added first, so the caller has to put it in the list; in a ring the
// walk then stops on returning here.
void CRWall::vCollectRun(CRWallAr& aRun)
{
    for (short nEnd = 0; nEnd < 2; ++nEnd)
    {
        CRWall* pAt = this;
        // The end by which the walk leaves pAt. Walls of a run may point in opposite directions,
        // so it is found afresh for each neighbour.
        short nOut = nEnd;
        while (pAt->bIsLinked(nOut) && pAt->nGetLinkType(nOut) == LINK_END)
        {
            CRWall* pNext = pAt->pGetLink(nOut);
            if (kvwallprops::bInArray(aRun, pNext))
                break;
            aRun.Add(pNext);
            // The neighbour's far end is the one not linked back to us.
            nOut = pNext->pGetLink(0) == pAt && pNext->nGetLinkType(0) == LINK_END ? 1 : 0;
            pAt = pNext;
        }
    }
}

// Lengths are measured against the first wall only: 0, 0.008 and -0.008 pass as identical although
// the last two lie 0.016 apart. With a document active, fewer than two walls also pass, so callers
// must rule out an empty list before reading a value from it.
bool CRWall::bIdentical(int nCriterion, const CRWallAr& aWalls)
{
    using namespace kvwallprops;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    if (aWalls.GetSize() < 2)
        return true;
    CRWallValue first;
    if (!bValueOf(nCriterion, *pWallAt(aWalls, 0), pDoc, first))
        return true;
    for (INT_PTR i = 1; i < aWalls.GetSize(); ++i)
    {
        CRWallValue v;
        bValueOf(nCriterion, *pWallAt(aWalls, i), pDoc, v);
        if (first.bLength ? std::fabs(v.d - first.d) > dSameLength : v.n != first.n)
            return false;
    }
    return true;
}

// Returns an object the caller owns, or null without a document or a selected wall. Run values are
// compared over the selected walls and their runs, member values over the selected walls alone,
// and a value they do not share is left out. Heights and flags are read from the receiver, so it
// has to be one of the selected walls for them to fit.
JsonObject* CRWall::GetProperties(CRSelAr* pSelection)
{
    using namespace kvwallprops;
    using namespace kvpropjson;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSelection == nullptr || pSelection->GetSize() == 0 || pDoc == nullptr)
        return nullptr;
    CRWallAr aSelected;
    CRWallAr aRuns;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
        {
            aSelected.Add(pWall);
            // A wall already reached through an earlier one is listed twice, which changes no
            // comparison.
            aRuns.Add(pWall);
            pWall->vCollectRun(aRuns);
        }
    if (aSelected.GetSize() == 0)
        return nullptr;
    JsonObject* pBase = CRObject::GetProperties(pSelection);
    std::unique_ptr<JsonObject> pProps(pBase != nullptr ? pBase : new JsonObject);
    JsonObject& o = *pProps;

    JsonArray aNames;
    if (CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr())
        for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
            if (CRWallType* pType = pTypes->GetAt(i); pType != nullptr && !pType->m_strName.IsEmpty())
                aNames.Append(JsonValue::CreateStringValue(pType->m_strName));
    o.SetNamedValue(L"$VAR_WALL_TYPE_ARRAY", JsonValue::CreateArrayValue(aNames));

    const CRWall* pFirst = pWallAt(aSelected, 0);
    // Null both for mixed types and for a first wall without a type; the plate difference is then
    // reported as enabled.
    const CRWallType* pCommonType = bIdentical(1, aRuns) ? pFirst->pGetType() : nullptr;
    if (pCommonType != nullptr)
        vSetString(o, L"$VAR_WALLTYPE", pCommonType->m_strName);
    // A run's edge is one value only when it lies level along the receiver.
    auto vEdge = [&](const wchar_t* pszKey, int nCrit0, int nCrit1, short nLevel) {
        if (!bIdentical(nCrit0, aRuns) || !bIdentical(nCrit1, aRuns))
            return;
        // Ends at 2400 and 2400.05 give 2400; ends at 2400 and 2500 give no value.
        const double d0 = dGetZ(0, nLevel, true);
        if (std::fabs(d0 - dGetZ(1, nLevel, true)) < dLevelEnds)
            vSetNumber(o, pszKey, d0);
    };
    vEdge(L"$VAR_ZLOWER", 18, 22, LEVEL_LOWER);
    vEdge(L"$VAR_ZUPPER", 17, 21, LEVEL_UPPER);
    if (bIdentical(24, aRuns))
        vSetNumber(o, L"$VAR_PLATE_DIFF", dPlateDiff);
    vSetBoolean(o, L"$VAR_PLATE_DIFF_ENABLED", pCommonType == nullptr || pCommonType->nGetLayerCount() > 1);

    if (bIdentical(1, aSelected) && pFirst->pGetType() != nullptr)
        vSetString(o, L"$VAR_MEMBERTYPE", pFirst->pGetType()->m_strName);
    if (bIdentical(28, aSelected))
        vSetBoolean(o, L"$VAR_SUPPORTING", bSupporting != 0);
    if (bIdentical(26, aSelected))
        vSetBoolean(o, L"$VAR_HEIGHT_FROM_PLANE", bHeightFromRoof());
    if (bIdentical(18, aSelected))
        vSetNumber(o, L"$VAR_MEMBER_ZLOWER", dGetZ(0, LEVEL_LOWER, true));
    if (bIdentical(17, aSelected))
        vSetNumber(o, L"$VAR_MEMBER_ZUPPER", dGetZ(0, LEVEL_UPPER, true));
    return pProps.release();
}

// Takes ownership of pProperties, which is freed on the early return too.
void CRWall::vSetProperties(JsonObject* pProperties)
{
    using namespace kvwallprops;
    using namespace kvpropjson;
    std::unique_ptr<JsonObject> pOwned(pProperties);
    CKapDoc* pDoc = pGetActiveDoc();
    if (!pOwned || pDoc == nullptr)
        return;
    const JsonObject& o = *pOwned;
    CRWallAr aRun;
    aRun.Add(this);
    vCollectRun(aRun);

    CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr();
    CString strName;
    CRWallType* pRunType = nullptr;
    if (bGetString(o, L"$VAR_WALLTYPE", strName) && pTypes != nullptr)
        pRunType = pTypes->pFind(strName);
    double dLower = 0.0, dUpper = 0.0, dDiff = 0.0;
    const bool bLower = bGetNumber(o, L"$VAR_ZLOWER", dLower);
    const bool bUpper = bGetNumber(o, L"$VAR_ZUPPER", dUpper);
    const bool bDiff = bGetNumber(o, L"$VAR_PLATE_DIFF", dDiff);
    // Returns whether it wrote anything. The edge counts as unchanged only if both ends are within
    // 0.001 of z; otherwise both are set, which levels a sloping edge.
    auto bSetEdges = [](CRWall& v, short nLevel, double z) {
        if (std::fabs(v.dGetRawZ(0, nLevel) - z) <= dEdgeChange && std::fabs(v.dGetRawZ(1, nLevel) - z) <= dEdgeChange)
            return false;
        v.vSetZ(0, nLevel, z);
        v.vSetZ(1, nLevel, z);
        return true;
    };
    bool bChanged = false;
    // The receiver is entry 0 and decides for the run. Once one of its values changes, the other
    // walls take all the run values supplied: raising the upper edge from 2400 to 2500 also gives
    // them the supplied lower edge.
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        CRWall& v = *pWallAt(aRun, i);
        if (pRunType != nullptr && pRunType != v.pGetType())
        {
            v.vSetType(pRunType);
            bChanged = true;
        }
        if (bLower && bSetEdges(v, LEVEL_LOWER, dLower))
            bChanged = true;
        if (bUpper && bSetEdges(v, LEVEL_UPPER, dUpper))
            bChanged = true;
        if (bDiff && std::fabs(v.dPlateDiff - dDiff) > dEdgeChange)
        {
            v.dPlateDiff = dDiff;
            bChanged = true;
        }
        // What the receiver already had is no edit: its run keeps its own values.
        if (&v == this && !bChanged)
            break;
    }

    // Comes after the run values so that this wall can differ from its run. A name that is not
    // found keeps the current type.
    if (bGetString(o, L"$VAR_MEMBERTYPE", strName) && pTypes != nullptr)
        if (CRWallType* pType = pTypes->pFind(strName))
            vSetType(pType);
    bool b = false;
    if (bGetBoolean(o, L"$VAR_SUPPORTING", b))
        bSupporting = b ? 1 : 0;
    if (bGetBoolean(o, L"$VAR_HEIGHT_FROM_PLANE", b))
        vSetHeightFromRoof(b ? 1 : 0);
    double d = 0.0;
    if (bGetNumber(o, L"$VAR_MEMBER_ZLOWER", d))
    {
        vSetZ(0, LEVEL_LOWER, d);
        vSetZ(1, LEVEL_LOWER, d);
    }
    if (bGetNumber(o, L"$VAR_MEMBER_ZUPPER", d))
    {
        vSetZ(0, LEVEL_UPPER, d);
        vSetZ(1, LEVEL_UPPER, d);
    }
}

// A selection whose last entry repeats the first is a closed chain: A, B, C, A edits three walls.
// Entries that are not walls are skipped, and the receiver stands in only for an empty or missing
// selection.
int CRWall::bEditProperties(CRSelAr* pSelection)
{
    CRWallSheet sheet;
    sheet.m_pDoc = pGetActiveDoc();
    const INT_PTR nCount = pSelection != nullptr ? pSelection->GetSize() : 0;
    const bool bClosedChain = nCount > 1 && pSelection->GetAt(nCount - 1) == pSelection->GetAt(0);
    const INT_PTR nTake = bClosedChain ? nCount - 1 : nCount;
    for (INT_PTR i = 0; i < nTake; ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
            sheet.m_aWalls.Add(pWall);
    if (nCount == 0)
        sheet.m_aWalls.Add(this);
    sheet.m_page1.m_bClosedChain = bClosedChain;
    const bool bOk = sheet.DoModal() == IDOK;
    if (bOk && sheet.m_pDoc != nullptr)
    {
        sheet.m_pDoc->vUpdateModel(1);
        if (sheet.m_bUpdateModel)
            sheet.m_pDoc->vUpdateModel(8);
    }
    // The repeated entry is cleared unless the sheet was confirmed with m_bIntersect set. The
    // array keeps its size, so a caller must expect a null last entry.
    if (bClosedChain && !(bOk && sheet.m_page1.m_bIntersect))
        pSelection->SetAt(nCount - 1, nullptr);
    return bOk ? TRUE : FALSE;
}
