/*
 * Runs the property sheet for a set of selected members and holds the warning shown for members
 * without a design. DoModal classifies the members by family, creates every page as a local
 * object, adds those that suit the selection and takes them out again when the sheet closes. On
 * OK, vOnSheetOK writes the plan page's mark and production set to the members, and only then
 * gathers the other trusses that carry the same marks. The warning part maps a type to a kind from
 * 0 to 4, and its dialog chooses texts and controls by a mode with the same numbers.
 */
#include "trussprops/RTrussSheet.h"
#include "trussprops/RTrussPricingDlg.h"
#include "trussprops/RTrussTopHat.h"
#include "trussprops/RTrussTralvek.h"
#include "trussprops/RTrussWallPanel.h"
#include "trussprops/RRimJoistProp.h"
#include "trussprops/RFloorTrussProp.h"
#include "trussprops/RSteelBeamPlatePropPage.h"
#include "truss/TrussPair.h"
#include "trussprops/RTrussLoad.h"
#include "trussprops/RTrussTimb.h"
#include "trussprops/RTrussMisc.h"
#include "trussprops/RTrussLadder.h"
#include "trussprops/RTrussAttic.h"
#include "trussprops/RPrefCode.h"
#include "trussprops/RTrussSection.h"

#include "app/KapDoc.h"
#include "floor/RCassette.h"
#include "floor/RInfillSection.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"
#include "views/KapMenu.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "trussprops/RPageObserver.h"
#include "trussprops/RSectionPage.h"
#include "trussprops/RTrussDraw.h"
#include "trussprops/RTrussFit.h"

#include <set>

namespace
{
constexpr UINT nSheetCaptionCt = 62469;
constexpr int nDesignButtonIdCt = 1387;
constexpr UINT nDesignButtonTextCt = 64293;

constexpr UINT nWarningDialogCt = 2283;
constexpr int nWarningLine1Ct = 2342;
constexpr int nWarningLine2Ct = 2343;
constexpr int nWarningLine3Ct = 2344;
constexpr int nWarningOffIdCt = 1036;
constexpr int nEmitIdCt = 1039;
constexpr int nWarningIconIdCt = 1267;

CString strSheetText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The string resource is itself the format, so it must hold exactly one string placeholder. The
// cast is needed because Format takes variable arguments.
CString strFormatName(UINT nID, const CString& strName)
{
    CString str;
    str.Format(strSheetText(nID), (LPCTSTR)strName);
    return str;
}

// Placed standard trusses and beams are fitted by the design program; a
// listed truss only when it came from a system truss, whose family it keeps.
bool bAutofitKind(CRTruss* pTruss)
{
    const int nFamily = pTruss->m_Type.m_nFamily, nVariant = pTruss->m_Type.m_nVariant;
    // Variant 4 of family 0 falls through to the last line and gets false there, because its
    // family is not 2.
    if (nFamily == 0 && nVariant != 4)
        return !pTruss->bIsBasicTruss() || pTruss->bHasSystemFamily();
    return nFamily == 2 && (nVariant == 0 || nVariant == 1);
}

// The sheet opens on the page that was active when a truss sheet was last
// closed in this run of the program.
short g_nTrussSheetStartPage = 0;
}

BEGIN_MESSAGE_MAP(CRTrussSheet, CRPropertySheet)
    ON_BN_CLICKED(nDesignButtonIdCt, OnDesignButton)
END_MESSAGE_MAP()

CRTrussSheet::CRTrussSheet(CWnd* pParent) : CRPropertySheet(nSheetCaptionCt, pParent, 0)
{
    // The base class is given the address of the shared variable, so all truss sheets of one run
    // use the same start page.
    m_pnStartPage = &g_nTrussSheetStartPage;
}

// Counts the members per family and sets each "all" flag when its count equals the size of the
// list. Null entries are skipped but still belong to the size, so a single one turns every "all"
// flag off. DoModal relies on these flags when it picks the pages.
void CRTrussSheet::vClassifyMembers()
{
    const INT_PTR nMembers = m_aTrusses.GetSize();
    int nLoose = 0, nPlanks = 0, nBracing = 0, nPanels = 0, nFloor = 0, nTrusses = 0;
    int nSteel = 0, nColumns = 0;
    for (INT_PTR i = 0; i < nMembers; ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        switch (pTruss->m_Type.m_nFamily)
        {
        case 0: ++nTrusses; break;
        case 1: ++nColumns; break;
        case 2:
            // Of family 2 only variant 1 is counted; the other variants add to no counter, so they
            // prevent every "all" flag.
            if (pTruss->m_Type.m_nVariant == 1)
                ++nSteel;
            break;
        case 3: ++nPlanks; break;
        case 4: ++nBracing; break;
        case 5: ++nLoose; break;
        case 9: ++nPanels; break;
        case 10: ++nFloor; break;
        default: break;
        }
        if (pTruss->bIsBasicTruss())
            m_bAnyBasic = 1;
        else
            m_bAnyPlaced = 1;
    }
    // For an empty list 0 equals 0, and the flags from here to m_bAllTrusses come out true. The
    // steel beam and column flags ask for at least one member, and DoModal adds its own size test
    // for the wall panel page.
    m_bAllLoose = nLoose == nMembers;
    m_bAllPlanks = nPlanks == nMembers;
    m_bAllBracing = nBracing == nMembers;
    m_bAllWallPanels = nPanels == nMembers;
    m_bAllFloorTrusses = nFloor == nMembers;
    m_bAllTrusses = nTrusses == nMembers;
    m_bAllSteelBeams = nMembers > 0 && nSteel == nMembers;
    m_bAllColumns = nMembers > 0 && nColumns == nMembers;
}

bool CRTrussSheet::bJoistPageWanted() const
{
    const INT_PTR nMembers = m_aTrusses.GetSize();
    if (nMembers == 0)
        return false;
    INT_PTR nJoists = 0;
    for (INT_PTR i = 0; i < nMembers; ++i)
        if (const CRTruss* p = m_aTrusses.pGetTruss(i))
            nJoists += (p->m_Type.m_nFamily == 8 ? 1 : 0) + (p->m_bJoistAttic ? 1 : 0);
    // The last member can decide alone: if it has m_bJoistAttic set, the page is wanted whatever
    // the other members are.
    const CRTruss* pLast = m_aTrusses.pGetTruss(nMembers - 1);
    return nJoists == nMembers || (pLast != nullptr && pLast->m_bJoistAttic);
}

// Narrows a mixed selection to the members that have a design file. When all have one, or none
// has, the list is left whole, so this never empties it.
void vKeepDesignedMembers(CRTrussAr& aTrusses, CKapDoc* pDoc)
{
    bool bWith = false, bWithout = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        (aTrusses.pGetTruss(i)->bDesignFileExists(pDoc) ? bWith : bWithout) = true;
    if (!bWith || !bWithout)
        return;
    // Goes backwards because RemoveAt moves the later entries down; a forward loop would skip the
    // entry after each removal.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (!aTrusses.pGetTruss(i)->bDesignFileExists(pDoc))
            aTrusses.RemoveAt(i);
}

// The button is usable while at least one truss of the main list is still not flagged. A sheet
// without control 1248 is left as it is.
void vEnableAllocateButton(CWnd* pSheet, CKapDoc* pDoc)
{
    CWnd* pButton = pSheet != nullptr && pDoc != nullptr ? pSheet->GetDlgItem(1248) : nullptr;
    if (pButton == nullptr)
        return;
    CRTrussAr* pMain = pDoc->pGetTrussAr();
    pButton->EnableWindow(nCountFlaggedTrusses(*pMain) != (int)pMain->GetSize());
}

// Returns IDCANCEL without showing anything when there is no active document or no page applies;
// otherwise it returns the base class's result.
INT_PTR CRTrussSheet::DoModal()
{
    if (pGetActiveDoc() == nullptr)
        return IDCANCEL;
    m_bTypeGirderPliesChanged = 0;
    // Must come before the AddPage calls, whose conditions read the flags it sets.
    vClassifyMembers();

    CPtrList observers(10);
    m_pagePlan.vSetObservers(&observers);

    // All the pages are constructed whether they are added or not. They live on this stack frame,
    // so the sheet must not hold on to them after the function returns.
    CRTrussSection pageSectionLevels;
    CRTrussDraw pageDraw;
    CRTrussLoad pageLoad;
    CRTrussTimb pageTimb;
    CRTrussMisc pageMisc(this);
    CRTrussLadder pageLadder;
    CRTrussAttic pageAttic;
    CRPrefCode pageCode;
    CRTrussPricingDlg pagePricing(m_aTrusses, *pGetActiveDoc()->pGetAllTrussAr());
    // The top hats of the members and of every member with their marks.
    CRTrussTopHat pageTopHat;
    CRTrussTralvek pageJoist;
    CRTrussWallPanel pageWallPanel;
    CRRimJoistProp pageRimJoist(m_aTrusses);
    CRFloorTrussProp pageFloorTruss(m_aTrusses);
    CPBaseAr<CRSteelBeamPlate*> aPlates;
    // Collects the plate of each family 2, variant 1 member. One such member is enough for the
    // steel plate page further down, while m_bAllSteelBeams needs every member to be one.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (CRTruss* p = m_aTrusses.pGetTruss(i); p != nullptr && p->m_Type.m_nFamily == 2 && p->m_Type.m_nVariant == 1)
            aPlates.Add(p->pGetSteelPlate());
    CRSteelBeamPlatePropPage pageSteelPlate(aPlates);
    {
        CRTrussAr aSameMark;
        vCollectSameMark(aSameMark, false);
        // Looks through the edited members and then the others with their marks. Two trusses can
        // point to the same pair, so each pair is compared by address and listed once.
        for (const CRTrussAr* pList : {&m_aTrusses, &aSameMark})
            for (INT_PTR i = 0; i < pList->GetSize(); ++i)
                if (const CRTruss* p = pList->pGetTruss(i); p != nullptr && p->pGetPair() != nullptr)
                {
                    bool bKnown = false;
                    for (INT_PTR k = 0; k < pageTopHat.m_aPairs.GetSize() && !bKnown; ++k)
                        bKnown = pageTopHat.m_aPairs[k] == p->pGetPair();
                    if (!bKnown)
                        pageTopHat.m_aPairs.Add(p->pGetPair());
                }
    }
    vAddObserver(observers, &pageMisc);
    vAddObserver(observers, &pageLoad);
    vAddObserver(observers, &pageTimb);
    vAddObserver(observers, &pageCode);
    CRTrussFit pageFit(&observers, m_bSingle != 0);
    bool bAutofit = false;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize() && !bAutofit; ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        const int nFamily = pTruss->m_Type.m_nFamily;
        // One suitable member is enough. Families 5 and 6 qualify outright, families 0 and 2 only
        // by the finer test of bAutofitKind.
        bAutofit = nFamily == 5 || nFamily == 6 || ((nFamily == 0 || nFamily == 2) && bAutofitKind(pTruss));
    }
    // Infill mode drops all the member pages; only the section page below can then appear.
    if (!m_bInfillMode)
    {
        AddPage(&m_pagePlan);
        if (bNoBasicTruss())
            AddPage(&pageSectionLevels);
        AddPage(&pageDraw);
        if (!m_bAllPlanks)
            AddPage(&pageCode);
        AddPage(&pagePricing);
        AddPage(&pageLoad);
        if (!m_bAllSteelBeams && !m_bAllColumns)
            AddPage(&pageTimb);
        if (!m_bAllPlanks && bAutofit)
            AddPage(&pageFit);
        bool bAtticCandidate = false;
        // One member with a dormer, or one that is a binder or a floor joist, makes the attic page
        // a candidate, but it is added only under a Eurocode design code.
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
            if (const CRTruss* p = m_aTrusses.pGetTruss(i))
                bAtticCandidate = bAtticCandidate || p->bHasDormer() || p->bIsBinder() || p->bIsFloorJoist();
        if (bAtticCandidate && bIsEuroCode(pGetActiveDoc()->eDesignCode))
            AddPage(&pageAttic);
        AddPage(&pageMisc);
        AddPage(&pageLadder);
        if (pageTopHat.m_aPairs.GetSize() > 0)
            AddPage(&pageTopHat);
        if (bJoistPageWanted())
        {
            pageJoist.vUseJoistTitle();
            AddPage(&pageJoist);
        }
        if (m_bAllWallPanels && m_aTrusses.GetSize() > 0)
            AddPage(&pageWallPanel);
        if (!m_bAllPlanks && m_bAllFloorTrusses)
            AddPage(&pageFloorTruss);
        if (aPlates.GetSize() > 0)
            AddPage(&pageSteelPlate);
        // Starts as false for an empty selection, which would otherwise pass as all rim joists.
        // The loop stops at the first member that is null or not of family 11.
        bool bAllRimJoists = m_aTrusses.GetSize() > 0;
        for (INT_PTR i = 0; i < m_aTrusses.GetSize() && bAllRimJoists; ++i)
            bAllRimJoists = m_aTrusses.pGetTruss(i) != nullptr && m_aTrusses.pGetTruss(i)->m_Type.m_nFamily == 11;
        if (bAllRimJoists)
            AddPage(&pageRimJoist);
    }

    CRSectionPage pageSection;
    CArray<CRInfillSection*, CRInfillSection*> aSections;
    // Several trusses can refer to the same infill section, so it is added by address only once
    // and the page does not edit it twice.
    auto addSection = [&](CRInfillSection* pSection) {
        for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
            if (aSections[i] == pSection)
                return;
        aSections.Add(pSection);
    };
    // The section given by vSetInfillSection goes in first, ahead of those found on the members.
    if (m_bInfillMode && m_pInfillSection != nullptr)
        addSection(m_pInfillSection);
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        for (INT_PTR j = 0; j < pTruss->m_arInfillSections.GetSize(); ++j)
            if (pTruss->m_arInfillSections[j] != nullptr)
                addSection(pTruss->m_arInfillSections[j]);
    }
    if (aSections.GetSize() > 0)
    {
        pageSection.vSetSections(aSections);
        AddPage(&pageSection);
    }
    // Outside infill mode the plan page has been added by now, so this concerns infill mode with
    // no section to show.
    if (GetPageCount() == 0)
        return IDCANCEL;

    vCollectDistinctMarks(m_aDistinctMarks);
    const INT_PTR nResult = CRPropertySheet::DoModal();
    // The pages of this run go with it; a caller may run the sheet again.
    while (GetPageCount() > 0)
        RemovePage(0);
    // The plan page is a member of the sheet and outlives the local observer list, so its pointer
    // to the list is taken back here.
    m_pagePlan.vSetObservers(nullptr);
    return nResult;
}

// Adds a design button when the sheet edits exactly one truss whose runtime class is CRBasicTruss.
// The class name is compared exactly, so an object of a derived class with its own runtime class
// gets no button.
BOOL CRTrussSheet::OnInitDialog()
{
    const BOOL bResult = CRPropertySheet::OnInitDialog();
    CRTruss* pOnly = m_aTrusses.GetSize() == 1 ? m_aTrusses.pGetTruss(0) : nullptr;
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pOnly == nullptr || pOk == nullptr || pCancel == nullptr ||
        CString(pOnly->GetRuntimeClass()->m_lpszClassName) != "CRBasicTruss")
        return bResult;
    CRect rcOk, rcCancel;
    pOk->GetWindowRect(&rcOk);
    // GetWindowRect works in screen coordinates, while the new button is placed in the client
    // coordinates of the sheet.
    ScreenToClient(&rcOk);
    pCancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    CRect rc = rcOk;
    // Puts the button to the left of OK at the distance that separates OK from Cancel. With OK at
    // 200 and Cancel at 290 it moves by -90 and starts at 110, in the size of OK.
    rc.OffsetRect(-(rcCancel.left - rcOk.left), 0);
    m_btnDesign.Create(strSheetText(nDesignButtonTextCt), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, nDesignButtonIdCt);
    // A control created at run time starts with the system font, so it is given the sheet's own.
    m_btnDesign.SendMessage(WM_SETFONT, (WPARAM)SendMessage(WM_GETFONT), TRUE);
    // Tab order: the design button comes just before OK.
    if (CWnd* pBeforeOk = pOk->GetWindow(GW_HWNDPREV))
        m_btnDesign.SetWindowPos(pBeforeOk, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else
        pOk->SetWindowPos(&m_btnDesign, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return bResult;
}

// Has to be called before DoModal, which reads the mode while it builds the pages. A null section
// still switches the mode on.
void CRTrussSheet::vSetInfillSection(CRInfillSection* pSection)
{
    m_bInfillMode = 1;
    m_pInfillSection = pSection;
}

// Closes the sheet through the ordinary OK command, so the pages are stored just as with OK. The
// flag is set first and is what tells the two apart afterwards.
void CRTrussSheet::OnDesignButton()
{
    m_bDesignPressed = 1;
    PostMessage(WM_COMMAND, IDOK);
}

void CRTrussSheet::vOnSheetOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The plan page has no window if it was not part of this run or was not created; its fields
    // then say nothing and the members keep their marks and sets.
    if (m_pagePlan.m_hWnd != nullptr && pDoc != nullptr)
    {
        CString strMark;
        // Three things stop the mark from being written: the page reports that it mixes kinds, it
        // gives no mark, or the mark is empty.
        if (!m_pagePlan.bMarkMixesKinds() && m_pagePlan.bGetMark(strMark) && !strMark.IsEmpty())
        {
            strMark = strGetStoredMark(strMark, *pDoc->pGetAllTrussAr());
            // Runs while the members still carry their old marks; the loop after it overwrites
            // them.
            vCollectIntoMark(pDoc, m_aTrusses, strMark);
            for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
                m_aTrusses.pGetTruss(i)->vSetMark(strMark);
        }
        const int nSet = m_pagePlan.nGetProductionSet();
        // A set of -1 means no choice, and each member keeps its own production set.
        if (nSet != -1)
            for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
                m_aTrusses.pGetTruss(i)->m_nProductionSet = (short)nSet;
    }
    // Collected after the marks are written, so the list follows the new marks and not those the
    // sheet was opened with.
    m_aSameMark.RemoveAll();
    vCollectSameMark(m_aSameMark, false);
    // A cassette's drawing sheets show its members: each cassette that holds
    // an edited member draws them afresh, once however many it holds.
    std::set<CRCassette*> refreshed;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (CRCassette* pCassette = m_aTrusses.pGetTruss(i)->pGetCassette();
            pCassette != nullptr && refreshed.insert(pCassette).second)
            pCassette->vInvalidatePaperSpaces();
}

// Appends to aResult every truss of the document that shares a mark with an edited member but is
// not edited itself. It does not empty the list first; the caller does that where it matters. With
// bFilter a truss must also be in a production set of the edited members: for sets 1 and 3, a
// truss in set 2 is passed over.
void CRTrussSheet::vCollectSameMark(CRTrussAr& aResult, bool bFilter)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Stays empty without the filter, and is then not consulted.
    std::set<short> sets;
    if (bFilter)
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
            sets.insert(m_aTrusses.pGetTruss(i)->m_nProductionSet);
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        const CRTruss* pEdited = m_aTrusses.pGetTruss(i);
        for (INT_PTR j = 0; j < aAll.GetSize(); ++j)
        {
            CRTruss* pOther = aAll.pGetTruss(j);
            if (pOther == nullptr || pOther->m_strMark != pEdited->m_strMark)
                continue;
            bool bEdited = false;
            // Identity is the object's address, since the mark is equal here by definition.
            for (INT_PTR k = 0; k < m_aTrusses.GetSize() && !bEdited; ++k)
                bEdited = m_aTrusses.GetAt(k) == pOther;
            if (bEdited || (bFilter && sets.count(pOther->m_nProductionSet) == 0))
                continue;
            aResult.Add(pOther);
        }
    }
}

// Keeps the first member of each mark, in selection order: for the marks A, B, A it adds the first
// two members. Entries already in aResult count as known, so a repeated call does not add a mark
// twice.
void CRTrussSheet::vCollectDistinctMarks(CRTrussAr& aResult)
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        bool bKnown = false;
        for (INT_PTR j = 0; j < aResult.GetSize() && !bKnown; ++j)
            bKnown = aResult.pGetTruss(j)->m_strMark == pTruss->m_strMark;
        if (!bKnown)
            aResult.Add(pTruss);
    }
}

// ---- the undesigned-member warning -----------------------------------------------

int nGetUndesignedWarningKind(int nTypeIndex)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    // Zero means that no warning is due. It is also the answer for a type whose warning the user
    // has switched off, and when there is no document or format data to look the type up in.
    if (pFormats == nullptr || pDoc->bIsWarningOff(nTypeIndex))
        return 0;
    int nFamily = -1, nVariant = -1;
    pFormats->vGetTypePos(nTypeIndex, nFamily, nVariant);
    const CRTrussType type((short)nFamily, (short)nVariant);
    // This test comes first, so family 5, variant 19 gets kind 4 whatever the two general type
    // tests below would say.
    if (nFamily == 5 && nVariant == 19)
        return 4;
    if (type.bNeverPassesLoads())
        return 1;
    if (!type.bIsSteelBeamRidgeBoardOrSpandrel())
        return 0;
    // Of the types that reach this line, the steel beam gets 3, the kind whose dialog offers the
    // extra check box; the others get 2.
    return nFamily == 2 && nVariant == 1 ? 3 : 2;
}

// IDYES and IDNO are 6 and 7, so the range covers just these two buttons and both end in OnAnswer.
BEGIN_MESSAGE_MAP(CRUndesignedWarningDlg, CRDialog)
    ON_COMMAND_RANGE(IDYES, IDNO, OnAnswer)
END_MESSAGE_MAP()

CRUndesignedWarningDlg::CRUndesignedWarningDlg(int nTypeIndex, int nMode, CWnd* pParent)
    : CRDialog(nWarningDialogCt, pParent), m_nTypeIndex(nTypeIndex), m_nMode(nMode)
{
}

// WM_SETFONT does not hand the font over to the control, so the dialog owns it and keeps it until
// it is destroyed itself. In modes other than 4 the pointer is not set by OnInitDialog.
CRUndesignedWarningDlg::~CRUndesignedWarningDlg() { delete m_pBoldFont; }

BOOL CRUndesignedWarningDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // Mode 0 shows the template as it stands, with no icon and no texts filled in.
    if (m_nMode == 0)
        return TRUE;
    if (auto* pIcon = static_cast<CStatic*>(GetDlgItem(nWarningIconIdCt)))
        pIcon->SetIcon(::LoadIcon(nullptr, IDI_WARNING));
    CKapDoc* pDoc = pGetActiveDoc();
    // These stay at -1 with an empty name when there is no format data, and the type then does not
    // count as a steel beam.
    int nFamily = -1, nVariant = -1;
    CString strName;
    if (pDoc != nullptr && pDoc->pGetFormats() != nullptr)
    {
        pDoc->pGetFormats()->vGetTypePos(m_nTypeIndex, nFamily, nVariant);
        strName = pDoc->pGetFormats()->GetTypeName(nFamily, nVariant);
    }
    const bool bSteelBeam = nFamily == 2 && nVariant == 1;
    CString str1, str2, str3;
    switch (m_nMode)
    {
    case 1:
        str1 = strFormatName(33303, strName);
        str2 = strSheetText(2341);
        break;
    case 2:
    case 3:
        str1 = strFormatName(33304, strName);
        // Modes 2 and 3 share their texts, and the type decides between them, not the mode. For a
        // steel beam the closing text 2341 moves to the third line to make room for 33394.
        str2 = bSteelBeam ? strSheetText(33394) : strSheetText(2341);
        if (bSteelBeam)
            str3 = strSheetText(2341);
        break;
    case 4:
        str1 = strFormatName(2339, strName);
        str2 = strFormatName(2340, strName);
        str3 = strSheetText(2341);
        break;
    default: break;
    }
    SetDlgItemText(nWarningLine1Ct, str1);
    SetDlgItemText(nWarningLine2Ct, str2);
    SetDlgItemText(nWarningLine3Ct, str3);
    // Only mode 3 shows the emit box, preset from the document's default, and gives the Yes and No
    // buttons captions of their own.
    if (m_nMode == 3)
    {
        CWnd* pEmit = GetDlgItem(nEmitIdCt);
        pEmit->ShowWindow(SW_SHOW);
        pEmit->EnableWindow(TRUE);
        CheckDlgButton(nEmitIdCt, pDoc != nullptr && pDoc->bGetDefaultEmitLT() ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDYES, strSheetText(62211));
        SetDlgItemText(IDNO, strSheetText(62208));
    }
    if (m_nMode == 4)
    {
        // The Z-clip advice stands out in bold in the control's own face.
        CWnd* pLine = GetDlgItem(nWarningLine2Ct);
        LOGFONT lf{};
        // The control's font is copied so that only height and weight change. If the control
        // reports no font, the structure stays zeroed and the system picks a face.
        if (HFONT hFont = (HFONT)pLine->SendMessage(WM_GETFONT))
            CFont::FromHandle(hFont)->GetLogFont(&lf);
        // A positive height is the height of the character cell, not of the letters alone.
        lf.lfHeight = 14;
        lf.lfWeight = FW_BOLD;
        m_pBoldFont = new CFont;
        if (m_pBoldFont->CreateFontIndirect(&lf))
            pLine->SendMessage(WM_SETFONT, (WPARAM)(HFONT)*m_pBoldFont, TRUE);
    }
    return TRUE;
}

void CRUndesignedWarningDlg::OnAnswer(UINT nID)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The warning is switched off for this type whichever button was pressed.
    if (IsDlgButtonChecked(nWarningOffIdCt) == BST_CHECKED && pDoc != nullptr)
        pDoc->vSetWarningOff(m_nTypeIndex);
    // Read before EndDialog, while the check box still exists, so the caller can ask for it after
    // the dialog has closed. The button's ID becomes the dialog's result.
    m_bEmitLT = IsDlgButtonChecked(nEmitIdCt) == BST_CHECKED;
    EndDialog((int)nID);
}
