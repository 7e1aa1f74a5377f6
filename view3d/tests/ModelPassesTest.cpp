// The 3D view draws the project's own model: walls as solids or as their
// plates, and the walls answer picking; the scene export writes the wall
// records.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "view3d/R3DView.h"
#include "view3d/RSceneExport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include "view3d/tests/GLRecorder.h"
#include "view3d/tests/ViewFrameSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kv_modelpassestest {

class ModelPasses : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CR3DView* m_pView = nullptr;

    void SetUp() override
    {
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
        pGetKapApp()->m_n3DSelectionMode = 0;
        m_pView = DYNAMIC_DOWNCAST(CR3DView, pOpenViewFrame(RUNTIME_CLASS(CR3DView), m_pMain, m_pDoc));
        ASSERT_NE(m_pView, nullptr);
        // A room of 8 by 6 m with walls 2.5 m high, seen from above.
        auto* pType = new CRWallType("Outer", 300.0, 0.0, 0.0, 0);
        m_pDoc->pGetWallTypeAr()->Add(pType);
        const CGPoint aCorners[] = {{-4000, -3000, 0}, {4000, -3000, 0}, {4000, 3000, 0}, {-4000, 3000, 0}};
        for (int i = 0; i < 4; ++i) {
            auto* pWall = new CRWall;
            pWall->vSetDefaults();
            pWall->pWallType = pType;
            pWall->vSetPnt(0, aCorners[i]);
            pWall->vSetPnt(1, aCorners[(i + 1) % 4]);
            pWall->vSetZ(0, CRWall::LEVEL_UPPER, 2500.0);
            pWall->vSetZ(1, CRWall::LEVEL_UPPER, 2500.0);
            pWall->vSetSupporting(true);
            m_pDoc->pGetWallAr()->Add(pWall);
        }
        CRShowMode& show = *m_pView->m_pShowMode;
        show.vSetFlag(25, 1);
        show.vSetFlag(22, 1);
        show.vSetFlag(30, 0);
        CRRenderer& r = m_pView->m_renderer;
        r.dTilt = 0.0;
        r.vComputeExtents(m_pDoc);
    }
    void TearDown() override
    {
        m_pDoc->pGetSelection()->RemoveAll();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
        pGetKapApp()->m_n3DSelectionMode = m_nSelectionMode;
    }
    int m_nSelectionMode = 0;
    void vRedraw()
    {
        m_pView->m_renderer.vInvalidateLists();
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Pixels of the view that are not the white background, and whether the
    // picture's middle (inside the room) is background.
    int nModelPixels()
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        CClientDC dc(m_pView);
        int n = 0;
        for (int y = 0; y < rc.Height(); y += 4)
            for (int x = 0; x < rc.Width(); x += 4)
                n += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    }
    CPoint ptOnWall()
    {
        // The top wall, seen from above, lies between the middle and the top
        // edge of the picture; walk up from the middle until it shows.
        CRect rc;
        m_pView->GetClientRect(&rc);
        CClientDC dc(m_pView);
        for (int y = rc.CenterPoint().y; y > 0; --y)
            if (dc.GetPixel(rc.CenterPoint().x, y) != RGB(255, 255, 255))
                return CPoint(rc.CenterPoint().x, y - 1);
        return CPoint(-1, -1);
    }
};

TEST_F(ModelPasses, SolidWallsShowAndLeaveTheRoomOpen)
{
    vRedraw();
    const int nSolid = nModelPixels();
    EXPECT_GT(nSolid, 50);
    CRect rc;
    m_pView->GetClientRect(&rc);
    CClientDC dc(m_pView);
    // Inside the room there is nothing but the floor's background.
    EXPECT_EQ(dc.GetPixel(rc.CenterPoint().x, rc.CenterPoint().y), RGB(255, 255, 255));

    // Without the wall display nothing of the model is left.
    m_pView->m_pShowMode->vSetFlag(25, 0);
    vRedraw();
    EXPECT_EQ(nModelPixels(), 0);

    // Plates only: supporting walls still show their outline on top.
    m_pView->m_pShowMode->vSetFlag(25, 1);
    m_pView->m_pShowMode->vSetFlag(30, 1);
    vRedraw();
    EXPECT_GT(nModelPixels(), 10);
}

TEST_F(ModelPasses, WallsAreTexturedWhateverThePassBeforeLeftOff)
{
    // The highlight of a selection switches texturing off and leaves it so;
    // the walls of the next frame must not come out bare.
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        gl.vDisable(GL_TEXTURE_2D);
        m_pView->m_renderer.vDrawWalls(CRRenderer::nModeFull, false);
    }
    const int nTexturing = gl.nLogIndex("Enable " + std::to_string(GL_TEXTURE_2D));
    int nFirstFace = -1;
    for (size_t i = 0; i < gl.aLog.size() && nFirstFace < 0; ++i)
        if (gl.aLog[i].rfind("Begin", 0) == 0)
            nFirstFace = int(i);
    ASSERT_GE(nFirstFace, 0) << "the walls draw faces";
    ASSERT_GE(nTexturing, 0);
    EXPECT_LT(nTexturing, nFirstFace);
}

TEST_F(ModelPasses, AClickOnAWallSelectsIt)
{
    vRedraw();
    const CPoint pt = ptOnWall();
    ASSERT_GE(pt.y, 0);
    CObject* pPicked = m_pView->pPickObject(pt.x, pt.y);
    ASSERT_NE(pPicked, nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CRWall, pPicked), nullptr);
    SendMessage(m_pView->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    SendMessage(m_pView->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(m_pDoc->pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetAt(0), pPicked);
}

TEST_F(ModelPasses, TheSceneExportWritesEveryWallsRecord)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CRRenderer& r = m_pView->m_renderer;
    vSceneSetArchive(&ar, &r);
    r.vDrawModel(CRRenderer::nModeExport, false);
    ar.Close();
    vSceneClearArchive();
    const ULONGLONG nSize = file.GetLength();
    BYTE* p = file.Detach();
    const std::string strScene(reinterpret_cast<const char*>(p), size_t(nSize));
    free(p);
    size_t nWalls = 0;
    for (size_t n = strScene.find("$Wall Outer\nSupporting 1\nWallBeamMaterialType Masonry\nInnerWall 0\n");
         n != std::string::npos; n = strScene.find("$Wall Outer\n", n + 1))
        ++nWalls;
    EXPECT_EQ(nWalls, 4u) << strScene.substr(0, 400);
    // Each record carries the wall's faces.
    EXPECT_NE(strScene.find("Poly"), std::string::npos) << strScene.substr(0, 400);
}

} // namespace kv_modelpassestest
