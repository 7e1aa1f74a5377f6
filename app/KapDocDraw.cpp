// The document's drawing passes: each walks one of the model's lists and
// lets every object that is to be seen draw itself through the context.
#include "app/KapDoc.h"
#include "app/KapDocDraw.h"
#include "app/RProjectData.h"

#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "dialogs/SeException.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "roof/RRoofPlane.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <vector>

namespace kvdocdraw
{
// One test for all documents. While it is null bIsPlywoodBrace answers false, so the plywood pass
// draws nothing.
PFN_IS_PLYWOOD_BRACE g_pfnIsPlywoodBrace = nullptr;

// Display flags the passes test.
enum
{
    // These are the indices that bShow is asked with, so a number changed here alone would test a
    // different flag.
    SHOW_CONSTRUCTION = 0,
    SHOW_DIMENSIONS = 4,
    SHOW_TRUSSES = 6,
    SHOW_ROOF_SURFACES = 7,
    SHOW_TRUSSMARKING = 10,
    SHOW_SURFACE_BOUNDARY = 12,
    SHOW_TEXTS = 13,
    SHOW_ALL_LAYERS = 26,
    SHOW_METAL_WORK = 32,
    SHOW_BRACING = 38,
    SHOW_OPENINGS = 40,
    SHOW_DRAWING_OBJECTS = 44,
    SHOW_MODULE_LINES = 50,
    SHOW_WALL_PANELS = 55,
    SHOW_STUDS = 56,
    SHOW_CASSETTES = 57,
    SHOW_LOAD_AREAS = 60,
    SHOW_3D_OBJECTS = 62,
    SHOW_DECKING_AREAS = 65,
    SHOW_DECKING_SHEETS = 66,
    SHOW_JOIST_SOPS = 75,
};

enum
{
    // Numbers as nGetObjectTypeID returns them; bDrawingObjectShown puts every other type under
    // the general flag for drawing objects.
    TYPE_MODULE_LINE = 15,
    TYPE_3D_OBJECT = 88,
};

// The cast is not checked, so a list drawn through here must hold nothing but objects derived from
// CRObject. A null entry comes back as null for the caller to skip.
CRObject* pObjectAt(const CObArray& a, INT_PTR i) { return static_cast<CRObject*>(a.GetAt(i)); }

// Null entries are skipped everywhere: a list that holds one must not take
// the whole drawing down.
void vDrawArray(const CObArray& a, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind, bool bTestSuppressed)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CRObject* pObject = pObjectAt(a, i);
        // With bTestSuppressed false even suppressed objects are drawn, which the background lines
        // and vDrawJoistSOPs rely on.
        if (pObject == nullptr || (bTestSuppressed && pObject->m_bDrawSuppressed))
            continue;
        pObject->vDraw(pDC, pContext, nOutput, nKind);
    }
}

void vDrawArrayIfShown(int nFlag, const CObArray& a, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind,
                       bool bTestSuppressed = true)
{
    if (pContext->bShow(nFlag))
        vDrawArray(a, pDC, pContext, nOutput, nKind, bTestSuppressed);
}

// Module lines and 3D drawing objects have display flags of their own.
bool bDrawingObjectShown(CRObject* pObject, CRDrawContext* pContext)
{
    switch (nGetObjectTypeID(pObject))
    {
    case TYPE_MODULE_LINE: return pContext->bShow(SHOW_MODULE_LINES);
    case TYPE_3D_OBJECT: return pContext->bShow(SHOW_3D_OBJECTS);
    default: return pContext->bShow(SHOW_DRAWING_OBJECTS);
    }
}

void vDrawDrawingList(const CRDrawingObList& list, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        // GetNext moves pos on before the object is tested, so skipping an object cannot stall the
        // loop.
        CRObject* pObject = list.GetNext(pos);
        if (pObject == nullptr || pObject->m_bDrawSuppressed || !bDrawingObjectShown(pObject, pContext))
            continue;
        pObject->vDraw(pDC, pContext, nOutput, nKind);
    }
}

bool bIsPlywoodBrace(CRObject* pBrace) { return g_pfnIsPlywoodBrace != nullptr && g_pfnIsPlywoodBrace(pBrace); }

// Called once with true and once with false, this draws each visible brace exactly once, since the
// plywood test puts it in one of the two passes.
void vDrawBraceArray(const CObArray& a, bool bPlywood, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    if (!pContext->bShow(SHOW_BRACING))
        return;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CRObject* pBrace = pObjectAt(a, i);
        if (pBrace == nullptr || pBrace->m_bDrawSuppressed || bIsPlywoodBrace(pBrace) != bPlywood)
            continue;
        pBrace->vDraw(pDC, pContext, nOutput, nKind);
    }
}

// Edges are compared as stored, so a rectangle and the same one with top and bottom swapped count
// as different.
bool bEqual(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT rcUnion(const RECT& a, const RECT& b)
{
    // Device rectangles of either orientation: keep the orientation of a.
    RECT r;
    // Only the vertical orientation follows a; left always ends as the smallest x and right as the
    // largest.
    r.left = std::min({a.left, a.right, b.left, b.right});
    r.right = std::max({a.left, a.right, b.left, b.right});
    const LONG yLow = std::min({a.top, a.bottom, b.top, b.bottom});
    const LONG yHigh = std::max({a.top, a.bottom, b.top, b.bottom});
    // If a runs from top 500 to bottom 400 and b from 380 to 300, a has its larger value on top,
    // so the union gets top 500 and bottom 300.
    r.top = a.top <= a.bottom ? yLow : yHigh;
    r.bottom = a.top <= a.bottom ? yHigh : yLow;
    return r;
}

// Texts of one row: the drawing context's rectangle test, with the left
// edges within 100 units and a horizontal edge within 500.
bool bMergesWith(const RECT& collected, const RECT& r) { return !bEqual(collected, r) && bRectsMatch(collected, r, 100, 500); }

// Searches from the newest rectangle back and returns its index, or -1 if none is near. iSkip
// keeps a stored rectangle from being compared with itself; -1 skips nothing. Equal rectangles are
// no partners, because merging them would change nothing and the walk in vCollectFailedTextRect
// would not come to rest.
int iFindMergePartner(const std::vector<RECT>& aRects, const RECT& r, int iSkip)
{
    for (int i = (int)aRects.size() - 1; i >= 0; --i)
        if (i != iSkip && bMergesWith(aRects[i], r))
            return i;
    return -1;
}
} // namespace kvdocdraw

// Affects the brace passes of every document drawn from then on; passing null turns the test off
// again.
void vSetPlywoodBraceTest(PFN_IS_PLYWOOD_BRACE pfn) { kvdocdraw::g_pfnIsPlywoodBrace = pfn; }

void vCollectFailedTextRect(std::vector<RECT>& aRects, const RECT& rcNew)
{
    using namespace kvdocdraw;
    // The new rectangle is not in the list yet, so there is no entry to skip.
    int i = iFindMergePartner(aRects, rcNew, -1);
    if (i < 0)
    {
        aRects.push_back(rcNew);
        return;
    }
    aRects[i] = rcUnion(aRects[i], rcNew);
    // A union may now reach further rectangles; every step grows one of
    // them or makes two equal, so the walk ends.
    for (size_t nGuard = 0; nGuard < aRects.size() * aRects.size() + 1; ++nGuard)
    {
        // The loop also has a fixed limit from the size of the list: with three rectangles it ends
        // after ten steps at the latest.
        const int j = iFindMergePartner(aRects, aRects[i], i);
        if (j < 0)
            break;
        // The partner takes in the grown rectangle and the walk goes on from the partner. Nothing
        // is erased, so indices stay valid and entry i remains in the list with the extent it had.
        aRects[j] = rcUnion(aRects[j], aRects[i]);
        i = j;
    }
}

void CKapDoc::vDrawViewPorts(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // Output kind 1 is the selection look: it shows exactly the viewports
    // that the other outputs leave out.
    const bool bSuppressedOnly = nOutput == 1;
    for (INT_PTR i = 0; i < m_aViewPorts.GetSize(); ++i)
    {
        CRObject* pViewPort = kvdocdraw::pObjectAt(m_aViewPorts, i);
        // The flag is turned into a plain true or false before the comparison, so any nonzero
        // value counts as suppressed.
        if (pViewPort == nullptr || (pViewPort->m_bDrawSuppressed != 0) != bSuppressedOnly)
            continue;
        pViewPort->vDraw(pDC, pContext, nOutput, nKind);
    }
}

void CKapDoc::vDrawBackground(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // Background primitives snap without an owning object, which the context
    // does for output kinds of 100 and more.
    pContext->vSetSnapOnly(true);
    // No display flag and no suppression is tested for the background: whatever is in the two
    // lists is drawn. Output kind 0 reaches the objects as 100 and kind 1 as 101.
    for (POSITION pos = m_lstDrawing3.GetHeadPosition(); pos != nullptr;)
        if (CRObject* pObject = m_lstDrawing3.GetNext(pos); pObject != nullptr)
            pObject->vDraw(pDC, pContext, nOutput + 100, nKind);
    kvdocdraw::vDrawArray(m_aMLines2, pDC, pContext, nOutput + 100, nKind, false);
    // Switched off rather than put back, so a caller that had it on finds it off afterwards.
    pContext->vSetSnapOnly(false);
}

void CKapDoc::vDrawLoadAreaList3(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_LOAD_AREAS, m_aLoadAreas3, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawLoadAreaList2(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_LOAD_AREAS, m_aLoadAreas2, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawDrawingList1(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawDrawingList(m_lstDrawing, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawDrawingList2(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawDrawingList(m_lstDrawing2, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawDrawingLists(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // The first list goes first, so objects of the second lie over it where they overlap.
    vDrawDrawingList1(pDC, pContext, nOutput, nKind);
    vDrawDrawingList2(pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawPlywoodBraces(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawBraceArray(m_aBraces, true, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawBraces(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawBraceArray(m_aBraces, false, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawWalls(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // No display flag is tested for walls here; just null and suppressed entries are left out.
    kvdocdraw::vDrawArray(m_aWalls, pDC, pContext, nOutput, nKind, true);
}

void CKapDoc::vDrawTrusses(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    vDrawTrussesIn(m_aTrusses, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawTrussesIn(const CRTrussAr& aTrusses, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    using namespace kvdocdraw;
    // The sorting below works on a copy of the pointers, so the order of the list passed in, and
    // every index into it, stays as it is. Null entries are dropped here, which lets the
    // comparisons and loops that follow use each pointer untested.
    std::vector<CRTruss*> aList;
    aList.reserve(aTrusses.GetSize());
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr)
            aList.push_back(pTruss);
    // Asked before each sort, so that a list without such trusses is drawn in its own order.
    auto bAnyOfType = [&aList](int nFamily, int nVariant) {
        return std::any_of(aList.begin(), aList.end(), [&](CRTruss* p) {
            return p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant;
        });
    };
    // Metal-web joists overlap in plan: the lower ones go first so that the
    // upper ones lie on top.
    if (bAnyOfType(8, 0))
        std::sort(aList.begin(), aList.end(), [](CRTruss* a, CRTruss* b) { return a->m_Pnt[0].z < b->m_Pnt[0].z; });
    // Trusses of family 0, variant 4 go to the end of the list and are therefore painted over the
    // others.
    if (bAnyOfType(0, 4))
        std::sort(aList.begin(), aList.end(), [](CRTruss* a, CRTruss* b) {
            const bool bLastA = a->m_Type.m_nFamily == 0 && a->m_Type.m_nVariant == 4;
            const bool bLastB = b->m_Type.m_nFamily == 0 && b->m_Type.m_nVariant == 4;
            // True only when b belongs at the end and a does not. Two trusses of the same group
            // compare as equal, which std::sort needs for a valid ordering.
            return !bLastA && bLastB;
        });
    // One flag of the three is enough to go on, and the pass then hands over every truss without
    // telling the three sorts apart.
    if (!pContext->bShow(SHOW_TRUSSES) && !pContext->bShow(SHOW_WALL_PANELS) && !pContext->bShow(SHOW_STUDS))
        return;
    if (nKind == 6)
    {
        // Metal work belongs to the design; it is drawn for designed trusses
        // only, and not by the trusses themselves.
        if (!pContext->bShow(SHOW_METAL_WORK) || !pContext->bShow(SHOW_TRUSSES))
            return;
        for (CRTruss* pTruss : aList)
        {
            // State 2 is the lowest that counts as designed here.
            if (pTruss->m_nDesignState < 2)
                continue;
            // The layer has to be tested here because the truss's own vDraw is not called for
            // metal work. SHOW_ALL_LAYERS overrides a hidden layer.
            if (!pContext->bShow(SHOW_ALL_LAYERS) && !pContext->bLayerVisible(pTruss->nGetLayer()))
                continue;
            vDrawMetalWork(pDC, pContext, nOutput, pTruss);
        }
        // Kind 6 ends here, so this pass never hands it to a truss's vDraw.
        return;
    }
    for (CRTruss* pTruss : aList)
        if (!pTruss->m_bDrawSuppressed)
            pTruss->vDraw(pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawConstructionLines(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    using namespace kvdocdraw;
    if (!pContext->bShow(SHOW_CONSTRUCTION))
        return;
    // Kinds 1 and 2 split between them what kind 0 draws in one go: lines and circles in 1, space
    // lines in 2. Any other kind draws nothing.
    switch (nKind)
    {
    case 0:
        vDrawArray(m_aHelpLines, pDC, pContext, nOutput, nKind, true);
        vDrawArray(m_aSpaceLines, pDC, pContext, nOutput, nKind, true);
        vDrawArray(m_aHelpCircles, pDC, pContext, nOutput, nKind, true);
        break;
    case 1:
        vDrawArray(m_aHelpLines, pDC, pContext, nOutput, nKind, true);
        vDrawArray(m_aHelpCircles, pDC, pContext, nOutput, nKind, true);
        break;
    case 2: vDrawArray(m_aSpaceLines, pDC, pContext, nOutput, nKind, true); break;
    default: break;
    }
}

void CKapDoc::vDrawPlanes(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    using namespace kvdocdraw;
    // Either flag is enough for m_aPlanes. The roof planes below are passed on without a flag
    // test, and their list may be null.
    if (pContext->bShow(SHOW_ROOF_SURFACES) || pContext->bShow(SHOW_SURFACE_BOUNDARY))
        vDrawArray(m_aPlanes, pDC, pContext, nOutput, nKind, true);
    if (CRRoofPlaneAr* pRoofPlanes = pGetRoofPlaneAr())
        vDrawArray(*pRoofPlanes, pDC, pContext, nOutput, nKind, true);
}

namespace kvdocdraw
{
// A text that cannot draw itself leaves its rectangle, outlined after the
// pass, and the pass goes on with the next text.
void vDrawTextArray(const CObArray& a, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    if (!pContext->bShow(SHOW_TEXTS))
        return;
    // The earlier state is kept and put back after the loop, so a text pass run inside another
    // does not end the outer one's state.
    const bool bWasTextPass = pContext->bSetTextPass(true);
    std::vector<RECT> aFailed;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CRObject* pText = pObjectAt(a, i);
        if (pText == nullptr || pText->m_bDrawSuppressed)
            continue;
        try
        {
            pText->vDraw(pDC, pContext, nOutput, nKind);
        }
        catch (const TextDrawingException& e)
        {
            // Failed texts that lie close together are merged here, so a row of them gets a common
            // outline.
            vCollectFailedTextRect(aFailed, e.m_rcText);
        }
    }
    pContext->bSetTextPass(bWasTextPass);
    // The outlines go to the context's own device, not to pDC; without a device the failed texts
    // leave no mark.
    CRDC* pDevice = pContext->pGetDevice();
    if (pDevice == nullptr)
        return;
    for (const RECT& rc : aFailed)
    {
        pDevice->MoveTo(rc.left, rc.top);
        pDevice->LineTo(rc.right, rc.top);
        pDevice->LineTo(rc.right, rc.bottom);
        pDevice->LineTo(rc.left, rc.bottom);
        // Back to the starting corner, since single lines do not close the figure by themselves.
        pDevice->LineTo(rc.left, rc.top);
    }
}
} // namespace kvdocdraw

void CKapDoc::vDrawTexts(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawTextArray(m_aTexts, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawRichTexts(CDC* pDC, CRDrawContext* pContext, int nOutput)
{
    // This pass has no kind of its own to hand on, so the texts are always told kind 0.
    kvdocdraw::vDrawTextArray(m_aRichTexts, pDC, pContext, nOutput, 0);
}

// Draws a list supplied by the caller under the same rules as the document's own lists. No display
// flag is tested, so a caller whose objects have one must test it first.
void CKapDoc::vDrawListPass(const CObArray& aObjects, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArray(aObjects, pDC, pContext, nOutput, nKind, true);
}

void CKapDoc::vDrawTextPass(const CObArray& aTexts, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // Unlike vDrawListPass this does test a flag: nothing is drawn while SHOW_TEXTS is off.
    kvdocdraw::vDrawTextArray(aTexts, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawRichTextPass(const CObArray& aTexts, CDC* pDC, CRDrawContext* pContext, int nOutput)
{
    kvdocdraw::vDrawTextArray(aTexts, pDC, pContext, nOutput, 0);
}

void CKapDoc::vDrawDimensionLines(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DIMENSIONS, m_aMLines, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawOpenings(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_OPENINGS, m_aOpenings, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawCassettes(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_CASSETTES, m_aCassettes, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawMLinesIn(const CObArray& aLines, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // Uses the same flag as vDrawDimensionLines, so one switch governs the document's lines and
    // those passed in.
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DIMENSIONS, aLines, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawPlywoodBracesIn(const CObArray& aBraces, CDC* pDC, CRDrawContext* pContext, int nOutput,
                                   int nKind)
{
    kvdocdraw::vDrawBraceArray(aBraces, true, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawBracesIn(const CObArray& aBraces, CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawBraceArray(aBraces, false, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawCassettesIn(const CObArray& aCassettes, CDC* pDC, CRDrawContext* pContext, int nOutput,
                               int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_CASSETTES, aCassettes, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawGroupmarks(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    using namespace kvdocdraw;
    // Both flags must be on: hiding the trusses hides their marks as well.
    if (!pContext->bShow(SHOW_TRUSSES) || !pContext->bShow(SHOW_TRUSSMARKING))
        return;
    // The marks' count boxes are filled white so that the lines under them
    // do not run through the numbers.
    CBrush* pOld = pContext->pSelectStockBrush(WHITE_BRUSH);
    vDrawArray(m_aGroupmarks, pDC, pContext, nOutput, nKind, true);
    // The brush is put back so that later passes do not fill their shapes white; a null result
    // means there is none to restore.
    if (pOld != nullptr)
        pContext->pSelectBrush(pOld);
}

void CKapDoc::vDrawTimeCase(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // The current time case counts from 1, and 0 stands for none. With three cases 1 to 3 are
    // accepted, and 3 reads index 2; a number beyond the list draws nothing.
    if (m_nCurrentTimeCase < 1 || m_nCurrentTimeCase > m_aTimeCases.GetSize())
        return;
    CRObject* pCase = kvdocdraw::pObjectAt(m_aTimeCases, m_nCurrentTimeCase - 1);
    if (pCase == nullptr)
        return;
    // A time case only marks trusses; nothing of it is a place to snap to.
    const bool bWasCollecting = pContext->bSetCollectSnap(false);
    pCase->vDraw(pDC, pContext, nOutput, nKind);
    // Restores the caller's setting instead of simply switching collecting on, as it may have been
    // off already.
    pContext->bSetCollectSnap(bWasCollecting);
}

void CKapDoc::vDrawDeckingBoundaries(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DECKING_AREAS, m_aDeckingBoundaries, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawDeckingIn(const CObArray& aAreas, const CObArray& aSheets, CDC* pDC, CRDrawContext* pContext,
                             int nOutput, int nKind)
{
    // Areas come first so that the sheets lie on top of them. Each has its own flag, so either can
    // be shown without the other.
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DECKING_AREAS, aAreas, pDC, pContext, nOutput, nKind);
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DECKING_SHEETS, aSheets, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawDeckingComponents(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_DECKING_SHEETS, m_aDeckingComponents, pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDrawJoistSOPs(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // The final false lets suppressed entries through, so the display flag alone decides.
    kvdocdraw::vDrawArrayIfShown(kvdocdraw::SHOW_JOIST_SOPS, m_aJoistSOPs, pDC, pContext, nOutput, nKind, false);
}

void CKapDoc::vDrawSelection(CDC* pDC, CRDrawContext* pContext, int nOutput, int nKind)
{
    // Without a selection nothing is drawn; no display flag is asked.
    if (m_pSelection != nullptr)
        m_pSelection->vDraw(pDC, pContext, nOutput, nKind);
}

void CKapDoc::vDeleteViewPorts()
{
    // This empties m_aDocViewPorts, a different list from the m_aViewPorts that vDrawViewPorts
    // walks.
    CKapDoc::vDeleteAll(m_aDocViewPorts);
}
