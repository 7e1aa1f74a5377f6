// Document helpers that keep dependent objects in step after edits: load
// values carried over a change of design code, imported drawings found by
// their groups, the panel of the active view after a deletion and cached 3D
// viewports.
#include "app/KapDoc.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapChildFrame.h"
#include "app/RProjectData.h"
#include "loads/RLoadArea.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RMacroManager.h"
#include "project/DesignCodeTests.h"
#include "script/ImportedObject.h"
#include "views/KapView.h"
#include "views/RViewPort.h"

namespace kvdocmodelhelpers
{
// Kinds that belong to one design code and never carry over.
bool bKeepsOwnValues(int nKind) { return nKind == 15 || nKind == 23 || nKind == 24 || nKind == 29; }

CRLoadArea* pAreaAt(const CObArray& aAreas, INT_PTR i) { return dynamic_cast<CRLoadArea*>(aAreas.GetAt(i)); }
} // namespace kvdocmodelhelpers

bool CKapDoc::bCopyLoadValues(const CObArray& aAreas)
{
    using namespace kvdocmodelhelpers;
    if (!bIsCodeFO(eDesignCode) && !bIsCodeMP(eDesignCode))
        return false;
    CRObAr& aOwn = *pGetLoadAreaAr();
    if (aAreas.GetSize() != aOwn.GetSize())
        return false;
    for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
    {
        CRLoadArea* pGiven = pAreaAt(aAreas, i);
        CRLoadArea* pOwn = pAreaAt(aOwn, i);
        if (pGiven == nullptr || pOwn == nullptr)
            continue;
        const INT_PTR nOwnCount = pOwn->m_aLoadCases.GetSize();
        for (INT_PTR j = 0; j < pGiven->m_aLoadCases.GetSize(); ++j)
        {
            const CRLoadInfo* pRecord = pGiven->m_aLoadCases[j];
            if (pRecord == nullptr || bKeepsOwnValues(pRecord->m_nNumber) || nOwnCount == 0)
                continue;
            // The same kind usually sits at the same place: the search starts
            // there and wraps round once.
            const INT_PTR nStart = j < nOwnCount ? j : 0;
            for (INT_PTR n = 0; n < nOwnCount; ++n)
            {
                CRLoadInfo* pTarget = pOwn->m_aLoadCases[(nStart + n) % nOwnCount];
                if (pTarget != nullptr && pTarget->m_nNumber == pRecord->m_nNumber)
                {
                    *pTarget = *pRecord;
                    break;
                }
            }
        }
    }
    return true;
}

CImportedObject* CKapDoc::pFindImportedObjectOf(const CRObject* pGroup)
{
    for (INT_PTR i = 0; i < m_aImportedObjects.GetSize(); ++i)
        if (auto* pDrawing = dynamic_cast<CImportedObject*>(m_aImportedObjects.GetAt(i));
            pDrawing != nullptr && pDrawing->bHoldsObject(pGroup))
            return pDrawing;
    return nullptr;
}

void CKapDoc::vDropDeletedFromPanel()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || pView->pGetSelectedPanelObject() == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aDeleteList.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(m_aDeleteList.GetAt(i)))
            pView->vRemoveFromSelectedPanel(pObject);
}

void CKapDoc::vRefresh3DViewPorts()
{
    // Only 3D viewports keep a view of their own to clear.
    for (INT_PTR i = 0; i < m_aViewPorts.GetSize(); ++i)
        if (auto* pViewPort = dynamic_cast<CRViewPort*>(m_aViewPorts.GetAt(i)))
            pViewPort->vResetView();
}

bool CKapDoc::bGetOptionFlag() const { return m_pProjectData->m_bOptionFlag != 0; }

int CKapDoc::nGetOptionItem() const { return m_pProjectData->m_nOptionItem; }

bool CKapDoc::bIsMacroProject()
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    return pData != nullptr && pData->macroManager.bAnyBeamMacro(eDesignCode) && nGetCommonInt(58) == 91;
}

CKapChildFrame* CKapDoc::pGetFirstFrame(CDocument* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    return pView != nullptr ? dynamic_cast<CKapChildFrame*>(pView->GetParentFrame()) : nullptr;
}
