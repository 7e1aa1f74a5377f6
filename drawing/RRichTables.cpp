/*
 * Builds lists from the active document and writes them into a rich edit control, as one text or
 * piece by piece where faces or lines differ. The RichText methods work through a temporary child
 * control: they insert the table, stream the control's RTF back into the object and parse it into
 * lines and styles. The insert helpers share the control's caret and typing format as their state,
 * so each leaves both ready for the next call. An append at the end is bracketed by
 * bPrepareAppendAtEnd and vRemoveLastChar.
 */
#include "drawing/RRichTables.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "floor/RDeckingStockSheets.h"
#include "dialogs/TextVariables.h"
#include "drawing/RRichText.h"
#include "drawing/RRichTextStream.h"
#include "loads/RMetalWork.h"
#include "loads/RMetalWorkSchedule.h"
#include "mainframe/ChildFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/WinGuid.h"
#include "platform/win32/ui/WinCtrl.h"
#include "printing/LooseTimberLists.h"
#include "printing/CassetteLists.h"
#include "printing/MaterialLists.h"
#include "printing/QuoteQuantities.h"
#include "printing/TrussMarkSummary.h"
#include "project/RCommon.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char* const g_pszRichTableFace = "Courier New";

namespace kvrichtables
{
constexpr const char* pszSymbolFace = "Wingdings 2";

void vSetFace(CHARFORMAT& cf, const CString& strFace)
{
    // strncpy leaves a name that fills the limit without a terminator, so the last byte is set by
    // hand. With the 32-byte field, a name of 40 characters keeps its first 31.
    std::strncpy(cf.szFaceName, strFace, sizeof cf.szFaceName - 1);
    cf.szFaceName[sizeof cf.szFaceName - 1] = '\0';
    // The character set has to go with the face; callers set CFM_CHARSET in the mask so that the
    // control takes it.
    cf.bCharSet = (BYTE)nGetFontCharSet(strFace);
}

void vClearAll(CRichEditCtrl& ctrl)
{
    ctrl.SetSel(0, -1);
    ctrl.ReplaceSel("", TRUE);
}

void vBuildMetalworkRows(bool bReplaceAll, CRichEditCtrl& ctrl, int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Clearing comes before the preparation: the caret of an empty control is at the end, so the
    // temporary break goes in and the rows land in front of it.
    if (bReplaceAll)
        vClearAll(ctrl);
    const bool bPrepared = bPrepareAppendAtEnd(g_pszRichTableFace, ctrl);
    CStringArray asNames;
    vGetZqpNames(*pDoc->pGetAllTrussAr(), &asNames);
    for (const CRMetalWorkLegendRow& row : GetMetalWorkLegendRowsForNames(pDoc, asNames, nMode))
    {
        vInsertWithCurrentColour(row.strFirst, g_pszRichTableFace, ctrl);
        // A row without a symbol consists of its first text alone; its second text is not written.
        if (row.nSymbol == 0)
            continue;
        const CString strSymbol = strSymbolText(row.nSymbol);
        if (!strSymbol.IsEmpty())
            vInsertWithFace(strSymbol, pszSymbolFace, row.crColour, ctrl);
        vInsertWithCurrentColour(row.strSecond, g_pszRichTableFace, ctrl);
    }
    // Takes out the temporary break again, and only if it went in; otherwise a character of the
    // user's text would go.
    if (bPrepared)
        vRemoveLastChar(ctrl);
}

// Stock boards cut alike: the lengths in the order of the first board that
// gave them, and per length the pieces' labels with how often each came.
struct CRCuttingPattern
{
    GUID guidItem{};
    std::vector<CString> aLengths;
    int nBoards = 0;
    std::vector<std::vector<std::pair<int, CString>>> aLabels;
};

void vCountLabel(std::vector<std::pair<int, CString>>& aLabels, const CString& strLabel)
{
    // A linear search keeps the labels in the order they first came: A, B, A gives (2, A), (1, B).
    for (auto& entry : aLabels)
        if (entry.second == strLabel)
        {
            ++entry.first;
            return;
        }
    aLabels.emplace_back(1, strLabel);
}

// For each length of the pattern, the index of the first board length equal
// to it as text that no earlier length took; empty when the board differs.
std::vector<size_t> aPairLengths(const CRCuttingPattern& pattern, const std::vector<CString>& aLengths)
{
    // The empty result can stand for "differs" because a pattern has at least one length: empty
    // boards are skipped before patterns are made.
    if (pattern.aLengths.size() != aLengths.size())
        return {};
    std::vector<bool> abTaken(aLengths.size(), false);
    std::vector<size_t> aPaired;
    for (const CString& strLength : pattern.aLengths)
    {
        size_t k = 0;
        // Skipping taken entries lets equal lengths pair one to one. Pattern 2400, 1200, 1200
        // against board 1200, 2400, 1200 gives 1, 0, 2: the last 1200 finds index 0 taken, index 1
        // different, and takes 2.
        while (k < aLengths.size() && (abTaken[k] || aLengths[k] != strLength))
            ++k;
        if (k == aLengths.size())
            return {};
        abTaken[k] = true;
        aPaired.push_back(k);
    }
    return aPaired;
}

void vGetCuttingLines(const CObArray& aComponents, CStringArray& aLines)
{
    std::vector<CRStockSheet> aBoards;
    CArray<double, double> aUsedWidths;
    vGroupStockSheets(aComponents, aBoards, aUsedWidths);
    const CRDeckingInventory* pInventory = pGetDeckingInventory();
    std::vector<CRCuttingPattern> aPatterns;
    for (const CRStockSheet& board : aBoards)
    {
        const CRInventoryItem* pItem = nullptr;
        // The first piece's sheet type stands for the whole board. Boards without a piece, or of a
        // type the inventory does not know, are left out of the list.
        if (board.empty() || board.front() == nullptr ||
            !pInventory->bFindItem(eInvSheet, board.front()->GetSheetType(), &pItem))
            continue;
        std::vector<CString> aLengths;
        std::vector<CString> aLabels;
        for (CRDeckingComponent* pPiece : board)
        {
            double dLength = 0.0, dAcross = 0.0;
            pPiece->vGetCutSize(dLength, dAcross);
            CString strLength;
            // Lengths are compared as this rounded text, so 1199.8 and 1200.2 both become 1200 and
            // count as the same cut.
            strLength.Format("%.0f", dLength);
            aLengths.push_back(strLength);
            aLabels.push_back(pPiece->m_strName);
        }
        const GUID& guid = board.front()->GetSheetType();
        bool bMatched = false;
        for (CRCuttingPattern& pattern : aPatterns)
        {
            if (!IsEqualGUID(pattern.guidItem, guid))
                continue;
            // The order of the pieces on the board does not matter for a match, only the set of
            // lengths with their repeats.
            const std::vector<size_t> aPaired = aPairLengths(pattern, aLengths);
            if (aPaired.empty())
                continue;
            ++pattern.nBoards;
            // aPaired leads from the pattern's length i to the piece on this board that has it.
            // With pairs 1, 0, 2 the label of piece 1 is counted under the pattern's first length.
            for (size_t i = 0; i < aPaired.size(); ++i)
                vCountLabel(pattern.aLabels[i], aLabels[aPaired[i]]);
            bMatched = true;
            // A board counts for one pattern only, so the board counts add up to the number of
            // boards listed.
            break;
        }
        if (bMatched)
            continue;
        CRCuttingPattern pattern;
        pattern.guidItem = guid;
        pattern.aLengths = aLengths;
        pattern.nBoards = 1;
        // Each piece gets its own label list, even where two lengths are equal, so aLabels and
        // aLengths stay parallel. The counting above and the parts below both index them together.
        for (const CString& strLabel : aLabels)
            pattern.aLabels.push_back(std::vector<std::pair<int, CString>>{{1, strLabel}});
        aPatterns.push_back(std::move(pattern));
    }
    for (const CRCuttingPattern& pattern : aPatterns)
    {
        // The pattern keeps the item's GUID and not its pointer, so the item is looked up again
        // for its label.
        const CRInventoryItem* pItem = nullptr;
        if (!pInventory->bFindItem(eInvSheet, pattern.guidItem, &pItem))
            continue;
        std::vector<CRCutPatternPart> aParts(pattern.aLengths.size());
        for (size_t i = 0; i < aParts.size(); ++i)
        {
            aParts[i].strHead = pattern.aLengths[i];
            aParts[i].aEntries = pattern.aLabels[i];
        }
        aLines.Add(strDeckingCutLine(pattern.nBoards, strGetInventoryItemLabel(pItem), aParts));
    }
}
} // namespace kvrichtables

namespace
{
// The hidden control's RTF becomes the text's content and is parsed again;
// an empty stream leaves the text as it was.
bool bTakeControlContent(RichText& text, CRichEditCtrl& ctrl)
{
    const CString strRtf = strStreamRtfOut(ctrl);
    if (strRtf.IsEmpty())
        return false;
    text.m_strRtf = strRtf;
    // A height above 0 would override the size of every run in vParseRichEdit. At 0 the sizes come
    // from the control's own character formats.
    text.m_dHeight = 0.0;
    // m_strRtf has to be set before this call, because the parser streams it in again when the
    // control holds no text.
    text.vParseRichEdit(ctrl);
    return true;
}
} // namespace

void vInsertWithFace(const CString& strText, const CString& strFace, COLORREF crColour, CRichEditCtrl& ctrl)
{
    using namespace kvrichtables;
    // The typing format is saved before the insertion, since formatting the new text would
    // otherwise carry over to what is typed next.
    CHARFORMAT remembered {};
    remembered.cbSize = sizeof remembered;
    remembered.dwMask = CFM_FACE | CFM_COLOR | CFM_CHARSET;
    ctrl.GetSelectionCharFormat(remembered);
    // Reading the format rewrites the mask to the attributes the selection has in common. Setting
    // it again makes the later restore cover face, colour and character set together.
    remembered.dwMask = CFM_FACE | CFM_COLOR | CFM_CHARSET;

    long nStart = 0, nEnd = 0;
    ctrl.GetSel(nStart, nEnd);
    ctrl.ReplaceSel(strText, TRUE);
    long nDummy = 0, nAfter = 0;
    ctrl.GetSel(nDummy, nAfter);
    // The inserted text lies between the old selection start and the caret after the replacement.
    // Five characters inserted at 10 leave the caret at 15, so 10 to 15 is selected and formatted.
    ctrl.SetSel(nStart, nAfter);
    CHARFORMAT cf {};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_COLOR | CFM_CHARSET;
    // Under CFM_COLOR a cleared CFE_AUTOCOLOR is what makes the control use crTextColor instead of
    // the system text colour.
    cf.dwEffects = 0;
    cf.crTextColor = crColour;
    vSetFace(cf, strFace);
    ctrl.SetSelectionCharFormat(cf);
    // The selection must be collapsed before the format is restored; otherwise the old face and
    // colour would go onto the text just inserted.
    ctrl.SetSel(nAfter, nAfter);
    // Typing goes on in the face and colour it had before.
    ctrl.SetSelectionCharFormat(remembered);
    ctrl.SetFocus();
}

void vInsertWithCurrentColour(const CString& strText, const CString& strFace, CRichEditCtrl& ctrl)
{
    CHARFORMAT cf {};
    cf.cbSize = sizeof cf;
    // Only the colour is taken from the selection; the face comes from the caller.
    cf.dwMask = CFM_COLOR;
    ctrl.GetSelectionCharFormat(cf);
    vInsertWithFace(strText, strFace, cf.crTextColor, ctrl);
}

bool bPrepareAppendAtEnd(const CString& strFace, CRichEditCtrl& ctrl)
{
    long nStart = 0, nEnd = 0;
    ctrl.GetSel(nStart, nEnd);
    if (nStart != nEnd)
        return false;
    // With 12 characters and the caret at 12 the break goes in; with the caret at 5 the text is
    // inserted in place and nothing is added.
    const bool bAtEnd = nStart >= ctrl.GetTextLengthEx(GTL_DEFAULT);
    if (bAtEnd)
        vInsertWithCurrentColour("\n", strFace, ctrl);
    // Inserting the break moved the caret behind it. Putting it back makes the following text go
    // in front of the break, which then stays the last character.
    ctrl.SetSel(nStart, nStart);
    return bAtEnd;
}

void vRemoveLastChar(CRichEditCtrl& ctrl)
{
    long nStart = 0, nEnd = 0;
    ctrl.GetSel(nStart, nEnd);
    const long n = ctrl.GetTextLengthEx(GTL_DEFAULT);
    if (n == 0)
        return;
    // The caret keeps the typing format it had, not the one of the text before it.
    CHARFORMAT typing {};
    typing.cbSize = sizeof typing;
    typing.dwMask = CFM_FACE | CFM_COLOR | CFM_CHARSET;
    ctrl.GetSelectionCharFormat(typing);
    typing.dwMask = CFM_FACE | CFM_COLOR | CFM_CHARSET;
    // Removes whatever character is last, so a call belongs after bPrepareAppendAtEnd has returned
    // true, with the insertion done at the caret it left.
    ctrl.SetSel(n - 1, n);
    ctrl.ReplaceSel("", FALSE);
    // The old selection may reach past the shortened text, so both ends are limited to the new
    // length: with 8 characters, a caret at 8 goes to 7.
    ctrl.SetSel(std::min(nStart, n - 1), std::min(nEnd, n - 1));
    // With a range selected, setting the format would change the text in it, so this is done for a
    // plain caret only.
    if (nStart == nEnd)
        ctrl.SetSelectionCharFormat(typing);
}

void vInsertTableText(const CString& strText, const CString& strFace, bool bReplaceAll, CRichEditCtrl& ctrl)
{
    // Must come before the preparation, which looks at the caret and length of the cleared
    // control. Empty text with bReplaceAll therefore leaves the control empty.
    if (bReplaceAll)
        kvrichtables::vClearAll(ctrl);
    const bool bPrepared = bPrepareAppendAtEnd(strFace, ctrl);
    vInsertWithCurrentColour(strText, strFace, ctrl);
    if (bPrepared)
        vRemoveLastChar(ctrl);
}

CString strRichTableText(int nKind, CRCassette* pCassette)
{
    CKapDoc* pDoc = pGetActiveDoc();
    switch (nKind)
    {
    case RICH_TABLE_LOOSE_TIMBER: return strLooseTimberList();
    case RICH_TABLE_SITE_NAILED_JOINTS:
    {
        if (pDoc == nullptr)
            return CString();
        CStringArray aMarks;
        vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
        return strSiteNailedJointList(aMarks, false);
    }
    case RICH_TABLE_ROOF_QUANTITIES: return strRoofQuantityList(false);
    case RICH_TABLE_SCABS:
    {
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        // The scab list needs the active child frame as well as the document; without an active
        // MDI child the result is empty.
        auto* pFrame = pMain != nullptr ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
        if (pDoc == nullptr || pFrame == nullptr)
            return CString();
        return strScabList(pDoc, pFrame, *pDoc->pGetAllTrussAr());
    }
    case RICH_TABLE_TRUSSMARKS: return strTrussMarkSummary(false);
    case RICH_TABLE_TRUSSMARK_LENGTHS: return strTrussMarkSummary(true);
    case RICH_TABLE_INFILL_SUMMARY: return strInfillList(0);
    case RICH_TABLE_INFILL_DETAILED: return strInfillList(1);
    case RICH_TABLE_INFILL_INDIVIDUAL: return strInfillList(2);
    case RICH_TABLE_CASSETTE:
    {
        if (pDoc == nullptr)
            return CString();
        if (pCassette == nullptr)
            return strAllCassettesList(pDoc, false);
        // A temporary list of one; the array holds the bare pointer and does not delete the
        // cassette.
        CObArray aOne;
        aOne.Add(pCassette);
        return strCassetteList(pDoc, &aOne, false, true);
    }
    case RICH_TABLE_DECKING_SUMMARY: return pDoc != nullptr ? strDeckingTotalLine(pDoc) : CString();
    case RICH_TABLE_DECKING_DETAILED: return strDeckingDetailedList(pDoc);
    case RICH_TABLE_BEAMS:
    case RICH_TABLE_BEAMS_NO_LENGTH:
    case RICH_TABLE_STEEL_BEAMS:
    case RICH_TABLE_STEEL_BEAMS_NO_LENGTH:
    {
        if (pDoc == nullptr)
            return CString();
        // Four kinds share one list function: the first flag picks steel, the second the lengths.
        // RICH_TABLE_STEEL_BEAMS_NO_LENGTH gives true and false.
        const bool bSteel = nKind == RICH_TABLE_STEEL_BEAMS || nKind == RICH_TABLE_STEEL_BEAMS_NO_LENGTH;
        const bool bLengths = nKind == RICH_TABLE_BEAMS || nKind == RICH_TABLE_STEEL_BEAMS;
        return strBeamColumnList(*pDoc->pGetAllTrussAr(), bSteel, bLengths, false);
    }
    // The metalwork kinds and the cutting and ancillary decking kinds end here too, since they are
    // written straight into a control by vRefreshTableContent.
    default: return CString();
    }
}

void vRefreshTableContent(int nKind, CRichEditCtrl& ctrl, CRCassette* pCassette)
{
    if (nKind < 1 || nKind > 20)
        return;
    // The kinds built in place clear the control themselves once a document is there, so an empty
    // list leaves an empty control, unlike the text kinds further down.
    if (nKind == RICH_TABLE_METALWORK || nKind == RICH_TABLE_METALWORK_LEGEND)
    {
        // Mode 1 stands for RICH_TABLE_METALWORK and 0 for RICH_TABLE_METALWORK_LEGEND, as in
        // vBuildMetalwork and vBuildMetalworkLegend.
        kvrichtables::vBuildMetalworkRows(true, ctrl, nKind == RICH_TABLE_METALWORK ? 1 : 0);
        return;
    }
    if (nKind == RICH_TABLE_DECKING_CUTTING)
    {
        vBuildDeckingCutting(true, ctrl, nullptr);
        return;
    }
    if (nKind == RICH_TABLE_DECKING_ANCILLARY)
    {
        vBuildDeckingAncillary(true, ctrl, nullptr);
        return;
    }
    // A kind whose list cannot be made now leaves the text as it was.
    const CString strText = strRichTableText(nKind, pCassette);
    if (!strText.IsEmpty())
        vInsertTableText(strText, g_pszRichTableFace, true, ctrl);
}

void vBuildMetalwork(bool bReplaceAll, CRichEditCtrl& ctrl) { kvrichtables::vBuildMetalworkRows(bReplaceAll, ctrl, 1); }

void vBuildMetalworkLegend(bool bReplaceAll, CRichEditCtrl& ctrl)
{
    kvrichtables::vBuildMetalworkRows(bReplaceAll, ctrl, 0);
}

void vBuildDeckingCutting(bool bReplaceAll, CRichEditCtrl& ctrl, CRDeckingBoundary* pOwner)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The control is cleared once here and the lines are appended without replacing; replacing per
    // line would leave just the last one. Each insertion leaves the caret behind its text, so the
    // lines follow in order.
    if (bReplaceAll)
        kvrichtables::vClearAll(ctrl);
    CObArray aComponents;
    if (pOwner != nullptr)
        aComponents.Append(pOwner->m_arComponents);
    else
        pDoc->vGetDeckingComponentsToUse(aComponents);
    CStringArray aLines;
    kvrichtables::vGetCuttingLines(aComponents, aLines);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        vInsertTableText(aLines[i], g_pszRichTableFace, false, ctrl);
}

void vBuildDeckingAncillary(bool bReplaceAll, CRichEditCtrl& ctrl, CRDeckingBoundary* pOwner)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (bReplaceAll)
        kvrichtables::vClearAll(ctrl);
    CRQuoteItemList aItems;
    nCollectDeckingAncillaries(pDoc, false, aItems, pOwner);
    for (const CRQuoteItem& item : aItems)
    {
        CString strLine;
        // Quantities print as whole numbers, 12.4 as 12. The line carries its own break, because
        // vInsertTableText takes its temporary one away again.
        strLine.Format("%s: %.0f %s\n", (LPCTSTR)item.strDescription, item.dQuantity, (LPCTSTR)item.strUnit);
        vInsertTableText(strLine, g_pszRichTableFace, false, ctrl);
    }
}

bool RichText::bRefreshTable(CWnd* pParent, CRCassette* pCassette)
{
    // Kind 0 marks text that is not a generated table, so there is nothing to regenerate. The
    // parent must have a window, as the control is created as its child.
    if (m_nTableKind == 0 || pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return false;
    CRichEditCtrl ctrl;
    if (!ctrl.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), pParent, IDC_HIDDEN_EDIT))
        return false;
    // The present RTF goes in first, so a kind whose list comes back empty finds the old text
    // still there and that text is taken back.
    if (ctrl.GetTextLengthEx(GTL_DEFAULT) == 0)
        vStreamRtfIn(ctrl, m_strRtf);
    vRefreshTableContent(m_nTableKind, ctrl, pCassette);
    const bool bDone = bTakeControlContent(*this, ctrl);
    ctrl.DestroyWindow();
    return bDone;
}

void RichText::vMakeCassetteTable(CRCassette* pCassette)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // The kind must be set before the refresh, which refuses kind 0. A null cassette makes the
    // table of all cassettes.
    m_nTableKind = RICH_TABLE_CASSETTE;
    bRefreshTable(pView, pCassette);
}

void RichText::vFillForCassette(CRCassette* pCassette, int nKind)
{
    CKapView* pView = pGetActiveKapView();
    // Takes the four decking kinds, 13 to 16. m_nTableKind is left alone, so filling a text here
    // does not by itself make it a table that bRefreshTable regenerates.
    if (pCassette == nullptr || nKind < RICH_TABLE_DECKING_SUMMARY || nKind > RICH_TABLE_DECKING_ANCILLARY ||
        pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRDeckingBoundary* pBoundary = pCassette->pGetDeckingBoundary();
    // A cassette without decking still shows its count, 0.
    if (nKind != RICH_TABLE_DECKING_SUMMARY && pBoundary == nullptr)
        return;
    CRichEditCtrl ctrl;
    if (!ctrl.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), pView, IDC_HIDDEN_EDIT))
        return;
    if (ctrl.GetTextLengthEx(GTL_DEFAULT) == 0)
        vStreamRtfIn(ctrl, m_strRtf);
    switch (nKind)
    {
    case RICH_TABLE_DECKING_SUMMARY:
        vInsertTableText(pBoundary != nullptr ? strDeckingCountLine(pBoundary) : strDeckingCountText(0),
                         g_pszRichTableFace, true, ctrl);
        break;
    case RICH_TABLE_DECKING_DETAILED:
        vInsertTableText(strCassetteDeckingList(pBoundary, CString()), g_pszRichTableFace, true, ctrl);
        break;
    case RICH_TABLE_DECKING_CUTTING: vBuildDeckingCutting(true, ctrl, pBoundary); break;
    // After the range check above, only RICH_TABLE_DECKING_ANCILLARY can get here.
    default: vBuildDeckingAncillary(true, ctrl, pBoundary); break;
    }
    bTakeControlContent(*this, ctrl);
    ctrl.DestroyWindow();
}

void RichText::vInsertInventoryText(const GUID& itemId)
{
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    if (pInventory == nullptr)
        return;
    std::vector<GUID> aIds;
    pInventory->nGetItemIds(0, aIds);
    const CRInventoryItem* pItem = nullptr;
    // The id has to be in the inventory's list, be found and give a valid item; otherwise the text
    // keeps its content.
    if (std::none_of(aIds.begin(), aIds.end(), [&itemId](const GUID& id) { return IsEqualGUID(id, itemId); }) || !pInventory->bFindItem(0, itemId, &pItem) ||
        pItem == nullptr || !pItem->bIsValid())
        return;
    const CString strLabel = strGetInventoryItemLabel(pItem);
    CKapView* pView = pGetActiveKapView();
    if (strLabel.IsEmpty() || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRichEditCtrl ctrl;
    if (!ctrl.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), pView, IDC_HIDDEN_EDIT))
        return;
    // The control starts without the old RTF, because the label replaces the whole content.
    vInsertTableText(strLabel, g_pszRichTableFace, true, ctrl);
    bTakeControlContent(*this, ctrl);
    ctrl.DestroyWindow();
}

CString strMetalworkTable(CKapDoc* pDoc, const CStringArray& asNames, int nLegend)
{
    // Plain text has no symbol face: the schedule names each item, as the
    // metalwork schedule writes it for every plain-text receiver.
    CString strTable = strMetalWorkScheduleForNames(pDoc, asNames, nLegend != 0);
    // Bringing all breaks to LF first keeps an existing CR LF from becoming CR CR LF: "a\r\nb\n"
    // turns into "a\nb\n" and then "a\r\nb\r\n".
    strTable.Replace("\r\n", "\n");
    strTable.Replace("\n", "\r\n");
    return strTable;
}

CString strTextDlgTable(UINT nCommand, bool& bFixedFont)
{
    // Set before any return, so the caller gets a defined value on every path; the scab list alone
    // changes it to false.
    bFixedFont = true;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    const CObArray& aAll = *pDoc->pGetAllTrussAr();
    // The summaries cover the selected trusses, or all when none is selected.
    CObArray aScope;
    // Used by commands 616, 980, 614 and 615; the other tables do not use the selection gathered
    // here.
    vGetListTrusses(pDoc, aScope);
    switch (nCommand)
    {
    case 33098:
    {
        CStringArray aMarks;
        vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
        return strSiteNailedJointList(aMarks, false);
    }
    case 33099: return strRoofQuantityList(false);
    case 33100:
    case 33186:
    {
        CStringArray asNames;
        vGetZqpNames(*pDoc->pGetAllTrussAr(), &asNames);
        return strMetalworkTable(pDoc, asNames, nCommand == 33186 ? 1 : 0);
    }
    case 33153:
    {
        bFixedFont = false;
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        auto* pFrame = pMain != nullptr ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
        return pFrame != nullptr ? strScabList(pDoc, pFrame, aAll) : CString();
    }
    case 616: return strTrussMarkTable(pDoc, aScope, false);
    case 980: return strTrussMarkTable(pDoc, aScope, true);
    case 614: return strInfillTable(pDoc, aScope, 0);
    case 615: return strInfillTable(pDoc, aScope, 1);
    case 3028: return strBeamColumnList(aAll, false, true, false);
    case 3029: return strBeamColumnList(aAll, false, false, false);
    case 3030: return strBeamColumnList(aAll, true, true, false);
    case 3031: return strBeamColumnList(aAll, true, false, false);
    case 33264: return strAllCassettesList(pDoc, false);
    default: return CString();
    }
}
