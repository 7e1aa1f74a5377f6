// The commands that work on the selection: one handler takes the selected
// objects of the chosen type out of the selection and starts the command
// that works on them, remembering which selection mode to come back to.
#include <initializer_list>
#include <set>

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "commands/RCmdCopy.h"
#include "commands/RCmdArc.h"
#include "commands/RCmdMLine.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdMoveAng.h"
#include "commands/RCmdMoveMan.h"
#include "commands/RCmdMoveSymb.h"
#include "commands/RCmdRoofMatch.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdViewPort.h"
#include "commands/RCommand.h"
#include "construction/RCmdChangePitch.h"
#include "core/RMeasObj.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussMarks.h"
#include "floor/RDeckingComponentNames.h"
#include "platform/afx/ui/AfxCursor.h"
#include "truss/Truss.h"
#include "trussedit/RCmdStretch.h"
#include "views/RModelViewPort.h"
#include "views/RViewPort.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "project/SettingsResolver.h"
#include "runtime/FileHelpers.h"
#include "runtime/Folders.h"
#include "runtime/ClassNames.h"

namespace mainframeselection
{
// ID_MOVE_SYMBOLS and ID_MATCH have no case in OnSelectionCommand's switch. They are the IDs given
// to the commands it creates for ID_MOVE and for the three ID_MATCH_ variants.
enum : UINT
{
    ID_MOVE = 32774,
    ID_ROTATE = 32775,
    ID_MOVE_SETOUT = 33339,
    ID_SCALE = 33183,
    ID_SCALE_FROM_DIST = 3157,
    ID_DELETE = 32773,
    ID_MOVE_AT_RIGHT_ANGLES = 32898,
    ID_EDIT_DIMENSION_LINE = 32885,
    ID_SPLIT_CIRCLE = 32939,
    ID_DISTRIBUTE_RUNS = 33193,
    ID_DELETE_CONSTRUCTION_LINES = 32998,
    ID_ROOF = 893,
    ID_CEILING = 33189,
    ID_TOGGLE_CEILING = 3095,
    ID_ROOF_LEVEL_TO_WALL = 33291,
    ID_MATCH_ALL = 33294,
    ID_MATCH_PITCH = 33295,
    ID_MATCH_END_HEIGHT = 33296,
    ID_MATCH = 33297,
    ID_COPY = 32776,
    ID_CUT = 32899,
    ID_RESIZE_VIEWPORT = 3162,
    ID_MOVE_SYMBOLS = 33046,
    ID_STRETCH = 32878,
    ID_MOVE_WALLS_AT_RIGHT_ANGLES = 33001,
    ID_CHANGE_PITCH = 33006,
    ID_CHANGE_LEVEL = 33134,
    ID_VERTICAL_SECTION_ON = 2367,
    ID_HORIZONTAL_SECTION_ON = 2368,
    ID_VERTICAL_SECTION_OFF = 2369,
    ID_HORIZONTAL_SECTION_OFF = 2370,
    ID_LOCK_VIEWPORTS = 2490,
    ID_UNLOCK_VIEWPORTS = 2491,
};
// Whether new roof surfaces are roofs (0) or ceilings (1).
constexpr int COMMON_NEW_SURFACE_KIND = 208;
// Compared with m_nSelectMode. OnDeleteSelection does nothing in this mode, and OnUpdateCopyOrCut
// tests the same value as a plain 2.
constexpr int SELECT_AREA_MODE = 2;
// OnSelectionCommand takes these objects out of the selection unless the type filter is exactly
// this type, so a filter of 0 drops them too.
constexpr WORD TYPE_GROUP_MARK = 10;
constexpr int TYPE_TRUSS = 4;
constexpr WORD TYPE_MODEL_VIEWPORT = 89;
constexpr WORD TYPE_3D_VIEWPORT = 90;
// Construction lines take the space lines and construction circles with them.
constexpr int TYPE_CONSTRUCTION_LINE = 1;
constexpr int TYPE_SPACE_LINE = 71;
constexpr int TYPE_CONSTRUCTION_CIRCLE = 74;
constexpr int TYPE_BRACE = 11;

// One object of the type is enough, so the answer can be true for several types of the same mixed
// selection.
bool bHoldsType(CRSelAr& sel, WORD nType) { return nCountType(sel, nType) > 0; }

} // namespace mainframeselection

// Works out what vUpdateModel has to redo once the objects are gone. The types' bits are combined
// in nStages, and the result says whether an update is needed at all. Types 2 and 11 give 1 | 512
// = 513, and 2 more if one of the objects is a CRMeasObj. A null array gives 0 and false.
bool nGetDeleteStages(const CObArray* pObjects, int& nStages)
{
    nStages = 0;
    if (pObjects == nullptr)
        return false;
    // Each type is looked at once below, however many objects share it.
    std::set<WORD> types;
    bool bMeasurable = false;
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
    {
        const CObject* pObject = pObjects->GetAt(i);
        if (pObject == nullptr)
            continue;
        types.insert(nGetObjectTypeID(pObject));
        bMeasurable = bMeasurable || pObject->IsKindOf(RUNTIME_CLASS(CRMeasObj));
    }
    // A measurable object asks for an update by itself, even when its type has no case in the
    // switch.
    bool bAny = bMeasurable;
    for (const WORD nType : types)
    {
        // Types without a case add no bit. If the list holds nothing else and nothing measurable,
        // the function returns false and the model is left alone.
        switch (nType)
        {
        case 2: nStages |= 1; bAny = true; break;
        case 3: case 6: case 17: case 59: nStages |= 4; bAny = true; break;
        // 136 | 64 is 200, so these types already include the single bit that type 20 sets below.
        case 4: case 12: case 16: case 18: case 93: nStages |= 136 | 64; bAny = true; break;
        case 20: nStages |= 64; bAny = true; break;
        case 11: nStages |= 512; bAny = true; break;
        default: break;
        }
    }
    if (bMeasurable)
        nStages |= 2;
    return bAny;
}

// Sorts the braces into two arrays by bIsManual. Both arrays are appended to, not emptied first,
// and they share the pointers with aBraces. The cast is unchecked, so aBraces may hold nothing but
// CRBrace objects and nulls; nulls are left out of both.
void vSplitManualBraces(const CObArray& aBraces, CObArray& aManual, CObArray& aGenerated)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = static_cast<CRBrace*>(aBraces.GetAt(i)); pBrace != nullptr)
            (pBrace->bIsManual() ? aManual : aGenerated).Add(pBrace);
}

// Removes from the array whatever the chosen type does not cover; the objects themselves are not
// deleted. Filter 0 keeps everything. Filter 1 also keeps types 71 and 74. With filter 11, a strap
// next to another kind of brace is dropped, while an array whose braces are all straps keeps them.
void vFilterByChosenType(CObArray& aObjects, int nFilter)
{
    using namespace mainframeselection;
    if (nFilter == 0)
        return;
    // Wall-plate straps go with the braces only when nothing but straps is
    // chosen: they are fixings of the wall, not of the roof's bracing.
    bool bAllStraps = true;
    // A single brace of another kind turns bAllStraps off. Objects that are not braces have no
    // say, since they fall to the filter anyway.
    if (nFilter == TYPE_BRACE)
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            if (auto* pBrace = dynamic_cast<const CRBrace*>(aObjects[i]); pBrace != nullptr)
                bAllStraps = bAllStraps && pBrace->nGetType() == BRACE_WALL_PLATE_STRAP;
    // Runs from the end, because RemoveAt moves the later elements down and a forward loop would
    // step over the one after each removal.
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
    {
        const int nType = nGetObjectTypeID(aObjects[i]);
        bool bPasses = nType == nFilter
                    || (nFilter == TYPE_CONSTRUCTION_LINE && (nType == TYPE_SPACE_LINE || nType == TYPE_CONSTRUCTION_CIRCLE));
        if (bPasses && nFilter == TYPE_BRACE && !bAllStraps)
            if (auto* pBrace = dynamic_cast<const CRBrace*>(aObjects[i]); pBrace != nullptr)
                bPasses = pBrace->nGetType() != BRACE_WALL_PLATE_STRAP;
        if (!bPasses)
            aObjects.RemoveAt(i);
    }
}

// Lets vFilterByChosenType work on a plain copy and then removes from the selection whatever did
// not survive there. The removal goes through vRemoveAt of the selection itself. Null entries are
// not copied, so they leave the selection even with filter 0.
void vFilterSelectionByChosenType(CRSelAr& sel, int nFilter)
{
    CObArray aObjects;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* pObject = sel.pGetObject(i))
            aObjects.Add(pObject);
    vFilterByChosenType(aObjects, nFilter);
    // Objects are matched by address, not by type again, so the strap rule is decided in one
    // place. If nothing passes, the set is empty and the loop below empties the selection.
    const std::set<const CObject*> passing(aObjects.GetData(), aObjects.GetData() + aObjects.GetSize());
    for (INT_PTR i = sel.GetSize() - 1; i >= 0; --i)
        if (passing.count(sel.pGetObject(i)) == 0)
            sel.vRemoveAt(i);
}

// The order matters here: the undo step, the truss marks and the update stages are all taken while
// the objects still exist. After that come the deletion, the clean-up of what referred to the
// objects, the model update and the redrawing, and last the question about leftover design files.
void CMainFrame::OnDeleteSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    CWaitCursor wait;
    if (pSelection == nullptr || m_nSelectMode == mainframeselection::SELECT_AREA_MODE)
        return;
    vSetIdle(0);
    // Stored before the first change to the document, so that the step holds the state with the
    // objects still in it.
    pDoc->vStoreUndoStep(mainframeselection::ID_DELETE);
    pSelection->vFilterForCommand(mainframeselection::ID_DELETE);
    // Collected before the type filter runs, so trusses that the filter then spares are listed
    // too. That does no harm, because vOfferDeleteUnusedTrussFiles drops each name that a
    // remaining truss still uses.
    CObArray aTrusses;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i); pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CRTruss)))
            aTrusses.Add(pObject);
    // Asked about once the trusses are gone, when their design files are left over.
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    vFilterSelectionByChosenType(*pSelection, m_nTypeFilter);
    if (pSelection->GetSize() == 0)
        return;
    // A separate list is needed because the selection is cleared while the delete is still being
    // finished.
    CObArray aObjects;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i))
            aObjects.Add(pObject);
    pDoc->vUpdateFloorOpenings(aObjects);
    int nStages = 0;
    // Reads the type of each object and therefore has to come before vDeleteObjects.
    const bool bUpdate = nGetDeleteStages(&aObjects, nStages);
    pDoc->vDeleteObjects(aObjects);
    // The selection still lists the objects just deleted, so it is emptied before the model and
    // the views are updated.
    pSelection->vClear();
    // The order is tidied when trusses can have been among the deleted objects, which is the case
    // for filter 0, meaning all types, and for filter 4.
    if (m_nTypeFilter == 0 || m_nTypeFilter == mainframeselection::TYPE_TRUSS)
        if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
            pOrder->vRemoveUnused(pDoc);
    if (CRComponentNames* pNames = pDoc->pGetComponentNames())
    {
        pNames->vPurge(0);
        pNames->vPurge(2);
    }
    // Skipped when none of the deleted types affects the model; the views are redrawn in either
    // case.
    if (bUpdate)
        pDoc->vUpdateModel(nStages);
    pDoc->vSetModified(false);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vDeleteEmptyImports();
    // Has to follow the deletion, since it compares the marks with the trusses the document still
    // has.
    vOfferDeleteUnusedTrussFiles(pDoc, aMarks);
}

// Looks at nothing but the size of the selection. The type filter and the select mode are not
// considered, so an enabled command can still find nothing to work on and the handler checks both
// again.
void CMainFrame::OnUpdateSelectionCommand(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    pCmdUI->Enable(pSel != nullptr && pSel->GetSize() > 0);
}

// Narrows the selection in three steps: group marks out, then what the command cannot use, then
// the chosen type, which is split off into pTaken. That array belongs to this method until a
// command receives it, so the paths that create no command have to delete it.
void CMainFrame::OnSelectionCommand(UINT nID)
{
    using namespace mainframeselection;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    // Areas are only moved or rotated.
    if (m_nSelectMode == SELECT_AREA_MODE && nID != ID_MOVE && nID != ID_ROTATE)
        return;
    // Backwards, so that a removal does not shift entries still to be checked.
    if (m_nTypeFilter != TYPE_GROUP_MARK)
        for (INT_PTR i = pSelection->GetSize() - 1; i >= 0; --i)
            if (nGetTypeAt(*pSelection, i) == TYPE_GROUP_MARK)
                pSelection->vRemoveAt(i);
    if (pSelection->GetSize() == 0)
        return;
    pSelection->vFilterForCommand(nID);
    CRSelAr* pTaken = nullptr;
    // Null and empty are both possible results. Either one returns before the running command is
    // terminated, so a choice without matching objects leaves that command and the select mode as
    // they were.
    pSplitOffType(*pSelection, m_nTypeFilter, pTaken);
    if (pTaken == nullptr)
        return;
    if (pTaken->GetSize() == 0)
    {
        delete pTaken;
        return;
    }
    const bool bMarkedMove = nID == ID_MOVE && pTaken->bAllMarked();
    // Read before vTerminate, while m_pCommand is still the command that was running. It is handed
    // to the move, rotate, right-angle and stretch commands; 0 means that none was running.
    const UINT nPrev = m_pCommand != nullptr ? m_pCommand->nCmdID : 0;
    // Reset only now, because the area test at the top needs the old mode.
    m_nSelectMode = 0;
    if (m_pCommand != nullptr)
        m_pCommand->vTerminate();
    // Stays null for the cases that do their work at once. For those no new command is set,
    // although the running one has already been ended.
    CRCommand* pNew = nullptr;
    switch (nID)
    {
    case ID_MOVE:
        // One marked object is dragged by its marked point, several are
        // dragged whole.
        if (bMarkedMove && pTaken->GetSize() > 1)
            pNew = new CRCmdMoveMan(nID, pTaken);
        else if (bMarkedMove)
            pNew = new CRCmdMoveSymb(ID_MOVE_SYMBOLS, pTaken);
        else
            pNew = new CRCmdMove(nID, nPrev, pTaken, 0,
                                 pTaken->bAllBoundary() ? CRCmdMove::MODE_BOUNDARIES : CRCmdMove::MODE_NORMAL);
        break;
    case ID_MOVE_SETOUT:
        pNew = new CRCmdMove(nID, nPrev, pTaken, 0, CRCmdMove::MODE_SETOUT_ONLY);
        break;
    case ID_ROTATE:
        pNew = new CRCmdRotate(nID, nPrev, pTaken);
        break;
    case ID_MOVE_AT_RIGHT_ANGLES:
        pNew = new CRCmdMoveAng(nID, nPrev, pTaken, 0);
        break;
    case ID_MOVE_WALLS_AT_RIGHT_ANGLES:
        pNew = new CRCmdMoveWallAng(nID, nPrev, pTaken, 0);
        break;
    case ID_STRETCH:
        pNew = new CRCmdStretch(nID, nPrev, pTaken);
        break;
    case ID_CHANGE_PITCH:
        pNew = new CRCmdChangePitch(nID, pTaken);
        break;
    case ID_CHANGE_LEVEL:
        pNew = new CRCmdChangeZLevel(nID, pTaken);
        break;
    case ID_VERTICAL_SECTION_ON:
    case ID_HORIZONTAL_SECTION_ON:
    case ID_VERTICAL_SECTION_OFF:
    case ID_HORIZONTAL_SECTION_OFF:
        // No command: the viewport shows or hides the section at once.
        vToggleSectionView(nID, pTaken);
        delete pTaken;
        break;
    case ID_LOCK_VIEWPORTS:
    case ID_UNLOCK_VIEWPORTS:
        // No command: the viewports of the copy are locked or unlocked at once.
        vLockViewPorts(nID, pTaken);
        delete pTaken;
        break;
    case ID_SCALE:
        // Model viewports are asked for first, so an array holding both kinds gets their region
        // command. With neither kind present, the objects themselves are scaled.
        if (bHoldsType(*pTaken, TYPE_MODEL_VIEWPORT))
            pNew = new CRCmdViewPortRegion(nID, pTaken);
        else if (bHoldsType(*pTaken, TYPE_3D_VIEWPORT))
            pNew = new CRCmd3DViewPortRegion(nID, pTaken);
        else
            pNew = new CRCmdScaleObject(nID, pTaken);
        delete pTaken;
        break;
    case ID_RESIZE_VIEWPORT:
        pNew = new CRCmdResizeViewPort(nID, pTaken);
        delete pTaken;
        break;
    case ID_SCALE_FROM_DIST:
        pNew = new CRCmdScaleObjectFromDist(nID, pTaken);
        delete pTaken;
        break;
    case ID_SPLIT_CIRCLE:
        pNew = new CRCmdSplitCircle(nID, pTaken);
        break;
    case ID_DISTRIBUTE_RUNS:
        // No command: the runs are spaced at once.
        vDistributeTrussRuns(pDoc, nID, *pTaken);
        delete pTaken;
        break;
    case ID_EDIT_DIMENSION_LINE:
        // The command takes the selection's first line and the array.
        pNew = new CRCmdEditMeas(nID, pTaken);
        break;
    case ID_COPY:
        pNew = new CRCmdCopy(nID, pTaken);
        break;
    case ID_CUT:
        pNew = new CRCmdCut(nID, pTaken);
        break;
    case ID_ROOF_LEVEL_TO_WALL:
        pNew = new CRCmdChangeZLevelToWall(nID, pTaken);
        break;
    case ID_MATCH_ALL:
    case ID_MATCH_PITCH:
    case ID_MATCH_END_HEIGHT:
    {
        // The first object taken is the surface to match against. It is fetched before its array
        // is deleted, which relies on the array not deleting its objects.
        auto* pReference = dynamic_cast<CRRoofSurface*>(pTaken->pGetObject(0));
        delete pTaken;
        // If the first object is no roof surface, no command starts. The three IDs share one
        // command class and one command ID and differ in the mode alone: 33295 gives MODE_PITCH.
        if (pReference != nullptr)
            pNew = new CRCmdRoofPlaneMatch(ID_MATCH, pReference,
                                           nID == ID_MATCH_ALL     ? CRCmdRoofPlaneMatch::MODE_ALL
                                           : nID == ID_MATCH_PITCH ? CRCmdRoofPlaneMatch::MODE_PITCH
                                                                   : CRCmdRoofPlaneMatch::MODE_END_HEIGHT);
        break;
    }
    // An ID without a case still has to free the array split off above.
    default:
        delete pTaken;
        break;
    }
    if (pNew != nullptr)
        vSetCommand(pNew);
}

namespace mainframepastetext
{
// The clipboard format in which the other programs of the family hand the
// program a design script; the name is registered before every look, as
// they expect.
constexpr UINT nScriptTextFormat = CF_WAVE;

void vRegisterScriptTextFormat() { RegisterClipboardFormat("KQIContent"); }

// Asks whether the format is there, not what the text says. Paste can therefore be enabled for a
// text that eReadScriptText then counts as none.
bool bScriptTextOffered()
{
    vRegisterScriptTextFormat();
    // The count needs no open clipboard, so an empty clipboard is answered without opening it.
    if (CountClipboardFormats() == 0 || !bOpenClipboardRetry(true))
        return false;
    // Kept in a variable so that the clipboard is closed before returning; while it stays open,
    // other programs cannot use it.
    const bool bOffered = IsClipboardFormatAvailable(nScriptTextFormat) != FALSE;
    CloseClipboard();
    return bOffered;
}

// The time is filled in for STAMPED alone. With NONE the text may still have been read, so callers
// have to go by the result and not by whether the string is empty.
enum class EText { NONE, STAMPED, BAD_STAMP };

// The script text of another program on the system clipboard and the time
// its first line gives. A text without that line counts as none; a line
// whose date or time is out of range ends the paste.
EText eReadScriptText(CString& strText, long long& tText)
{
    vRegisterScriptTextFormat();
    if (!bGetClipboardText(nScriptTextFormat, strText))
        return EText::NONE;
    // Only this copy is trimmed; strText keeps its leading blanks and line breaks and reaches the
    // script file unchanged.
    CString strStart = strText;
    strStart.TrimLeft();
    // The 12 characters are the whole marker with its closing blank, compared without regard to
    // case.
    if (strStart.Left(12).CompareNoCase("; Timestamp ") != 0)
        return EText::NONE;
    int64_t t = 0;
    if (!bParseTimestamp(strStart, t))
        return EText::BAD_STAMP;
    tText = t;
    return EText::STAMPED;
}

// The characters behind "; CopyRef " up to the end of its line.
bool bCopyReference(const CString& strText, CString& strReference)
{
    const int nAt = strText.Find("; CopyRef ");
    if (nAt < 0)
        return false;
    // The marker is 10 characters long. With "; CopyRef abc" at position 0, nStart is 10, nEnd
    // stops at 13 and the reference is "abc". A marker with nothing behind it gives an empty
    // reference and still counts as found.
    const int nStart = nAt + 10;
    int nEnd = nStart;
    while (nEnd < strText.GetLength() && strText[nEnd] != '\r' && strText[nEnd] != '\n')
        ++nEnd;
    strReference = strText.Mid(nStart, nEnd - nStart);
    return true;
}
} // namespace mainframepastetext

// Hands the text to the macro batch through a temporary file whose path is written to the ini
// file. The ini entries have to be in place before vRunMacroBatch, and the file is deleted as soon
// as that call returns.
void CMainFrame::vPasteScriptText(const CString& strText)
{
    using namespace mainframepastetext;
    char szFile[MAX_PATH] = {};
    // With 0 as its number, GetTempFileName picks a free name and creates the file at once. That
    // is why a failed write below still has a file to delete.
    if (GetTempFileName(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE), "KqiPaste", 0, szFile) == 0)
        return;
    if (!KvWriteWholeFile(szFile, (LPCTSTR)strText, size_t(strText.GetLength())))
    {
        DeleteFile(szFile);
        return;
    }
    const CString strIni = strGetConvIniPath();
    WritePrivateProfileString("General", "MacroFile", szFile, strIni);
    CString strReference;
    if (bCopyReference(strText, strReference))
        WritePrivateProfileString("General", "ReferencePoint", strReference, strIni);
    vRunMacroBatch();
    DeleteFile(szFile);
}

// Chooses between the program's own clipboard and a script text from outside. bIsPasteSource
// decides from whether there is a stamped text and from its time. If it declines, a stamped text
// runs as a script and anything else pastes nothing.
void CMainFrame::OnPasteObjects()
{
    using namespace mainframepastetext;
    CString strText;
    long long tText = 0;
    const EText eText = eReadScriptText(strText, tText);
    if (eText == EText::BAD_STAMP)
        return;
    if (!m_Clipboard.bIsPasteSource(eText == EText::STAMPED, tText))
    {
        if (eText == EText::STAMPED)
            vPasteScriptText(strText);
        return;
    }
    // Reached only for the program's own objects; a pasted script leaves the running command to
    // vPasteScriptText and the batch.
    if (m_pCommand != nullptr)
        m_pCommand->vTerminate();
    m_nTypeCommand = ID_PASTE_OBJECTS;
    vSetCommand(new CRCmdPaste(ID_PASTE_OBJECTS, 0, 1));
}

// The own clipboard is asked first, so the system clipboard is not touched while there are objects
// to paste.
void CMainFrame::OnUpdatePasteObjects(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Clipboard.GetSize() > 0 || mainframepastetext::bScriptTextOffered());
}

void CMainFrame::OnCopyOrCutAll(UINT nID)
{
    // Every selected object, whatever type the object-type popup chose last.
    m_nTypeFilter = 0;
    // SendMessage returns after the command has been handled, so the handler runs with the filter
    // just set to 0. Any ID other than ID_CUT_ALL copies.
    SendMessage(WM_COMMAND, nID == ID_CUT_ALL ? mainframeselection::ID_CUT : mainframeselection::ID_COPY, 0);
}

// Stores what kind the next roof surfaces will be. ID_CEILING gives 1, the toggle turns 1 into 0
// and any other stored value into 1, and every other ID gives 0.
void CMainFrame::OnRoofOrCeiling(UINT nID)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    using namespace mainframeselection;
    int nValue = 0;
    if (nID == ID_CEILING)
        nValue = 1;
    else if (nID == ID_TOGGLE_CEILING)
        nValue = pDoc->nGetCommonInt(COMMON_NEW_SURFACE_KIND) != 1 ? 1 : 0;
    pDoc->vSetCommonInt(COMMON_NEW_SURFACE_KIND, nValue);
}

// Deletes all construction lines, space lines and construction circles of the document, whatever
// is selected. The undo step comes first, while the lists are still full.
void CMainFrame::OnDeleteConstructionLines()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(mainframeselection::ID_DELETE_CONSTRUCTION_LINES);
    // The selection may point to objects deleted below, so it is emptied before they go.
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vClear();
    // In each list the objects are deleted first and RemoveAll then drops the pointers, which by
    // that time point to nothing valid.
    for (CRObAr* pList : std::initializer_list<CRObAr*>{pDoc->pGetHelpLineAr(), pDoc->pGetSpaceAr(), pDoc->pGetHelpCircleAr()})
    {
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            delete pList->GetAt(i);
        pList->RemoveAll();
    }
    pDoc->vSetModified(false);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
}
