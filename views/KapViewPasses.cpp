// The order in which the plan view lays the document's contents on top of
// each other: on the screen, and for printed and exported output.
#include "views/KapView.h"

#include "views/2DDisplayCache.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinProfile.h"
#include "project/RLayoutGrid.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussDraw.h"
#include "trussdata/RDesignState.h"
#include "views/KapViewBackBuffer.h"
#include "views/RDrawContext.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace kvviewpasses
{
enum
{
    SHOW_WALL_SIDES = 1,
    SHOW_WALL_SUPPORTS = 2,
    SHOW_WALL_REFERENCE = 3,
    SHOW_TRUSSES = 6,
    SHOW_TRUSS_KIND5 = 31,
    SHOW_DRAWING_OBJECTS = 44,
    SHOW_MODULE_LINES = 50,
    SHOW_BACKGROUND = 54,
    SHOW_3D_OBJECTS = 62,
    // Not a switch: the length above which a truss turns on kind 5.
    SHOW_KIND5_LENGTH = 73,
};

bool bAnyDrawingObjectsShown(const CRDrawContext& context)
{
    return context.bShow(SHOW_DRAWING_OBJECTS) || context.bShow(SHOW_MODULE_LINES) || context.bShow(SHOW_3D_OBJECTS);
}

// Type numbers of the objects a chosen list is drawn by.
enum { TYPE_TRUSS = 4, TYPE_MEASURE_LINE = 5, TYPE_BRACE = 11, TYPE_CASSETTE = 20, TYPE_DECKING_AREA = 92,
       TYPE_DECKING_SHEET = 94 };

void vDrawTrussKinds(CKapDoc* pDoc, CDC* pDC, CRDrawContext* pContext, int nOutput, std::initializer_list<int> aKinds)
{
    for (int nKind : aKinds)
        pDoc->vDrawTrusses(pDC, pContext, nOutput, nKind);
}

// Truss drawing reads the design files; opening each once for the whole
// draw spares every truss its own open.
void vOpenDesignFiles(CKapDoc* pDoc, CGOpenProfiles& profiles)
{
    CStringArray aNames;
    vGetZqpNames(*pDoc->pGetTrussAr(), &aNames);
    const CRFirstTrussPerZqpBase first(pDoc);
    // Names that differ only in case share one file; a house's files are
    // told apart without comparing each with every one held before it.
    std::unordered_set<std::string> setOpened;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        CRTruss* pTruss = first.pFind(aNames[i]);
        if (pTruss == nullptr)
            continue;
        const CString strFile = pTruss->GetDesignFileName(pDoc);
        if (strFile.IsEmpty() || !setOpened.insert(kvmarks::strMarkKey(strFile)).second)
            continue;
        profiles.vAdd(strFile, 4);
    }
}
} // namespace kvviewpasses

void CKapView::vCheckLongTrusses()
{
    using namespace kvviewpasses;
    CKapDoc* pDoc = GetDocument();
    const int nLimit = showMode.nGetFlag(SHOW_KIND5_LENGTH);
    if (pDoc == nullptr || showMode.uGetFlag(SHOW_TRUSS_KIND5) != 0 || nLimit <= 0)
        return;
    // One truss of each mark answers for all that share it.
    CObArray aDistinct;
    aDistinct.Append(*pDoc->pGetTrussAr());
    vRemoveDuplicateMarks(aDistinct);
    for (INT_PTR i = 0; i < aDistinct.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aDistinct.GetAt(i));
        if (pTruss != nullptr && pTruss->bHasExtensionLongerThan(pDoc, nLimit))
        {
            showMode.vSetFlag(SHOW_TRUSS_KIND5, 1);
            return;
        }
    }
}

void CKapView::vDrawLayerPasses(CDC* pDC, CRDrawContext* pContext, const RECT& rcClient)
{
    using namespace kvviewpasses;
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pContext == nullptr)
        return;
    CRDrawContext& context = *pContext;
    const int nOut = CRDrawContext::OUTPUT_SCREEN;
    CRLayoutGrid* pGrid = pDoc->pGetLayoutGrid();
    // Every truss's reads ask first whether the design program's handler
    // has come and look for the settings files and the code file: once a
    // pass is enough, as for the open's rewrite of the design files.
    CSystemFolderBurst systemFolder;
    CGOpenProfiles designFiles;
    // The cache holds the files of a few hundred marks; an undesigned truss
    // of a larger house would read its file from disk on every pass.
    KvProfileReadBurst designReads;
    // An undesigned truss is asked for its members by several of its layers.
    CRTrussGeometryPass geometry;
    // A mark's trusses share their design files, and the pass holds the
    // files as it first read them: the first truss of a mark to find none
    // holding members tells the others, which ask without a read or a path.
    const CRDesignStateBurst designStates;
    const CRMemberlessPass memberless;
    const std::function<void()> aPasses[] = {
        // Steps 0 to 7: what lies under the model.
        [&] { pDoc->vDrawViewPorts(pDC, pContext, nOut, 0); },
        [&] {
            if (pGrid->m_bLines)
                pGrid->vDraw(pDC, rcClient, *pCurTransform);
        },
        [&] {
            if (context.bShow(SHOW_BACKGROUND))
                pDoc->vDrawBackground(pDC, pContext, nOut, 0);
        },
        [&] { pDoc->vDrawLoadAreaList3(pDC, pContext, nOut, 0); },
        [&] {
            if (bAnyDrawingObjectsShown(context))
                pDoc->vDrawDrawingList1(pDC, pContext, nOut, 0);
        },
        [&] { pDoc->vDrawPlywoodBraces(pDC, pContext, nOut, 0); },
        [&] {
            if (context.bShow(SHOW_WALL_SIDES))
                pDoc->vDrawWalls(pDC, pContext, nOut, 1);
        },
        [&] {
            if (context.bShow(SHOW_WALL_SUPPORTS))
                pDoc->vDrawWalls(pDC, pContext, nOut, 2);
        },
        // 8 to 15: the model itself, element by element.
        [&] {
            vOpenDesignFiles(pDoc, designFiles);
            vDrawTrussKinds(pDoc, pDC, pContext, nOut, {1, 8});
        },
        [&] { pDoc->vDrawConstructionLines(pDC, pContext, nOut, 1); },
        [&] {
            if (context.bShow(SHOW_WALL_REFERENCE))
                pDoc->vDrawWalls(pDC, pContext, nOut, 3);
            pDoc->vDrawWalls(pDC, pContext, nOut, 4);
        },
        [&] { pDoc->vDrawPlanes(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawConstructionLines(pDC, pContext, nOut, 2); },
        [&] { vDrawTrussKinds(pDoc, pDC, pContext, nOut, {2, 9}); },
        [&] {
            pDoc->vDrawTexts(pDC, pContext, nOut, 0);
            pDoc->vDrawRichTexts(pDC, pContext, nOut);
        },
        [&] { pDoc->vDrawDimensionLines(pDC, pContext, nOut, 0); },
        // 16 to 27: what lies over the model.
        [&] {
            vCheckLongTrusses();
            if (context.bShow(SHOW_TRUSS_KIND5))
                pDoc->vDrawTrusses(pDC, pContext, nOut, 5);
        },
        [&] { vDrawTrussKinds(pDoc, pDC, pContext, nOut, {3, 4, 7}); },
        [&] { pDoc->vDrawBraces(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawTrusses(pDC, pContext, nOut, 10); },
        [&] { pDoc->vDrawOpenings(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawCassettes(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawTrusses(pDC, pContext, nOut, 6); },
        // Step 23 draws nothing; a slow drawing still shows after it.
        [] {},
        [&] { pDoc->vDrawGroupmarks(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawLoadAreaList2(pDC, pContext, nOut, 0); },
        [&] {
            if (bAnyDrawingObjectsShown(context))
                pDoc->vDrawDrawingList2(pDC, pContext, nOut, 0);
        },
        [&] { pDoc->vDrawTimeCase(pDC, pContext, nOut, 0); },
        // 28 to 33: what the user works with on top of everything.
        [&] {
            // Over a scene the command draws once the scene is shown.
            if (pScene == nullptr)
                vDrawCommand(pDC, pContext);
        },
        [&] {
            if (!pGrid->m_bLines)
                pGrid->vDraw(pDC, rcClient, *pCurTransform);
        },
        [&] { pDoc->vDrawDeckingBoundaries(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawDeckingComponents(pDC, pContext, nOut, 0); },
        [&] { pDoc->vDrawJoistSOPs(pDC, pContext, nOut, 0); },
        [&] {
            if (pScene == nullptr)
                lastPoint.vDraw(pDC, this);
        },
    };
    const size_t nPasses = sizeof(aPasses) / sizeof(aPasses[0]);
    for (size_t i = 0; i < nPasses; ++i)
    {
        aPasses[i]();
        vAfterPass(i + 1 == nPasses);
    }
}

void CKapView::vDrawCommand(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand* pCommand = pGetActiveCommand();
    if (pCommand == nullptr || !bScreenOutput || bScrollRepaint)
        return;
    // The rubber band changes with every move: it is never recorded.
    const BYTE bWasSuspended = bRecordSuspended;
    if (bCache2D)
        bRecordSuspended = 1;
    pCommand->vDraw(pDC, pContext);
    bRecordSuspended = bWasSuspended;
}

void CKapView::vDrawUnrecorded(CDC* pDC, CRDrawContext* pContext, const RECT& rcClient, bool bUnder)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !bScreenOutput)
        return;
    CRLayoutGrid* pGrid = pDoc->pGetLayoutGrid();
    if (bUnder)
    {
        if (pGrid->m_bLines)
            pGrid->vDraw(pDC, rcClient, *pCurTransform);
        return;
    }
    if (!pGrid->m_bLines)
        pGrid->vDraw(pDC, rcClient, *pCurTransform);
    if (pScene == nullptr)
    {
        vDrawCommand(pDC, pContext);
        lastPoint.vDraw(pDC, this);
    }
}

void CKapView::vDrawForOutput(CDC* pDC, CRDrawContext* pContext, int nArg)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pContext == nullptr)
        return;
    // Nothing is selected on paper: the selection steps aside for the output.
    CRSelAr* pSelection = pDoc->pGetSelection();
    CRObAr aSelected;
    if (pSelection != nullptr)
    {
        aSelected.Copy(*pSelection);
        pSelection->RemoveAll();
    }
    const int a = nArg == 10 ? 2 : nArg;
    // Every undesigned truss reads its design file again on each pass that
    // draws it, and the profile cache holds the files of a few hundred marks
    // only: the output takes each file as it first finds it.
    KvProfileReadBurst designFiles;
    CSystemFolderBurst systemFolder;
    pDoc->vDrawLoadAreaList3(pDC, pContext, a, 0);
    pDoc->vDrawDrawingList1(pDC, pContext, a, 0);
    pDoc->vDrawPlywoodBraces(pDC, pContext, a, 0);
    for (int nKind : {1, 2, 3})
        pDoc->vDrawWalls(pDC, pContext, a, nKind);
    kvviewpasses::vDrawTrussKinds(pDoc, pDC, pContext, a, {1, 2, 8, 9});
    pDoc->vDrawPlanes(pDC, pContext, a, 1);
    pDoc->vDrawPlanes(pDC, pContext, a, 2);
    pDoc->vDrawTexts(pDC, pContext, a, 0);
    pDoc->vDrawRichTexts(pDC, pContext, a);
    pDoc->vDrawBraces(pDC, pContext, a, 0);
    pDoc->vDrawOpenings(pDC, pContext, a, 0);
    pDoc->vDrawPlanes(pDC, pContext, a, 3);
    pDoc->vDrawDimensionLines(pDC, pContext, a, 0);
    pDoc->vDrawCassettes(pDC, pContext, a, 0);
    kvviewpasses::vDrawTrussKinds(pDoc, pDC, pContext, a, {3, 4});
    if (nArg == 10)
        pDoc->vDrawTrusses(pDC, pContext, a, 7);
    pDoc->vDrawTrusses(pDC, pContext, a, 6);
    pDoc->vDrawGroupmarks(pDC, pContext, a, 0);
    pDoc->vDrawLoadAreaList2(pDC, pContext, a, 0);
    pDoc->vDrawDrawingList2(pDC, pContext, a, 0);
    if (nArg == 10)
        pDoc->vDrawTimeCase(pDC, pContext, a, 0);
    pDoc->vDrawDeckingBoundaries(pDC, pContext, a, 0);
    pDoc->vDrawDeckingComponents(pDC, pContext, a, 0);
    if (pSelection != nullptr)
        pSelection->Copy(aSelected);
}

void CKapView::vDrawObjectsForOutput(const CObArray& aObjects, CDC* pDC, CRDrawContext* pContext, int nArg)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pContext == nullptr)
        return;
    CObArray aCassettes, aLines, aBraces, aDeckingAreas, aDeckingSheets;
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects.GetAt(i));
        switch (pObject != nullptr ? nGetObjectTypeID(pObject) : 0)
        {
        case kvviewpasses::TYPE_CASSETTE: aCassettes.Add(pObject); break;
        case kvviewpasses::TYPE_TRUSS: aTrusses.Add(pObject); break;
        case kvviewpasses::TYPE_MEASURE_LINE: aLines.Add(pObject); break;
        case kvviewpasses::TYPE_BRACE: aBraces.Add(pObject); break;
        case kvviewpasses::TYPE_DECKING_AREA: aDeckingAreas.Add(pObject); break;
        case kvviewpasses::TYPE_DECKING_SHEET: aDeckingSheets.Add(pObject); break;
        default: break;
        }
    }
    // The decking lies under the members.
    pDoc->vDrawDeckingIn(aDeckingAreas, aDeckingSheets, pDC, pContext, nArg, 0);
    pDoc->vDrawPlywoodBracesIn(aBraces, pDC, pContext, nArg, 0);
    kvviewpasses::vDrawTrussKinds(pDoc, pDC, pContext, nArg, {1, 2, 8, 9});
    pDoc->vDrawMLinesIn(aLines, pDC, pContext, nArg, 0);
    pDoc->vDrawBracesIn(aBraces, pDC, pContext, nArg, 0);
    pDoc->vDrawCassettesIn(aCassettes, pDC, pContext, nArg, 0);
    for (int nKind : {3, 4, 6})
        pDoc->vDrawTrussesIn(aTrusses, pDC, pContext, nArg, nKind);
}

void CKapView::vDrawQuick(CDC* pDC)
{
    using namespace kvviewpasses;
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDC == nullptr)
        return;
    CKapApp* pApp = pGetKapApp();
    // While the wheel turns, a full picture follows later: the preview
    // leaves out what is slow to draw.
    const bool bNoDelay = nGetWheelRedrawDelay() <= 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcDevice = rcClient;
    pDC->DPtoLP(&rcClient);
    CDC* pDevice = pDC;
    CBackBuffer buffer;
    if (bScreenOutput)
    {
        bRecordingPan = 1;
        if (pApp != nullptr && pApp->m_bBufferedOutput && buffer.bAttach(pDC, rcDevice, rcClient))
            pDevice = &buffer.memDC;
    }
    {
        CRDrawContext context(pDevice, this, CRDrawContext::OUTPUT_PAN);
        if (bScreenOutput)
            pDevice->FillSolidRect(&rcClient, RGB(255, 255, 255));
        const int a = CRDrawContext::OUTPUT_PAN;
        if (bPanCacheValid)
        {
            if (bScreenOutput && bCache2D)
            {
                const BYTE bWasSuspended = bRecordSuspended;
                bRecordSuspended = 1;
                panCache->vPlay(&context);
                bRecordSuspended = bWasSuspended;
            }
            if (pDevice != pDC)
                buffer.vCopyToWindow();
            bRecordingPan = 0;
            return;
        }
        if (bNoDelay && bAnyDrawingObjectsShown(context))
            pDoc->vDrawDrawingList1(pDevice, &context, a, 0);
        if (context.bShow(SHOW_WALL_SIDES) || context.bShow(SHOW_WALL_SUPPORTS) || context.bShow(SHOW_WALL_REFERENCE))
            pDoc->vDrawWalls(pDevice, &context, a, 0);
        if (context.bShow(SHOW_TRUSSES))
            pDoc->vDrawTrusses(pDevice, &context, a, 0);
        if (bNoDelay)
            pDoc->vDrawConstructionLines(pDevice, &context, a, 1);
        pDoc->vDrawPlanes(pDevice, &context, a, 0);
        if (bNoDelay)
            pDoc->vDrawConstructionLines(pDevice, &context, a, 2);
        pDoc->vDrawTexts(pDevice, &context, a, 0);
        pDoc->vDrawRichTexts(pDevice, &context, a);
        pDoc->vDrawDimensionLines(pDevice, &context, a, 0);
        if (bNoDelay && bAnyDrawingObjectsShown(context))
            pDoc->vDrawDrawingList2(pDevice, &context, a, 0);
        if (pDevice != pDC)
            buffer.vCopyToWindow();
        if (bCache2D)
            bPanCacheValid = 1;
    }
    bRecordingPan = 0;
}
