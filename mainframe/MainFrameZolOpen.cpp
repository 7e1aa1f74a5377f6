// Open (32862): one truss handed to the truss design program for editing.
// Trusses linked for design share the design of one master truss; opening
// another member of the set offers the master instead, and the design
// program is told when the truss it gets is only an intermediate one.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/RZolJoint.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussPredicates.h"
#include "designlink/ZolConfigFiles.h"
#include "loads/RHoistLoadDesign.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxWin.h"
#include "roofgen/RPolicy.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

#include <memory>

namespace kvzolopen
{
constexpr UINT IDS_BAD_NAME = 62966;
constexpr UINT IDS_NEEDS_LINK_MATCHING = 62151;
constexpr UINT IDS_NOT_MASTER = 64778;
constexpr int nCodeOpen = 4;
constexpr int nCodeOpenView = 66;
constexpr int nCodeTimeCase = 41;
constexpr double dGroupTolerance = 1.0;
} // namespace kvzolopen

bool bGetOpenDesignName(CRTruss* pTruss, CString& strName)
{
    strName.Empty();
    if (pTruss == nullptr || !bIsValidDesignName(pTruss->m_strMark))
        return false;
    CStringArray aNames;
    pTruss->vGetDesignNames(aNames);
    if (aNames.GetSize() == 0)
        return false;
    // With time-case variants the design program opens the first variant,
    // which carries the truss without the moving load.
    strName = aNames[aNames.GetSize() >= 2 ? 1 : 0];
    return !strName.IsEmpty();
}

void vWriteIntermediateFlag(CRTruss* pTruss, CKapDoc* pDoc, bool bIntermediate)
{
    CString strName;
    if (pDoc == nullptr || !bGetOpenDesignName(pTruss, strName))
        return;
    bWriteProfileInt("DIM", "IsIntermediate", bIntermediate ? 1 : 0, pDoc->strGetJobFolder() + "\\" + strName + ".zqi");
}

void vGroupTrussesByOffset(const CObArray& aTrusses, CArray<CObArray*, CObArray*>& aGroups)
{
    CRPrimitiveTypeAr<double> aOffsets;
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
        aOffsets.Add(0.0);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        double dOffset = 0;
        if (pTruss == nullptr || !pTruss->bGetHipSetback(1, dOffset))
            continue;
        int nGroup = aOffsets.iFindNear(dOffset, kvzolopen::dGroupTolerance);
        if (nGroup < 0)
        {
            aOffsets.Add(dOffset);
            aGroups.Add(new CObArray);
            nGroup = int(aGroups.GetSize() - 1);
        }
        aGroups[nGroup]->Add(pTruss);
    }
}

bool bInSameGroup(const CArray<CObArray*, CObArray*>& aGroups, const CRTruss* pFirst, const CRTruss* pSecond)
{
    auto bHolds = [](const CObArray& aGroup, const CRTruss* pTruss) {
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            if (aGroup[i] == pTruss)
                return true;
        return false;
    };
    for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
        if (aGroups[g] != nullptr && bHolds(*aGroups[g], pFirst) && bHolds(*aGroups[g], pSecond))
            return true;
    return false;
}

CRTruss* pGetMasterTruss(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr* pTrusses, bool bAsk, int nFlag)
{
    using namespace kvzolopen;
    if (pDoc == nullptr || pTruss == nullptr || pTrusses == nullptr)
        return pTruss;
    const short nFamily = pTruss->m_Type.m_nFamily;
    const short nSubtype = pTruss->m_Type.m_nVariant;
    if (pTruss->m_strMark == pTruss->m_strDesignName || nFamily != 0)
        return pTruss;
    if (!pTruss->bDesignFollowsHipSetback(pDoc))
        return pTruss;
    const int nPolicy = pTruss->nGetHipPolicy();

    std::unique_ptr<CRPolicy> pPolicy(pCreatePolicy(pDoc, nPolicy));
    if (!pPolicy)
        return pTruss;
    CRTrussAr aLinked;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pOther = pTrusses->pGetTruss(i);
            pOther != nullptr && pOther->m_strDesignName.CompareNoCase(pTruss->m_strDesignName) == 0)
            aLinked.Add(pOther);
    CArray<CObArray*, CObArray*> aGroups;
    vGroupTrussesByOffset(aLinked, aGroups);
    CRTruss* pCounterpart = nSubtype == 3 ? pPolicy->pGetNearestMainTruss(aLinked, pTruss)
                                          : pPolicy->pGetNeighbourTruss(aLinked, pTruss);
    const bool bGrouped = pCounterpart != nullptr && bInSameGroup(aGroups, pTruss, pCounterpart);
    for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
        delete aGroups[g];
    if (pCounterpart == nullptr || pCounterpart == pTruss)
        return pTruss;
    if (bGrouped || !bAsk)
        return pCounterpart;
    switch (AfxMessageBox(IDS_NOT_MASTER, MB_YESNOCANCEL))
    {
    case IDYES: return pCounterpart;
    case IDNO:
        if (nFlag != 0)
            vWriteIntermediateFlag(pTruss, pDoc, true);
        return pTruss;
    default: return nullptr;
    }
}

CRTruss* pChooseMasterTruss(CKapDoc* pDoc, CRTruss* pTruss, CRTrussAr* pTrusses, bool bSingle, bool bAsk)
{
    using namespace kvzolopen;
    if (pDoc == nullptr || pTruss == nullptr || pTrusses == nullptr)
        return pTruss;
    vWriteIntermediateFlag(pTruss, pDoc, false);
    // A hip truss that shares its mark with others is one step of a stepped
    // hip end, not the truss the set is designed from.
    if (bAsk && pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 3 &&
        !bIsOnlyTrussWithMark(pTruss, *pTrusses))
        vWriteIntermediateFlag(pTruss, pDoc, true);
    // Opened alone, the user is asked whether the master is meant; a truss
    // opened in its own place stays an intermediate step.
    return pGetMasterTruss(pDoc, pTruss, pTrusses, bSingle, 1);
}

void CMainFrame::OnZolOpen()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    pSelection->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
    if (aTrusses.GetSize() == 0)
        return;
    auto* pFirst = static_cast<CRTruss*>(aTrusses[0]);
    if (!pFirst->bHasDesignFile())
        return;
    CRTruss* pTruss = pChooseMasterTruss(pDoc, pFirst, pDoc->pGetTrussAr(), aTrusses.GetSize() == 1, true);
    if (pTruss == nullptr)
        return;
    vWriteLoadDependency(pDoc, pTruss);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vMoveAfterCurrent(pTruss->m_strMark, pDoc);
    bZolOpenTruss(pTruss, pDoc, true);
}

bool CMainFrame::bZolOpenTruss(CRTruss* pTruss, CKapDoc* pDoc, bool bEdit)
{
    using namespace kvzolopen;
    if (pTruss == nullptr || pDoc == nullptr)
        return false;
    CString strName;
    if (!bGetOpenDesignName(pTruss, strName))
    {
        AfxMessageBox(IDS_BAD_NAME, MB_OK);
        return false;
    }
    pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
    CWnd* pZol = pGetZolWnd(pDoc, 1, 0, 1);
    if (pZol == nullptr)
        return false;
    if (pTruss->bNeedsLinkMatching(pDoc))
    {
        // The notice is read here, before the design program takes the front.
        SetForegroundWindow();
        AfxMessageBox(IDS_NEEDS_LINK_MATCHING, MB_OK);
    }
    vSendZolCommand(pZol, bEdit ? nCodeOpen : nCodeOpenView, strName, true);
    if (const int nNumber = nGetZolTimeCaseNumber(pDoc->nGetTimeCase(), pTruss->m_strDesignName); nNumber != 0)
    {
        CString strPayload;
        strPayload.Format("%s|%d", (LPCTSTR)pDoc->GetPathName(), nNumber);
        vSendZolCommand(pZol, nCodeTimeCase, strPayload, false);
    }
    return true;
}
