/*
 * Runs the macro choice for one roof or floor area and has the chosen macro produce its trusses.
 * nRunMacroDialog fills the macro list and records the choice, and bGenerate then works with that
 * choice alone, while the deleting, adjusting and marking methods go through the whole list. The
 * area owns the macros in its list, and a global pointer names the area being worked on.
 */
#include "roofgen/RTrussArea.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "roof/RMacroManager.h"
#include "truss/TrussAr.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RTrussMacroDlg.h"

namespace kvtrussarea
{
CRTrussArea* g_pCurrent = nullptr;
}

CRTrussArea::CRTrussArea(int nKind, CRRoofSurface* pSurface, const CGPointArray& aOutline)
    : m_pSurface(pSurface), m_aOutline(aOutline), m_nKind(nKind)
{
}

CRTrussArea::~CRTrussArea()
{
    // The global pointer is cleared as well, so pGetCurrent cannot return a destroyed area.
    vDeleteMacros();
    if (kvtrussarea::g_pCurrent == this)
        kvtrussarea::g_pCurrent = nullptr;
}

void CRTrussArea::vDeleteMacros()
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        delete m_aMacros.GetAt(i);
    m_aMacros.RemoveAll();
    // The chosen macro is one of those just deleted, so the pointer must go with them.
    m_pChosenMacro = nullptr;
}

CRTrussArea* CRTrussArea::pGetCurrent() { return kvtrussarea::g_pCurrent; }
void CRTrussArea::vSetCurrent(CRTrussArea* pArea) { kvtrussarea::g_pCurrent = pArea; }

namespace kvtrussarea
{
CRMacroManager* pManager()
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    return pData != nullptr ? &pData->macroManager : nullptr;
}
} // namespace kvtrussarea

// Putting the macro in the list makes the area its owner: vDeleteMacros will delete it.
void CRTrussArea::vChoose(CRTrussMacroBas* pMacro)
{
    m_pChosenMacro = pMacro;
    if (pMacro != nullptr)
        m_aMacros.Add(pMacro);
}

int CRTrussArea::nRunMacroDialog(int nPrevious)
{
    vDeleteMacros();
    if (CRMacroManager* pManager = kvtrussarea::pManager())
        pManager->vGetAreaMacros(pGetActiveDoc(), m_nKind, 0, m_aMacros);
    if (m_aMacros.GetSize() == 0)
        return 4;
    int nEnd = 0;
    CRTrussMacroBas* pSelected = nullptr;
    {
        // The dialog lives only in this block, so its result and selection are copied out before
        // it is destroyed.
        CRCurrentTrussArea current(this);
        CRTrussMacroDlg dlg(nullptr);
        dlg.vSetMode(2);
        dlg.vSetMacros(m_aMacros);
        // 5 is what this method returns for finish, so passing one area's result on to the next
        // carries the finish forward.
        if (nPrevious == 5)
            dlg.vSetAutoFinish();
        dlg.DoModal();
        nEnd = dlg.m_nResult;
        if (nEnd == IDC_GUIDE_NEXT || nEnd == IDC_GUIDE_FINISH)
            pSelected = dlg.pGetSelectedMacro();
    }
    switch (nEnd)
    {
    case IDCANCEL:
        return 1;
    case IDC_GUIDE_BACK:
        vDeleteMacros();
        return 2;
    case IDC_GUIDE_NEXT:
        vChoose(pSelected);
        return 3;
    case 1634:
        return 4;
    case IDC_GUIDE_FINISH:
        vChoose(pSelected);
        return 5;
    default:
        delete pSelected;
        return 0;
    }
}

bool CRTrussArea::bGenerate(CRTrussAr* pPhaseTrusses)
{
    if (m_pChosenMacro == nullptr)
        return false;
    m_pChosenMacro->vSetRoofSurface(m_pSurface);
    // A macro that returns 0 is not committed and reports no trusses.
    if (m_pChosenMacro->nGenerate(nullptr) == 0)
        return false;
    m_pChosenMacro->vCommitTrusses();
    if (m_pChosenMacro->m_bReportTrusses && pPhaseTrusses != nullptr)
    {
        CRTrussAr aTrusses;
        m_pChosenMacro->vGetTrusses(aTrusses);
        pPhaseTrusses->Append(aTrusses);
    }
    return true;
}

// The list gets only a pointer; the area still owns the macro, and the entry dangles once
// vDeleteMacros has run.
void CRTrussArea::vAddChosenMacro(CObArray* pList) const
{
    if (pList != nullptr && m_pChosenMacro != nullptr)
        pList->Add(m_pChosenMacro);
}

void CRTrussArea::vDeleteTrusses()
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTrussMacroBas*>(m_aMacros.GetAt(i)))
            p->vDeleteTrusses();
}

void CRTrussArea::vAdjustNeighbourTrusses()
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTrussMacroBas*>(m_aMacros.GetAt(i)))
            p->vAdjustNeighbourTrusses();
}

void CRTrussArea::vAssignTrussMarks()
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTrussMacroBas*>(m_aMacros.GetAt(i)))
            p->vAssignTrussMarks();
}
