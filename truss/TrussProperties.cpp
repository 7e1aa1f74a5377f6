// The truss's side of the properties pane's JSON objects: the values a
// selection of trusses shows, what an edited value does to the truss and
// the trusses of its mark, and the check that refuses a multiple edit.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "app/RChangedTrussLists.h"
#include "core/RSelAr.h"
#include "designlink/VariantCombo.h"
#include "runtime/Guard.h"
#include "trussdata/RFormats.h"
#include "walls/RPropertyJson.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kvtrussprops
{
// The type names the last built object offered; applying an edited object
// finds the chosen type in it.
std::vector<CRVariantEntry>& aTypeNames()
{
    // One list serves all trusses: BuildProperties clears and refills it, vSetProperties and
    // vCopyChoiceList read it. Until an object has been built it is empty, and a type name then
    // finds nothing.
    static std::vector<CRVariantEntry> a;
    return a;
}
} // namespace kvtrussprops

// Whether a metal-web joist's right end type equals its left one: 0 no,
// 1 yes, 2 not known; the user's choice stands unless the ends differ.
int nGetRightEqualsLeft(CRTruss& truss, CRTrussAr& aList)
{
    const bool bList = aList.GetSize() > 0;
    // Here -1 stands for an end type the listed trusses do not share. With an empty list the truss
    // answers for itself.
    const int nLeft = !bList || truss.bIdentical(109, &aList) ? truss.nGetEndType(0) : -1;
    const int nRight = !bList || truss.bIdentical(110, &aList) ? truss.nGetEndType(1) : -1;
    // A stored choice other than 2 wins over what the ends say, except where both ends are known
    // and differ: stored 1 with ends 3 and 4 gives 0, stored 1 with a mixed left end stays 1. With
    // no list, or a stored 2, the ends alone decide.
    if (bList && truss.m_nRightEqualsLeft != 2)
        return nLeft != -1 && nRight != -1 && nLeft != nRight ? 0 : truss.m_nRightEqualsLeft;
    if (nLeft == -1 || nRight == -1)
        return 2;
    return nLeft == nRight ? 1 : 0;
}

JsonObject* CRTruss::GetProperties(CRSelAr* pSelection)
{
    CRTrussAr aList;
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pSelection->GetAt(i));
        if (bCheckFailed(pTruss != nullptr))
            continue;
        aList.Add(pTruss);
    }
    if (aList.GetSize() == 0)
        return nullptr;
    // The last truss of the selection lends its values; the truss this is called on counts only if
    // it is selected. The caller owns the object returned.
    return BuildProperties(aList, aList.pGetTruss(aList.GetSize() - 1), pSelection);
}

JsonObject* CRTruss::BuildProperties(CRTrussAr& aList, CRTruss* pShown, CRSelAr* pSelection)
{
    using namespace kvpropjson;
    JsonObject* pBase = CRObject::GetProperties(pSelection);
    std::unique_ptr<JsonObject> pProps(pBase != nullptr ? pBase : new JsonObject);
    JsonObject& o = *pProps;
    CRTruss& T = *pShown;
    // A value goes in only when the whole list agrees on it. A key left out means a mixed value,
    // and vSetProperties changes nothing for a key it does not find.
    if (T.bIdentical(9, &aList))
        vSetString(o, L"$VAR_LITTRA", T.m_strMark);
    if (T.bIdentical(7, &aList))
        vSetNumber(o, L"$VAR_WIDTH", T.m_dWidth);
    if (T.bIdentical(8, &aList))
        vSetNumber(o, L"$VAR_ANT", double(T.m_nPlies));
    if (T.bIdentical(6, &aList))
        vSetNumber(o, L"$VAR_REF", double(T.m_nRefLine));
    if (T.bIdentical(24, &aList))
        vSetNumber(o, L"$VAR_CC", T.dGetLoadCC());
    if (T.m_Type.m_nFamily == 8)
    {
        vSetNumber(o, L"$SHOW_LM", 1.0);
        if (T.bIdentical(109, &aList))
            vSetNumber(o, L"$VAR_EST_LEFT", double(T.nGetEndType(0)));
        if (T.bIdentical(110, &aList))
            vSetNumber(o, L"$VAR_EST_RIGHT", double(T.nGetEndType(1)));
        const int R = nGetRightEqualsLeft(T, aList);
        // The stored choice comes through nGetRightEqualsLeft unchecked, so a value outside 0 to 2
        // is kept out of the object here.
        if (R >= 0 && R <= 2)
            vSetNumber(o, L"$VAR_EST_RIGHTEQUALSLEFT", double(R));
        if (T.bIdentical(167, &aList))
            vSetNumber(o, L"$VAR_HORN_DISTANCE", double(T.m_nHornDistance));
    }
    std::vector<CRVariantEntry>& aPairs = kvtrussprops::aTypeNames();
    aPairs.clear();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        for (int nFamily = 0; nFamily <= 12; ++nFamily)
            vGetVariantList(pDoc->pGetFormats(), aPairs, nFamily, pDoc->pGetTrussAr(), false);
        JsonArray aNames;
        int p = -1;
        const int nType = T.nGetTypeIndex(pDoc);
        for (size_t i = 0; i < aPairs.size(); ++i)
        {
            // An entry without a name stays in aPairs but is not offered, so places in the two
            // lists can differ. That is why p counts in aPairs and the name is read from there.
            if (!aPairs[i].strName.IsEmpty())
                aNames.Append(JsonValue::CreateStringValue(aPairs[i].strName));
            if (aPairs[i].nFlatIndex == nType)
                p = int(i);
        }
        o.SetNamedValue(L"$VAR_TYPE_ARRAY", JsonValue::CreateArrayValue(aNames));
        if (T.bIdentical(5, &aList) && p >= 0)
            vSetString(o, L"$VAR_TYPE", aPairs[size_t(p)].strName);
    }
    return pProps.release();
}

// Takes over the object and frees it on every way out. Type, width, end types and horn distance
// also go to the other trusses of the mark; the mark, plies, reference line and load spacing are
// set on this truss alone.
void CRTruss::vSetProperties(JsonObject* pProperties)
{
    using namespace kvpropjson;
    std::unique_ptr<JsonObject> pOwned(pProperties);
    if (!pOwned)
        return;
    const JsonObject& o = *pOwned;
    CObArray aThis, aCompanions;
    aThis.Add(this);
    // The companions must be gathered before the mark is changed below: afterwards the search
    // would find the trusses of the new mark instead of those of the old one.
    vGetOtherSameMarkTrusses(aThis, aCompanions);
    auto companion = [&aCompanions](INT_PTR i) { return static_cast<CRTruss*>(aCompanions[i]); };

    CString str;
    if (bGetString(o, L"$VAR_LITTRA", str) && str != m_strMark)
        vSetMark(str);
    if (bGetString(o, L"$VAR_TYPE", str))
    {
        const std::vector<CRVariantEntry>& aPairs = kvtrussprops::aTypeNames();
        int n = -1;
        for (size_t i = 0; i < aPairs.size() && n < 0; ++i)
            if (aPairs[i].strName == str)
                n = int(i);
        // The list leaves out the types not on offer, so a name's place is
        // not its type: the pair holds the type's own index.
        if (n >= 0)
        {
            const int nType = aPairs[size_t(n)].nFlatIndex;
            vSetTypeIndex(nType);
            for (INT_PTR i = 0; i < aCompanions.GetSize(); ++i)
                if (companion(i)->nGetTypeIndex() != nType)
                    companion(i)->vSetTypeIndex(nType);
        }
    }
    double d = 0.0;
    if (bGetNumber(o, L"$VAR_WIDTH", d))
    {
        // Differences up to 0.05 count as no edit, so a width of 45.03 against a stored 45 does
        // not set off a change. The companions are compared one by one, since their widths may
        // differ from this truss's.
        if (std::fabs(m_dWidth - d) > 0.05)
            vSetWidth(d, false);
        for (INT_PTR i = 0; i < aCompanions.GetSize(); ++i)
            if (std::fabs(companion(i)->m_dWidth - d) > 0.05)
                companion(i)->vSetWidth(d, false);
    }
    // The number is cut to a whole one before it is compared, so 2.9 counts as 2. A changed ply
    // count also enters the truss in the document's list of changed trusses.
    if (bGetNumber(o, L"$VAR_ANT", d) && short(d) != m_nPlies)
    {
        vSetPlies(short(d), false);
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->pGetChangedTrussAr()->vAddReturnTruss(pDoc, this);
    }
    if (bGetNumber(o, L"$VAR_REF", d) && short(d) != m_nRefLine)
        m_nRefLine = short(d);
    // Compared with the getter, which is where the shown number came from, and not with the field:
    // a value that comes back unedited then leaves m_dLoadCC as it was.
    if (bGetNumber(o, L"$VAR_CC", d) && std::fabs(d - dGetLoadCC()) > 0.05)
        m_dLoadCC = d;
    // The family is read after the type was applied, so it is the new type that decides whether
    // the end values below are used.
    if (m_Type.m_nFamily != 8)
        return;
    for (short nEnd = 0; nEnd < 2; ++nEnd)
        if (bGetNumber(o, nEnd == 0 ? L"$VAR_EST_LEFT" : L"$VAR_EST_RIGHT", d))
        {
            const int nType = int(d);
            if (nGetEndType(nEnd) != nType)
                vSetEndType(nEnd, nType);
            for (INT_PTR i = 0; i < aCompanions.GetSize(); ++i)
                if (companion(i)->nGetEndType(nEnd) != nType)
                    companion(i)->vSetEndType(nEnd, nType);
        }
    if (bGetNumber(o, L"$VAR_EST_RIGHTEQUALSLEFT", d))
        m_nRightEqualsLeft = short(d);
    if (bGetNumber(o, L"$VAR_HORN_DISTANCE", d))
    {
        const int nHorn = short(d);
        m_nHornDistance = nHorn;
        for (INT_PTR i = 0; i < aCompanions.GetSize(); ++i)
            if (companion(i)->m_nHornDistance != nHorn)
                companion(i)->m_nHornDistance = nHorn;
    }
}

// Changes nothing on the truss: a non-zero result refuses the edit, 0 lets it through. The refusal
// needs m_nAtticHat to be 2 and more than one ply asked for. The object is taken over and freed
// here, whatever the answer.
int CRTruss::vSetMultiProperties(JsonObject* pProperties)
{
    std::unique_ptr<JsonObject> pOwned(pProperties);
    double d = 0.0;
    if (pOwned && m_nAtticHat == 2 && kvpropjson::bGetNumber(*pOwned, L"$VAR_ANT", d) && short(d) > 1)
        return 61959;
    return 0;
}

// The two arrays run in step, so the name at a place belongs to the type index at the same place.
// Entries without a name are copied too, unlike in the array of names that BuildProperties offers.
void CRTruss::vCopyChoiceList(CUIntArray& aIndexes, CStringArray& aNames)
{
    aIndexes.RemoveAll();
    aNames.RemoveAll();
    for (const CRVariantEntry& entry : kvtrussprops::aTypeNames())
    {
        aIndexes.Add(UINT(entry.nFlatIndex));
        aNames.Add(entry.strName);
    }
}
