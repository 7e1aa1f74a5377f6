// What the design step tells the main frame of a design request: whether
// it covers the project, the names the design program designs under, and
// the time cases of crane lifts it steps through with the plan view.
#include "mainframe/MainFrame.h"
#include "printing/RefitTrusses.h"

#include "app/KapDoc.h"
#include "designlink/DesignProgramState.h"
#include "platform/afx/ui/AfxWin.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RTimeCase.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

void CMainFrame::vSetDesignCoversProject(CKapDoc* pDoc, bool bCovers)
{
    vResetDesignLists(pDoc);
    m_bDesignCoversProject = bCovers ? 1 : 0;
}

void CMainFrame::vResetDesignLists(CKapDoc* pDoc)
{
    vClearTrussLists(pDoc);
}

CString strGetTimeCaseDesignName(const CString& strZqpName, CKapDoc* pDoc)
{
    return strGetHoistZqpName(strZqpName, pDoc);
}

void vAddTimeCaseSuffixes(CStringArray& aNames, CKapDoc* pDoc)
{
    vMapHoistZqpNames(aNames, pDoc);
}

int CMainFrame::nGetZolTimeCaseNumber(int nIndex, const CString& strDesignName)
{
    if (!bUseHoistDesign2021() || nIndex <= 0)
        return nIndex;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    // Time cases count from 1; 0 is "none".
    const CObArray& aCases = *pDoc->pGetTimeCaseAr();
    if (nIndex > aCases.GetSize())
        return 0;
    const auto* pCase = dynamic_cast<const CRTimeCase*>(aCases.GetAt(nIndex - 1));
    if (pCase == nullptr)
        return 0;
    CString strName = strDesignName;
    if (strName.IsEmpty() && pCase->m_aLoaded.GetSize() > 0 && pCase->m_aLoaded.pGetTruss(0) != nullptr)
        strName = pCase->m_aLoaded.pGetTruss(0)->m_strDesignName;
    if (strName.IsEmpty())
        return 0;
    // Only the trusses of the main array count: a copy elsewhere with the
    // same design-file name is not what the design program numbers.
    CObArray aNamed;
    const CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->m_strDesignName.CompareNoCase(strName) == 0)
            aNamed.Add(pTruss);
    if (!pCase->bContainsAnyTruss(aNamed))
        return 0;
    int nNumber = 0;
    for (int c = 0; c < nIndex - 1; ++c)
        if (const auto* pEarlier = dynamic_cast<const CRTimeCase*>(aCases.GetAt(c));
            pEarlier != nullptr && pEarlier->bContainsAnyTruss(aNamed))
            ++nNumber;
    return nNumber;
}

void CMainFrame::vStepTimeCase(int nKind, bool bJump)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (bJump)
        pDoc->vJumpTimeCase(nKind);
    else
        pDoc->vStepTimeCase(nKind);
    CWnd* pZol = CWnd::FindWindow("ZolWClass", nullptr);
    if (pZol == nullptr || bZolShowsPopup(pZol))
        return;
    CString strPayload;
    strPayload.Format("%s|%d", (LPCTSTR)pDoc->GetPathName(), nGetZolTimeCaseNumber(pDoc->nGetTimeCase(), CString()));
    vSendZolCommand(pZol, 41, strPayload, false);
}

void CMainFrame::OnTimeCase(UINT nID)
{
    switch (nID)
    {
    case 33236: vStepTimeCase(+1, false); break;
    case 33237: vStepTimeCase(-1, false); break;
    case 33249: vStepTimeCase(2, true); break;
    case 33250: vStepTimeCase(3, true); break;
    case 33251: vStepTimeCase(0, true); break;
    case 33252: vStepTimeCase(1, true); break;
    default: break;
    }
}
