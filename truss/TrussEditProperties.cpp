// Editing members in the truss property sheet and bringing the model, the
// design files and the load transfer up to date afterwards.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "loads/RSupportRecord.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "trussprops/RTrussSheet.h"

#include <map>

namespace
{
// The wall-height warning comes once per run of the program.
bool g_bWallHeightWarned = false;

CString strEditText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Plies and width set on the general page go into the design files at once,
// as the girder does: a later read-back that does not keep the plies would
// hand the truss the file's older ones. A file whose trusses no longer agree
// (a design case set by hand keeps them together) is left as it is.
void vWriteChangedPlies(CKapDoc* pDoc, CRTrussSheet& sheet, const std::map<const CRTruss*, CString>& mapBefore)
{
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    std::map<CString, CString> mapFileDepth;
    std::map<CString, bool> mapFileAgrees;
    auto strKey = [pDoc](const CRTruss& truss) {
        CString str = truss.GetDesignFileName(pDoc);
        str.MakeLower();
        return str;
    };
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (const CRTruss* pTruss = aAll.pGetTruss(i))
        {
            const CString strFile = strKey(*pTruss);
            const auto [it, bNew] = mapFileDepth.emplace(strFile, pTruss->strDepthValue());
            mapFileAgrees.emplace(strFile, true);
            if (!bNew && it->second != pTruss->strDepthValue())
                mapFileAgrees[strFile] = false;
        }
    std::map<CString, bool> mapWritten;
    for (CRTrussAr* pList : {&sheet.m_aTrusses, &sheet.m_aSameMark})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        {
            const CRTruss* pTruss = pList->pGetTruss(i);
            const auto it = pTruss != nullptr ? mapBefore.find(pTruss) : mapBefore.end();
            if (it == mapBefore.end() || it->second == pTruss->strDepthValue())
                continue;
            const CString strFile = strKey(*pTruss);
            if (strFile.IsEmpty() || !mapFileAgrees[strFile] || !mapWritten.emplace(strFile, true).second)
                continue;
            pTruss->vWritePliesKey(pDoc);
        }
}

bool bRecordsEmpty(const CRTruss& truss)
{
    return truss.m_DeadLoad.nGetCount() == 0 && truss.m_LiveLoad.nGetCount() == 0 &&
           truss.m_Bracing.nGetCount() == 0 && truss.m_Dimensions.nGetCount() == 0;
}

}

int CRTruss::bEditProperties(CRSelAr* pSelection) { return bEditProperties(pSelection, false); }

int CRTruss::bEditProperties(CRSelAr* pSelection, bool bNameFromMark)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussSheet sheet;
    if (pSelection != nullptr)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRTruss* pTruss = dynamic_cast<CRTruss*>(pSelection->pGetObject(i)))
                sheet.m_aTrusses.Add(pTruss);
    }
    if (sheet.m_aTrusses.GetSize() == 0)
    {
        sheet.m_aTrusses.Add(this);
        sheet.m_bSingle = 1;
    }
    CStringArray aMarks;
    for (INT_PTR i = 0; i < sheet.m_aTrusses.GetSize(); ++i)
        aMarks.Add(sheet.m_aTrusses.pGetTruss(i)->m_strMark);
    // The sheet sets the girder of the edited trusses and, with them, of
    // others of their mark; no other truss's girder is the sheet's to write.
    std::map<const CRTruss*, bool> mapGirder;
    std::map<const CRTruss*, CString> mapDepth;
    if (pDoc != nullptr)
        for (INT_PTR i = 0; i < pDoc->pGetAllTrussAr()->GetSize(); ++i)
            if (const CRTruss* pTruss = pDoc->pGetAllTrussAr()->pGetTruss(i))
            {
                mapGirder[pTruss] = pTruss->bHasReturn();
                mapDepth[pTruss] = pTruss->strDepthValue();
            }

    if (sheet.DoModal() != IDOK || pDoc == nullptr)
        return FALSE;

    CRTruss* pFirst = sheet.m_aTrusses.pGetTruss(0);
    // A raised tie (its ceiling level above 0) or a scissor truss needs
    // the wall height and type under it.
    if (sheet.m_bSingle && !g_bWallHeightWarned && bIsCodeFO(pDoc->eDesignCode) &&
        (pFirst->strGetDesignFamily() == "Scissor" || pFirst->dGetCeilingLevel() > 0.0))
    {
        g_bWallHeightWarned = true;
        ::MessageBox(nullptr, strEditText(2362), strEditText(62417), MB_OK | MB_ICONWARNING);
    }
    if (bNameFromMark)
        m_strDesignName = m_strMark;
    pDoc->vUpdateModel(8);
    pDoc->SetModifiedFlag();
    // After the update each truss names the design it now belongs to; a
    // truss whose mark changed reads the new design back below and keeps
    // the girder chosen here.
    CRTrussAr aGirderChanged;
    for (CRTrussAr* pList : {&sheet.m_aTrusses, &sheet.m_aSameMark})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (CRTruss* pTruss = pList->pGetTruss(i))
                if (const auto it = mapGirder.find(pTruss);
                    it != mapGirder.end() && it->second != pTruss->bHasReturn())
                {
                    mapGirder.erase(it);
                    aGirderChanged.Add(pTruss);
                }
    if (CRTruss::bGiveGirderToDesignSharers(pDoc, aGirderChanged))
        pDoc->vUpdateModel(8);
    for (INT_PTR i = 0; i < aGirderChanged.GetSize(); ++i)
        aGirderChanged.pGetTruss(i)->vWriteGirderKey(pDoc);
    vWriteChangedPlies(pDoc, sheet, mapDepth);

    CRTrussAr& aPlaced = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < sheet.m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = sheet.m_aTrusses.pGetTruss(i);
        bool bPlaced = false;
        for (INT_PTR j = 0; j < aPlaced.GetSize() && !bPlaced; ++j)
            bPlaced = aPlaced.GetAt(j) == pTruss;
        if (!bPlaced || pTruss->m_strMark == aMarks[i])
            continue;
        // The member now belongs to another design: what it carried from
        // the old one must not survive, but loads the user gave an
        // undesigned truss are its own.
        pTruss->vRewriteDesignFile(pDoc, 0, 0);
        pTruss->vReadDesignState(pDoc);
        if (bRecordsEmpty(*pTruss))
            pTruss->vApplyDocumentDefaults(pDoc, false);
    }
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    if (CRPendingTrussUpdates* pPending = pDoc->pGetPendingTrussUpdates())
        for (INT_PTR i = 0; i < sheet.m_aTrusses.GetSize(); ++i)
        {
            CRTruss* pTruss = sheet.m_aTrusses.pGetTruss(i);
            bool bInDoc = false;
            for (INT_PTR j = 0; j < aAll.GetSize() && !bInDoc; ++j)
                bInDoc = aAll.GetAt(j) == pTruss;
            if (bInDoc)
                pPending->vAddTruss(pTruss);
        }
    // The sheet's design button: the member goes to the design program at
    // once, to be designed again or for the first time.
    if (sheet.m_bDesignPressed)
        if (auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
        {
            if (pFirst->bDesignFileExists(pDoc))
                pMain->bZolOpenTruss(pFirst, pDoc, true);
            else
                pMain->bZolNewTruss(pFirst, pDoc);
        }
    return TRUE;
}
