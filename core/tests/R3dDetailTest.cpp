// 3D details of the printed page: the bookmark choice and what it brings,
// the stored form by format, and drawing: the outline in a preview that
// hides them, the picture otherwise, a vanished bookmark falling back to
// the default view and the selection left as it was.
#include "view3d/tests/DibSurface.h"
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RBookmark.h"
#include "core/R3dDetail.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <filesystem>
#include <vector>

namespace kv_r3ddetailtest
{
// A colour that the grey test pictures do not contain, so a pixel that differs from it has been
// drawn on.
constexpr COLORREF crPaper = RGB(255, 0, 255);

class R3dDetailTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The document is forced in after the base has set up, and withdrawn in TearDown before
        // the base cleans up.
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // The one number goes into both show mode flag 5 and the current layer, so a test can tell
    // from either value which bookmark's settings a detail has taken over.
    CRBookmark* pAddBookmark(const char* pszName, short nFlag5)
    {
        auto* p = new CRBookmark;
        p->m_strName = pszName;
        p->m_showMode.vSetFlag(5, nFlag5);
        p->m_nCurrentLayer = nFlag5;
        m_doc.pGetBookmarkAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
    CRShowMode m_showMode;
    CRLayers m_layers;
};

// A page of 200 by 100 pixels filled with one colour.
class CPaper : public CDibSurface
{
public:
    CPaper() : CDibSurface(200, 100, crPaper) {}
};

// The pictures the renderer reads from the project's texture folder: every
// picture named in the settings and the plate and plywood pictures, each a
// grey pixel.
void vWriteTextures(CKapDoc& doc)
{
    std::vector<CString> aNames = {"Plate01.bmp", "Plate02.bmp", "Plate03.bmp", "Plate04.bmp", "Plywood.bmp"};
    // The settings' texts are of many kinds; only those ending in .bmp, in upper or lower case,
    // name a picture.
    for (int i = 0; i < CRCommon::nTextCount; ++i)
        if (CString str = doc.pGetCommon()->strGetText(i); str.Right(4).CompareNoCase(".bmp") == 0)
            aNames.push_back(str);
    const BYTE aBmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
                         0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 128, 128, 0};
    for (const CString& strName : aNames)
    {
        CFile file;
        // A file that cannot be opened is skipped without a failure, so the folder has to exist
        // before this function is called.
        if (file.Open(doc.strGetTextureFolder() + strName, CFile::modeCreate | CFile::modeWrite))
            file.Write(aBmp, sizeof(aBmp));
    }
}

TEST_F(R3dDetailTest, TheDialogListsTheDefaultViewThenTheBookmarksAndBringsTheChosenOnesSettings)
{
    pAddBookmark("North", 1);
    pAddBookmark("Ridge", 2);
    CR3dDetail detail(RECT {0, 0, 100, 100}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
    EXPECT_EQ(detail.m_nBookmark, -1);
    EXPECT_EQ(detail.m_nContextSubMenu, 2) << "the third popup of the detail menu";

    // The answer is registered before the call that opens the dialog, and the script runs while
    // that call is in progress.
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(CR3dDetailDlg::IDC_BOOKMARK), 3);
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 0), "(default)");
        EXPECT_EQ(s.GetItemText(CR3dDetailDlg::IDC_BOOKMARK, 2), "Ridge");
        EXPECT_EQ(s.GetSelection(CR3dDetailDlg::IDC_BOOKMARK), 0);
        EXPECT_TRUE(s.Select(CR3dDetailDlg::IDC_BOOKMARK, 2));
        s.Ok();
    });
    ASSERT_TRUE(detail.bEditScale(nullptr));
    // The list starts with "(default)", so the stored number is the list index less one: entry 2,
    // "Ridge", is bookmark 1. Its flag and layer, both 2, have been taken over.
    EXPECT_EQ(detail.m_nBookmark, 1);
    EXPECT_EQ(detail.m_pShowMode->nGetFlag(5), 2);
    EXPECT_EQ(detail.m_nCurrentLayer, 2);

    // Cancel changes nothing; the dialog opens on the stored choice.
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        // The stored 1 comes back as list index 2.
        EXPECT_EQ(s.GetSelection(CR3dDetailDlg::IDC_BOOKMARK), 2);
        EXPECT_TRUE(s.Select(CR3dDetailDlg::IDC_BOOKMARK, 1));
        s.Cancel();
    });
    EXPECT_FALSE(detail.bEditScale(nullptr));
    EXPECT_EQ(detail.m_nBookmark, 1);

    // "(default)" is stored as -1 and keeps the detail's own settings.
    CKvTestDriver::AnswerDialog(CR3dDetailDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.Select(CR3dDetailDlg::IDC_BOOKMARK, 0));
        s.Ok();
    });
    ASSERT_TRUE(detail.bEditScale(nullptr));
    EXPECT_EQ(detail.m_nBookmark, -1);
    // Flag 5 still has the 2 taken from "Ridge"; going back to the default does not restore what
    // the detail had before.
    EXPECT_EQ(detail.m_pShowMode->nGetFlag(5), 2);
}

TEST_F(R3dDetailTest, DrawingPreferencesEditTheDetailsOwnFlagsAndMarkTheProjectOnlyWhenChanged)
{
    // The sheet reads its remembered choices through the application.
    CKapApp app;
    CR3dDetail detail(RECT {0, 0, 100, 100}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
    const UINT nBefore = detail.m_pShowMode->uGetFlag(38);
    // Cleared so that the check below shows the effect of the dialog alone, and not of what
    // happened to the document earlier.
    m_doc.SetModifiedFlag(FALSE);
    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Drawing preferences");
        s.Ok();
    });
    // Closing with OK is not enough for a true result; a setting must really differ.
    EXPECT_FALSE(detail.bEditProperties()) << "nothing changed";
    EXPECT_FALSE(m_doc.IsModified());

    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) {
        // This control changes flag 38, the one compared before and after.
        s.Click(1473);
        s.Ok();
    });
    EXPECT_TRUE(detail.bEditProperties());
    EXPECT_NE(detail.m_pShowMode->uGetFlag(38), nBefore);
    EXPECT_EQ(m_showMode.uGetFlag(38), nBefore) << "the detail keeps a copy of its own";
    EXPECT_TRUE(m_doc.IsModified());

    CKvTestDriver::AnswerDialog(345, [](CKvDialogScript& s) {
        s.Click(1473);
        s.Cancel();
    });
    EXPECT_FALSE(detail.bEditProperties());
    // The click would have changed the flag again, but cancelling drops it, so the flag keeps the
    // value from the confirmed dialog.
    EXPECT_NE(detail.m_pShowMode->uGetFlag(38), nBefore);
}

TEST_F(R3dDetailTest, TheBookmarkIsStoredAlwaysAndTheShowModeOnlyByFormatsThatHadNoneInTheBase)
{
    // Set to 1 so that a 0 after loading can only mean that the show mode was not in the data.
    m_showMode.vSetFlag(5, 1);
    CR3dDetail detail(RECT {10, 20, 30, 40}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
    detail.m_nBookmark = 4;
    const struct
    {
        short nFormat;
        bool bShowModeBack;
    } aCases[] = {{250, false}, {260, true}, {300, true}, {589, true}};
    size_t nBytesBelow = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { detail.Serialize(ar); });
        if (c.nFormat == 250)
            nBytesBelow = aBytes.size();
        // Built without arguments, so the rectangle, bookmark and flag checked below can only come
        // from the archive.
        CR3dDetail back;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_EQ(back.m_nBookmark, 4);
        EXPECT_EQ(back.m_rcPage.bottom, 40);
        EXPECT_EQ(back.m_pShowMode->nGetFlag(5), c.bShowModeBack ? 1 : 0);
        EXPECT_EQ(back.m_nContextSubMenu, 2);
    }
    // Below the detail's own settings: the base's rectangles and whole scale, then the bookmark.
    EXPECT_EQ(nBytesBelow, 16u + 32u + 4u + 4u);
}

TEST_F(R3dDetailTest, APreviewThatHidesThemShowsTheOutlineAndTouchesNothingElse)
{
    m_doc.pGetCommon()->vSetInt(CR3dDetail::COMMON_SHOW_IN_PREVIEW, 0);
    CR3dDetail detail(RECT {20, 10, 120, 60}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
    // There is no bookmark 7 in the document. The number must survive, because drawing only the
    // outline does not look the bookmark up.
    detail.m_nBookmark = 7;
    CPaper paper;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    // No drawing context is needed on this path, since no picture is rendered.
    detail.vDraw(&paper.m_dc, &info, nullptr);
    // x 20 is the left side of the rectangle and y 30 lies between its top at 10 and its bottom at
    // 60; (70, 35) is its centre.
    EXPECT_NE(paper.m_dc.GetPixel(20, 30), crPaper) << "the outline";
    EXPECT_EQ(paper.m_dc.GetPixel(70, 35), crPaper) << "no picture inside";
    EXPECT_EQ(detail.m_nBookmark, 7);
}

TEST_F(R3dDetailTest, OnAPageInTenthsOfAMillimetreTheOutlineLiesWhereThePreviewPlacedIt)
{
    m_doc.pGetCommon()->vSetInt(CR3dDetail::COMMON_SHOW_IN_PREVIEW, 0);
    // Page units count downwards from the sheet's top edge, as the preview
    // gives them; the page is drawn in the metric mapping of printing.
    CR3dDetail detail(RECT {100, 100, 400, 250}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
    CPaper paper;
    paper.m_dc.SetMapMode(MM_LOMETRIC);
    // In this mapping y grows upwards, so places below the top edge have negative y. The corners
    // are turned into pixels with the same mapping that the drawing uses.
    POINT aCorners[2] = {{100, -100}, {400, -250}};
    paper.m_dc.LPtoDP(aCorners, 2);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    detail.vDraw(&paper.m_dc, &info, nullptr);
    // Back to pixels, since the corners are now device coordinates and GetPixel takes logical
    // ones.
    paper.m_dc.SetMapMode(MM_TEXT);
    const int yMiddle = (aCorners[0].y + aCorners[1].y) / 2;
    bool bOutline = false;
    // One pixel to either side is allowed for rounding between tenths of a millimetre and pixels.
    for (int x = aCorners[0].x - 1; x <= aCorners[0].x + 1; ++x)
        bOutline = bOutline || paper.m_dc.GetPixel(x, yMiddle) != crPaper;
    EXPECT_TRUE(bOutline) << "the left side of the outline";
    EXPECT_EQ(paper.m_dc.GetPixel((aCorners[0].x + aCorners[1].x) / 2, yMiddle), crPaper);
}

TEST_F(R3dDetailTest, ThePrintShowsThePictureAVanishedBookmarkBecomesTheDefaultAndTheSelectionStays)
{
    // The same setting that hides the picture in a preview; here the print info is not marked as a
    // preview, so the picture must appear all the same.
    m_doc.pGetCommon()->vSetInt(CR3dDetail::COMMON_SHOW_IN_PREVIEW, 0);
    CKapView view;
    // The document is a member of the fixture. With automatic deletion on, removing its last view
    // would make it delete itself.
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    std::filesystem::create_directories(DrivePath("c/kap/exe"));
    vWriteTextures(m_doc);
    CRSelAr* pSelection = m_doc.pGetSelection();
    CRBookmark* pKept = pAddBookmark("Kept", 0);
    pSelection->Add(pKept);

    // Bookmark 0 is the one just added and is kept. Number 3 does not exist, so drawing sets the
    // detail back to -1.
    for (const int nBookmark : {0, 3})
    {
        SCOPED_TRACE(nBookmark);
        CR3dDetail detail(RECT {20, 10, 120, 60}, CGRect(0, 100, 100, 0), &m_showMode, &m_layers);
        detail.m_nBookmark = nBookmark;
        CPaper paper;
        CPrintInfo info;
        CRDrawContext context(&paper.m_dc, &view, CRDrawContext::OUTPUT_PRINTER);
        detail.vDraw(&paper.m_dc, &info, &context);
        EXPECT_EQ(detail.m_nBookmark, nBookmark == 0 ? 0 : -1);
        EXPECT_NE(paper.m_dc.GetPixel(70, 35), crPaper) << "the rendered picture covers the rectangle";
        // x 10 is left of the rectangle, which starts at 20, so rendering must not spill over the
        // page.
        EXPECT_EQ(paper.m_dc.GetPixel(10, 35), crPaper) << "and nothing beside it";
        ASSERT_EQ(pSelection->GetSize(), 1);
        EXPECT_EQ(pSelection->GetAt(0), pKept);
    }
    pSelection->RemoveAll();
    // The view is local to this test, so the document has to let go of it before it is destroyed.
    m_doc.RemoveView(&view);
}
} // namespace kv_r3ddetailtest
