// The truss design program's files of the selected trusses: deleting them,
// and the frame's clipboard that one truss's files are pasted from onto
// trusses of other marks.
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "floor/RInfillSection.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "truss/Truss.h"
#include "trussedit/RCmdMarks.h"
#include "trussedit/RDesignLinks.h"

namespace framedesignfiles
{
enum : UINT
{
    IDS_CONFIRM_DELETE = 62834,
    IDS_CANNOT_COPY_FROM = 64891,
};
enum : int
{
    nTrussType = 4,
    nUpdateDesignState = 128,
};
constexpr UINT nPasteId = 33171;

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

void vDeselectAll(CKapDoc* pDoc)
{
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vDeselectAll();
}

bool bHolds(const CObArray& aObjects, const CObject* pObject)
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (aObjects[i] == pObject)
            return true;
    return false;
}

// The truss is not designed any more: its state follows the missing file
// and whatever its design had added to it goes.
void vResetTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    pTruss->vReadDesignState(pDoc);
    pTruss->vApplyDocumentDefaults(pDoc, true);
    pTruss->vDeleteParts();
}
} // namespace framedesignfiles

void CMainFrame::OnDeleteDesignFiles() { vDeleteDesignFiles(false); }

void CMainFrame::vDeleteDesignFiles(bool bSilent)
{
    using namespace framedesignfiles;
    vSetIdle(0);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aSelected, aTrusses;
    vGetSelectedTrusses(pDoc, aSelected);
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (auto* pTruss = static_cast<CRTruss*>(aSelected[i]); pTruss->bDesignFileExists(pDoc))
            aTrusses.Add(pTruss);
    if (aTrusses.GetSize() == 0) {
        vDeselectAll(pDoc);
        return;
    }
    // Trusses of one mark share their files: each mark is deleted once.
    vRemoveDuplicateMarks(aTrusses);
    if (!bSilent && AfxMessageBox(strLoad(IDS_CONFIRM_DELETE), MB_YESNO) != IDYES) {
        vDeselectAll(pDoc);
        return;
    }
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        vDeleteTrussFiles(pDoc, pTruss);
        vResetTruss(pDoc, pTruss);
    }
    vDeselectAll(pDoc);
    // Their neighbours were designed against them, so they are reset too.
    CObArray aLinked;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        const CRTrussAr& aLinks = static_cast<CRTruss*>(aTrusses[i])->m_aLinkedTrusses;
        for (INT_PTR k = 0; k < aLinks.GetSize(); ++k)
            if (CRTruss* pLinked = aLinks.pGetTruss(k);
                pLinked != nullptr && !bHolds(aTrusses, pLinked) && !bHolds(aLinked, pLinked))
                aLinked.Add(pLinked);
    }
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        vResetTruss(pDoc, static_cast<CRTruss*>(aLinked[i]));

    // What the designs had given the project goes with them: infill laid
    // out from their joints, the tables read from their files and the hoist
    // positions the design program chose.
    CObArray aChanged;
    aChanged.Append(aTrusses);
    aChanged.Append(aLinked);
    vRecomputeInfillSectionsOfTrusses(pDoc, aChanged);
    pDoc->vReadAllZqiData();
    pDoc->vRebuildTimeCases();
    pDoc->vUpdate3DDrawingObjects();
    pDoc->vUpdateModel(nUpdateDesignState);
    if (CRDesignLinks* pLinks = pDoc->pGetDesignLinks())
        pLinks->vRebuild(pDoc);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
}

void CMainFrame::OnCopyDesignFiles()
{
    using namespace framedesignfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (m_pCommand != nullptr && m_pCommand->nCmdID == ID_COPY_DESIGN_FILES)
        return;
    // Only the files of one mark can be the source.
    CRCommand* pCopy = pCreateCopyDesignCommand(ID_COPY_DESIGN_FILES);
    if (pCopy == nullptr)
    {
        vDeselectAll(pDoc);
        return;
    }
    // The new command has taken its source; the running one ends first.
    if (m_pCommand != nullptr)
        m_pCommand->vTerminate();
    vSetCommand(pCopy);
}

void CMainFrame::vCopyDesignFiles(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pTruss == nullptr)
        return;
    m_strZqpSource = pTruss->GetDesignFilePath(pDoc);
    m_aZqpSourceFiles.RemoveAll();
    pTruss->GetDesignFileName(pDoc, &m_aZqpSourceFiles);
    m_aZqpSourceDataFiles.RemoveAll();
    pTruss->vGetTempDataFiles(pDoc, m_aZqpSourceDataFiles);
}

void CMainFrame::OnPasteDesignFiles()
{
    using namespace framedesignfiles;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    vDeselectAll(pDoc);
    if (CRFileStatus::bExists(m_strZqpSource))
        vCopyDesignToMarks(pDoc, nPasteId, m_strZqpSource, m_aZqpSourceFiles, m_aZqpSourceDataFiles, aMarks, true);
    else {
        CString strMessage;
        strMessage.Format(strLoad(IDS_CANNOT_COPY_FROM), (LPCTSTR)m_strZqpSource);
        AfxMessageBox(strMessage, MB_OK);
        // A source that went cannot be pasted again.
        m_strZqpSource.Empty();
        m_aZqpSourceFiles.RemoveAll();
        m_aZqpSourceDataFiles.RemoveAll();
    }
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnUpdatePasteDesignFiles(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_strZqpSource.IsEmpty()); }
