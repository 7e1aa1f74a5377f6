// The 3D view's pictures follow the texture page at once: a choice on the
// page and its Cancel both make the view read its texture set again from
// the project's texture folder and drop its cached lists.
#include "app/KapDoc.h"
#include "dialogs/RShowTexture.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "view3d/R3DView.h"
#include "walls/RWallType.h"

#include "view3d/tests/TexturePictures.h"
#include "view3d/tests/ViewFrameSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace kv_r3dviewtexturestest {

namespace fs = std::filesystem;

// Fixture that opens a real CR3DView in a frame on a document whose job folder is a fresh
// temporary folder with two small bitmaps. The tests then read the view's renderer directly: the
// path behind a texture slot shows what was loaded, and the list numbers show whether the cached
// lists were given up.
class View3DTextures : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CR3DView* m_pView = nullptr;
    fs::path m_dir;

    void SetUp() override
    {
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The random suffix keeps two runs from sharing a folder, which matters because TearDown
        // deletes it with all its contents.
        m_dir = fs::temp_directory_path() / ("kv3dtex-" + std::to_string(std::random_device()()));
        fs::create_directories(m_dir);
        for (const char* psz : {"wall01.bmp", "wall02.bmp"})
            vWriteBitmap(psz);
        m_pView = DYNAMIC_DOWNCAST(CR3DView, pOpenViewFrame(RUNTIME_CLASS(CR3DView), m_pMain, m_pDoc));
        ASSERT_NE(m_pView, nullptr);
        // strFolder() ends in a backslash and the job folder is stored without one, so the last
        // character is cut off.
        m_pDoc->m_strJobFolder = strFolder().Left(strFolder().GetLength() - 1);
        // Text 4 names the picture that ends up in slot 0, the slot strOuterWallPicture looks at.
        m_pDoc->pGetCommon()->vSetText(4, "wall01.bmp");
    }
    void TearDown() override
    {
        // In MFC the end of the application's main window also ends the message loop. With the
        // pointer cleared first, destroying this frame does not count as the end of the program.
        AfxGetApp()->m_pMainWnd = nullptr;
        if (m_pMain != nullptr)
            m_pMain->DestroyWindow();
        // Messages left over from the destruction are handled while the test driver is still
        // installed and the folder still exists.
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
        fs::remove_all(m_dir);
    }
    CString strFolder() const { return strProgramPathOf(m_dir) + "\\"; }
    void vWriteBitmap(const char* pszName) const
    {
        std::ofstream(m_dir / pszName, std::ios::binary) << strOnePixelBitmap();
    }
    // The file the outer wall's slot was last read from.
    CString strOuterWallPicture() const
    {
        const CRRenderer& r = m_pView->m_renderer;
        // Before the first load there are no slots, so the size is checked before slot 0 is read.
        return r.m_aTextureNames.GetSize() > 0 ? r.strGetTexturePath(r.m_aTextureNames[0]) : CString();
    }
    bool bListsDropped() const
    {
        const CRRenderer& r = m_pView->m_renderer;
        return r.m_nListModel == CRRenderer::nNoList && r.m_nListSelection == CRRenderer::nNoList;
    }
    // Paints at once, then sets both list numbers by hand, so that bListsDropped() is false until
    // something resets them.
    void vDrawOnce()
    {
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // A frame of the scene keeps its lists; the reload must drop them.
        m_pView->m_renderer.m_nListModel = CRRenderer::nListModel;
        m_pView->m_renderer.m_nListSelection = CRRenderer::nListSelection;
    }
};

TEST_F(View3DTextures, TheTexturePageMakesTheViewReloadOnAChoiceAndOnCancel)
{
    ASSERT_EQ(m_pView->m_renderer.m_aTextureNames.GetSize(), 27);
    vDrawOnce();
    CRShowTexture page;
    CPropertySheet sheet("3D view");
    sheet.AddPage(&page);
    // DoModal does not return until the sheet closes, so the script has to be registered
    // beforehand; it runs inside that call.
    CKvTestDriver::AnswerDialog(348, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1310, "WALL02.BMP"));
        // The choice was made in capitals and the file was written in small letters, so case is
        // ignored here. After Cancel the old text is back as it was and is compared exactly.
        EXPECT_EQ(strOuterWallPicture().CompareNoCase(strFolder() + "wall02.bmp"), 0) << strOuterWallPicture();
        EXPECT_TRUE(bListsDropped());
        // Marks the lists as present again. Without this the last check would pass on the drop
        // made by the choice and say nothing about Cancel.
        vDrawOnce();
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(m_pDoc->pGetCommon()->strGetText(4), "wall01.bmp");
    EXPECT_EQ(strOuterWallPicture(), strFolder() + "wall01.bmp");
    EXPECT_TRUE(bListsDropped());
}

TEST_F(View3DTextures, AClickOnAFillColourReloadsTheViewEvenWhenTheColourStaysTheSame)
{
    m_pDoc->pGetCommon()->vSetInt(272, 1);  // the roof is filled: its colour button is enabled
    m_pDoc->m_crRoofFill = RGB(10, 20, 30);
    vDrawOnce();
    CRShowTexture page;
    CPropertySheet sheet("3D view");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(348, [&](CKvDialogScript& s) {
        // The click opens the colour dialog and waits for it, so its answer is registered before
        // the click.
        CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [](CKvDialogScript& c) { c.Cancel(); });
        s.Click(1481);
        EXPECT_TRUE(bListsDropped());
        EXPECT_EQ(m_pDoc->m_crRoofFill, RGB(10, 20, 30));
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(View3DTextures, ARoofTextureTakenAwayLeavesItsSlotWithoutThePictureItHeld)
{
    vWriteBitmap("roof01.bmp");
    m_pDoc->pGetCommon()->vSetText(7, "roof01.bmp");
    // Looks up slot 2 afresh on each call, because a reload can give the slot a new texture name.
    auto strRoofPicture = [this] {
        const CRRenderer& r = m_pView->m_renderer;
        return r.strGetTexturePath(r.m_aTextureNames[2]);
    };
    CRShowTexture page;
    CPropertySheet sheet("3D view");
    sheet.AddPage(&page);
    CKvTestDriver::AnswerDialog(348, [&](CKvDialogScript& s) {
        // Choosing a wall picture loads the whole set, which brings in the roof picture named
        // above. The slot must hold it before its removal can be tested.
        ASSERT_TRUE(s.Select(1310, "WALL02.BMP"));
        EXPECT_EQ(strRoofPicture().CompareNoCase(strFolder() + "roof01.bmp"), 0) << strRoofPicture();
        ASSERT_TRUE(s.Select(1313, "(none)"));
        EXPECT_EQ(strRoofPicture(), CString()) << "the roof still wears " << (LPCTSTR)strRoofPicture();
        s.Ok();
    });
    sheet.DoModal();
}

TEST_F(View3DTextures, WallTypePicturesAreReadAgainOnTheWallTypeCommand)
{
    auto* pType = new CRWallType("brick", 200, 100, 0, CRWallType::KIND_OUTER);
    pType->vSetTexture("wall02.bmp");
    m_pDoc->pGetWallTypeAr()->Add(pType);
    // SendMessage returns after the command has been handled, so the wall pictures can be checked
    // straight away.
    m_pView->SendMessage(WM_COMMAND, 32996, 0);
    const CRRenderer& r = m_pView->m_renderer;
    // Searches by file name instead of relying on a position, and also asks for a texture other
    // than 0, the value an entry has when its picture could not be read.
    bool bFound = false;
    for (INT_PTR i = 0; i < r.m_aWallTextures.GetSize(); ++i)
        bFound = bFound || (r.m_aWallTextures[i]->m_strFileName == "wall02.bmp" && r.m_aWallTextures[i]->m_nTexture != 0);
    EXPECT_TRUE(bFound);
}

} // namespace kv_r3dviewtexturestest
