#include "walls/ROuterSupport.h"

#include <cmath>
#include <memory>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "designlink/TrussMarks.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "walls/ROuterSupportDlg.h"

namespace kvoutersupport
{
constexpr double dSameSupport = 10.0;
constexpr int nCommonLinkAllowed = 100;
constexpr short nFamilyTruss = 0;
constexpr short nVariantValley = 4;
constexpr short nFamilyPlank = 3;
constexpr short nFamilyLooseTimber = 5;
constexpr short nFamilyGableLadder = 6;
constexpr short nFamilyWallPanel = 9;
constexpr int nModeUndecided = 0;
constexpr int nModeAllowed = 1;
constexpr int nModeLinked = 2;

int g_nRememberedChoice = CRSupportDlg::CHOICE_UNIQUE;
int g_nChoiceForAll = -1;
PFN_TRUSS_SUPPORT_PNTS g_pfnSupportPnts = nullptr;

bool bTakesPart(const CRTruss& truss)
{
    const CRTrussType& t = truss.m_Type;
    return t.m_nFamily != nFamilyPlank && t.m_nFamily != nFamilyWallPanel
           && !(t.m_nFamily == nFamilyTruss && t.m_nVariant == nVariantValley);
}

CString strSetMark(const CRSupportSet& set)
{
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
        if (set[i]->GetSize() > 0)
            return set[i]->pGetTruss(0)->m_strMark;
    return CString();
}

void vSetMode(CRSupportSet& set, int nMode)
{
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
        for (INT_PTR j = 0; j < set[i]->GetSize(); ++j)
            set[i]->pGetTruss(j)->vSetSupportMode(nMode);
}
} // namespace kvoutersupport

void vSetSupportChoiceForAll(int nChoice) { kvoutersupport::g_nChoiceForAll = nChoice; }
void vClearSupportChoiceForAll() { kvoutersupport::g_nChoiceForAll = -1; }
void vSetTrussSupportPntsHook(PFN_TRUSS_SUPPORT_PNTS pfn) { kvoutersupport::g_pfnSupportPnts = pfn; }

void CROuterSupport::vGetReducedSupports(CKapDoc* pDoc, CRTruss* pTruss, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (kvoutersupport::g_pfnSupportPnts == nullptr || pTruss == nullptr)
        return;
    CGPointArray aAll;
    kvoutersupport::g_pfnSupportPnts(pDoc, pTruss, aAll);
    if (aAll.GetSize() == 0)
        return;
    aResult.Add(aAll[0]);
    // A hip mono or plated frame has its design case fixed by its first support alone.
    if (!pTruss->m_Type.bIsHipMonoOrPlatedFrame() && aAll.GetSize() > 1)
        aResult.Add(aAll[aAll.GetSize() - 1]);
}

bool CROuterSupport::bSameSupports(const CGPointArray& aA, const CGPointArray& aB)
{
    if (aA.GetSize() != aB.GetSize())
        return false;
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
        if (std::fabs(aA[i].x - aB[i].x) > kvoutersupport::dSameSupport)
            return false;
    return true;
}

void CROuterSupport::vCollect(CKapDoc* pDoc, CRTrussAr& aTrusses, const CStringArray& aMarks)
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        CRTrussAr aMarked;
        vGetTrussesByMark(aTrusses, aMarks[i], aMarked);
        if (aMarked.GetSize() == 0 || aMarked.pGetTruss(0)->m_Type.m_nFamily == kvoutersupport::nFamilyGableLadder)
            continue;
        vFilterCandidates(aMarked);
        if (aMarked.GetSize() > 0)
            vGroupBySupports(pDoc, aMarked);
    }
}

void CROuterSupport::vFilterCandidates(CRTrussAr& aTrusses)
{
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        const CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss->nGetSupportMode() != kvoutersupport::nModeUndecided || !kvoutersupport::bTakesPart(*pTruss))
            aTrusses.RemoveAt(i);
    }
}

void CROuterSupport::vGroupBySupports(CKapDoc* pDoc, CRTrussAr& aCandidates)
{
    using namespace kvoutersupport;
    bool bOthers = false;
    if (pDoc != nullptr)
    {
        const CString& strMark = aCandidates.pGetTruss(0)->m_strMark;
        CRTrussAr* pAll = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize() && !bOthers; ++i)
        {
            CRTruss* pTruss = pAll->pGetTruss(i);
            bOthers = pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0
                      && iFindInArray(aCandidates, pTruss) < 0;
        }
    }
    CGCArray<CGPointArray> aSupports;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        aSupports.Add(new CGPointArray);
        vGetReducedSupports(pDoc, aCandidates.pGetTruss(i), *aSupports[i]);
    }
    auto pSet = std::make_unique<CRSupportSet>();
    bool bAllLooseTimber = true;
    while (aCandidates.GetSize() > 0)
    {
        auto* pGroup = new CRTrussAr;
        pSet->Add(pGroup);
        const CGPointArray first(*aSupports[0]);
        for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
        {
            if (!bSameSupports(*aSupports[i], first))
                continue;
            CRTruss* pTruss = aCandidates.pGetTruss(i);
            bAllLooseTimber = bAllLooseTimber && pTruss->m_Type.m_nFamily == nFamilyLooseTimber;
            pGroup->Add(pTruss);
            aCandidates.RemoveAt(i);
            delete aSupports[i];
            aSupports.RemoveAt(i);
        }
    }
    // Loose timber has no design case of its own to split.
    if (bAllLooseTimber)
    {
        vSetMode(*pSet, nModeLinked);
        return;
    }
    if (pSet->GetSize() > 1 || (bOthers && pSet->GetSize() > 0))
        m_SupportSets.Add(pSet.release());
}

void CROuterSupport::vAskUser(CKapDoc* pDoc)
{
    using namespace kvoutersupport;
    const INT_PTR nSets = m_SupportSets.GetSize();
    const bool bLinkAllowed = pDoc != nullptr && pDoc->pGetCommon()->nGetInt(nCommonLinkAllowed) != 0;
    for (INT_PTR i = 0; i < nSets; ++i)
    {
        if (g_nChoiceForAll >= 0)
        {
            vApplyChoice(pDoc, *m_SupportSets[i], g_nChoiceForAll);
            continue;
        }
        CRSupportDlg dlg;
        dlg.m_nChoice = g_nRememberedChoice;
        dlg.m_bLinkAllowed = bLinkAllowed;
        dlg.m_strMark = strSetMark(*m_SupportSets[i]);
        dlg.m_nSet = (int)i + 1;
        dlg.m_nSets = (int)nSets;
        const INT_PTR nResult = dlg.DoModal();
        if (nResult == IDOK)
        {
            g_nRememberedChoice = dlg.m_nChoice;
            vApplyChoice(pDoc, *m_SupportSets[i], dlg.m_nChoice);
        }
        else if (nResult == CRSupportDlg::IDC_ALL)
        {
            g_nRememberedChoice = dlg.m_nChoice;
            for (INT_PTR j = i; j < nSets; ++j)
                vApplyChoice(pDoc, *m_SupportSets[j], dlg.m_nChoice);
            return;
        }
    }
}

void CROuterSupport::vApplyChoice(CKapDoc* pDoc, CRSupportSet& set, int nChoice)
{
    using namespace kvoutersupport;
    switch (nChoice)
    {
    case CRSupportDlg::CHOICE_UNIQUE: vUniqueMarks(pDoc, set); break;
    case CRSupportDlg::CHOICE_LINK: vSetMode(set, nModeLinked); break;
    case CRSupportDlg::CHOICE_ALLOW: vSetMode(set, nModeAllowed); break;
    default: break;
    }
}

void CROuterSupport::vUniqueMarks(CKapDoc* pDoc, CRSupportSet& set)
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr)
        return;
    INT_PTR nKeep = 0;
    for (INT_PTR i = 1; i < set.GetSize(); ++i)
        if (set[i]->GetSize() > set[nKeep]->GetSize())
            nKeep = i;
    // A set of one group stands against trusses of the mark outside it.
    const bool bKeepOne = set.GetSize() > 1;
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
    {
        CRTrussAr& group = *set[i];
        if ((bKeepOne && i == nKeep) || group.GetSize() == 0)
            continue;
        const CString strMark = pFormats->GetNextMark(group.pGetTruss(0)->nGetTypeIndex());
        if (strMark.IsEmpty())
            continue;
        for (INT_PTR j = 0; j < group.GetSize(); ++j)
            group.pGetTruss(j)->vSetMark(strMark);
    }
}
