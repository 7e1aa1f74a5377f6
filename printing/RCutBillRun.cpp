// The cutting-list run. The lists themselves are made by the truss design
// program; the run only chooses the trusses, writes their design files and
// sends the orders, so without a running design program it stops early.
#include "printing/RCutBillRun.h"

#include "app/KapApp.h"
#include "core/RObAr.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "dialogs/RDragListCtrl.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/TextHelpers.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

#include <algorithm>

namespace kvcutrun {

// Picks the trusses to print, writes their design files and sends the design program one order per
// pass, where a pass is either all trusses or those of one group. vStart filters the trusses and
// resets the pass counter; vNextGroup sends at most one order per call and returns, with nGroup
// already moved on for the next call. When a collective run has no pass left, vNextProject opens
// the next project and goes through vStart again. After the last project it returns to the
// starting one, records the projects in an ini section and sends the closing command. All progress
// lives in members, so the calls must follow this order.
constexpr long COLLECTIVE = 0x80000;
constexpr long COLLECTIVE_FIRST = 0x100000;
constexpr long PAPER_OUTPUT = 0x800000;
constexpr long PRODUCTION_SET = 0x200000;
// Goes into the order as one more entry after the truss names when the pass includes loose timber.
constexpr char LAYOUT_CHAR = '\xA4';
constexpr UINT IDS_HIDDEN_QUESTION = 64291;
constexpr UINT IDS_GROUPS_QUESTION = 64552;
constexpr UINT IDS_PIECES_SECTION = 64150;
constexpr UINT IDS_COUNT_KEY = 63147;

// Null when there is no main window or it is of another class; callers test for it.
CMainFrame* pFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// The cast is unchecked, so the array may hold nothing but CRTruss objects or null.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a.GetAt(i)); }

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strJobTexts(CKapDoc* pDoc)
{
    return pDoc->strGetJobText(7) + "|" + pDoc->strGetJobText(8) + "|" + pDoc->strGetJobText(9) + "|" +
           pDoc->strGetJobText(10);
}

// The last part of the folder's short name.
CString strShortFolderName(const CString& strProject)
{
    // Without a backslash ReverseFind gives -1, which is raised to 0 and leaves an empty folder.
    CString strFolder = strProject.Left(std::max(strProject.ReverseFind('\\'), 0));
    char szShort[256] = {};
    // If no short name can be had, the call returns 0 and the long folder name stays in use.
    if (GetShortPathName(strFolder, szShort, 255) > 0)
        strFolder = szShort;
    return strFolder.Mid(strFolder.ReverseFind('\\') + 1);
}

} // namespace kvcutrun


// Puts the order together as fields split by "|": flags, copies for paper output, the group in a
// grouped run, then the names. Flags 0x800000 with 2 copies and names "A|B" give "8388608|2|A|B";
// flags 0x40000 with group G1 give "262144|G1|A|B". The group field stays in place even when it is
// empty.
CString CRCutBillRun::strBuildOrder(long nPrintFlags, bool bCollectiveFirst, int nCopiesWanted, bool bWithGroups,
                                    const CString& strGroup, const CString& strNames)
{
    // A copy takes the extra bit, so the run's own flags never carry it into later orders.
    long nOrderFlags = nPrintFlags;
    if (!bWithGroups && bCollectiveFirst && (nPrintFlags & kvcutrun::COLLECTIVE) != 0)
        nOrderFlags += kvcutrun::COLLECTIVE_FIRST;
    CString strCopies;
    if ((nPrintFlags & kvcutrun::PAPER_OUTPUT) != 0)
        strCopies.Format("|%i", nCopiesWanted);
    CString strOrder;
    if (bWithGroups)
        strOrder.Format("%li%s|%s%s|%s", nOrderFlags, (LPCTSTR)strCopies, (LPCTSTR)strGroup, "", (LPCTSTR)strNames);
    else
        strOrder.Format("%li%s%s|%s", nOrderFlags, (LPCTSTR)strCopies, "", (LPCTSTR)strNames);
    return strOrder;
}

void CRCutBillRun::vStart(int bSelected, int nSet, int bLayers, int bLoose, long nPrintFlags, bool bFirst,
                          int nCopiesWanted)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    bSelectedOnly = bSelected;
    nProductionSet = short(nSet);
    bCurrentLayers = bLayers;
    bLooseTimber = bLoose;
    nFlags = nPrintFlags;
    nCopies = short(nCopiesWanted);
    // Grouping needs 0x40000 set and 0x80000 clear. As the latter is COLLECTIVE, a collective run
    // is never split into groups.
    bGroups = (nFlags & 0xC0000) == 0x40000 ? 1 : 0;
    nGroup = -1;

    trusses.RemoveAll();
    if (bSelectedOnly != 0)
        vGetSelectedTrusses(pDoc, trusses);
    else
        trusses.Append(*pDoc->pGetAllTrussAr());
    // Runs backwards so that removing an entry does not shift those still to be looked at. Null
    // entries go here, and the loops further down rely on that.
    for (INT_PTR i = trusses.GetSize() - 1; i >= 0; --i) {
        CRTruss* pTruss = kvcutrun::pTrussAt(trusses, i);
        if (pTruss == nullptr || !pTruss->bDesignFileExists(pDoc) || pTruss->nGetQuantity(false, 0) == 0)
            trusses.RemoveAt(i);
    }
    // The current layers are those the active window draws, so that the
    // question about a mark's trusses out of sight asks about the trusses
    // dropped here.
    if (bCurrentLayers != 0)
        vKeepTrussesOnShownLayers(pDoc, trusses);
    // Set 0 means no choice by set. A basic truss stays if it has pieces in the set; any other
    // truss must carry the set's number itself.
    if (nProductionSet > 0)
        for (INT_PTR i = trusses.GetSize() - 1; i >= 0; --i) {
            CRTruss* pTruss = kvcutrun::pTrussAt(trusses, i);
            const bool bKeep = pTruss->bIsBasicTruss() ? pTruss->nGetSetQuantity(nProductionSet) != 0
                                                       : pTruss->m_nProductionSet == nProductionSet;
            if (!bKeep)
                trusses.RemoveAt(i);
        }
    CStringArray aMarks;
    vGetTrussMarks(trusses, aMarks);
    astrGroups.RemoveAll();
    nGroupCount = 0;
    if (aMarks.GetSize() > 0 || bLooseTimber != 0) {
        vGetTrussGroups(trusses, astrGroups);
        nGroup = -1;
        // Passes run from -1 up to nGroupCount - 1. Without grouping the count is 0 and only pass
        // -1 runs; with three groups there are four passes, the first for trusses without a group.
        nGroupCount = bGroups != 0 ? int(astrGroups.GetSize()) : 0;
    }
    // Later projects of a collective run come in here with bFirst false and skip the job texts
    // sent below.
    if (!bFirst) {
        vNextGroup(false);
        return;
    }
    CMainFrame* pMain = kvcutrun::pFrame();
    CWnd* pZol = pMain != nullptr ? pMain->pGetZolProgram(bFirstOrder != 0) : nullptr;
    if (pZol == nullptr)
        return;
    pMain->vSendZolCommand(pZol, 9, pDoc->strGetJobText(4), false);
    pMain->vSendZolCommand(pZol, 10, kvcutrun::strJobTexts(pDoc), false);
    // The program has been fetched as for a first order above, so vNextGroup must not ask for it
    // that way again.
    bFirstOrder = 0;
    vNextGroup(bFirst);
}

void CRCutBillRun::vStartCollective(const CStringList& lstChosen, int bSelected, int nSet, int bLayers, int bLoose,
                                    long nPrintFlags)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    lstProjects.RemoveAll();
    for (POSITION pos = lstChosen.GetHeadPosition(); pos != nullptr;)
        lstProjects.AddTail(lstChosen.GetNext(pos));
    strStartProject = pDoc->GetPathName();
    astrProjects.RemoveAll();
    // astrProjects holds pairs, short folder name and then full path, and the starting project is
    // the first pair. vNextProject relies on this when it halves the size and steps by two.
    astrProjects.Add(kvcutrun::strShortFolderName(strStartProject));
    astrProjects.Add(strStartProject);
    bOpenedHere = 0;
    // The flag is added, not or-ed, so nPrintFlags must come without it: a second 0x80000 would
    // carry over into COLLECTIVE_FIRST.
    vStart(bSelected, nSet, bLayers, bLoose, nPrintFlags + kvcutrun::COLLECTIVE, true, 1);
}

// The selection matters only in a grouped run. Grouped, selected and with PRODUCTION_SET gives 49
// + 64 = 113. The values 4 and 8 are free in every result, so vNextGroup can add them.
UINT CRCutBillRun::nDesignFileOptions() const
{
    UINT nOptions = bGroups != 0 ? (bSelectedOnly != 0 ? 49u : 33u) : 1u;
    if ((nFlags & kvcutrun::PRODUCTION_SET) != 0)
        nOptions += 64;
    return nOptions;
}

// aNames comes in as marks and goes out as design names; a mark without a truss in aPass keeps its
// text. pbStop may be null; otherwise it points to a live flag read before each name, so a stop
// raised during a name takes effect at the next one and leaves the rest as marks.
void CRCutBillRun::vWriteDesignFiles(CKapDoc* pDoc, const CObArray& aPass, CStringArray& aNames, UINT nOptions,
                                     const BYTE* pbStop)
{
    // The files are written, the options only choose what their quantity
    // keys count: the set's or the group's pieces, not every piece of the mark.
    for (INT_PTR i = 0; i < aNames.GetSize() && (pbStop == nullptr || *pbStop == 0); ++i)
        for (INT_PTR k = 0; k < aPass.GetSize(); ++k)
            if (CRTruss* pTruss = kvcutrun::pTrussAt(aPass, k); pTruss->m_strMark.CompareNoCase(aNames[i]) == 0) {
                pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, nOptions, 0);
                aNames[i] = pDoc->pGetDesignLinks()->strGetDesignName(*pTruss);
            }
}

// Sends the order for the next pass that has something to print. Leaving on a cancelled question
// or a stopped write sends nothing and does not move nGroup on.
void CRCutBillRun::vNextGroup(bool bFirst)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CMainFrame* pMain = kvcutrun::pFrame();
    if (pDoc == nullptr || pMain == nullptr)
        return;
    CWnd* pZol = pMain->pGetZolProgram(bFirstOrder != 0);
    bFirstOrder = 0;
    if (pZol == nullptr)
        return;
    while (nGroup < nGroupCount) {
        CObArray aPass;
        for (INT_PTR i = 0; i < trusses.GetSize(); ++i) {
            CRTruss* pTruss = kvcutrun::pTrussAt(trusses, i);
            const CString strGroup = nGroup < 0 ? CString() : astrGroups[nGroup];
            // In a grouped run pass -1 has an empty group name and so collects the trusses that
            // belong to no group.
            if (bGroups == 0 || pTruss->m_strGroup == strGroup)
                aPass.Add(pTruss);
        }
        CStringArray aNames;
        vGetTrussMarks(aPass, aNames);
        // Loose timber goes out once, in pass -1, and can carry that pass even without a single
        // truss.
        const bool bLoosePass = nGroup == -1 && bLooseTimber != 0 && pDoc->pGetPieceAr()->GetSize() > 0;
        if (aNames.GetSize() == 0 && !bLoosePass) {
            ++nGroup;
            bFirst = true;
            continue;
        }
        UINT nOptions = nDesignFileOptions();
        // The first partly hidden mark raises the question and the loop ends, so it is asked once
        // a pass at most. "No" adds 4 to the options, "Yes" leaves them alone.
        if (bCurrentLayers != 0)
            for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
                if (bMarkPartlyHidden(pDoc, aNames[i])) {
                    const int nAnswer = AfxMessageBox(kvcutrun::IDS_HIDDEN_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION);
                    if (nAnswer == IDCANCEL)
                        return;
                    if (nAnswer == IDNO)
                        nOptions += 4;
                    break;
                }
        if (bGroups != 0)
            for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
                if (bMarkHasSeveralGroups(pDoc, aNames[i])) {
                    const int nAnswer = AfxMessageBox(kvcutrun::IDS_GROUPS_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION);
                    if (nAnswer == IDCANCEL)
                        return;
                    if (nAnswer == IDNO)
                        nOptions += 8;
                    break;
                }
        // An unsymmetrical chamfer met while the design files are brought up
        // to date is asked about, and "No" stops the printout here.
        pMain->m_bAskChamferOnPrint = 1;
        // Cleared before the write, as a value left from an earlier printout would stop this one
        // before its first file.
        pMain->m_bPrintoutCancelled = 0;
        vWriteDesignFiles(pDoc, aPass, aNames, nOptions, &pMain->m_bPrintoutCancelled);
        pMain->m_bAskChamferOnPrint = 0;
        if (pMain->m_bPrintoutCancelled != 0)
            return;
        if (bGroups != 0)
            vGetZqpNames(aPass, &aNames);
        // Sorting comes before the mapping, so the order follows the names as they stand here and
        // not the ones mapped in afterwards.
        vSortStringsNumeric(aNames);
        vMapToDesignNames(aNames, pDoc);
        CString strNames = strJoinStrings(aNames, "|");
        const CString strZqi = pDoc->strGetJobFolder() + "\\general.zqi";
        if (bLoosePass) {
            strNames += CString("|") + kvcutrun::LAYOUT_CHAR;
            pDoc->pGetPieceAr()->vWriteIni(pDoc, strZqi, nProductionSet);
        } else {
            // Without loose timber the count is set to 0, so that pieces written by an earlier
            // pass or run are not counted again.
            bWriteProfileString(kvcutrun::strLoad(kvcutrun::IDS_PIECES_SECTION), kvcutrun::strLoad(kvcutrun::IDS_COUNT_KEY), "0", strZqi);
        }
        const CString strGroup = nGroup < 0 ? CString() : astrGroups[nGroup];
        pMain->vSendZolCommand(pZol, 18, strBuildOrder(nFlags, bFirst, nCopies, bGroups != 0, strGroup, strNames),
                               false);
        // Moved on before returning, so the next call takes up the following pass.
        ++nGroup;
        return;
    }
    // Reached only when no pass is left; a run that is not collective simply ends here.
    if ((nFlags & kvcutrun::COLLECTIVE) != 0)
        vNextProject();
}

void CRCutBillRun::vNextProject()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (bOpenedHere != 0)
        pDoc->OnCloseDocument();
    CWinApp* pApp = AfxGetApp();
    while (!lstProjects.IsEmpty()) {
        const CString strPath = lstProjects.RemoveHead();
        // A project the user has open stays open after the run.
        auto* pKapApp = dynamic_cast<CKapApp*>(pApp);
        // Has to be asked before the project is opened, since afterwards it would be found open in
        // any case.
        bOpenedHere = pKapApp == nullptr || pKapApp->pFindOpenDocument(strPath) == nullptr ? 1 : 0;
        // A project that fails to open is passed over before it is recorded, so it is missing from
        // the final count as well.
        if (pApp->OpenDocumentFile(strPath) == nullptr)
            continue;
        astrProjects.Add(kvcutrun::strShortFolderName(strPath));
        astrProjects.Add(strPath);
        bFirstOrder = 1;
        // nFlags already contains COLLECTIVE, hence vStart and not vStartCollective, which would
        // add it again. A project with nothing to print comes back here through vNextGroup, so
        // this call can nest and the return must follow at once.
        vStart(bSelectedOnly, nProductionSet, bCurrentLayers, bLooseTimber, nFlags, false, 1);
        return;
    }
    bOpenedHere = 0;
    // Makes the starting project active again, as the project file written below is looked up from
    // the active document.
    pApp->OpenDocumentFile(strStartProject);
    CMainFrame* pMain = kvcutrun::pFrame();
    CWnd* pZol = pMain != nullptr ? pMain->pGetZolProgram(false) : nullptr;
    CKapDoc* pStart = pGetActiveDoc();
    if (pZol == nullptr || pStart == nullptr)
        return;
    const CString strFile = strGetDesignProjectFile(pStart);
    // A null key deletes the whole section, so numbered entries of an earlier, longer run do not
    // survive.
    WritePrivateProfileString("MultiCutbill", nullptr, nullptr, strFile);
    CString strValue;
    strValue.Format("%i", int(astrProjects.GetSize() / 2));
    bWriteProfileString("MultiCutbill", "Count", strValue, strFile);
    // Keys count from 1: three projects fill six entries, Count is 3, and i = 4 writes key 3.
    for (INT_PTR i = 0; i + 1 < astrProjects.GetSize(); i += 2) {
        CString strKey;
        strKey.Format("%i", int(i / 2 + 1));
        bWriteProfileString("MultiCutbill", strKey, astrProjects[i] + "|" + astrProjects[i + 1], strFile);
    }
    strValue.Format("%li", nFlags);
    // Sent last, when the section it belongs with has been written in full.
    pMain->vSendZolCommand(pZol, 38, strValue, false);
}

// Replaces each name in place with the design name of its truss. The second lookup, with the last
// argument false, runs only if the first finds nothing; a name found by neither stays as it is.
void vMapToDesignNames(CStringArray& aNames, CKapDoc* pDoc)
{
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i) {
        CRTruss* pTruss = pFindTrussByName(aNames[i], *pAll, 0, true);
        if (pTruss == nullptr)
            pTruss = pFindTrussByName(aNames[i], *pAll, 0, false);
        if (pTruss != nullptr)
            aNames[i] = pDoc->pGetDesignLinks()->strGetDesignName(*pTruss);
    }
}
