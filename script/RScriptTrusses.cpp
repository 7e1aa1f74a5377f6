// Truss layout blocks of the design script: a framed member of a member type
// between two points, given key by key; at the end of the script the run's
// members get free marks and their end links.
#include "app/KapDoc.h"
#include "script/RScriptRun.h"
#include "script/RScriptState.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"

#include <map>

namespace kvscripttrusses
{
// Exactly two items "x,y"; false leaves the point as it was.
bool bParsePoint2(const CString& strValue, CGPoint& p)
{
    CStringArray aItems;
    vSplitScriptArgs(strValue, aItems);
    if (aItems.GetSize() != 2)
        return false;
    p = CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]));
    return true;
}
} // namespace kvscripttrusses

bool bReadTrussLayout(CRScriptRun& run)
{
    using namespace kvscripttrusses;
    std::map<CString, CString> mapValues;
    bool bEnded = false;
    CString strLine;
    while (run.bReadLine(strLine))
    {
        if (!strLine.IsEmpty() && strLine[0] == ';')
            continue;
        vRemoveBlanks(strLine);
        if (strLine == "TrussLayoutEnd")
        {
            bEnded = true;
            break;
        }
        CString strKey, strValue;
        vSplitKeyValue(strLine, strKey, strValue);
        strKey.MakeUpper();
        if (!strKey.IsEmpty())
            mapValues[strKey] = strValue;
    }
    auto has = [&](const char* psz) { return mapValues.count(psz) > 0; };
    auto text = [&](const char* psz) { return has(psz) ? mapValues[psz] : CString(); };
    if (!bEnded || !has("MAINTYPE") || !has("SUBTYPE"))
        return false;
    const int nFamily = nScriptInt(text("MAINTYPE"));
    const int nVariant = short(nScriptInt(text("SUBTYPE")));
    CRFormats* pFormats = run.pDoc->pGetFormats();
    if (nFamily == -1 || nVariant == -1 || pFormats == nullptr)
        return false;
    auto* pTruss = new CRTruss(run.pDoc, pFormats->nGetFlatIndex(nFamily, nVariant));
    pTruss->vSetLayer(run.nLayer);
    if (!text("TRUSSMARK").IsEmpty())
        pTruss->vSetMark(text("TRUSSMARK"));
    pTruss->m_nRefLine = short(has("REFERENCE") ? nScriptInt(text("REFERENCE")) : 1);
    pTruss->vSetPlies(short(has("PLY") ? nScriptInt(text("PLY")) : 1), false);
    pTruss->vSetHasReturn(BYTE(nScriptInt(text("GIRDER")) != 0 ? 1 : 0));
    CGPoint aPnts[2];
    bParsePoint2(text("POSLEFT"), aPnts[0]);
    bParsePoint2(text("POSRIGHT"), aPnts[1]);
    pTruss->vSetPnt(0, aPnts[0]);
    pTruss->vSetPnt(1, aPnts[1]);
    if (has("THICKNESS"))
        pTruss->vSetWidth(dScriptReal(text("THICKNESS")), false);
    if (has("ZLEVEL"))
        for (int i = 0; i < 2; ++i)
        {
            pTruss->m_dEndHeight[i] = dScriptReal(text("ZLEVEL"));
            pTruss->m_bEndOption[i] = 0;
        }
    if (has("STUBLEFT"))
        pTruss->m_dEndLength[0] = dScriptReal(text("STUBLEFT"));
    if (has("STUBRIGHT"))
        pTruss->m_dEndLength[1] = dScriptReal(text("STUBRIGHT"));
    if (has("HEIGHT"))
        pTruss->m_dLadderSpacing = dScriptReal(text("HEIGHT"));
    if (has("DEPTH"))
        if (const int nId = nGetDepthMemberId(pTruss->m_Type); nId >= 0)
            pTruss->m_Dimensions.vSetDim(nId, nScriptInt(text("DEPTH")));
    run.aLayoutTrusses.Add(pTruss);
    return true;
}

void vAssignScriptTrussMarks(CRScriptRun& run)
{
    CRFormats* pFormats = run.pDoc->pGetFormats();
    CRTrussAr& aLayout = run.aLayoutTrusses;
    if (pFormats == nullptr || aLayout.GetSize() == 0)
        return;
    CRTrussAr aAll;
    if (CRTrussAr* pDocTrusses = run.pDoc->pGetAllTrussAr())
        aAll.Append(*pDocTrusses);
    const INT_PTR nDocTrusses = aAll.GetSize();
    aAll.Append(aLayout);
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aLayout.GetAt(i));
        if (pTruss->m_strMark.IsEmpty())
            pTruss->vSetMark(pFormats->GetNextMarkIn(pTruss->nGetTypeIndex(run.pDoc), aAll));
    }
    // A mark the project already uses goes to the script's group of that
    // mark as one new mark.
    std::map<CString, CString> mapRemarked;
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aLayout.GetAt(i));
        CString strKey = pTruss->m_strMark;
        strKey.MakeUpper();
        if (auto it = mapRemarked.find(strKey); it != mapRemarked.end())
        {
            pTruss->vSetMark(it->second);
            continue;
        }
        bool bUsed = false;
        for (INT_PTR j = 0; j < nDocTrusses && !bUsed; ++j)
            bUsed = static_cast<CRTruss*>(aAll.GetAt(j))->m_strMark == pTruss->m_strMark;
        if (!bUsed)
            continue;
        const CString strNew = pFormats->GetNextMark(pTruss->nGetTypeIndex(run.pDoc));
        mapRemarked[strKey] = strNew;
        pTruss->vSetMark(strNew);
    }
    auto bKind = [](CRTruss* p, int nVariant) { return p->m_Type.m_nFamily == 0 && p->m_Type.m_nVariant == nVariant; };
    CRTrussAr aCommon, aWithHips;
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aLayout.GetAt(i));
        if (bKind(pTruss, 0))
            aCommon.Add(pTruss);
        if (bKind(pTruss, 0) || bKind(pTruss, 2))
            aWithHips.Add(pTruss);
    }
    for (CRTrussAr* pList : {&aCommon, &aWithHips, &aLayout})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            static_cast<CRTruss*>(pList->GetAt(i))->vLinkToTrusses(pList);
    run.aTarget.Append(aLayout);
    aLayout.RemoveAll();
}
