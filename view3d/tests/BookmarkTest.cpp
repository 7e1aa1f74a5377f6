// 3D bookmarks: their stored record, their names, recalling them in the 3D
// view (projection switch, show mode, layers, selection) and the animations
// that run over them.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "printing/RPrintSettings.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxDC.h"
#include "app/RProjectData.h"
#include "commands/RBookmark.h"
#include "commands/REditBookmarkDlg.h"
#include "platform/win32/ui/WinCtrl.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayers.h"
#include "project/RLightSettings.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "view3d/R3DView.h"
#include "view3d/RAnimator.h"

#include "view3d/tests/ViewFrameSupport.h"
#include "views/tests/MenuShapeSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kv_bookmarktest {

// The bookmark comes from the heap, and the caller has to put it into an array that is later
// emptied with vDeleteAll.
CRBookmark* pNamed(const char* psz)
{
    auto* p = new CRBookmark;
    p->m_strName = psz;
    return p;
}

TEST(Bookmark, NewNameSkipsTakenNumbers)
{
    vUseResourceLibrary();
    CRBookmarkAr a;
    a.Add(pNamed("Bookmark 1"));
    a.Add(pNamed("Bookmark 3"));
    // The gap at 2 is not filled. With 1 and 3 taken the answer is 4: the entry count plus one
    // would be 3, which is taken, and the highest number plus one is 4 as well, so this check fits
    // either way of searching.
    EXPECT_EQ(strNewBookmarkName(a), CString("Bookmark 4"));
    EXPECT_EQ(a.nFindByName("Bookmark 3"), 1);
    // The search tells upper from lower case and answers -1 for a miss; a hit is the zero-based
    // position, so "Bookmark 3" in second place gives 1.
    EXPECT_EQ(a.nFindByName("bookmark 3"), -1);
    CRBookmarkAr aEmpty;
    EXPECT_EQ(strNewBookmarkName(aEmpty), CString("Bookmark 1"));
    CKapDoc::vDeleteAll(a);
}

// One array is written in three record formats and read back into a new array each time. What a
// format does not store must come back as a default, not as the value the writer had in memory.
TEST(Bookmark, StoredRecordByFormat)
{
    vUseResourceLibrary();
    CKapDoc doc;
    CRBookmarkAr a;
    CRBookmark* p = pNamed("Roof");
    // The values are unlike one another, so two fields swapped in the record, or one left out,
    // show up in the comparison below. The second bookmark sets nothing but its name.
    p->m_adViewPoint[0] = 290;
    p->m_adShift[2] = -1500;
    p->m_dTilt = 5;
    p->m_dTurn = -7;
    p->m_dZoom = 2.5;
    p->m_bOrthographic = true;
    p->m_aTrussNumbers.Add(17);
    p->m_showMode.vSetFlag(6, 0);
    p->m_layers.vSetLayer(4, "Upper", false, false);
    p->m_nCurrentLayer = 4;
    // The layers are filled in although this flag says they do not apply. The record has to keep
    // both facts apart: format 589 returns the layers and the false flag together.
    p->m_bHasLayers = false;
    a.Add(p);
    a.Add(pNamed("Second"));

    // The current format keeps everything.
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { a.Serialize(ar); });
    CRBookmarkAr b;
    // Loading takes the same format number as storing, because the reader picks the fields by it.
    // A failed load ends the test here, before an element is read from an array that may be empty.
    ASSERT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { b.Serialize(ar); }));
    ASSERT_EQ(b.GetSize(), 2);
    const CRBookmark* q = b.pGetBookmark(0);
    EXPECT_EQ(q->m_strName, CString("Roof"));
    EXPECT_DOUBLE_EQ(q->m_adViewPoint[0], 290);
    EXPECT_DOUBLE_EQ(q->m_adShift[2], -1500);
    EXPECT_DOUBLE_EQ(q->m_dTilt, 5);
    EXPECT_DOUBLE_EQ(q->m_dTurn, -7);
    EXPECT_DOUBLE_EQ(q->m_dZoom, 2.5);
    EXPECT_TRUE(q->m_bOrthographic);
    ASSERT_EQ(q->m_aTrussNumbers.GetSize(), 1);
    EXPECT_EQ(q->m_aTrussNumbers[0], 17u);
    EXPECT_EQ(q->m_showMode.uGetFlag(6), 0u);
    EXPECT_TRUE(q->m_layers == p->m_layers);
    EXPECT_EQ(q->m_nCurrentLayer, 4);
    EXPECT_TRUE(q->m_bHasShowMode);
    EXPECT_FALSE(q->m_bHasLayers);

    // Format 230 knows no names, zoom, projection, members, show mode or
    // layers: the bookmarks are numbered and never change the display.
    aBytes = aStoreInDoc(doc, 230, [&](CArchive& ar) { a.Serialize(ar); });
    // The old record has a fixed size: 4 bytes in front, then 8 values of 8 bytes for each of the
    // two bookmarks, 4 + 128 = 132 bytes. A newer field written without a format check would
    // change this sum.
    EXPECT_EQ(aBytes.size(), 4u + 2 * 8 * 8);
    CRBookmarkAr c;
    ASSERT_TRUE(bLoadFromDoc(doc, 230, aBytes, [&](CArchive& ar) { c.Serialize(ar); }));
    ASSERT_EQ(c.GetSize(), 2);
    // "Roof" and "Second" are lost in this format, so the names are made from the position in the
    // array, counted from 1.
    EXPECT_EQ(c.pGetBookmark(0)->m_strName, CString("Bookmark 1"));
    EXPECT_EQ(c.pGetBookmark(1)->m_strName, CString("Bookmark 2"));
    EXPECT_DOUBLE_EQ(c.pGetBookmark(0)->m_dTilt, 5);
    // The stored object had zoom 2.5 and an orthographic camera. Neither is in the record, so the
    // reader falls back to zoom 1.0 and perspective.
    EXPECT_DOUBLE_EQ(c.pGetBookmark(0)->m_dZoom, 1.0);
    EXPECT_FALSE(c.pGetBookmark(0)->m_bOrthographic);
    EXPECT_FALSE(c.pGetBookmark(0)->m_bHasShowMode);
    EXPECT_FALSE(c.pGetBookmark(0)->m_bHasLayers);

    // 433 stores show mode and layers but not the two flags: both apply.
    aBytes = aStoreInDoc(doc, 433, [&](CArchive& ar) { a.Serialize(ar); });
    CRBookmarkAr d;
    ASSERT_TRUE(bLoadFromDoc(doc, 433, aBytes, [&](CArchive& ar) { d.Serialize(ar); }));
    EXPECT_TRUE(d.pGetBookmark(0)->m_bHasShowMode);
    // The writer had this flag false. Format 433 has no place for it, so reading turns it to true
    // and the stored layers take effect.
    EXPECT_TRUE(d.pGetBookmark(0)->m_bHasLayers);
    EXPECT_EQ(d.pGetBookmark(0)->m_nCurrentLayer, 4);
    // Each load made bookmarks of its own, so the four arrays share no element and each is emptied
    // separately.
    CKapDoc::vDeleteAll(a);
    CKapDoc::vDeleteAll(b);
    CKapDoc::vDeleteAll(c);
    CKapDoc::vDeleteAll(d);
}

TEST(Bookmark, ApplyAndMergeLayers)
{
    CRBookmark bm;
    CRLayers docLayers;
    docLayers.vSetLayer(2, "Eaves", true, false);
    docLayers.vSetLayer(5, "Plan", true, true);
    // The bookmark starts from the document's layers and then differs in three ways: layer 2 is
    // hidden, layer 3 exists nowhere else, and that same layer 3 is its current one.
    bm.m_layers = docLayers;
    bm.m_layers.vSetLayer(2, "Eaves", false, false);
    bm.m_layers.vSetLayer(3, "Gone", true, false);
    bm.m_nCurrentLayer = 3;

    // Merging drops what the document no longer has. Layer 3 loses its name, and since it was the
    // current layer, the second argument, 2, takes its place.
    bm.vMergeLayers(docLayers, 2);
    EXPECT_EQ(bm.m_nCurrentLayer, 2);
    EXPECT_EQ(bm.m_layers.strGetLayerName(3), CString());
    EXPECT_FALSE(bm.m_layers.bIsLayerVisible(2)) << "a known layer keeps its stored visibility";
    EXPECT_TRUE(bm.m_layers.bIsBackgroundLayer(5));

    CRLayers layers = docLayers;
    int nCurrent = 0;
    // The result tells whether something changed. Here the current layer goes from 0 to 2 and
    // layer 2 becomes hidden; the same call again finds both done and answers false.
    EXPECT_TRUE(bm.bApplyLayers(layers, nCurrent));
    EXPECT_EQ(nCurrent, 2);
    EXPECT_FALSE(layers.bIsLayerVisible(2));
    EXPECT_FALSE(bm.bApplyLayers(layers, nCurrent)) << "nothing left to change";
    bm.m_bHasLayers = false;
    // The layers are set back to the document's, where layer 2 is visible, so there is a
    // difference to apply again. The false answer then comes from the flag and not from equal
    // layers.
    layers = docLayers;
    EXPECT_FALSE(bm.bApplyLayers(layers, nCurrent));

    CRShowMode show;
    // Both show modes still have their initial values, so there is nothing to apply.
    EXPECT_FALSE(bm.bApplyShowMode(show));
    // The new value is the opposite of the present one, so the test does not depend on how flag 7
    // is set at the start.
    const short nFlip = show.uGetFlag(7) != 0 ? 0 : 1;
    bm.m_showMode.vSetFlag(7, nFlip);
    EXPECT_TRUE(bm.bApplyShowMode(show));
    EXPECT_EQ(show.nGetFlag(7), nFlip);
}

TEST(Bookmark, TheDocumentsLayerChoiceReachesItsBookmarks)
{
    CKapDoc doc;
    CRLayers* pProject = doc.pGetLayers();
    const int nKept = pProject->nAddLayer("Kept", false);
    const int nGone = pProject->nAddLayer("Gone", false);
    auto* pBookmark = new CRBookmark;
    // The copy is taken while both layers exist. Removing a layer from the project afterwards does
    // not touch it, which is why the bookmark still names the lost layer until the layer choice is
    // applied.
    pBookmark->m_layers = *pProject;
    pBookmark->m_nCurrentLayer = nGone;
    doc.pGetBookmarkAr()->Add(pBookmark);
    pProject->bRemoveLayer(nGone);
    // This one call has two effects on the bookmark: the removed layer disappears from its list,
    // and its current layer, which was that one, becomes the chosen layer.
    doc.vApplyLayerChoice(nKept);
    EXPECT_EQ(pBookmark->m_nCurrentLayer, nKept);
    EXPECT_TRUE(pBookmark->m_layers.strGetLayerName(nGone).IsEmpty());
    CKapDoc::vDeleteAll(*doc.pGetBookmarkAr());
}

// Opens a main window with a document and a 3D view for each test. Derived fixtures change the
// view class or the frame through the two virtual methods, which SetUp calls when the fixture
// object is complete, so the overrides take effect.
class Bookmarks3D : public ::testing::Test
{
protected:
    virtual CRuntimeClass* pViewClass() const { return RUNTIME_CLASS(CR3DView); }
    virtual CKapMDIChildFrame* pNewFrame() const { return nullptr; }
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CR3DView* m_pView = nullptr;

    void SetUp() override
    {
        vUseResourceLibrary();
        // The test driver goes in before the first window opens and is reset, so that answers left
        // by an earlier test cannot reach this one.
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pView = DYNAMIC_DOWNCAST(CR3DView, pOpenViewFrame(pViewClass(), m_pMain, m_pDoc, pNewFrame()));
        ASSERT_NE(m_pView, nullptr);
        // No model is loaded, so two opposite corners give the camera a box of 2000 by 2000 by 400
        // to work with. The extents are computed after both corners are known.
        m_pView->m_renderer.m_extent.vConsider(CGPoint(-1000, -1000, -200));
        m_pView->m_renderer.m_extent.vConsider(CGPoint(1000, 1000, 200));
        m_pView->m_renderer.vComputeExtents(nullptr);
    }
    void TearDown() override
    {
        // The order matters: the animation stops while its view exists, the selection and the
        // bookmarks are emptied while the document exists, and only then does the main window go.
        m_pView->vStopAnimation();
        m_pDoc->pGetSelection()->RemoveAll();
        CKapDoc::vDeleteAll(*m_pDoc->pGetBookmarkAr());
        // The application must not keep a pointer to a window that is about to be destroyed.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        // Messages still in the queue are handled now, so that none of them turns up in the next
        // test. The driver is still installed at this point.
        AfxPumpPendingMessages();
        CKvTestDriver::ClearKeys();
        CKvTestDriver::Uninstall();
    }
    // Makes a bookmark by turning the live camera for a moment, letting the view record it, and
    // turning it back. The view therefore looks the same before and after; the bookmark belongs to
    // the document's array, and the returned pointer is good until that array is emptied.
    CRBookmark* pAddBookmark(double dAzimuth, bool bOrtho = false)
    {
        CRRenderer& r = m_pView->m_renderer;
        const double dOld = r.dAzimuth;
        const bool bOldOrtho = r.bOrthographic;
        r.dAzimuth = dAzimuth;
        r.bOrthographic = bOrtho;
        // The array is passed so that the new name can avoid the ones in it. The call does not add
        // the bookmark itself; the next line does.
        CRBookmark* p = m_pView->pNewBookmark(m_pDoc->pGetBookmarkAr());
        m_pDoc->pGetBookmarkAr()->Add(p);
        r.dAzimuth = dOld;
        r.bOrthographic = bOldOrtho;
        return p;
    }
    // Sends a command to the main window and returns when it has been handled. The high word
    // carries a signed step: -1 goes in as 0xFFFF and is read back as -1.
    void vCommand(UINT nId, int nHigh = 0)
    {
        SendMessage(m_pMain->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nId, (WORD)(short)nHigh), 0);
    }
};

TEST_F(Bookmarks3D, NewBookmarkHoldsCameraShowModeAndMembers)
{
    CRTruss* pTruss = new CRTruss;
    // A bookmark remembers members by this number, not by pointer, so the truss needs a number
    // that can be found again.
    pTruss->m_nUniqueId = 42;
    m_pDoc->pGetTrussAr()->Add(pTruss);
    m_pDoc->pGetSelection()->Add(pTruss);
    m_pView->m_pShowMode->vSetFlag(7, 0);
    m_pView->m_renderer.m_adTarget[1] = 250;
    SendMessage(m_pView->GetSafeHwnd(), WM_COMMAND, 32979, 0);
    ASSERT_EQ(m_pDoc->pGetBookmarkAr()->GetSize(), 1);
    CRBookmark* p = m_pDoc->pGetBookmarkAr()->pGetBookmark(0);
    EXPECT_EQ(p->m_strName, CString("Bookmark 1"));
    EXPECT_DOUBLE_EQ(p->m_adShift[1], 250);
    EXPECT_EQ(p->m_showMode.uGetFlag(7), 0u);
    ASSERT_EQ(p->m_aTrussNumbers.GetSize(), 1);
    EXPECT_EQ(p->m_aTrussNumbers[0], 42u);

    // Recalling it puts the truss back into the selection.
    m_pDoc->pGetSelection()->RemoveAll();
    // The flag is set to the opposite of the stored value, and the selection is emptied above, so
    // both checks below can pass only if the recall really restored them.
    m_pView->m_pShowMode->vSetFlag(7, 1);
    m_pView->vGoToBookmarkIndex(0, false, false);
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(0), pTruss);
    EXPECT_EQ(m_pView->m_pShowMode->uGetFlag(7), 0u);
    EXPECT_EQ(m_pMain->m_wndStatusBar.GetPaneText(0), CString("Bookmark: Bookmark 1"));
    // The test deletes the truss itself, so the selection and the truss array must let go of the
    // pointer first.
    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
}

TEST_F(Bookmarks3D, OrthographicBookmarkSwitchesAtOnce)
{
    CRBookmark* p = pAddBookmark(90.0, true);
    // The shift is changed after the bookmark was made, so the target checked below must come from
    // the bookmark; the camera did not have this value when it was recorded.
    p->m_adShift[0] = -90;
    CRRenderer& r = m_pView->m_renderer;
    ASSERT_FALSE(r.bIsOrthographic());
    // The checks follow directly, with no messages pumped in between. The projection, the angle
    // and the target must therefore have their final values when the call returns, without a timer
    // step.
    m_pView->vGoToBookmarkIndex(0, true, true);
    EXPECT_TRUE(r.bIsOrthographic());
    EXPECT_DOUBLE_EQ(r.dAzimuth, 90.0);
    EXPECT_DOUBLE_EQ(r.m_adTarget[0], -90.0);
    EXPECT_EQ(m_pView->m_nBookmark, 0);
}

TEST_F(Bookmarks3D, WithoutStoredDisplayNothingElseChanges)
{
    CRBookmark* p = pAddBookmark(45.0);
    p->m_bHasShowMode = false;
    p->m_bHasLayers = false;
    const UINT nShown = m_pView->m_pShowMode->uGetFlag(6);
    // The stored show mode is the opposite of the shown one, and the stored layer 0 is hidden. If
    // either were applied despite its false flag, the checks below would see it.
    p->m_showMode.vSetFlag(6, nShown != 0 ? 0 : 1);
    p->m_layers.vSetLayer(0, "Standard", false, false);
    m_pView->vGoToBookmarkIndex(0, false, true);
    EXPECT_EQ(m_pView->m_pShowMode->uGetFlag(6), nShown);
    EXPECT_TRUE(m_pDoc->pGetLayers()->bIsLayerVisible(0));
    // The flags hold back the display alone; the camera still goes to the bookmark.
    EXPECT_DOUBLE_EQ(m_pView->m_renderer.dAzimuth, 45.0);
}

TEST_F(Bookmarks3D, NextPreviousAndOutOfRange)
{
    pAddBookmark(10.0);
    pAddBookmark(20.0);
    pAddBookmark(30.0);
    CRRenderer& r = m_pView->m_renderer;
    // 3086 goes forward and 3087 back. The fourth step wraps from the last bookmark to the first,
    // and the fifth wraps from the first back to the last.
    const std::pair<UINT, double> aSteps[] = {{3086, 10.0}, {3086, 20.0}, {3086, 30.0}, {3086, 10.0}, {3087, 30.0}};
    for (const auto& [nId, dAzimuth] : aSteps) {
        SendMessage(m_pView->GetSafeHwnd(), WM_COMMAND, nId, 0);
        EXPECT_DOUBLE_EQ(r.dAzimuth, dAzimuth) << nId;
    }
    // An index past the array only moves the index.
    m_pView->vGoToBookmarkIndex(7, false, false);
    // The index is kept although no bookmark 7 exists, and the camera stays at 30 degrees. Code
    // that reads the index must therefore be ready for one outside the array.
    EXPECT_EQ(m_pView->m_nBookmark, 7);
    EXPECT_DOUBLE_EQ(r.dAzimuth, 30.0);
    // Keys: 2 goes to the second bookmark, Tab to the next one.
    SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, '2', 0);
    // The digit is an absolute choice, so '2' reaches index 1 although the index stood at 7
    // before.
    EXPECT_DOUBLE_EQ(r.dAzimuth, 20.0);
    SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_DOUBLE_EQ(r.dAzimuth, 30.0);

    // Updating a bookmark keeps its name and takes the camera.
    r.dAzimuth = 77.0;
    m_pView->vUpdateBookmark(0);
    // The azimuth is the third value of the stored view point. The bookmark is refreshed in place,
    // so its position in the array stays the same too.
    EXPECT_DOUBLE_EQ(m_pDoc->pGetBookmarkAr()->pGetBookmark(0)->m_adViewPoint[2], 77.0);
    EXPECT_EQ(m_pDoc->pGetBookmarkAr()->pGetBookmark(0)->m_strName, CString("Bookmark 1"));
}

TEST_F(Bookmarks3D, ADisplayChangeDropsTheCachedListsAlsoWhenTheContextIsNotCurrent)
{
    // The two cases differ in whether the stored show mode applies. In both the camera turns to 45
    // degrees, so the second case also shows that moving the camera alone leaves the cached list
    // usable.
    const struct
    {
        const char* pszName;
        bool bStoresDisplay;
        bool bDropped;
    } aCases[] = {{"a bookmark with another show mode", true, true},
                  {"a bookmark without stored display or selection", false, false}};
    CRRenderer& r = m_pView->m_renderer;
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case begins with an empty array, so index 0 is the bookmark it has just made.
        CKapDoc::vDeleteAll(*m_pDoc->pGetBookmarkAr());
        CRBookmark* p = pAddBookmark(45.0);
        p->m_bHasShowMode = c.bStoresDisplay;
        p->m_bHasLayers = false;
        // The show mode differs from the view's in both cases; the flag set above decides whether
        // that difference counts.
        p->m_showMode.vSetFlag(6, m_pView->m_pShowMode->uGetFlag(6) != 0 ? 0 : 1);
        // A list compiled before, and a window whose context cannot be
        // made current now (hidden, or its drawing thread holds it).
        r.m_nListModel = CRRenderer::nListModel;
        CGOpenGLContext* pContext = m_pView->pGetContext();
        const HGLRC hRC = pContext != nullptr ? pContext->m_hRC : nullptr;
        // Without its handle the context cannot be made current. OpenGL deletes lists in the
        // current context, so the renderer can only note that they have to go.
        if (pContext != nullptr)
            pContext->m_hRC = nullptr;
        m_pView->vGoToBookmarkIndex(0, false, true);
        // The handle is put back before anything else uses the window, since the context still has
        // to be released with it when the window closes.
        if (pContext != nullptr)
            pContext->m_hRC = hRC;
        // Dropping has two halves: the list no longer counts as usable at once, while its deletion
        // waits for a draw that has a context.
        EXPECT_EQ(r.bHasCachedList(CRRenderer::nModeFull), !c.bDropped);
        EXPECT_EQ(r.m_bListsToDelete, c.bDropped) << "the next draw deletes what was compiled";
        // The list number was set by hand and no list was compiled for it. Both fields are cleared
        // so that no later draw or cleanup tries to delete it.
        r.m_nListModel = CRRenderer::nNoList;
        r.m_bListsToDelete = false;
    }
}

// With no bookmarks, forward ends at index 0 and back from -1 stays at -1. The index neither runs
// on nor wraps to a position computed from a size of zero.
TEST_F(Bookmarks3D, EmptyArrayNextGoesNowhere)
{
    SendMessage(m_pView->GetSafeHwnd(), WM_COMMAND, 3086, 0);
    EXPECT_EQ(m_pView->m_nBookmark, 0);
    m_pView->m_nBookmark = -1;
    SendMessage(m_pView->GetSafeHwnd(), WM_COMMAND, 3087, 0);
    EXPECT_EQ(m_pView->m_nBookmark, -1);
}

TEST(Animator, CyclesThroughTheBookmarksAndTheDay)
{
    // Two bookmarks from index -1: -1, 0, 1, 2, then 0, 1, 2.
    CRAnimator a(2, -1);
    std::vector<int> aSteps;
    for (int i = 0; i < 7; ++i) {
        // The step is noted before the animator moves on, so the first entry is the starting value
        // -1. Step 2 is one past the last bookmark (0 and 1), and the wrap goes to 0, never back
        // to -1.
        aSteps.push_back(a.m_nCurrentStep);
        a.vStep();
    }
    EXPECT_EQ(aSteps, (std::vector<int>{-1, 0, 1, 2, 0, 1, 2}));

    CRDayAnimator day;
    std::vector<int> aAngles;
    // 74 entries are needed to see the wrap. Entry 72 is 360, which fits steps of 5 degrees from 0
    // (72 * 5), and entry 73 is 0 again: 360 itself is still shown before the light starts over.
    for (int i = 0; i < 74; ++i) {
        aAngles.push_back(day.m_nLightAngle);
        day.vStep();
    }
    EXPECT_EQ(aAngles[72], 360);
    EXPECT_EQ(aAngles[73], 0);
    EXPECT_EQ(nAnimationStepOf(MAKEWPARAM(33155, (WORD)(short)-1)), -1);
}

TEST_F(Bookmarks3D, AnimationStepsRouteToTheViewAndStopOnAKey)
{
    pAddBookmark(10.0);
    pAddBookmark(20.0);
    CRRenderer& r = m_pView->m_renderer;
    m_pView->m_nBookmark = 0;
    m_pView->SetFocus();
    vCommand(33073);
    ASSERT_TRUE(m_pView->bAnimating());
    // The step the animator posted arrives through the main window.
    AfxPumpPendingMessages();
    // The start command has only posted its first step, so the camera reaches the first bookmark
    // once the queue has been emptied.
    EXPECT_DOUBLE_EQ(r.dAzimuth, 10.0);
    EXPECT_EQ(m_pView->m_nTimer, (UINT)CR3DView::nTimerAnimation);
    // This stands in for the timer: step 1 is sent by hand through the main window, so the test
    // need not wait for real time to pass.
    vCommand(33155, 1);
    EXPECT_DOUBLE_EQ(r.dAzimuth, 20.0);
    EXPECT_TRUE(m_pView->bAnimating()) << "routed commands do not stop it";

    // A key stops it and does nothing else.
    r.dAzimuth = 5.0;
    // Without an animation '1' would go to the first bookmark at 10 degrees. The azimuth staying
    // at 5 shows that the key was used up by stopping.
    SendMessage(m_pView->GetSafeHwnd(), WM_KEYDOWN, '1', 0);
    EXPECT_FALSE(m_pView->bAnimating());
    EXPECT_DOUBLE_EQ(r.dAzimuth, 5.0);

    // The day animation turns the light.
    const float fAngle = pGetLightSettings()->m_fCompassAngle;
    vCommand(33157);
    EXPECT_TRUE(m_pView->bAnimating());
    // The light angle travels in the high word of the command, like the bookmark step, and is set
    // as it is: 45 gives a compass angle of 45 degrees.
    vCommand(33158, 45);
    EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 45.0f);
    // A command sent to the view window itself stops it.
    SendMessage(m_pView->GetSafeHwnd(), WM_COMMAND, 32788, 0);
    EXPECT_FALSE(m_pView->bAnimating());
    // The light settings are reached through a global function and outlive this window, so the old
    // angle is put back for the tests that follow.
    pGetLightSettings()->m_fCompassAngle = fAngle;
}

} // namespace kv_bookmarktest

namespace kv_bookmarktest {

// The bookmark editor of the 3D window: "New" takes the first name free
// among the rows the editor holds, and Cancel takes it back; "Go to" and a
// double click keep the editor's changes first and then go to the chosen
// row of the new list.
TEST_F(Bookmarks3D, TheEditorsNewAndGoToWorkOnTheEditorsList)
{
    // Joins the names of the document's own array. It is called again after the dialog has closed,
    // so it sees what the editor really handed over, not the rows it displayed.
    auto names = [&] {
        CString str;
        CRBookmarkAr& a = *m_pDoc->pGetBookmarkAr();
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            str += (i > 0 ? " " : "") + a.pGetBookmark(i)->m_strName;
        return str;
    };
    auto list = [](CKvDialogScript& dlg) {
        return static_cast<CListCtrl*>(dlg.GetDialog()->GetDlgItem(CREditBookmarkDlg::IDC_LIST));
    };
    pAddBookmark(10.0);
    pAddBookmark(20.0, true);
    ASSERT_EQ(names(), CString("Bookmark 1 Bookmark 2"));

    // Cancel comes first because it leaves the document's list alone, so the run with OK starts
    // from the same two bookmarks.
    for (const bool bOk : {false, true}) {
        SCOPED_TRACE(bOk ? "New, then OK" : "New, then Cancel");
        CString strRows;
        int nSelected = -1;
        // The answer has to be registered before the command is sent: the dialog is modal, and the
        // script runs while the command is still being handled.
        CKvTestDriver::AnswerDialog(CREditBookmarkDlg::IDD, [&](CKvDialogScript& dlg) {
            // The last row is chosen on opening: Bookmark 2 goes, and its
            // name is free again for the new one.
            dlg.Click(CREditBookmarkDlg::IDC_DELETE);
            dlg.Click(CREditBookmarkDlg::IDC_NEW);
            CListCtrl* pList = list(dlg);
            // The rows are read before the dialog ends, since the list control is gone afterwards.
            // That is why the results are kept in variables outside the script.
            for (int i = 0; i < pList->GetItemCount(); ++i)
                strRows += (i > 0 ? " " : "") + pList->GetItemText(i, 0);
            nSelected = pList->GetNextItem(-1, LVNI_SELECTED);
            if (bOk)
                dlg.Ok();
            else
                dlg.Cancel();
        });
        vCommand(33063);
        EXPECT_EQ(strRows, CString("Bookmark 1 Bookmark 2"));
        EXPECT_EQ(nSelected, 1);
        // The names are the same after OK and Cancel, because the new bookmark takes over the
        // freed name. They cannot tell the two runs apart; the projection checked below does.
        EXPECT_EQ(names(), CString("Bookmark 1 Bookmark 2"));
        // Cancel keeps the orthographic Bookmark 2; OK has the new one in
        // its place, made from the window's perspective camera.
        EXPECT_EQ(m_pDoc->pGetBookmarkAr()->pGetBookmark(1)->m_bOrthographic, !bOk);
    }

    for (const bool bDoubleClick : {false, true}) {
        SCOPED_TRACE(bDoubleClick ? "double click" : "Go to");
        CKapDoc::vDeleteAll(*m_pDoc->pGetBookmarkAr());
        pAddBookmark(10.0);
        pAddBookmark(20.0, true);
        // The run before left the camera orthographic at 20 degrees and the index at 0, which are
        // the very values expected below. They are reset so that the second run has to reach them
        // itself.
        m_pView->m_renderer.bOrthographic = false;
        m_pView->m_renderer.dAzimuth = 0.0;
        m_pView->m_nBookmark = -1;
        CKvTestDriver::AnswerDialog(CREditBookmarkDlg::IDD, [&](CKvDialogScript& dlg) {
            CListCtrl* pList = list(dlg);
            pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            dlg.Click(CREditBookmarkDlg::IDC_DELETE);
            // Bookmark 2, now the first row, is chosen.
            if (!bDoubleClick) {
                dlg.Click(CREditBookmarkDlg::IDC_GOTO);
                // The script ends without OK or Cancel, because "Go to" closes the editor itself.
                return;
            }
            // A double click is reported to the parent by a notification, so the script builds the
            // one the list would send, for row 0. Sending it is synchronous, so the local
            // structure lives long enough.
            NMITEMACTIVATE nm{};
            nm.hdr.hwndFrom = pList->m_hWnd;
            nm.hdr.idFrom = CREditBookmarkDlg::IDC_LIST;
            nm.hdr.code = NM_DBLCLK;
            nm.iItem = 0;
            dlg.GetDialog()->SendMessage(WM_NOTIFY, CREditBookmarkDlg::IDC_LIST, (LPARAM)&nm);
        });
        vCommand(33063);
        EXPECT_EQ(names(), CString("Bookmark 2"));
        // The index counts in the new list. Bookmark 2 was at 1 when the editor opened and is at 0
        // after the deletion; going to its old position would miss it.
        EXPECT_EQ(m_pView->m_nBookmark, 0);
        // Bookmark 2 was stored orthographic: the window switches at once.
        EXPECT_TRUE(m_pView->m_renderer.bIsOrthographic());
        EXPECT_DOUBLE_EQ(m_pView->m_renderer.dAzimuth, 20.0);
    }
}

TEST_F(Bookmarks3D, ContextMenuListsTheBookmarks)
{
    auto shown = [&]() {
        std::string s;
        // The shape is copied into a string while the menu is open, and the answer 0 chooses
        // nothing, so looking at the menu changes nothing in the view.
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            s = strShape(pPopup, false);
            return 0u;
        });
        m_pView->vShowContextMenu();
        return s;
    };
    CKvMenuDriver::Reset();
    // With no bookmarks the "Go to" submenu is left out altogether. With one it holds a single
    // entry, without next and previous.
    EXPECT_EQ(shown(), "32969 32970 0 33157 0 32979 33063");
    pAddBookmark(10.0);
    EXPECT_EQ(shown(), "32969 32970 0 33157 0 32979 33063 &Go to[33064]");
    for (int i = 0; i < 11; ++i)
        pAddBookmark(10.0 * i);
    // There are twelve bookmarks now. The first nine have the commands 33064 to 33072, the tenth
    // has 3088 outside that run, and the last two get no entry; 33063 at the end opens the editor,
    // which can reach them.
    EXPECT_EQ(shown(), "32969 32970 0 33157 0 32979 33063 &Go to[3086 3087 0 33064 33065 33066 33067 33068 33069 "
                       "33070 33071 33072 3088 33063] 33073");
    // A choice goes to the view: the second bookmark.
    CKvMenuDriver::AnswerPopupMenu(33065);
    m_pView->vShowContextMenu();
    EXPECT_EQ(m_pView->m_nBookmark, 1);
    // The tenth bookmark is gone to, not animated to; "Animate" still animates.
    CKvMenuDriver::AnswerPopupMenu(3088);
    m_pView->vShowContextMenu();
    EXPECT_EQ(m_pView->m_nBookmark, 9);
    m_pView->vStopAnimation();
    CKvMenuDriver::AnswerPopupMenu(33073);
    m_pView->vShowContextMenu();
    EXPECT_TRUE(m_pView->bAnimating());
    m_pView->vStopAnimation();
    EXPECT_TRUE(CKvMenuDriver::Unexpected().empty());
}


// A 3D window that notes, for every picture a print puts on its page, the
// camera's azimuth, the rectangle and whether the scene was rendered anew.
class CPageNotingView : public CR3DView
{
    // The frame creates its view from a runtime class, so this class needs the dynamic creation
    // macros to be usable in place of CR3DView.
    DECLARE_DYNCREATE(CPageNotingView)
public:
    struct Picture
    {
        double dAzimuth;
        CRect rc;
        bool bRender;
    };
    std::vector<Picture> aPictures;
    // The page after which the printer fails, 0 for none.
    size_t nFailAfter = 0;
    // Set true once the page of that number is printed.
    size_t nArmAfter = 0;
    // Points at a flag owned by someone else, or is null when nothing is to be armed. A test that
    // sets it clears it again at its end.
    bool* pArm = nullptr;
    // The base method is not called, so no scene is rendered. The rectangle is copied here because
    // the print puts the old one back afterwards.
    void vPrintPage(CDC*, CPrintInfo* pInfo, BOOL bRenderAgain) override
    {
        aPictures.push_back({m_renderer.dAzimuth, pInfo->m_rectDraw, bRenderAgain != FALSE});
        // Arming comes before the failure, so one page can do both. The count is at least 1 here,
        // which is why 0 means that no page fails.
        if (pArm != nullptr && aPictures.size() == nArmAfter)
            *pArm = true;
        if (aPictures.size() == nFailAfter)
            throw std::runtime_error("the printer failed");
    }
};
IMPLEMENT_DYNCREATE(CPageNotingView, CR3DView)

class Print3D : public Bookmarks3D
{
protected:
    CRuntimeClass* pViewClass() const override { return RUNTIME_CLASS(CPageNotingView); }
    std::vector<CPageNotingView::Picture> Print(int nMode)
    {
        // The cast holds because pViewClass of this fixture makes the window open with that view
        // class.
        auto* pView = static_cast<CPageNotingView*>(m_pView);
        pView->aPictures.clear();
        pView->m_nPrintMode = nMode;
        CDC page;
        // At 254 dpi one device unit is 0.1 mm, so 2100 by 2970 units are a sheet of 210 by 297 mm
        // and the numbers can be compared without conversion.
        page.Attach(KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0}));
        CPrintInfo info;
        info.m_nCurPage = 1;
        info.m_rectDraw.SetRect(0, 0, 2100, 2970);
        m_pView->OnPrint(&page, &info);
        EXPECT_EQ(info.m_rectDraw, CRect(0, 0, 2100, 2970)) << "the drawing rectangle is put back";
        EXPECT_EQ(page.GetMapMode(), MM_TEXT) << "the mapping is put back";
        ::DeleteDC(page.Detach());
        return pView->aPictures;
    }
};

TEST_F(Print3D, EachChosenBookmarkIsAPageAndTheCameraComesBackAfterwards)
{
    pAddBookmark(10.0);
    pAddBookmark(20.0);
    pAddBookmark(30.0);
    CRRenderer& r = m_pView->m_renderer;
    r.dAzimuth = 55.0;
    // This is a reference to the document's own list. Its entries count from 1, so 2 means the
    // bookmark at index 1, and the list has to be emptied by hand between the prints.
    CDWordArray& aPages = m_pDoc->pGetPrintSettings(2)->aPages;
    // Bookmark 5 of three leaves the camera where the page before left it.
    for (DWORD n : {2u, 5u, 1u})
        aPages.Add(n);
    // The pages 2, 5, 1 give the angles 20, 20, 10: the missing fifth bookmark still uses up a
    // page and repeats the picture before it.
    const auto aPictures = Print(1);
    aPages.RemoveAll();
    ASSERT_EQ(aPictures.size(), 3u);
    EXPECT_DOUBLE_EQ(aPictures[0].dAzimuth, 20.0);
    EXPECT_DOUBLE_EQ(aPictures[1].dAzimuth, 20.0);
    EXPECT_DOUBLE_EQ(aPictures[2].dAzimuth, 10.0);
    for (const auto& picture : aPictures)
        EXPECT_TRUE(picture.bRender);
    EXPECT_DOUBLE_EQ(r.dAzimuth, 55.0) << "back to the view before the print";
    EXPECT_EQ(m_pDoc->pGetBookmarkAr()->GetSize(), 3) << "the print's own bookmark is gone";

    // Without chosen bookmarks one page of the view as it is.
    const auto aOne = Print(1);
    ASSERT_EQ(aOne.size(), 1u);
    EXPECT_DOUBLE_EQ(aOne[0].dAzimuth, 55.0);

    // A print that fails on its second page leaves the view as it was too.
    auto* pView = static_cast<CPageNotingView*>(m_pView);
    for (DWORD n : {2u, 3u, 1u})
        aPages.Add(n);
    pView->aPictures.clear();
    pView->m_nPrintMode = 1;
    // The pages are now 2, 3, 1. The second one, at 30 degrees, is noted and then fails, so two
    // pictures are recorded and the third page is never reached.
    pView->nFailAfter = 2;
    CDC page;
    page.Attach(KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0}));
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw.SetRect(0, 0, 2100, 2970);
    // The exception must pass through to the caller, yet the camera, the rectangle and the
    // bookmark list have to be restored on the way out.
    EXPECT_THROW(m_pView->OnPrint(&page, &info), std::runtime_error);
    ::DeleteDC(page.Detach());
    pView->nFailAfter = 0;
    aPages.RemoveAll();
    ASSERT_EQ(pView->aPictures.size(), 2u);
    EXPECT_DOUBLE_EQ(pView->aPictures[1].dAzimuth, 30.0);
    EXPECT_DOUBLE_EQ(r.dAzimuth, 55.0) << "back to the view before the print";
    EXPECT_EQ(info.m_rectDraw, CRect(0, 0, 2100, 2970)) << "the drawing rectangle is put back";
    EXPECT_EQ(m_pDoc->pGetBookmarkAr()->GetSize(), 3);
}

// A frame whose list of the selection fails once when armed: the view's way
// back to where the user had it fails with it.
class CHomeFailingFrame : public CKapMDIChildFrame
{
public:
    bool bFail = false;
    void vUpdateList(const CObArray& aObjects) override
    {
        if (bFail)
        {
            // The flag is cleared before the throw, so the frame fails just once and later
            // updates, such as those when the window closes, work again. A cleared flag also
            // proves that this point was reached.
            bFail = false;
            throw std::logic_error("the way back failed");
        }
        CKapChildFrame::vUpdateList(aObjects);
    }
};

class Print3DHomeFails : public Print3D
{
protected:
    CKapMDIChildFrame* pNewFrame() const override { return new CHomeFailingFrame; }
};

// When going back to the user's view after the pages fails, the print fails
// with it; when a page failed first, that failure is the one that reaches
// the caller.
TEST_F(Print3DHomeFails, AFailureOnTheWayBackReachesTheCallerUnlessAPageFailedFirst)
{
    auto* pTruss = new CRTruss;
    pTruss->m_nUniqueId = 42;
    m_pDoc->pGetTrussAr()->Add(pTruss);
    // With a member selected, the way back has a selection to restore, and that is what brings it
    // to the frame's list.
    m_pDoc->pGetSelection()->Add(pTruss);
    pAddBookmark(10.0);
    pAddBookmark(20.0);
    CDWordArray& aPages = m_pDoc->pGetPrintSettings(2)->aPages;
    aPages.Add(1);
    aPages.Add(2);
    auto* pView = static_cast<CPageNotingView*>(m_pView);
    auto* pFrame = dynamic_cast<CHomeFailingFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    const struct
    {
        const char* pszWhat;
        size_t nFailPage;
    } cases[] = {{"every page printed", 0}, {"the first page failed", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        pView->aPictures.clear();
        pView->m_nPrintMode = 1;
        pView->nFailAfter = c.nFailPage;
        // The flag is armed on the last page that gets printed: page 2 when both succeed, page 1
        // when that one fails. Armed earlier, it would go off on the way to the next page instead
        // of on the way home.
        pView->nArmAfter = c.nFailPage != 0 ? c.nFailPage : 2;
        pView->pArm = &pFrame->bFail;
        CDC page;
        page.Attach(KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0}));
        CPrintInfo info;
        info.m_nCurPage = 1;
        info.m_rectDraw.SetRect(0, 0, 2100, 2970);
        // The two failures have unrelated exception types, so the type caught tells which one
        // arrived. In the second case both are thrown, and the page's must win.
        if (c.nFailPage != 0)
            EXPECT_THROW(m_pView->OnPrint(&page, &info), std::runtime_error);
        else
            EXPECT_THROW(m_pView->OnPrint(&page, &info), std::logic_error);
        ::DeleteDC(page.Detach());
        // This also holds when the page's failure is the one reported: the way back is still
        // tried, and its own failure is held back.
        EXPECT_FALSE(pFrame->bFail) << "the way back was taken";
        EXPECT_EQ(info.m_rectDraw, CRect(0, 0, 2100, 2970)) << "the drawing rectangle is put back";
        EXPECT_EQ(m_pDoc->pGetBookmarkAr()->GetSize(), 2) << "the print's own bookmark is gone";
    }
    pView->pArm = nullptr;
    pView->nFailAfter = 0;
    aPages.RemoveAll();
}

TEST_F(Print3D, ASheetWithoutPicturePlacesGetsThePictureInItsWholeDrawingRectangle)
{
    // No form file at all: no sheet, and no picture place either.
    m_pDoc->pGetProjectData()->m_print.vSetText(2, "missing.frm");
    const auto aPictures = Print(2);
    ASSERT_EQ(aPictures.size(), 1u);
    EXPECT_TRUE(aPictures[0].bRender);
    // The drawing rectangle in 0.1 mm on a 254 dpi page: the same numbers,
    // y turned downwards.
    EXPECT_EQ(aPictures[0].rc.left, 0);
    EXPECT_EQ(aPictures[0].rc.right, 2100);
    // The sign of the height depends on the direction of the y axis, so only its size is compared.
    EXPECT_EQ(std::abs(aPictures[0].rc.Height()), 2970);
}

TEST_F(Print3D, APrintWithPdfOutputPrintsTheChosenBookmarksAgainToThePdfPrinterAndClearsTheList)
{
    pAddBookmark(10.0);
    pAddBookmark(20.0);
    auto* pView = static_cast<CPageNotingView*>(m_pView);
    pView->m_nPrintMode = 1;
    CDWordArray aPages;
    aPages.Add(2);
    aPages.Add(1);
    CRPrintSettings* pSettings = m_pDoc->pGetPrintSettings(2);
    // A project of the test's own folder: its PDF lands there and nowhere else.
    const std::filesystem::path folder = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    // FALSE keeps the made-up project out of the list of recently used files.
    m_pDoc->SetPathName(KvToProgramPath((folder / "House.kqp").c_str()).c_str(), FALSE);
    std::error_code ec;
    // A PDF from an earlier run would make the check for the file below pass without a print. The
    // error code version does not throw when there is no such file.
    std::filesystem::remove(folder / "3D.pdf", ec);
    // Not printing now and no PDF asked for: nothing is printed.
    pView->vPrintWithSettings(false, false, 1, &aPages, -9999, -9999);
    EXPECT_TRUE(pView->aPictures.empty());
    EXPECT_EQ(pSettings->aPages.GetSize(), 0);
    // The PDF run alone: the chosen bookmarks, without a print dialog.
    pView->vPrintWithSettings(true, false, 1, &aPages, -9999, -9999);
    // The list 2, 1 gives 20 and then 10 degrees: the pages follow the order of the list and not
    // that of the bookmarks.
    ASSERT_EQ(pView->aPictures.size(), 2u);
    EXPECT_DOUBLE_EQ(pView->aPictures[0].dAzimuth, 20.0);
    EXPECT_DOUBLE_EQ(pView->aPictures[1].dAzimuth, 10.0);
    EXPECT_EQ(pSettings->aPages.GetSize(), 0) << "the page list is cleared";
    EXPECT_FALSE(pSettings->bPdfStarted) << "the PDF output is ended";
    EXPECT_TRUE(std::filesystem::exists(folder / "3D.pdf")) << "the 3D view's own PDF, not the pick list's";
    EXPECT_FALSE(std::filesystem::exists(folder / "Plm.pdf"));
    // A print dialog or message box during the PDF run would have been noted here as unexpected.
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

} // namespace kv_bookmarktest
