/*
 * Runs the preference sheet: it picks pages by mode and page mask, lets them edit copies of the
 * document's wall types, and brings the copies back on OK. nDoModalEx adds the pages, fills the
 * working list and opens the sheet; vOnSheetOK records the undo step, deletes types dropped from
 * the list and calls vWriteBack. Types that stay keep their addresses, so walls that refer to them
 * remain valid.
 */
#include "dialogs/RPrefSheet.h"

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "app/RProjectData.h"
#include "platform/afx/AfxObject.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Guard.h"
#include "runtime/TypeSelect.h"
#include "runtime/WindowHelpers.h"
#include "walls/WallSupports.h"

#include <iterator>

namespace {

// The 3D view rebuilds what depends on the settings when it hears this.
const UINT nPrefSettingsChangedCommand = 32996;
const UINT nPrefWallTypePageBit = 0x1000;
const UINT nPrefKeepWallTypeOnCancelBit = 0x80;

// The page classes the sheet knows, at their page numbers.
const char* const g_apszPrefPageClasses[] = {
    "CRPrefProg",
    "CRPrefPrn",
    "CRPrefPDF",
    "CRPrefPrnWizMisc",
    "CRPrefPrnPostProc",
    "CRPrefNotes",
    "CRPrefDraw",
    "CRWallProp1",
    "CRPrefRoof",
    "CRPrefMisc",
    "CRPrefType",
    "CRPrefMacro",
    "CRPrefBracing",
    "CRPrefBattens",
    "CRPrefMetalwork",
    "CRDeckingBoundaryGeneralProp",
    "CRDeckingComponentProp",
    "CRDeckingAncillariesProp",
    "CRCassetteMacroDetailDlg",
};

} // namespace

short CRPrefSheet::s_nStartPage = 0;

// ------------------------------------------------------------ working list

CRPrefWallTypeAr::~CRPrefWallTypeAr()
{
    // Frees the working copies only; the sources belong to the document. After vWriteBack the
    // slots are null, so nothing is freed twice.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
    m_aSources.RemoveAll();
}

void CRPrefWallTypeAr::vAddSource(CRWallType* pType)
{
    m_aSources.Add(pType);
    Add(CRWallType::pDuplicate(pType));
}

// A null source, at the same index as the type, marks one that the document does not have yet. The
// list owns pType until vWriteBack hands the object itself to the document.
void CRPrefWallTypeAr::vAddNew(CRWallType* pType)
{
    m_aSources.Add(nullptr);
    Add(pType);
}

bool CRPrefWallTypeAr::bIsSource(const CRWallType* pType) const
{
    return pType != nullptr && iFindInArray(m_aSources, pType) >= 0;
}

// Rebuilds the document's type list in the order of the working list: a copy of A, a new N and a
// copy of B give A, N, B, where A and B are the old objects with new values.
void CRPrefWallTypeAr::vWriteBack()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pDoc != nullptr))
        return;
    CRObAr& aWalls = *pDoc->pGetWallAr();
    CRWallTypeAr aNew;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CRWallType* pCopy = GetAt(i);
        CRWallType* pSource = i < m_aSources.GetSize() ? m_aSources.GetAt(i) : nullptr;
        if (pSource != nullptr)
        {
            // The comparison needs the source's old values, so it has to come before vCopyFrom.
            if (pCopy != nullptr && CRWallType::bTrussRelevantChange(pCopy, pSource))
            {
                CRWallType::bStartWallUpdate(pCopy);
                for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
                    if (CRObject* pWall = static_cast<CRObject*>(aWalls.GetAt(w));
                        pWall != nullptr && pGetWallTypeOf(pWall) == pSource)
                        vRefreshWallSupports(pWall);
            }
            if (pCopy != nullptr)
                CRWallType::vCopyFrom(pSource, pCopy);
            delete pCopy;
            aNew.Add(pSource);
        }
        else if (pCopy != nullptr)
            aNew.Add(pCopy);
        SetAt(i, nullptr);
    }
    CRWallTypeAr& aDocTypes = *pDoc->pGetWallTypeAr();
    aDocTypes.RemoveAll();
    aDocTypes.Append(aNew);
}

// ------------------------------------------------------------------ sheet

CRPrefSheet::CRPrefSheet(LPCTSTR pszCaption, int nMode)
    : CRPropPrefSheet(pszCaption, nullptr), m_nMode(nMode), m_pagePrn(nullptr, &m_autoScale)
{
    // A page's bit is its position in the table: CRPrefPDF stands at index 2 and answers to mask
    // 0x4. A name inserted in the middle would shift the bits after it.
    for (int i = 0; i < int(std::size(g_apszPrefPageClasses)); ++i)
        m_mapPageBits[g_apszPrefPageClasses[i]] = i;
    m_pnStartPage = &s_nStartPage;
    m_pageWallType.m_bPrefMode = true;
}

// nDoModalEx and vOnSheetOK must get the same answer here: if the working list had not been
// filled, vOnSheetOK would find no sources and delete every type of the document.
bool CRPrefSheet::bHandlesWallTypes() const
{
    return m_nMode != MODE_PRINT_PREVIEW && (m_nPageMask & nPrefWallTypePageBit) == 0;
}

int CRPrefSheet::nGetPageBit(CPropertyPage* pPage) const
{
    if (bCheckFailed(pPage != nullptr))
        return -1;
    const auto it = m_mapPageBits.find(pPage->GetRuntimeClass()->m_lpszClassName);
    if (bCheckFailed(it != m_mapPageBits.end()))
        return -1;
    return it->second;
}

// A mask of 0 admits every page; otherwise the page's bit must be set. With 0x6, bits 1 and 2,
// CRPrefPrn and CRPrefPDF pass. A page whose class is not in the table is added whatever the mask
// says.
void CRPrefSheet::vAddPageIfAllowed(CPropertyPage* pPage, int nKey)
{
    if (m_nPageMask != 0)
    {
        const int nBit = nGetPageBit(pPage);
        if (nBit != -1 && (m_nPageMask & (1u << nBit)) == 0)
            return;
    }
    if (nKey == -1)
        AddPage(pPage);
    else
        vAddPage(pPage, nKey);
}

int CRPrefSheet::nDoModalEx(short nStartKey)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return IDCANCEL;
    m_pagePrn.vSetPrint(&pDoc->pGetProjectData()->m_print);
    m_autoScale.vLoadSave(false);

    if (m_nMode != MODE_AUTO_DIMENSIONS)
        vAddPageIfAllowed(&m_pagePrn, -1);
    if (m_nMode == MODE_SETTINGS || m_nMode == MODE_PRINT_WIZARD)
        vAddPageIfAllowed(&m_pagePDF, 1);
    if (m_nMode == MODE_PRINT_WIZARD)
    {
        vAddPageIfAllowed(&m_pageViewer, 2);
        vAddPageIfAllowed(&m_pagePostProc, 3);
    }
    if (m_bWithWallTypePage && m_nMode == MODE_SETTINGS)
    {
        m_pageWallType.m_pPrefTypes = bHandlesWallTypes() ? &m_aWallTypes : nullptr;
        vAddPageIfAllowed(&m_pageWallType, WALL_TYPE_PAGE_KEY);
    }
    // The wall sheet's dimensioning link asks for this mode: its one page is
    // the defaults of new walls, under the key the link opens the sheet on.
    if (m_nMode == MODE_AUTO_DIMENSIONS)
    {
        m_pageWallType.m_pPrefTypes = bHandlesWallTypes() ? &m_aWallTypes : nullptr;
        vAddPageIfAllowed(&m_pageWallType, AUTO_DIMENSIONS_PAGE_KEY);
    }
    if (m_nMode == MODE_SETTINGS && bHandlesWallTypes())
    {
        m_pageTypes.m_pTypes = &m_aWallTypes;
        // Without a type lent by a wall dialog the list starts on the current one.
        const auto* pLent = dynamic_cast<CRWallType*>(m_pEditObject);
        m_pageTypes.m_pPreselected = pLent != nullptr ? pLent : pDoc->pGetCurrentWallType();
        vAddPageIfAllowed(&m_pageTypes, WALL_TYPES_PAGE_KEY);
    }
    if (m_nMode == MODE_SETTINGS)
    {
        m_pageMisc.m_pDoc = pDoc;
        vAddPageIfAllowed(&m_pageMisc, -1);
    }
    // The pages that would edit what the mask names are not offered here;
    // such a run has nothing to show and changes nothing.
    if (GetPageCount() == 0)
        return IDCANCEL;

    if (nStartKey >= 0)
        vSetStartPageByKey(nStartKey);
    else
    {
        if (m_nMode == MODE_PRINT_PREVIEW && s_nStartPage >= 3)
            vSetStartPage(0);
        if (m_bWizard)
            vSetStartPage(0);
    }

    INT_PTR nResult;
    if (bHandlesWallTypes())
    {
        const CRWallTypeAr& aTypes = *pDoc->pGetWallTypeAr();
        for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
            m_aWallTypes.vAddSource(aTypes.GetAt(i));
        m_pSavedWallType = pDoc->pGetCurrentWallType();
        nResult = CGPropBase::DoModal();
        // Cancel leaves the types as they were, since the working list holds copies. The current
        // type is a pointer in the document itself, so it is set back unless the mask keeps it.
        if (nResult == IDCANCEL && (m_nPageMask & nPrefKeepWallTypeOnCancelBit) == 0)
        {
            pDoc->vSetCurrentWallType(m_pSavedWallType);
            return IDCANCEL;
        }
    }
    else
        nResult = CGPropBase::DoModal();

    if (nResult == IDOK)
    {
        // OK records the step before the pages write: what they left as it
        // was is no step to undo.
        pDoc->pGetUndoManager()->vDropRecordedStepIfUnchanged();
        pDoc->vSetModified(true);
        pDoc->UpdateAllViews(nullptr);
    }
    return int(nResult);
}

void CRPrefSheet::vOnSheetOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Comes before any type is deleted or overwritten, so that the undo step is taken from the old
    // state.
    pDoc->vStoreUndoStep(0, 0);
    if (!bHandlesWallTypes())
        return;

    CRWallTypeAr& aTypes = *pDoc->pGetWallTypeAr();
    // Runs from the end, because RemoveAt moves later entries down. It has to precede vWriteBack:
    // new types have no source and would be deleted here.
    for (INT_PTR i = aTypes.GetSize() - 1; i >= 0; --i)
        if (!m_aWallTypes.bIsSource(aTypes.GetAt(i)))
        {
            delete aTypes.GetAt(i);
            aTypes.RemoveAt(i);
        }
    m_aWallTypes.vWriteBack();
    // The saved type may have been deleted above, so only its address is compared. The first type
    // then takes over, or none if the list is empty.
    if (iFindInArray(aTypes, m_pSavedWallType) < 0)
        pDoc->vSetCurrentWallType(aTypes.GetSize() > 0 ? aTypes.GetAt(0) : nullptr);

    vBroadcastToViews(true, WM_COMMAND, nPrefSettingsChangedCommand, 0);
}

// Sorts ascending in place by swapping: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
void vSortIntArray(CArray<int, int>& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < a.GetSize(); ++j)
            if (a[j] < a[i])
            {
                const int n = a[i];
                a[i] = a[j];
                a[j] = n;
            }
}
