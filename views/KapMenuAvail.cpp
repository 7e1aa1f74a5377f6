/*
 * Decides, command by command, whether the object menu may offer a command for the current
 * selection. bIsCommandAvailable passes each request through a row of early exits (no document or
 * selection, drawing types, an empty selection, type 10, the trusses' own rules) and then to a
 * switch on the command number; the helpers in kapavail answer the longer questions. The selection
 * is read from the active document, while the type number and the truss array come from the
 * caller, so these must describe that same selection. The order of the exits matters: cases in the
 * switch rely on a non-empty selection and, for type 4, on the truss rules having been passed.
 */
#include "views/KapMenu.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "drawing/RGroupObject.h"
#include "drawing/RMLine.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "loads/RLoadArea.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "project/RLayers.h"
#include "roofgen/RRunSet.h"
#include "runtime/ClassNames.h"
#include "runtime/AppUtils.h"
#include "script/ImportedObject.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussedit/MarkRename.h"
#include "trussedit/RListForm.h"
#include "trussedit/RListTreeData.h"
#include "views/RModelViewPort.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kapavail
{
bool bIn(WORD n, std::initializer_list<int> list)
{
    for (int v : list)
        if (n == v)
            return true;
    return false;
}

// Gives null when there is no main window or it is of another class, so callers test the result
// before use.
CMainFrame* pFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

// Gives null for an entry that is no CRTruss. Callers differ in what they make of that: some skip
// the entry, others refuse the command.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// The selected objects of one type; missing objects are skipped.
void vOfType(CRSelAr& sel, WORD nType, CObArray& a)
{
    // Only pointers are added, and a CObArray does not delete its elements, so the objects stay
    // with their owner when the array goes.
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* p = sel.pGetObject(i); p != nullptr && nGetObjectTypeID(p) == nType)
            a.Add(p);
}

// Compares each object with the first one only. An empty array or a single object counts as one
// direction.
bool bAllSameDirection(const CObArray& a)
{
    for (INT_PTR i = 1; i < a.GetSize(); ++i)
    {
        // fmod keeps the sign of the difference and can leave a value just short of a full turn,
        // hence the absolute value and the two-sided test below. Angles 0 and 359.95 leave 359.95,
        // which is not below 359.9, so they count as equal; 10 and 190 leave 180 and do not.
        const double d = std::fmod(static_cast<CRObject*>(a.GetAt(i))->dGetTextAngle() -
                                       static_cast<CRObject*>(a.GetAt(0))->dGetTextAngle(),
                                   360.0);
        const double dAbs = std::fabs(d);
        if (dAbs > 0.1 && dAbs < 360.0 - 0.1)
            return false;
    }
    return true;
}

// Returns true when the matter is settled here, with the answer in bResult. False means only that
// the trusses raise no objection and the caller must go on to its own rules; bResult is then left
// untouched.
bool bTrussRules(UINT nID, CObArray& aTrusses, bool& bResult)
{
    // These three commands need the consent of every truss, and an entry that is no truss refuses
    // them. With an empty array the loop does not run and the answer stays true. The switch has no
    // case for them, so for other types they are not offered.
    if (nID == 33126 || nID == 33173 || nID == 33256)
    {
        bResult = true;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* p = pTrussAt(aTrusses, i); p == nullptr || !p->bCommandEnabled(nID))
                bResult = false;
        return true;
    }
    // For the other commands one consenting truss is enough to go on, and the loop stops at the
    // first. An empty array finds none, so with type 4 and no trusses those commands are refused
    // here.
    bool bSomeEnabled = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize() && !bSomeEnabled; ++i)
        if (CRTruss* p = pTrussAt(aTrusses, i))
            bSomeEnabled = p->bCommandEnabled(nID);
    if (!bSomeEnabled)
    {
        bResult = false;
        return true;
    }
    return false;
}
// Whether the active frame's truss list shows exactly one item selected, and
// that one a truss entry: the list puts its caret on its "Trusses" heading
// when nothing is selected, which is no truss to renumber from.
bool bOneTrussItemSelected()
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    // The tree is asked for its selection only once it has a window. A count of two or more is
    // refused as well, since there would be no single mark to start from.
    if (pList == nullptr || pList->m_tree.GetSafeHwnd() == nullptr || pList->m_tree.nGetSelCount() != 1)
        return false;
    const HTREEITEM hItem = pTreeFirstSelected(pList->m_tree);
    CRListTreeData* pData = hItem != nullptr ? pList->pGetItemData(hItem) : nullptr;
    return pData != nullptr && pData->pGetTruss() != nullptr;
}

// Renumbering from one truss's mark applies to a single item of the list;
// a decrease must not meet a mark another truss still carries.
bool bShiftMarkAvailable(UINT nID, WORD nType, CObArray& aTrusses, CKapDoc* pDoc)
{
    if (nType == 20 || !bOneTrussItemSelected())
        return false;
    // 33050 needs no look at the marks. The checks below concern only the other command, 33049,
    // which lowers the marks by one.
    if (nID == 33050 || aTrusses.GetSize() == 0)
        return true;
    const CRTruss* pFirst = pTrussAt(aTrusses, 0);
    if (pFirst == nullptr)
        return false;
    CString strPrefix, strNumber, strSuffix;
    vSplitLittra(pFirst->m_strMark, strPrefix, strNumber, strSuffix);
    // T1, A or a are where numbering starts: there is nothing below them.
    if (bIsFirstNumber(strNumber))
        return false;
    // A mark without a prefix is accepted at this point, without the search for a clash that
    // follows.
    if (strPrefix.IsEmpty())
        return true;
    // The shift is worked out with a step of -1 only for its verdict; the pairs and new marks it
    // fills in are dropped on return.
    CRMarkPairs aPairs;
    CStringArray aNewMarks;
    return bShiftMarksFrom(pDoc, pFirst->m_strMark, -1, aPairs, aNewMarks);
}

// A run of more than two parallel trusses whose gaps along the run are not
// all one size; gaps within 10 of one met before count as that size.
bool bHasUnevenRun(CKapDoc* pDoc, const CObArray& aSelected)
{
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (CRTruss* p = pTrussAt(aSelected, i))
            aTrusses.Add(p);
    CGCArray<CRTrussAr> aRuns;
    // The runs are gathered from the selected trusses alone, entries that are no truss having been
    // left out above.
    vGetStoreyRuns(pDoc, aTrusses, FALSE, aRuns);
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        // Two trusses have a single gap, which cannot be uneven, so a run needs at least three.
        CRTrussAr* pRun = aRuns[r];
        if (pRun == nullptr || pRun->GetSize() <= 2)
            continue;
        auto* pFirst = dynamic_cast<CRTruss*>(pRun->GetAt(0));
        if (pFirst == nullptr)
            continue;
        // The direction at right angles to the first truss, in radians; positions are measured
        // along it. A truss at 90 degrees gives 0, so its x alone counts; one at 0 degrees gives
        // -90, so the position is -y. The sign does not matter, as only gaps between sorted
        // positions are used.
        const double dDir = (pFirst->dGetAngle() - 90.0) * 3.14159265358979323846 / 180.0;
        std::vector<double> aAlong;
        for (INT_PTR i = 0; i < pRun->GetSize(); ++i)
            if (auto* p = dynamic_cast<CRTruss*>(pRun->GetAt(i)))
                aAlong.push_back(p->pGetPnt(0)->x * std::cos(dDir) + p->pGetPnt(0)->y * std::sin(dDir));
        // Sorting puts neighbours side by side whatever their order in the run; without it the
        // differences could be negative or span several trusses.
        std::sort(aAlong.begin(), aAlong.end());
        std::vector<double> aSizes;
        for (size_t i = 1; i < aAlong.size(); ++i)
        {
            const double dGap = aAlong[i] - aAlong[i - 1];
            // Each gap is held against the sizes already kept, not against the previous gap. Gaps
            // of 600, 608 and 616 keep 600, absorb 608, then keep 616 because it is 16 away from
            // 600, so the run is uneven. In the order 608, 600, 616 all three fall within 10 of
            // 608 and it is even.
            if (std::none_of(aSizes.begin(), aSizes.end(), [dGap](double d) { return std::fabs(d - dGap) <= 10.0; }))
                aSizes.push_back(dGap);
        }
        if (aSizes.size() > 1)
            return true;
    }
    return false;
}

// A selected group of an imported drawing whose table has it switched off
// (bOff) or on; a group the table does not know counts as on.
bool bHasImportedGroup(CKapDoc* pDoc, CRSelAr& sel, bool bOff)
{
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        auto* pGroup = dynamic_cast<CRGroupObject*>(sel.pGetObject(i));
        CImportedObject* pDrawing = pGroup != nullptr ? pFindImportedObject(pDoc, pGroup) : nullptr;
        // With bOff true this matches a group that is off, with bOff false one that is on. A
        // selection holding both kinds answers true to either question.
        if (pDrawing != nullptr && pDrawing->bIsGroupOn(pGroup->m_strName) != bOff)
            return true;
    }
    return false;
}

// Returns the number of basic trusses and, if asked, stores the number of the other trusses. An
// object is counted at most once, the basic test taking precedence; missing objects count as
// neither.
int nBasicTrusses(CRSelAr& sel, int* pnPlain = nullptr)
{
    int nBasic = 0, nPlain = 0;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (CRObject* p = sel.pGetObject(i); dynamic_cast<CRBasicTruss*>(p) != nullptr)
            ++nBasic;
        else if (dynamic_cast<CRTruss*>(p) != nullptr)
            ++nPlain;
    if (pnPlain != nullptr)
        *pnPlain = nPlain;
    return nBasic;
}

// A sheet that a decking boundary or an opening laid out keeps its place
// and size: only its owner moves it.
bool bHasOwnedDeckingSheet(CRSelAr& sel)
{
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRDeckingComponent*>(sel.pGetObject(i)); p != nullptr && p->pGetOwner() != nullptr)
            return true;
    return false;
}

// Looks at the whole selection, not only at the objects of the type the menu asks about, so it
// also serves a caller whose type is not the trusses'.
int nSelectedOfFamily(CRSelAr& sel, int nFamily)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTruss*>(sel.pGetObject(i)); p != nullptr && p->m_Type.m_nFamily == nFamily)
            ++nCount;
    return nCount;
}
} // namespace kapavail

bool bIsCommandAvailable(UINT nID, WORD nType, CObArray& aTrusses)
{
    using kapavail::bIn;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr)
        return false;
    CMainFrame* pFrame = kapavail::pFrame();
    if (pFrame != nullptr && pFrame->bIsDrawingType(short(nType)))
        return false;
    const INT_PTR n = pSel->GetSize();
    if (n == 0)
        return false;
    // Type 10 is settled here: these two commands and nothing else, whatever the switch says about
    // them for other types.
    if (nType == 10)
        return nID == 32816 || nID == 3150;
    const bool bTrusses = nType == 4;
    // The trusses speak before the switch. A refusal is final, but a pass only lets the command
    // continue, so a type 4 case below adds its conditions to the consent of at least one truss.
    if (bTrusses)
    {
        bool bResult = false;
        if (kapavail::bTrussRules(nID, aTrusses, bResult))
            return bResult;
        if (nID == 33106)
        {
            // A chamfer cut goes through a framed member's own plan line.
            const CRTruss* p = aTrusses.GetSize() == 1 ? kapavail::pTrussAt(aTrusses, 0) : nullptr;
            return p != nullptr && p->m_Type.bIsNotColumnBracingOrPost();
        }
    }
    const bool bSingle = n == 1;
    CRSelAr& sel = *pSel;
    // The selection may mix types. aOfType holds just the objects numbered nType, while sel still
    // holds everything; each case picks the one its rule is about.
    CObArray aOfType;
    kapavail::vOfType(sel, nType, aOfType);
    // True as soon as one object of the type passes the test, false when there are none.
    auto bSome = [&](auto test) {
        for (INT_PTR i = 0; i < aOfType.GetSize(); ++i)
            if (test(static_cast<CRObject*>(aOfType.GetAt(i))))
                return true;
        return false;
    };
    auto bAllSelectedOf = [&](std::initializer_list<int> types) {
        for (INT_PTR i = 0; i < n; ++i)
            if (!bIn(nGetObjectTypeID(sel.pGetObject(i)), types))
                return false;
        return true;
    };

    // One locked viewport anywhere in the selection sets this, so the cases that use it refuse the
    // command even if the other viewports are unlocked.
    bool bAnyLocked = false;
    for (INT_PTR i = 0; i < n; ++i)
        if (auto* pPort = dynamic_cast<CRViewPort*>(sel.pGetObject(i)); pPort != nullptr && pPort->bIsLocked())
            bAnyLocked = true;

    switch (nID)
    {
    case 981:
    case 3157: return nType == 19;
    case 2337:
    // 2337 is offered when some imported group is switched off, 2338 when some is on, so a mixed
    // selection gets both.
    case 2338: return bIn(nType, {7, 8, 9, 13, 14, 84, 91}) && kapavail::bHasImportedGroup(pDoc, sel, nID == 2337);
    case 3016:
        if (nType != 11)
            return false;
        // One brace of type 8 that crosses at least one of the document's trusses is enough; the
        // other selected objects do not matter.
        for (INT_PTR i = 0; i < n; ++i)
            if (auto* pBrace = dynamic_cast<CRBrace*>(sel.pGetObject(i)); pBrace != nullptr && pBrace->nGetType() == 8)
            {
                CObArray aCrossed;
                if (pBrace->bGetCrossedTrusses(*pDoc->pGetTrussAr(), aCrossed) && aCrossed.GetSize() > 0)
                    return true;
            }
        return false;
    case 32881:
    {
        if (!bTrusses || aTrusses.GetSize() == 0)
            return false;
        // Hip rafters only: diagonal hips and hipboards, both variant 2.
        CObArray aDiagonalHips, aHipboards;
        vGetTrussesByType(aTrusses, 0, 2, aDiagonalHips);
        vGetTrussesByType(aTrusses, 5, 2, aHipboards);
        // The two groups must add up to the whole selection of trusses. With three trusses, two
        // diagonal hips and one hipboard give 3 and pass; replace one by any other truss and the
        // sum is 2, which refuses.
        return aDiagonalHips.GetSize() + aHipboards.GetSize() == aTrusses.GetSize();
    }
    case 33015:
        // bTrusses is tested first because the cast inside is unchecked: it relies on aOfType
        // holding only objects numbered 4.
        return bTrusses && bSome([pDoc](CRObject* p) {
                   auto* pTruss = static_cast<CRTruss*>(p);
                   return pTruss->pGetPair() == nullptr && pTruss->bExceedsPairLimit(pDoc);
               });
    case 33016:
        return bTrusses && bSome([](CRObject* p) { return static_cast<CRTruss*>(p)->pGetPair() != nullptr; });
    case 33020:
        return bTrusses && bSome([](CRObject* p) {
                   const auto* pTruss = static_cast<CRTruss*>(p);
                   // The comparison ignores case: a truss marked T1 with design name t1 does not
                   // count, one with design name T2 does.
                   return !pTruss->m_strDesignName.IsEmpty() && pTruss->m_strDesignName.CompareNoCase(pTruss->m_strMark) != 0;
               });
    case 33193: return bTrusses && kapavail::bHasUnevenRun(pDoc, aTrusses);
    case 33253:
    case 33326:
    {
        if (!bTrusses && nType != 11)
            return false;
        const int nJoists = kapavail::nSelectedOfFamily(sel, 8);
        // The first command takes any number of joists from one up, the second exactly one: with
        // two selected, only 33253 is offered.
        return nID == 33253 ? nJoists >= 1 : nJoists == 1;
    }
    case 33259:
        // Every selected object must be of a listed kind, whatever nType is. A line also needs all
        // its points in the selection, so a partly selected line refuses the command for the whole
        // selection.
        for (INT_PTR i = 0; i < n; ++i)
        {
            CRObject* p = sel.pGetObject(i);
            const WORD nKind = nGetObjectTypeID(p);
            if (!bIn(nKind, {5, 7, 8, 9, 13, 14, 84, 85, 91}))
                return false;
            if (auto* pLine = dynamic_cast<CRMLine*>(p); pLine != nullptr && !pLine->bAllPointsIn(sel))
                return false;
        }
        return true;
    case 33261:
    {
        // Exactly one object of type 20 may be selected, so that the cassette meant is
        // unambiguous.
        if ((!bTrusses && nType != 11) || nCountType(sel, 20) != 1)
            return false;
        CRCassette* pCassette = nullptr;
        for (INT_PTR i = 0; i < n && pCassette == nullptr; ++i)
            pCassette = dynamic_cast<CRCassette*>(sel.pGetObject(i));
        if (pCassette == nullptr)
            return false;
        // Any selected object of type 11 suffices. Without one, some selected truss must not yet
        // be a member: a cassette with two of its own trusses is refused, and adding a third from
        // outside makes the command available.
        if (nCountType(sel, 11) > 0)
            return true;
        for (INT_PTR i = 0; i < n; ++i)
            if (auto* p = dynamic_cast<CRTruss*>(sel.pGetObject(i)); p != nullptr && !pCassette->bHasMember(p))
                return true;
        return false;
    }
    case 3062: return n > 1 && bAllSelectedOf({7, 8, 9, 13, 14, 19, 85, 91});
    case 3063: return nType == 84;
    case 3107:
    {
        if (!bTrusses)
            return false;
        // The trusses of a mark share their drawing: one look at it for all
        // of them, and a drawing made meanwhile is seen at the next offer.
        KvProfileReadBurst looks;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* p = kapavail::pTrussAt(aTrusses, i); p != nullptr && !p->strGetPdfPath(pDoc).IsEmpty())
                return true;
        return false;
    }
    case 3150:
    case 32900: return nType != 89 && nType != 90;
    case 3151: return nType == 89 || nType == 90;
    case 3152: return nType == 90 && !bAnyLocked;
    case 3162: return (nType == 89 || nType == 90) && !bAnyLocked;
    case 2490:
    case 2491: return (nType == 89 || nType == 90) && bViewPortLockAvailable(nID, pSel);
    case 2367:
    case 2368:
    case 2369:
    case 2370:
    {
        auto* pPort = dynamic_cast<CRModelViewPort*>(sel.pGetObject(0));
        if (nType != 89 || bAnyLocked || !bSingle || pPort == nullptr || pPort->m_bProfileMode)
            return false;
        // The even numbers concern the horizontal section, the odd ones the vertical. The lower
        // two are offered while their section is off, the upper two while it is on: with the
        // horizontal section off, 2368 gives true and 2370 false.
        const bool bHorizontal = nID == 2368 || nID == 2370;
        const bool bOn = (bHorizontal ? pPort->m_bHorizontalSection : pPort->m_bVerticalSection) != 0;
        return nID <= 2368 ? !bOn : bOn;
    }
    case 32773: return true;
    case 32774: return !(nType == 94 && kapavail::bHasOwnedDeckingSheet(sel));
    case 32775: return !bIn(nType, {5, 19, 89, 90});
    case 32776:
        if (bTrusses)
        {
            // A basic truss is copied on its own, never with other trusses.
            int nPlain = 0;
            const int nBasic = kapavail::nBasicTrusses(sel, &nPlain);
            // One basic truss alone gives 1 and passes; two give 2 and fail. As soon as a plain
            // truss is present or several objects are selected, no basic truss may be among them,
            // so one of each fails and three plain ones pass.
            if (nPlain == 0 && bSingle)
                return nBasic == 1;
            return nBasic == 0;
        }
        if (nType == 5)
            return false;
        if (nType != 11)
            return true;
        for (INT_PTR i = 0; i < n; ++i)
            if (auto* pBrace = dynamic_cast<CRBrace*>(sel.pGetObject(i)); pBrace != nullptr && pBrace->nGetType() == 25)
                return false;
        return true;
    case 32784: return nType == 5 && bSingle;
    case 32796:
    case 32877: return true;
    case 32816: return !bIn(nType, {1, 6, 19, 71, 74, 84, 89, 99}) && !(nType == 90 && bAnyLocked);
    // An empty selection has already been turned away, so n <= 1 means exactly one object here.
    case 32845: return n <= 1 && (bTrusses || nType == 7 || nType == 15);
    case 32846:
    case 32847: return n <= 1 && bTrusses;
    case 32878: return bTrusses || bIn(nType, {11, 7, 15, 2});
    case 32885:
    case 33013:
    case 33018:
    case 33021:
    case 33022:
        // The object itself decides, and only when it is the sole one selected.
        return bSingle && sel.pGetObject(0) != nullptr && sel.pGetObject(0)->bCommandEnabled(nID);
    case 32888:
    case 33220: return bTrusses;
    case 32893: return nType == 2 || bTrusses;
    case 32896: return nType == 3;
    case 32898:
        if (bIn(nType, {5, 8, 9, 12, 13, 14, 18, 19, 20, 74, 84, 89, 90, 91}) ||
            (nType == 94 && kapavail::bHasOwnedDeckingSheet(sel)))
            return false;
        // Only objects of the asked type are compared; one of them alone always agrees with
        // itself.
        return kapavail::bAllSameDirection(aOfType);
    case 32899: return bTrusses ? kapavail::nBasicTrusses(sel) == 0 : nType != 5;
    case 32939: return nType == 74 && nCountType(sel, 74) == 1;
    case 32986:
        // With a single layer the command is still offered while the layer bar is showing. The
        // window handle is checked first because the visibility call needs an existing window.
        return pDoc->pGetLayers()->nGetCount() > 1 ||
               (pFrame != nullptr && pFrame->m_wndLayerBar.GetSafeHwnd() != nullptr &&
                pFrame->m_wndLayerBar.IsWindowVisible());
    case 32990:
        if ((nType == 2 || nType == 6) && bSome([](CRObject* p) { return p->bIsConnected(); }))
            return true;
        if (nType == 85 || nType == 92)
            return bSome([](CRObject* p) { return p->bIsConnected(); });
        return false;
    case 32997:
    case 33006: return nType == 3;
    case 33001: return bSome([](CRObject* p) { return p->bIsClosed(); });
    case 33003: return bTrusses;
    case 33047:
    case 33160: return nType == 3 && bSome([nID](CRObject* p) { return p->bCommandEnabled(nID); });
    case 33078:
    case 33079:
        if (!bIn(nType, {4, 7, 9, 13, 14, 15, 19, 84, 85, 86}))
            return false;
        return bSome([pDoc, nID](CRObject* p) {
            // One object that can still move is enough. A single object in last place loses 33078
            // but keeps 33079, unless it is also the first.
            return nID == 33078 ? !pDoc->bIsLastInOrder(p) : !pDoc->bIsFirstInOrder(p);
        });
    case 33107:
        if (!bTrusses)
            return false;
        // The truss rules above asked for one consenting truss; this command needs all of them.
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* p = kapavail::pTrussAt(aTrusses, i); p == nullptr || !p->bCommandEnabled(33107))
                return false;
        return true;
    case 33134: return bIn(nType, {2, 3, 4, 11, 88});
    case 33183: return bIn(nType, {7, 8, 9, 13, 14, 15, 19, 84, 85, 86, 91}) || ((nType == 89 || nType == 90) && !bAnyLocked);
    case 33185:
    {
        if (!bTrusses || aTrusses.GetSize() < 2 || pDoc->nGetCommonInt(147) == 0 || pDoc->nGetCommonInt(196) == 0)
            return false;
        CRTrussAr aDormers;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            CRTruss* p = kapavail::pTrussAt(aTrusses, i);
            // A single truss without a dormer refuses the command; the runs are only sought once
            // every truss has passed.
            if (p == nullptr || !p->bHasDormer())
                return false;
            aDormers.Add(p);
        }
        CGCArray<CRTrussAr> aRuns;
        vGetStoreyRuns(pDoc, aDormers, 1, aRuns);
        return aRuns.GetSize() > 0;
    }
    case 33049:
    case 33050: return kapavail::bShiftMarkAvailable(nID, nType, aTrusses, pDoc);
    case 33187: return bTrusses && aTrusses.GetSize() > 1;
    case 33191: return bSome([](CRObject* p) { return p->pGetColor2() != nullptr; });
    case 33195: return nType == 17 && bSingle;
    case 33228: return nType == 16;
    case 33269:
    {
        // Exactly one object of type 86 is required, though objects of other types may be selected
        // with it. The next case accepts any number and needs only one that qualifies.
        auto* pArea = nType == 86 && aOfType.GetSize() == 1 ? dynamic_cast<CRLoadArea*>(aOfType[0]) : nullptr;
        return pArea != nullptr && pArea->bHasIncludedTrusses();
    }
    case 33270:
        return nType == 86 && bSome([](CRObject* p) {
                   auto* pArea = dynamic_cast<CRLoadArea*>(p);
                   return pArea != nullptr && pArea->bHasExcludedTrusses();
               });
    case 33262:
    // The count must equal the whole selection, so one object of another kind rules both commands
    // out.
    case 33263: return nType == 20 && nCountType(sel, 20) == n;
    case 33291:
    case 33294:
    case 33295:
    case 33296:
    case 33297: return nType == 3 && bSingle && nGetObjectTypeID(sel.pGetObject(0)) == 3;
    case 33308:
        // Depends on the kind of window in front, not on the selected type. With no child window
        // open there is nothing to ask, hence the null test first.
        return pFrame != nullptr && pFrame->MDIGetActive() != nullptr &&
               pFrame->MDIGetActive()->IsKindOf(RUNTIME_CLASS(CChildFrame));
    case 33338:
    case 33339: return nType == 92;
    case 33351:
        if (!bTrusses && nType != 11)
            return false;
        return nCountType(sel, 11) > 0 || nCountType(sel, 4) > 0;
    // A command without a case is not offered, so a new menu item stays hidden until it gets one
    // here or is settled by the exits above.
    default: return false;
    }
}
